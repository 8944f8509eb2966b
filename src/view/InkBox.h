// The ink of a figure as the drawing pass noted it, box by box, so that a
// click finds a figure where it is drawn. The recorder that notes it is in
// InkRecorder.h; this header stays light, for the view's own header.
#pragma once

#include <vector>

#include "model/sFigur.h"

class Surface;
struct DrawContext;

// The box of one drawing call of figure `figure` (-1: the title block), right
// and bottom included.
struct InkBox {
    int figure = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Contains(int x, int y, int margin) const {
        return x >= left - margin && x <= right + margin && y >= top - margin &&
               y <= bottom + margin;
    }
};

// Draws figure `index` of `figures` onto `surface`, noting its ink in `boxes`.
void DrawNotingInk(sFigur& figure, FigureSpan figures, int index, const DrawContext& dc,
                   Surface& surface, std::vector<InkBox>& boxes);
