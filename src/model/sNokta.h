#pragma once

#include "model/sFigur.h"

// An augmentation dot; it stands right after the note it lengthens.
class sNokta : public sFigur {
public:
    static constexpr FigureKind KIND = KIND_NOKTA;

    explicit sNokta(int staffPos);
    sNokta(const sNokta& other);

    void Draw(FigureSpan figures, int index, const DrawContext& dc, Surface& surface) override;

    std::int32_t staffPos = 0;  // position of the note the dot belongs to; not stored
};
