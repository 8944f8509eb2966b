#pragma once

#include "model/sFigur.h"

// A tie/slur start, end, or triplet end; an end belongs to the nearest start before it.
class sBag : public sFigur {
public:
    static constexpr FigureKind KIND = KIND_BAG;

    explicit sBag(int subtype);
    sBag(const sBag& other);

    // An end mark draws the arc over the notes since its start mark; both
    // marks show a hook on screen that tells whether they pair.
    void Draw(FigureSpan figures, int index, const DrawContext& dc, Surface& surface) override;
};
