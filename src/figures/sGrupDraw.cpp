// Drawing a beamed run: heads, stems and ledger lines by style, the marks of
// each note, then the beams and stubs segment by segment.
#include <algorithm>

#include "figures/FigureDrawing.h"
#include "figures/GlyphTable.h"
#include "figures/sGrup.h"
#include "figures/sGrupDrawing.h"
#include "model/DrawContext.h"

namespace {

constexpr std::size_t At(int i) {
    return static_cast<std::size_t>(i);
}

bool OutsideStaff(int p) {
    return p < 5 || p > 15;
}

}  // namespace

void DrawOutsideStaffHead(int x, int staffY, int p, const DrawContext& dc, Surface& surface) {
    const int su = dc.metrics.stepUnit;
    const int bu = dc.metrics.baseUnit;
    const int a = Trunc(4.5 * bu);
    const int y0 = staffY;
    switch (p) {
        case 0:
        case 2:
        case 4:
            DrawBitmap(GLYPH_LEDGER_HEAD_HATTAT, Trunc(x - 0.8 * bu), y0 - p * su - a, dc, surface);
            break;
        case 1:
        case 3:
            DrawBitmap(GLYPH_HEAD_STEM_UP_HATTAT, x, y0 - p * su - 10 * bu, dc, surface);
            break;
        case 16:
        case 18:
        case 20:
        case 22:
            DrawBitmap(GLYPH_LEDGER_HEAD_HATTAT, Trunc(x - 0.8 * bu), y0 - p * su - a, dc, surface);
            DrawBitmap(GLYPH_STEM_SHORT_HATTAT, x, y0 - 16 * su, dc, surface);
            break;
        case 17:
        case 19:
        case 21:
            DrawBitmap(GLYPH_HEAD_STEM_DOWN_HATTAT, x, y0 - p * su - a, dc, surface);
            break;
        default:
            break;
    }
    ScopedBrush brush(surface, {COLOR_BLACK});
    if (p == 19 || p == 21) DrawBitmap(GLYPH_STEM_HATTAT, x, y0 - 35 * bu, dc, surface);
    // Strokes above come first; a low note has none, so its stem piece may
    // precede all of its strokes.
    if (p < 5) DrawBitmap(GLYPH_STEM_SHORT_HATTAT, x, y0 - 17 * bu, dc, surface);
    // The stem pieces reach from the staff; a head further out is joined.
    const int headY = y0 - (p + 1) * su;
    if (p < 5 && p % 2 == 0)
        JoinStemToHead(x, headY, y0 - 17 * bu + DrawnHeight(GLYPH_STEM_SHORT_HATTAT, dc), dc,
                       surface);
    if (p > 15 && p % 2 == 0) JoinStemToHead(x, headY, y0 - 16 * su, dc, surface);
    DrawCalligraphicLedgers(x, 2 * su, y0, p, p + 1, dc, surface);
}

void DrawShortNoteArticulation(int code, double xa, double ya, int staffY, const DrawContext& dc,
                               Surface& surface) {
    const int su = dc.metrics.stepUnit;
    const int bu = dc.metrics.baseUnit;
    ya = std::min(ya, staffY - 17.2 * su);
    if (code == 2 || code == 6) {
        ScopedBrush brush(surface, {COLOR_BLACK});
        surface.Ellipse(Trunc(xa), Trunc(ya), Trunc(xa + 0.75 * su), Trunc(ya + 0.75 * su));
    }
    if (code > 3) {
        ScopedPen pen(surface, {su / 3, COLOR_BLACK});
        const int x = Trunc(xa), y = Trunc(ya);
        Polyline(surface, {{x - bu, y - 3 * bu}, {x + 3 * bu, y - 2 * bu}, {x - bu, y - bu}});
    }
}

namespace {

// A stem as a filled quadrilateral: P0 and P1 at the head's end (y `from`),
// P2 and P3 at the beam, each at the beam line's height plus e.
void DrawStem(const sGrup& g, int x0, int x1, int x2, int x3, int from, double e,
              Surface& surface) {
    const Point corners[] = {{x0, from},
                             {x1, from},
                             {x2, g.groupY - Trunc(g.BeamHeight(x2) + e)},
                             {x3, g.groupY - Trunc(g.BeamHeight(x3) + e)}};
    surface.Polygon(corners);
}

void DrawBarokNote(const sGrup& g, int i, const DrawContext& dc, Surface& surface) {
    const int su = dc.metrics.stepUnit;
    const int x = g.xs[At(i)], h = g.heights[At(i)], p = h / su;
    const int y0 = g.groupY;
    DrawBitmap(GLYPH_HEAD_BLACK_BAROK, x + su, y0 - h - 2 * su, dc, surface);
    const int from = y0 - h - su;
    if (g.stemsUp) {
        const int outer = x + Trunc(3.4 * su), inner = outer - Trunc(0.2 * su);
        DrawStem(g, outer, inner, inner, outer, from, su, surface);
    } else {
        const int outer = x + Trunc(1.1 * su), inner = outer + Trunc(0.2 * su);
        DrawStem(g, outer, inner, inner, outer, from, 0, surface);
    }
    if (!OutsideStaff(p)) return;
    ScopedPen pen(surface, {surface.IsPrinting() ? su / 3 : 3, COLOR_BLACK});
    for (int s = 17; s <= p + 1; s += 2) {
        const int left = Trunc(x + 0.45 * su);
        surface.MoveTo(left, y0 - s * su);
        surface.LineTo(left + Trunc(3.5 * su), y0 - s * su);
    }
    for (int s = 5; s > p; s -= 2) {
        const int left = x + su / 3;
        surface.MoveTo(left, y0 - s * su);
        surface.LineTo(left + Trunc(3.5 * su), y0 - s * su);
    }
}

// Stem ends of the Hattat styles: from the head (or from inside the staff)
// to short of the main beam.
double HattatHeadOffset(bool up, int su) {
    return up ? 0.0 : 1.5 * su;
}
double HattatBeamOffset(bool up, int su) {
    return up ? -su : 1.3 * su;
}

// A Hattat note above or below the staff: the outside-staff head, and a stem
// that starts inside the staff and runs past the head to the beam. When the
// beam lies on the staff's side of the head, the stem starts at the head, so
// that it meets it.
void DrawOutsideBeamedNote(const sGrup& g, int i, int x, const DrawContext& dc, Surface& surface) {
    const int su = dc.metrics.stepUnit;
    const int p = g.heights[At(i)] / su;
    const bool up = g.stemsUp != 0;
    DrawOutsideStaffHead(Trunc(x + 0.7 * su), g.groupY, p, dc, surface);
    int from = Trunc((p >= STAFF_T ? g.groupY - 11 * su : g.groupY - 4 * su) - Trunc(4.5 * su) +
                     HattatHeadOffset(up, su));
    const bool beamTowardStaff = (p < STAFF_T) == up;
    if (beamTowardStaff) from = g.groupY - (p + 1) * su;
    const int p0 = x + 2 * su;
    DrawStem(g, p0, p0 - Trunc(0.18 * su), p0 - Trunc(0.13 * su), p0, from, HattatBeamOffset(up, su),
             surface);
}

void DrawHattat1Note(const sGrup& g, int i, const DrawContext& dc, Surface& surface) {
    const int su = dc.metrics.stepUnit;
    const int x = g.xs[At(i)], h = g.heights[At(i)], p = h / su;
    if (OutsideStaff(p)) {
        DrawOutsideBeamedNote(g, i, x, dc, surface);
        return;
    }
    const bool up = g.stemsUp != 0;
    const int d = Trunc(g.groupY - h - (up ? 2.6 : 1.5) * su);
    DrawBitmap(up ? GLYPH_BEAMED_HEAD_UP_HATTAT : GLYPH_BEAMED_HEAD_DOWN_HATTAT,
               Trunc(x + 0.2 * su), d, dc, surface);
    const int from = Trunc(d + HattatHeadOffset(up, su));
    if (up) {
        const int p0 = x + 2 * su;
        DrawStem(g, p0, p0 - Trunc(0.18 * su), p0 - Trunc(0.1 * su), p0, from,
                 HattatBeamOffset(up, su), surface);
    } else {
        const int p0 = Trunc(x + 1.7 * su);
        const int p1 = Trunc(p0 + 0.18 * su);
        DrawStem(g, p0, p1, p1, Trunc(p0 + 0.1 * su), from, HattatBeamOffset(up, su), surface);
    }
}

void DrawHattat2Note(const sGrup& g, int i, const DrawContext& dc, Surface& surface) {
    const int su = dc.metrics.stepUnit;
    const int x = g.xs[At(i)], h = g.heights[At(i)], p = h / su;
    if (OutsideStaff(p)) {
        DrawOutsideBeamedNote(g, i, Trunc(x - 0.6 * su), dc, surface);
        return;
    }
    const bool up = g.stemsUp != 0;
    const int d = Trunc(g.groupY - h - (up ? 1.9 : 1.7) * su);
    DrawBitmap(p % 2 != 0 ? GLYPH_HEAD_ODD_HATTAT2 : GLYPH_HEAD_EVEN_HATTAT2, x, d, dc, surface);
    const int from = Trunc(d + HattatHeadOffset(up, su));
    if (up) {
        const int p0 = Trunc(x + 1.4 * su);
        DrawStem(g, p0, p0 - Trunc(0.18 * su), p0 - Trunc(0.1 * su), p0, from,
                 HattatBeamOffset(up, su), surface);
    } else {
        const int p0 = Trunc(x + 0.9 * su);
        const int p1 = Trunc(p0 + 0.18 * su);
        DrawStem(g, p0, p1, p1, Trunc(p0 + 0.1 * su), from, HattatBeamOffset(up, su), surface);
    }
}

// Staccato and accent above the beam with stems up, above the head with
// stems down.
void DrawBeamedArticulation(const sGrup& g, int i, int style, const DrawContext& dc,
                            Surface& surface) {
    const int code = g.articulations[At(i)];
    if (code <= 1) return;
    const int su = dc.metrics.stepUnit;
    double xa, ya;
    if (g.stemsUp) {
        xa = g.xs[At(i)] + (style == 0 ? 3 : 2) * su;
        ya = g.groupY - g.BeamHeight(xa) - 3 * su;
    } else {
        xa = g.xs[At(i)] + 2 * su;
        ya = g.groupY - g.heights[At(i)] - 4 * su;
    }
    DrawShortNoteArticulation(code, xa, ya, g.groupY, dc, surface);
}

// One quadrilateral of a beam or stub.
struct Quad {
    Point p[4];
    void Shift(int dy) {
        for (Point& c : p) c.y += dy;
    }
    void Draw(Surface& surface) const { surface.Polygon(p); }
};

Point Middle(Point a, Point b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

}  // namespace

void sGrup::DrawBeamedRun(const DrawContext& dc, Surface& surface) {
    const int su = dc.metrics.stepUnit;
    const int style = GroupStyle(dc);
    const bool up = stemsUp != 0;
    ScopedBrush brush(surface, {COLOR_BLACK});

    for (int i = 1; i <= count; ++i) {
        switch (style) {
            case 1:
                DrawHattat1Note(*this, i, dc, surface);
                break;
            case 2:
                DrawHattat2Note(*this, i, dc, surface);
                break;
            default:
                DrawBarokNote(*this, i, dc, surface);
                break;
        }
        DrawBeamedArticulation(*this, i, style, dc, surface);
    }

    // The second edge of the beams: one step unit above the line in Barok;
    // in the other styles 0.65 of a step, and in short runs 0.75 at the last
    // note, thinning toward the left.
    double m2 = slope, b2 = intercept + su;
    if (style != 0) {
        if (count < 5) {
            m2 = slope + 0.04;
            b2 = intercept + 0.75 * su - 0.04 * xs[At(count)];
        } else {
            b2 = intercept + 0.65 * su;
        }
    }
    auto edge = [&](int x) { return groupY - Trunc(m2 * x + b2); };
    auto line = [&](int x) { return groupY - Trunc(BeamHeight(x)); };
    const int overhang = style != 0 ? Trunc(su / 3.0) : 0;
    int dl, dr;
    if (style == 1) {
        dl = Trunc(1.9 * su);
        dr = Trunc(2.0 * su);
    } else if (style == 2) {
        dl = up ? Trunc(1.3 * su) : Trunc(0.8 * su);
        dr = up ? Trunc(1.5 * su) : Trunc(1.2 * su);
    } else {
        dl = up ? Trunc(3.1 * su) : Trunc(1.2 * su);
        dr = up ? Trunc(3.2 * su) : Trunc(1.2 * su);
    }
    // Further beams lie nearer the heads.
    const int step = Trunc((up ? su : -su) * StackFactor(style));

    for (int i = 2; i <= count; ++i) {
        const int left = xs[At(i - 1)] + dl;
        const int right = xs[At(i)] + dr;
        Quad q{{{left, line(left)},
                {left, edge(left)},
                {right + overhang, edge(right + overhang)},
                {right, line(right)}}};
        for (int k = 0; k < sharedBeams[At(i)]; ++k) {
            q.Draw(surface);
            q.Shift(step);
        }
        int stubs = 0;
        if (rightStubs[At(i)] > 0) {
            q.p[2] = Middle(q.p[1], q.p[2]);
            q.p[3] = Middle(q.p[0], q.p[3]);
            stubs = rightStubs[At(i)];
        } else if (leftStubs[At(i)] > 0) {
            q.p[1] = Middle(q.p[1], q.p[2]);
            q.p[0] = Middle(q.p[0], q.p[3]);
            stubs = leftStubs[At(i)];
        }
        for (int k = 0; k < stubs; ++k) {
            q.Draw(surface);
            q.Shift(step);
        }
    }
}
