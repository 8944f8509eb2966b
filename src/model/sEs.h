#pragma once

#include <array>
#include <string>

#include "model/sFigur.h"

// A rest; it carries lyric syllables like a note.
class sEs : public sFigur {
public:
    static constexpr FigureKind KIND = KIND_ES;

    explicit sEs(int value);
    sEs(const sEs& other);

    void Draw(FigureSpan figures, int index, const DrawContext& dc, Surface& surface) override;

    std::array<std::string, LYRIC_LINES> lyrics;
    std::int32_t value = 0;  // duration code 0..6
};
