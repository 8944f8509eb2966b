#pragma once

#include <array>
#include <string>

#include "model/sFigur.h"

// A note, also a grace note (value 7).
class sNota : public sFigur {
public:
    static constexpr FigureKind KIND = KIND_NOTA;

    sNota(int staffPos, int value);
    sNota(const sNota& other);

    void Draw(FigureSpan figures, int index, const DrawContext& dc, Surface& surface) override;

    // Horizontal room of a note: 9, 7, 5 for whole, half, quarter; shorter
    // values take 4 inside the staff (positions 5..15) and 5 outside it.
    static int AdvanceFor(int staffPos, int value);
    bool IsGrace() const { return value == VALUE_GRACE; }

    std::int32_t stemDir = 0;       // written while drawing; not stored
    std::int32_t articulation = 0;  // 0 none, 1 long, 2 short, 4 accent, 5, 6 accent + long/short
    std::int32_t staffPos = 0;      // 0..22, index into NOTE_LETTERS
    std::int32_t value = 0;         // duration code, index into VALUE_CHARS
    std::array<std::string, LYRIC_LINES> lyrics;
};
