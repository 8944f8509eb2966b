#pragma once

#include "model/sFigur.h"

// A tie/slur start, end, or triplet end; an end belongs to the nearest start before it.
class sBag : public sFigur {
public:
    static constexpr FigureKind KIND = KIND_BAG;

    explicit sBag(int subtype);
    sBag(const sBag& other);
};
