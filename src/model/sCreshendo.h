#pragma once

#include "model/sFigur.h"

// One end of a crescendo or decrescendo hairpin, or a mark whose role is still open.
class sCreshendo : public sFigur {
public:
    static constexpr FigureKind KIND = KIND_CRESHENDO;

    explicit sCreshendo(int subtype);
    sCreshendo(const sCreshendo& other);

    // An end mark draws the wedge from its start mark on the same staff; on
    // screen every mark outside a drawn wedge shows a sign of its role.
    void Draw(FigureSpan figures, int index, const DrawContext& dc, Surface& surface) override;
};
