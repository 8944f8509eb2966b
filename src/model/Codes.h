// Code strings and code numbers shared by the figures, the score file, the
// catalogue and the editors. A character's position in its string is its code.
#pragma once

#include <cstdint>
#include <string_view>

// Staff positions 0..22 from low to high; position 10 ("T") is the middle line.
inline constexpr std::string_view NOTE_LETTERS = "QXYZDRMFSLTdrmfsltuvwqx";
// Duration codes 0..7: whole, half, quarter, eighth, 16th, 32nd, 64th, grace note.
inline constexpr std::string_view VALUE_CHARS = "12487560";
// Articulation codes 0..6; code 3 is never produced (its character is a second blank).
inline constexpr std::string_view ARTICULATION_CHARS = " _' 456";
// Accidental symbol codes 0..9; 5 is the natural, 0..4 raise, 6..9 lower.
inline constexpr std::string_view ACCIDENTAL_CHARS = "$*#%+=-&bB";
// A symbol code c from -1 to 9 is written as the character at c + 1 ("." = none).
inline constexpr std::string_view SYSTEM_CHARS = ".$*#%+=-&bB";

// The following strings hold score-file bytes (code page 1254): 0xB0 is the
// degree sign, 0xAB and 0xBB the guillemets, 0xA9 the copyright sign.
inline constexpr std::string_view BARLINE_CHARS = "/|{}!, ^:\xB0;";
// Old-format files know only the first seven barline kinds.
inline constexpr std::string_view OLD_BARLINE_CHARS = BARLINE_CHARS.substr(0, 7);
inline constexpr std::string_view BAG_CHARS = "()3";
inline constexpr std::string_view DOLAP_CHARS = "[]";
inline constexpr std::string_view SENYO_CHARS = "@\xAB\xBB\xA9";

// Position of c in text, or text.size() when absent (a NUL byte is never found).
inline int FindChar(char c, std::string_view text) {
    std::size_t p = text.find(c);
    return static_cast<int>(p == std::string_view::npos ? text.size() : p);
}

enum FigureKind : std::int8_t {
    KIND_NOTA = 10,
    KIND_ES = 20,
    KIND_ARIZA = 30,
    KIND_NOKTA = 40,
    KIND_AYIRGAC = 50,
    KIND_BAG = 60,
    KIND_DOLAP = 70,
    KIND_HANE = 80,
    KIND_KAYIT = 85,
    KIND_SENYO = 90,
    KIND_CRESHENDO = 95,
};

inline constexpr int STAFF_T = 10;     // staff position of the middle line
inline constexpr int KEY_NATURAL = 5;  // symbol code of the natural
inline constexpr int VALUE_GRACE = 7;  // duration code of a grace note
inline constexpr int LYRIC_LINES = 5;  // lyric strings per note or rest
inline constexpr int STYLE_COUNT = 5;  // drawing styles (the fifth is offered disabled)

enum BarlineSubtype : std::int8_t {
    BAR_SINGLE = 0,
    BAR_DOUBLE = 1,
    BAR_REPEAT_START = 2,
    BAR_REPEAT_END = 3,
    BAR_FINAL = 4,
    BAR_GROUP_SPLIT = 5,
    BAR_GAP = 6,
    BAR_NEW_STAFF = 7,
    BAR_DOUBLE_REPEAT = 8,
    BAR_DASHED = 9,
    BAR_SUBGROUP_SPLIT = 10,
};
inline constexpr int BARLINE_KINDS = 11;

// Barlines that end a measure (and a text line and lyric segment in the file).
inline constexpr bool IsMeasureBarSubtype(int subtype) {
    return (subtype >= BAR_SINGLE && subtype <= BAR_FINAL) || subtype == BAR_DOUBLE_REPEAT;
}

enum BagSubtype : std::int8_t { BAG_START = 0, BAG_END = 1, BAG_TRIPLET_END = 2 };
enum DolapSubtype : std::int8_t { DOLAP_START = 0, DOLAP_END = 1 };
enum SenyoSubtype : std::int8_t { SENYO_MARK = 0, SENYO = 1, KODA = 2, SENYO2 = 3 };
enum CreshendoSubtype : std::int8_t {
    CRESC_PENDING = 0,
    CRESC_START = 1,
    CRESC_END = 2,
    DECRESC_PENDING = 3,
    DECRESC_START = 4,
    DECRESC_END = 5,
};
inline constexpr int CRESHENDO_KINDS = 6;
