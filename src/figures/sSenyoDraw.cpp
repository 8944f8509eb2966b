// Drawing of segno and coda signs and of the screen-only jump mark.
#include "figures/FigureDrawing.h"
#include "figures/GlyphTable.h"
#include "model/DrawContext.h"
#include "model/sSenyo.h"

void sSenyo::Draw(FigureSpan, int, const DrawContext& dc, Surface& surface) {
    const int s = dc.metrics.stepUnit;
    switch (subtype) {
        case SENYO_MARK: {
            // The frame below is a screen-only aid, so printing draws nothing for this subtype.
            if (surface.IsPrinting()) return;
            ScopedPen pen(surface, {1, COLOR_BLUE});
            // A closed rectangle two steps wide, from 16 to 20 steps above y; the last point
            // repeats the first to close the outline.
            Polyline(surface, {{x, y - 16 * s},
                               {x + 2 * s, y - 16 * s},
                               {x + 2 * s, y - 20 * s},
                               {x, y - 20 * s},
                               {x, y - 16 * s}});
            break;
        }
        case SENYO:
            // The three printed signs share the mark's top edge, 20 steps above y.
            DrawBitmap(GLYPH_SEGNO, x, y - 20 * s, dc, surface);
            break;
        case KODA:
            DrawBitmap(GLYPH_CODA, x, y - 20 * s, dc, surface);
            break;
        case SENYO2:
            DrawBitmap(GLYPH_SEGNO_SECOND, x, y - 20 * s, dc, surface);
            break;
        // Any other subtype draws nothing.
        default:
            break;
    }
}
