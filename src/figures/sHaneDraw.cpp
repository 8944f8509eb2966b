// Drawing of a section marker: metre, usul, metronome mark and section name,
// stacked upward above the staff.
#include <cstddef>
#include <string>
#include <vector>

#include "figures/FigureDrawing.h"
#include "figures/GlyphTable.h"
#include "figures/TextsAbove.h"
#include "model/DrawContext.h"
#include "model/sHane.h"

namespace {

int Digits(int v) {
    return static_cast<int>(std::to_string(v).size());
}

// The metronome mark's note picture for the beat unit; a quarter when the
// unit is not one of the other note values.
GlyphId MetronomeGlyph(int unit) {
    switch (unit) {
        case 1:
        case 2:
            return GLYPH_METRONOME_HALF;
        case 8:
            return GLYPH_METRONOME_EIGHTH;
        case 16:
        case 32:
            return GLYPH_METRONOME_SIXTEENTH;
        default:
            return GLYPH_METRONOME_QUARTER;
    }
}

// The stack of a marker, bottom to top: the metre in the staff, then the
// usul, metronome and name lines where SectionLines puts them. The figure's
// own drawing shows the metre only when both numbers are given; the dialog's
// preview shows each number as soon as it is given, and draws the usul a
// little larger.
void DrawStack(const sHane& h, FigureSpan figures, int index, bool preview, const DrawContext& dc,
               Surface& surface) {
    const int b = dc.metrics.baseUnit;
    const int s = dc.metrics.stepUnit;
    const int x = h.x;
    const Font nameFont{"Arial Narrow", Trunc(7.0 * b), 800, false};
    const Font usulFont{"Arial Narrow", preview ? 6 * b : Trunc(5.5 * b), 400, false};
    const Font metreFont{"Times New Roman", 10 * b, 800, false};

    const int line = h.y - 31 * b;
    const bool upper = preview ? h.metre > 0 : h.metre > 0 && h.unit > 0;
    const bool lower = preview ? h.unit > 0 : upper;
    if (upper || lower) {
        ScopedFont font(surface, metreFont);
        if (upper) surface.TextOut(x + s, line, std::to_string(h.metre));
        // The lower number is shifted right one step per digit it is shorter.
        // With no upper number (preview only) it starts where the upper would.
        if (lower) {
            const int shift = upper ? (Digits(h.metre) - Digits(h.unit)) * s : 0;
            surface.TextOut(x + s + shift, line + 8 * b, std::to_string(h.unit));
        }
    }
    const std::vector<TextBox> lines = SectionLines(h, figures, index, preview, dc);
    std::size_t next = 0;
    if (!h.usulName.empty() && h.usulName != "(Usul yok)") {
        ScopedFont font(surface, usulFont);
        surface.TextOut(x + s, lines[next++].top, h.usulName);
    }
    if (h.metronome > 0) {
        const int top = lines[next++].top;
        DrawBitmap(MetronomeGlyph(h.unit), x + s, top, dc, surface);
        ScopedFont font(surface, usulFont);
        surface.TextOut(x + 3 * s, top, "= " + std::to_string(h.metronome));
    }
    if (!h.sectionName.empty()) {
        ScopedFont font(surface, nameFont);
        surface.TextOut(x + s, lines[next].top, h.sectionName);
    }
}

}  // namespace

void sHane::Draw(FigureSpan figures, int index, const DrawContext& dc, Surface& surface) {
    // A small blue cross marks, on screen, the end of the passage played again
    // after a segno jump.
    if (endsPassage != 0 && !surface.IsPrinting()) {
        const int b = dc.metrics.baseUnit;
        const int s = dc.metrics.stepUnit;
        ScopedPen pen(surface, {1, COLOR_BLUE});
        Polyline(surface, {{x + b, y - 22 * s}, {x + b, y - 20 * s}});
        Polyline(surface, {{x - b, y - 21 * s}, {x + 3 * b, y - 21 * s}});
    }
    DrawStack(*this, figures, index, false, dc, surface);
}

void sHane::DrawPreview(const DrawContext& dc, Surface& surface) const {
    DrawStack(*this, {}, -1, true, dc, surface);
}
