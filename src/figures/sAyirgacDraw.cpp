// Drawing of barlines, repeat signs and the invisible control marks.
#include "figures/FigureDrawing.h"
#include "figures/GlyphTable.h"
#include "model/DrawContext.h"
#include "model/sAyirgac.h"

namespace {

// A filled vertical bar over the whole staff with left edge xb, 0.2 step units
// wide per unit of w (1 thin, 4 thick). The outline is the current pen.
void Bar(Surface& surface, const Metrics& m, int y, int xb, int w) {
    // The bar runs from y − 15 su to y − 7 su, so the staff is taken to span 8 step units above y.
    // With su = 10, a thin bar (w = 1) is 2 px wide and a thick bar (w = 4) is 8 px wide.
    const int su = m.stepUnit;
    const int right = Trunc(xb + w * 0.2 * su);
    const Point corners[] = {
        {xb, y - 15 * su}, {xb, y - 7 * su}, {right, y - 7 * su}, {right, y - 15 * su}};
    // Only the fill colour is set here; callers must select the brush first, as Draw does with
    // black.
    surface.Polygon(corners);
}

// The two repeat dots between left and right, in the spaces on either side of
// the middle line.
void RepeatDots(Surface& surface, const Metrics& m, int y, int left, int right) {
    const int su = m.stepUnit;
    // The middle line lies at y − 11 su. Each dot is 0.75 su tall and sits 0.5 su to 1.25 su away
    // from that line.
    surface.Ellipse(left, Trunc(y - 12.25 * su), right, Trunc(y - 11.5 * su));
    surface.Ellipse(left, Trunc(y - 10.25 * su), right, Trunc(y - 9.5 * su));
}

// Three short bars over the staff's three lower spaces and lines.
void Dashes(Surface& surface, const Metrics& m, int x, int y) {
    const int su = m.stepUnit;
    const int bu = m.baseUnit;
    const int left = x + su;
    const int right = Trunc(left + 0.2 * su);
    for (int i = 0; i < 3; ++i) {
        // Each dash is 4 base units tall and starts 6 units above the previous one. From y, the
        // dashes span 18–14, 24–20 and 30–26 base units.
        const int top = y - (6 * i + 18) * bu;
        const int bottom = y - (6 * i + 14) * bu;
        const Point corners[] = {{left, top}, {left, bottom}, {right, bottom}, {right, top}};
        surface.Polygon(corners);
    }
}

// Blue marks above the staff for the separators that draw nothing in print.
void DrawControlMark(int subtype, int x, int y, const DrawContext& dc, Surface& surface) {
    const int su = dc.metrics.stepUnit;
    const int bu = dc.metrics.baseUnit;
    // The pen is 1 px wide and blue. These marks sit 20–22 step units above y, above the staff top
    // at 15.
    ScopedPen pen(surface, {1, COLOR_BLUE});
    switch (subtype) {
        case BAR_GROUP_SPLIT:
            Polyline(surface, {{x, y - 22 * su}, {x, y - 20 * su}});
            break;
        case BAR_GAP:
            Polyline(surface, {{x + bu, y - 21 * su - bu},
                               {x + bu, y - 21 * su},
                               {x + 5 * bu, y - 21 * su},
                               {x + 5 * bu, y - 21 * su - bu}});
            break;
        case BAR_NEW_STAFF:
            Polyline(surface, {{x - bu, y - 22 * su},
                               {x - bu, y - 20 * su},
                               {x, y - 21 * su},
                               {x - su, y - 21 * su},
                               {x - bu, y - 20 * su}});
            break;
        case BAR_SUBGROUP_SPLIT:
            Polyline(surface, {{x, y - 21 * su}, {x + su, y - 21 * su}});
            break;
        default:
            break;
    }
}

// The calligraphic repeat signs of every style but Barok.
void DrawCalligraphicRepeat(int subtype, int x, int y, const DrawContext& dc, Surface& surface) {
    const int su = dc.metrics.stepUnit;
    const int top = y - 18 * su;
    switch (subtype) {
        case BAR_REPEAT_START:
            DrawBitmap(GLYPH_REPEAT_START_HATTAT, x + su, top, dc, surface);
            break;
        case BAR_REPEAT_END:
            DrawBitmap(GLYPH_REPEAT_END_HATTAT,
                       dc.metrics.lineEnd - x < 10 * su ? dc.metrics.lineEnd - 4 * su : x + su, top,
                       dc, surface);
            break;
        case BAR_DOUBLE_REPEAT:
            DrawBitmap(GLYPH_REPEAT_BOTH_HATTAT, x + su, top, dc, surface);
            break;
        default:
            break;
    }
}

// This decides which subtypes go to the bitmap glyphs instead of the bars and dots.
bool IsRepeat(int subtype) {
    return subtype == BAR_REPEAT_START || subtype == BAR_REPEAT_END || subtype == BAR_DOUBLE_REPEAT;
}

}  // namespace

// Signs that close a staff are drawn against the line end when they stand
// close to it, so that the staff ends with them.
void sAyirgac::Draw(FigureSpan, int, const DrawContext& dc, Surface& surface) {
    const int su = dc.metrics.stepUnit;
    const int bu = dc.metrics.baseUnit;
    const int end = dc.metrics.lineEnd;
    // This is the distance left to the staff's line end. For closing signs it decides whether they
    // are pinned to the end or drawn from x.
    const int room = end - x;

    switch (subtype) {
        case BAR_GROUP_SPLIT:
        case BAR_GAP:
        case BAR_NEW_STAFF:
        case BAR_SUBGROUP_SPLIT:
            // Control marks return here even when printing, so they never reach the range check or
            // the black brush below.
            if (!surface.IsPrinting()) DrawControlMark(subtype, x, y, dc, surface);
            return;
        default:
            break;
    }
    // Any drawingStyle other than 0 (Barok) takes the glyph path for repeats. All other subtypes
    // fall through to the bar drawing.
    if (IsRepeat(subtype) && dc.settings.drawingStyle != 0) {
        DrawCalligraphicRepeat(subtype, x, y, dc, surface);
        return;
    }

    // Subtypes outside 0..BARLINE_KINDS−1 draw nothing.
    if (subtype < 0 || subtype >= BARLINE_KINDS) return;  // no sign for unknown subtypes

    // Bar and RepeatDots fill with this brush, and it is restored when the scope ends.
    ScopedBrush brush(surface, {COLOR_BLACK});
    switch (subtype) {
        case BAR_SINGLE:
            // With su = 10 and x = end − 50, room 50 < 70, so the bar's left edge goes to the line
            // end instead of x + 10.
            Bar(surface, dc.metrics, y, room < 7 * su ? end : x + su, 1);
            break;
        case BAR_DOUBLE:
            if (room < 8 * su) {
                // Near the end, the second bar lies one step unit before the line end, so the pair
                // closes the staff.
                Bar(surface, dc.metrics, y, end, 1);
                Bar(surface, dc.metrics, y, end - su, 1);
            } else {
                Bar(surface, dc.metrics, y, x + su, 1);
                Bar(surface, dc.metrics, y, x + 2 * su, 1);
            }
            break;
        case BAR_REPEAT_START:
            Bar(surface, dc.metrics, y, x + 3 * bu, 4);
            Bar(surface, dc.metrics, y, x + 6 * bu, 1);
            RepeatDots(surface, dc.metrics, y, x + 4 * su, Trunc(x + 4.75 * su));
            break;
        case BAR_REPEAT_END:
            if (room < 10 * su) {
                // Near the end, the order is mirrored from the line end inward: a thick bar at end
                // − bu, a thin bar at end − 3 bu, then the dots 2.25–3 su before the end.
                RepeatDots(surface, dc.metrics, y, end - 3 * su, Trunc(end - 2.25 * su));
                Bar(surface, dc.metrics, y, end - 3 * bu, 1);
                Bar(surface, dc.metrics, y, end - bu, 4);
            } else {
                RepeatDots(surface, dc.metrics, y, x + 2 * su, Trunc(x + 2.75 * su));
                Bar(surface, dc.metrics, y, x + 7 * bu, 1);
                Bar(surface, dc.metrics, y, x + 9 * bu, 4);
            }
            break;
        case BAR_FINAL:
            // This uses an 8 su threshold, like the double bar, while the end repeat uses 10 su.
            if (room < 8 * su) {
                Bar(surface, dc.metrics, y, end - 3 * bu, 1);
                Bar(surface, dc.metrics, y, end - bu, 4);
            } else {
                Bar(surface, dc.metrics, y, x + su, 1);
                Bar(surface, dc.metrics, y, x + 2 * su, 4);
            }
            break;
        case BAR_DOUBLE_REPEAT:
            // The dots, thin bar, thick bar, thin bar and dots are laid out symmetrically around
            // the thick bar at x + 8 bu.
            RepeatDots(surface, dc.metrics, y, Trunc(x + 1.5 * su), Trunc(x + 2.25 * su));
            Bar(surface, dc.metrics, y, x + 6 * bu, 1);
            Bar(surface, dc.metrics, y, x + 8 * bu, 4);
            Bar(surface, dc.metrics, y, x + 11 * bu, 1);
            RepeatDots(surface, dc.metrics, y, Trunc(x + 6.5 * su), Trunc(x + 7.25 * su));
            break;
        case BAR_DASHED:
            Dashes(surface, dc.metrics, x, y);
            break;
        default:
            break;
    }
}
