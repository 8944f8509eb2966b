#pragma once

#include <array>

#include "model/AccidentalSystems.h"
#include "model/sFigur.h"

// An accidental before a note; also the class of key-signature entries.
// The alteration is kept once, in tenths of a koma; per accidental system the
// figure remembers which sign it shows.
class sAriza : public sFigur {
public:
    static constexpr FigureKind KIND = KIND_ARIZA;

    // Creates the accidental of symbol code `code` (0..9) in accidental system
    // `system`, for a note at staffPos (-1 when none follows).
    sAriza(int code, int staffPos, int system);
    sAriza(const sAriza& other);

    // Follows the next figure, then draws the sign before its note, or a red
    // box with the sign on the middle line when no note follows.
    void Draw(FigureSpan figures, int index, const DrawContext& dc, Surface& surface) override;

    // The koma value that decides the sign under `system`: one koma higher on
    // positions 2, 10 and 18 in the systems that shift them (Onyedili, Rauf
    // Yekta and Töre-Karadeniz).
    int EffectiveKoma(int system) const;
    // Every function below that takes a system works in that accidental
    // system (a number outside the systems counts as Arel-Ezgi): the document's.

    // Shifts applied when the accidental is attached to a note on such a
    // position, and undone when it is detached from it.
    void AttachShift(int system);
    void DetachShift(int system);
    // Chooses the sign of the system from the koma value; keeps the stored
    // code when no sign fits.
    void ChooseGlyph(int system);
    // Changes the alteration: to `value` when slot is -1, otherwise to the
    // table value of symbol code `slot` (0..9).
    void ChangeAccidental(int value, int slot, int system);
    // Follows the figure after the accidental (null when none): takes the
    // position of a following note, or lets go of it when no note follows.
    void FollowNext(const sFigur* next, int system);

    // Draws the sign of the context's system (and its koma number where one
    // is shown) for the reference height ya, in the Barok or the calligraphic
    // pictures, normal or small.
    void DrawSign(int ya, bool barok, bool small, const DrawContext& dc, Surface& surface) const;
    // Draws the entry of a key signature at its x and y.
    void DrawInKeySignature(int style, const DrawContext& dc, Surface& surface) const;

    // The code shown under `system`, -1 when none is chosen.
    int SymbolIn(int system) const {
        return symbols[static_cast<std::size_t>(SystemIndex(system))];
    }

    std::int32_t forGrace = 0;    // 1 before a grace note; not stored
    std::int32_t komaTenths = 0;  // alteration in tenths of a koma
    std::int32_t staffPos = -1;   // the note's position; -1 when no note follows
    std::array<std::int32_t, SYSTEM_COUNT> symbols{};  // sign code per system, -1 none
};
