// The editing commands of the score view: their numbers, the texts the
// window framework shows for them (status-bar prompt, tooltip, menu item and
// accelerators), the button order of the two figure bars, and which accidental
// buttons each accidental system shows. The application builds its tool bars
// and menus from these tables; the view dispatches the same numbers.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace cmd {
// Note values for mouse entry (check group), grace note, re-pitch by mouse.
inline constexpr int NOTE_WHOLE = 32782;  // .. NOTE_64TH = 32788
inline constexpr int NOTE_QUARTER = 32784;
inline constexpr int NOTE_64TH = 32788;
inline constexpr int GRACE = 32802;
inline constexpr int REPITCH = 32924;
// Changes of the figure before the cursor.
inline constexpr int DOT = 32798;
inline constexpr int SHORT = 32799;
inline constexpr int LONG = 32800;
inline constexpr int ACCENT = 32801;
inline constexpr int TRIPLET = 32828;
inline constexpr int VALUE_WHOLE = 32917;  // .. VALUE_64TH = 32923
inline constexpr int VALUE_64TH = 32923;
// Figures with a dialog.
inline constexpr int VOLTA_START = 32826;
inline constexpr int VOLTA_END = 32827;
inline constexpr int REMARK = 32840;
inline constexpr int SECTION = 32842;
// Deletion, modes, other dialogs.
inline constexpr int DELETE_LEFT = 32838;
inline constexpr int DELETE_RIGHT = 32844;
inline constexpr int LYRICS = 32839;
inline constexpr int FIGURE_BARS = 32866;
inline constexpr int TITLE_DIALOG = 32864;
inline constexpr int KEY_SIGNATURE_DIALOG = 32865;
// Selection and clipboard.
inline constexpr int MARK = 32930;
inline constexpr int SELECT_ALL = 32932;
inline constexpr int COPY = 57634;
inline constexpr int CUT = 57635;
inline constexpr int PASTE = 57637;
}  // namespace cmd

struct CommandText {
    int id;
    std::string_view prompt;        // status-bar text while the item is highlighted
    std::string_view tooltip;       // tooltip of the button
    std::string_view menuText;      // menu item, with "&" before the access key
    std::string_view accelerators;  // keys that also send the command, comma-separated
};

// The keys that do what command `id` does, as a menu or tool tip shows them
// (UTF-8): its accelerators, or the characters typed in the score, blank-
// separated when one follows another ("\\ s": a backslash, then s); empty
// when there are none (the mouse-entry buttons).
std::string CommandKeys(int id);

// Every command the view handles, in the order of the lists they came from.
std::span<const CommandText> CommandTexts();
// The texts of one command, or null.
const CommandText* FindCommandText(int id);

// Buttons of the two figure bars, left to right.
extern const std::array<int, 36> FIGURE_BAR_BUTTONS;
extern const std::array<int, 59> FIGURE_BAR2_BUTTONS;
// The check buttons: button 0 of each bar, and the note-value group (pressing
// one of 32782..32788 lets the others up).
bool IsFigureCheckButton(int id);
bool IsNoteValueButton(int id);

// The accidental buttons of the second bar in the order of the masks, and per
// accidental system a mask of '1' (shown) and '0' (hidden) over them (a system
// outside the systems shows those of Arel-Ezgi).
extern const std::array<int, 32> ACCIDENTAL_BUTTONS;
std::string_view AccidentalMask(int system);
// The first system that shows accidental button `command` (the system whose
// sign the button's picture shows), or -1.
int AccidentalButtonSystem(int command);

// What a command inserts or sets; -1 (0 for the koma amount) when it is not
// such a command.
int BarlineSubtypeOf(int command);
int RestValueOf(int command);
int AccidentalCodeOf(int command);
int KomaAmountOf(int command);       // 1..8 komas
int NewValueOf(int command);         // 32917..32923: duration code 0..6
int NoteButtonValueOf(int command);  // 32782..32788: duration code 0..6
// The buttons without picture or text; they do nothing.
bool IsBlankButton(int command);
