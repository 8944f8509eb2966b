// Drawing of a free staff remark.
#include "figures/FigureDrawing.h"
#include "figures/TextsAbove.h"
#include "model/DrawContext.h"
#include "model/sKayit.h"

void sKayit::Draw(FigureSpan figures, int index, const DrawContext& dc, Surface& surface) {
    const int b = dc.metrics.baseUnit;
    const int s = dc.metrics.stepUnit;
    {
        ScopedFont font(surface, {"Arial Narrow", surface.IsPrinting() ? 6 * b : 7 * b, 400, true});
        // Above the staff the remark rises clear of high notes, a marker's
        // lines and earlier remarks; below it takes the row just above the
        // first lyric row.
        const int top = noteBelow == 0 ? RemarkTop(figures, index, dc, surface)
                                       : y + (dc.settings.lyricGap - 3) * s;
        surface.TextOut(x - b, top, noteText);
    }
    // Two ticks mark the otherwise invisible anchor on screen.
    if (!surface.IsPrinting()) {
        ScopedPen pen(surface, {1, COLOR_BLUE});
        Polyline(surface, {{x, y - 22 * s}, {x, y - 21 * s}});
        Polyline(surface, {{x + b, y - 22 * s}, {x + b, y - 21 * s}});
    }
}
