// Where texts set above the staff stand: a section marker's usul, metronome
// and name lines, and staff remarks. Each keeps its usual height unless ink
// is there (the notes under it, a marker's lines, an earlier remark); then it
// rises just clear of it, so that no text is drawn over another or over a
// glyph.
#pragma once

#include <vector>

#include "model/sFigur.h"

class Surface;
class sHane;
struct DrawContext;

struct TextBox {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The lines a section marker draws above its metre, bottom to top (usul,
// metronome, name, those it has), each box starting where its text starts.
// Widths are estimated from the number of letters, so that every figure that
// asks finds the same boxes without selecting fonts. With `index` −1 (a
// dialog's preview) nothing around the marker is looked at.
std::vector<TextBox> SectionLines(const sHane& h, FigureSpan figures, int index, bool preview,
                                  const DrawContext& dc);

// The top of the staff remark at `index`, set above the staff, measured in
// the surface's current font (the remark's own).
int RemarkTop(FigureSpan figures, int index, const DrawContext& dc, Surface& surface);
