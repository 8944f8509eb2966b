#pragma once

#include <string>

#include "model/sFigur.h"

// One end of a volta bracket; only the start carries text.
class sDolap : public sFigur {
public:
    static constexpr FigureKind KIND = KIND_DOLAP;

    explicit sDolap(int subtype = DOLAP_END, std::string text = {});
    sDolap(const sDolap& other);

    void Draw(FigureSpan figures, int index, const DrawContext& dc, Surface& surface) override;

    std::int32_t voltaHeight = 0;  // 0, 1, 2: bracket 4, 3, 2 staff spaces high
    std::string voltaText;
};
