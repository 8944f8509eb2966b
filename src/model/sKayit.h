#pragma once

#include <string>

#include "model/sFigur.h"

// A free remark above or below the staff.
class sKayit : public sFigur {
public:
    static constexpr FigureKind KIND = KIND_KAYIT;

    explicit sKayit(std::string text = {}, int noteBelow = 0);
    sKayit(const sKayit& other);

    void Draw(FigureSpan figures, int index, const DrawContext& dc, Surface& surface) override;

    std::int32_t noteBelow = 0;  // 0 above the staff, 1 below
    std::string noteText;
};
