/*
 * Its fixed KIND lets As<sSenyo> recognise the figure, and its copy constructor serves
 * CloneFigure.
 */
#pragma once

#include "model/sFigur.h"

// Segno, coda and jump marks.
class sSenyo : public sFigur {
public:
    static constexpr FigureKind KIND = KIND_SENYO;

    explicit sSenyo(int subtype);
    sSenyo(const sSenyo& other);

    void Draw(FigureSpan figures, int index, const DrawContext& dc, Surface& surface) override;
};
