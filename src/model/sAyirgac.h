#pragma once

#include "model/sFigur.h"

// A barline or one of the invisible separators that steer layout and beaming.
class sAyirgac : public sFigur {
public:
    static constexpr FigureKind KIND = KIND_AYIRGAC;

    explicit sAyirgac(int subtype);
    sAyirgac(const sAyirgac& other);

    void Draw(FigureSpan figures, int index, const DrawContext& dc, Surface& surface) override;

    static int AdvanceFor(int subtype);
    bool IsMeasureBar() const { return IsMeasureBarSubtype(subtype); }
};
