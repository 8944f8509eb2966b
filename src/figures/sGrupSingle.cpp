// A group of one: a single eighth note or shorter with its flags.
#include "figures/FigureDrawing.h"
#include "figures/GlyphTable.h"
#include "figures/sGrup.h"
#include "figures/sGrupDrawing.h"
#include "model/DrawContext.h"

namespace {

// A thin stem from y `from` to y `to` between the columns left and right.
void DrawFlagStem(int left, int right, int from, int to, Surface& surface) {
    // The four corners run left-from, right-from, right-to, left-to, so the rectangle fills the
    // same area whether `from` lies above or below `to`.
    const Point corners[] = {{left, from}, {right, from}, {right, to}, {left, to}};
    surface.Polygon(corners);
}

// Barok and Modern: the eighth-note pictures carry head, stem and first flag
// inside the staff; above and below it the head, a separate flag and a drawn
// stem. Further flags stack along the stem.
void DrawBarokSingle(int x, int y0, int h, int flags, const DrawContext& dc, Surface& surface) {
    const int su = dc.metrics.stepUnit;
    // heights hold staffPos·stepUnit, so p is the staff position again.
    const int p = h / su;
    // Ledger strokes are a third of a step wide when printing and 4 device units wide on screen.
    const int ledgerWidth = surface.IsPrinting() ? su / 3 : 4;
    if (p > 15) {
        DrawBitmap(GLYPH_HEAD_BLACK_BAROK, x + su, y0 - h - 2 * su, dc, surface);
        DrawBitmap(GLYPH_FLAG_DOWN_BAROK, x + su, y0 - 15 * su, dc, surface);
        DrawFlagStem(Trunc(x + 1.17 * su), Trunc(x + 1.34 * su), y0 - h - su, y0 - 9 * su, surface);
        // `flags` counts the flag already drawn, so the loop adds flags−1 extra flags. A value-6
        // note has sharedBeams[1] = 4 and gets three extras, at 3.5, 6.4 and 9.3 steps below the
        // flag picture's top.
        int q = y0 - 15 * su + Trunc(3.5 * su);
        for (int k = 1; k < flags; ++k, q += Trunc(2.9 * su))
            DrawBitmap(GLYPH_FLAG_EXTRA_DOWN_BAROK, x + su, q, dc, surface);
        ScopedPen pen(surface, {ledgerWidth, COLOR_BLACK});
        // One stroke for each odd position from 17 up to p+1. For example, p = 18 draws strokes at
        // 17 and 19, and p = 16 draws only 17.
        for (int s = 17; s <= p + 1; s += 2) {
            const int left = Trunc(x + 0.45 * su);
            surface.MoveTo(left, y0 - s * su);
            surface.LineTo(left + Trunc(3.5 * su), y0 - s * su);
        }
    } else if (p >= STAFF_T) {
        const int top = y0 - h - 2 * su;
        DrawBitmap(GLYPH_EIGHTH_DOWN_BAROK, x + su, top, dc, surface);
        // The picture already holds the first flag, so extra flags start 5.5 steps below its top.
        int q = top + Trunc(5.5 * su);
        for (int k = 1; k < flags; ++k, q += Trunc(2.9 * su))
            DrawBitmap(GLYPH_FLAG_EXTRA_DOWN_BAROK, x + su, q, dc, surface);
    } else if (p >= 5) {
        const int top = y0 - h - 8 * su;
        DrawBitmap(GLYPH_EIGHTH_UP_BAROK, Trunc(x + 0.5 * su), top, dc, surface);
        // Stems up: the extras climb 2.8 steps each, starting above the picture's top.
        int q = top - Trunc(2.8 * su);
        for (int k = 1; k < flags; ++k, q -= Trunc(2.8 * su))
            DrawBitmap(GLYPH_FLAG_EXTRA_UP_BAROK, Trunc(x + 2.5 * su), q, dc, surface);
    } else {
        DrawBitmap(GLYPH_HEAD_BLACK_BAROK, Trunc(x + 0.5 * su), y0 - h - 2 * su, dc, surface);
        DrawBitmap(GLYPH_FLAG_UP_BAROK, Trunc(x + 0.5 * su), y0 - 13 * su, dc, surface);
        DrawFlagStem(Trunc(x + 2.67 * su), Trunc(x + 2.84 * su), y0 - 13 * su, y0 - h - su,
                     surface);
        int q = y0 - 13 * su - Trunc(2.8 * su);
        for (int k = 1; k < flags; ++k, q -= Trunc(2.8 * su))
            DrawBitmap(GLYPH_FLAG_EXTRA_UP_BAROK, Trunc(x + 2.5 * su), q, dc, surface);
        ScopedPen pen(surface, {ledgerWidth, COLOR_BLACK});
        // Strokes go downward from position 5 while they stay above the head. For example, p = 2
        // gives 5 and 3, and p = 0 gives 5, 3 and 1.
        for (int s = 5; s > p; s -= 2) {
            surface.MoveTo(x, y0 - s * su);
            surface.LineTo(Trunc(x + 3.5 * su), y0 - s * su);
        }
    }
}

// Hattat flags: filled parallelograms from the stem end R, stacked downward
// for stems down (p ≥ 10) and upward for stems up.
void DrawHattatFlags(int x, int r, int p, int flags, const DrawContext& dc, Surface& surface) {
    const int su = dc.metrics.stepUnit;
    const int left = Trunc(x + 0.5 * su), right = Trunc(x + 2.5 * su);
    const bool down = p >= STAFF_T;
    // Offsets in steps from r for the corners: two at the left column, then two at the right. The
    // right side sits 1.35 steps higher, so each flag slants up to the right and is 0.6 steps
    // thick.
    const double y[4] = {down ? 5.65 : 0.35, down ? 5.05 : -0.25, down ? 4.3 : -1.0,
                         down ? 4.9 : -0.4};
    // Flags stack 1.667 steps apart whatever the style, away from r in the direction the stem
    // points.
    const int step = Trunc(1.667 * su) * (down ? 1 : -1);
    for (int k = 0; k < flags; ++k) {
        const Point corners[] = {{left, Trunc(r + y[0] * su) + k * step},
                                 {left, Trunc(r + y[1] * su) + k * step},
                                 {right, Trunc(r + y[2] * su) + k * step},
                                 {right, Trunc(r + y[3] * su) + k * step}};
        surface.Polygon(corners);
    }
}

// Stem end of a Hattat note outside the staff: the head stands outside, the
// stem starts inside.
int OutsideStemEnd(int y0, int p, int su) {
    // Below the staff the stem end is taken from position 4, above it from position 13, then
    // raised a further 4.7 steps.
    return (p < STAFF_T ? y0 - 4 * su : y0 - 13 * su) - Trunc(4.7 * su);
}

void DrawHattat1Single(int x, int y0, int h, int flags, const DrawContext& dc, Surface& surface) {
    const int su = dc.metrics.stepUnit;
    const int p = h / su;
    int r;
    // Same bounds as OutsideStaff: the head and its stem piece come from DrawOutsideStaffHead, and
    // only the flags remain to draw here.
    if (p < 5 || p > 15) {
        DrawOutsideStaffHead(x, y0, p, dc, surface);
        r = OutsideStemEnd(y0, p, su);
    } else if (p < STAFF_T) {
        r = y0 - p * su - Trunc(4.7 * su);
        DrawBitmap(GLYPH_QUARTER_UP_HATTAT, x, r, dc, surface);
    } else {
        r = y0 - (p + 2) * su;
        DrawBitmap(GLYPH_QUARTER_DOWN_HATTAT, x, r, dc, surface);
    }
    DrawHattatFlags(x, r, p, flags, dc, surface);
}

void DrawHattat2Single(int x, int y0, int h, int flags, const DrawContext& dc, Surface& surface) {
    const int su = dc.metrics.stepUnit;
    const int bu = dc.metrics.baseUnit;
    const int p = h / su;
    int r;
    if (p < 5 || p > 15) {
        DrawOutsideStaffHead(x, y0, p, dc, surface);
        r = OutsideStemEnd(y0, p, su);
    } else {
        // The head's top lies 1.8 steps above its position; the stem piece is then placed above it
        // for stems up and below it for stems down.
        const int d = Trunc(y0 - (p + 1.8) * su);
        DrawBitmap(p % 2 != 0 ? GLYPH_HEAD_ODD_HATTAT2 : GLYPH_HEAD_EVEN_HATTAT2, x, d, dc,
                   surface);
        if (p < STAFF_T) {
            DrawBitmap(GLYPH_STEM_SHORT_HATTAT, x, d - 5 * bu, dc, surface);
            r = y0 - p * su - Trunc(4.7 * su);
        } else {
            DrawBitmap(GLYPH_STEM_SHORT_HATTAT, x - bu, d + Trunc(4.1 * bu), dc, surface);
            r = y0 - (p + 2) * su;
        }
    }
    DrawHattatFlags(x, r, p, flags, dc, surface);
}

}  // namespace

void sGrup::DrawSingleNote(const DrawContext& dc, Surface& surface) {
    const int su = dc.metrics.stepUnit;
    const int style = GroupStyle(dc);
    const int x = xs[1], h = heights[1], y0 = groupY;
    // For the first note, Add stores value−2 in sharedBeams[1], so an eighth has 1 flag and a
    // sixty-fourth has 4.
    const int flags = sharedBeams[1];
    ScopedBrush brush(surface, {COLOR_BLACK});
    switch (style) {
        case 1:
            DrawHattat1Single(x, y0, h, flags, dc, surface);
            break;
        case 2:
            DrawHattat2Single(x, y0, h, flags, dc, surface);
            break;
        default:
            DrawBarokSingle(x, y0, h, flags, dc, surface);
            break;
    }

    const int code = articulations[1];
    // Codes 0 and 1 put no mark on a flagged note.
    if (code <= 1) return;
    double xa, ya;
    // Stems down: the mark sits 4 steps above the head.
    if (h >= 10 * su) {
        xa = x + 2 * su;
        ya = y0 - h - 4 * su;
    } else if (style == 0) {
        xa = x + 2.5 * su;
        // Barok marks clear the flags at 2.3 steps each. Example: an in-staff note with 2 flags
        // puts the mark 13.6 steps above the head. A lower note is placed from the staff y.
        // DrawShortNoteArticulation then lifts any mark lower than 17.2 steps above the staff.
        ya = h > 5 * su ? y0 - h - (2.3 * flags + 9) * su : y0 - (2.2 * flags + 14) * su;
    } else {
        xa = x + 1.5 * su;
        ya = h < 9 * su ? y0 - h - (1.8 * flags + 6) * su : y0 - (2.2 * flags + 15) * su;
    }
    DrawShortNoteArticulation(code, xa, ya, y0, dc, surface);
}
