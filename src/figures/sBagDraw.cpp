// Drawing of ties, slurs and triplets: the end mark fits a chord through the
// heads since its start mark, lifts it clear of them on the side away from
// the stems and draws a crescent of three circular arcs; a triplet's number
// stands on the stems' side; both marks show a coloured hook on screen.
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "figures/FigureDrawing.h"
#include "figures/TieChain.h"
#include "figures/sBagArc.h"
#include "figures/sGrup.h"
#include "model/DrawContext.h"
#include "model/sBag.h"
#include "model/sNota.h"

namespace {

constexpr double PI = 3.14159;

const sFigur* At(FigureSpan figures, int i) {
    return figures[static_cast<std::size_t>(i)].get();
}

// Index of the nearest tie mark before (step −1) or after (step +1) index,
// or −1.
int NearestMark(FigureSpan figures, int index, int step) {
    const int n = static_cast<int>(figures.size());
    for (int k = index + step; k >= 0 && k < n; k += step)
        if (At(figures, k)->kind == KIND_BAG) return k;
    return -1;
}

void DrawHook(int x, int y, int dx, Color color, const DrawContext& dc, Surface& surface) {
    const int su = dc.metrics.stepUnit;
    ScopedPen pen(surface, {1, color});
    Polyline(surface, {{x, y - 20 * su}, {x, y - 21 * su}, {x + dx, y - 22 * su}});
}

struct Box {
    int left, top, right, bottom;
};

Box BoxOf(const TieCircle& c, double dx = 0, double dy = 0) {
    return {Trunc(c.cx + dx - c.r), Trunc(c.cy + dy - c.r), Trunc(c.cx + dx + c.r),
            Trunc(c.cy + dy + c.r)};
}

void DrawArc(const Box& b, double x1, double y1, double x2, double y2, Surface& surface) {
    surface.Arc(b.left, b.top, b.right, b.bottom, Trunc(x1), Trunc(y1), Trunc(x2), Trunc(y2));
}

// The angles of the two circles of a crescent spanning `span` step units,
// negative for an arc below the notes.
std::pair<double, double> CrescentAngles(double span, bool above) {
    double alpha = span >= 24 ? 45 : 117 - 3 * span;
    double beta = alpha + 1 + 30 / span;
    if (!above) {
        alpha = -alpha;
        beta = -beta;
    }
    return {alpha, beta};
}

// The circles of the two angles through the ends (x0, y0) and (x1, y1) of a
// chord of slope m, and their mean.
std::array<TieCircle, 3> CrescentCircles(double x0, double y0, double x1, double y1, double m,
                                         double alpha, double beta) {
    const double midX = (x0 + x1) / 2, midY = (y0 + y1) / 2;
    const double h = std::hypot(midX - x0, midY - y0);
    const double norm = std::sqrt(1 + m * m);
    auto circle = [&](double degrees) {
        const double d = h / std::tan(degrees * PI / 180 / 2);
        return TieCircle{midX - m * d / norm, midY + d / norm, std::sqrt(h * h + d * d)};
    };
    const TieCircle c1 = circle(alpha), c2 = circle(beta);
    return {c1, c2, {(c1.cx + c2.cx) / 2, (c1.cy + c2.cy) / 2, (c1.r + c2.r) / 2}};
}

// The top of a triplet's number, `height` high. It stands on the side of the
// stems (the beam's side), away from the arc: past the stem ends (a stem
// reaches about seven steps from its head, a beam may lie further out) and
// outside the five lines, so that no staff line crosses it.
int TripletNumberTop(FigureSpan figures, int start, int end, bool stemsUp, int height,
                     const DrawContext& dc) {
    const int su = dc.metrics.stepUnit;
    const int staffY = figures[static_cast<std::size_t>(start)]->y;
    const sGrup* group = dc.activeGroup;
    double outer = stemsUp ? staffY - 15.5 * su : staffY - 6.5 * su;
    for (int k = start + 1; k < end; ++k) {
        const auto* note = As<sNota>(At(figures, k));
        if (note == nullptr || note->y != staffY) continue;
        const double head = staffY - (note->staffPos + 1) * su;
        double tip = stemsUp ? head - 7.5 * su : head + 7.5 * su;
        // A run the beam group drew last: its beam line is known.
        if (group != nullptr && note->value >= 3 && note->value <= 6 && group->groupY == staffY &&
            group->FirstX() <= note->x) {
            const double beam = staffY - group->BeamHeight(note->x);
            tip = stemsUp ? std::fmin(tip, beam - 1.5 * su) : std::fmax(tip, beam + 1.5 * su);
        }
        outer = stemsUp ? std::fmin(outer, tip) : std::fmax(outer, tip);
    }
    return stemsUp ? Trunc(outer - height) : Trunc(outer);
}

}  // namespace

std::optional<TieArc> FitTieArc(FigureSpan figures, int start, int end, bool triplet,
                                const DrawContext& dc) {
    std::vector<int> notes;
    for (int k = start + 1; k < end; ++k)
        if (As<sNota>(At(figures, k)) != nullptr) notes.push_back(k);
    return FitArcOver(figures, start, notes, triplet, std::nullopt, dc);
}

std::optional<TieArc> FitArcOver(FigureSpan figures, int start, const std::vector<int>& notes,
                                 bool triplet, std::optional<bool> above, const DrawContext& dc) {
    const int su = dc.metrics.stepUnit;
    const int bu = dc.metrics.baseUnit;
    const sFigur& s = *At(figures, start);
    TieArc arc;
    arc.shift = dc.metrics.lineEnd - dc.firstX - su;

    // Each note gives a point; a note of the next staff counts as if that
    // staff continued the start mark's to the right.
    double sx = 0, sy = 0, sxy = 0, sxx = 0;
    int n = 0, stems = 0;
    double firstX = 0, lastX = 0;
    struct Head {
        double x, y;
    };
    std::vector<Head> heads;
    for (int k : notes) {
        const auto* note = As<sNota>(At(figures, k));
        if (note == nullptr) continue;
        const bool onStartStaff = note->y == s.y;
        const double x = onStartStaff ? note->x : note->x + arc.shift;
        const double y = s.y - note->staffPos * su;
        if (n == 0) arc.firstOnStartStaff = onStartStaff;
        arc.lastOnStartStaff = onStartStaff;
        if (n == 0) firstX = x;
        lastX = x;
        ++n;
        stems += note->stemDir;
        sx += x;
        sy += y;
        sxy += x * y;
        sxx += x * x;
        heads.push_back({x, y});
    }
    // No note between the marks: nothing to span.
    if (n == 0) return std::nullopt;

    const double denominator = n * sxx - sx * sx;
    // One note (or notes sharing one x) has no defined slope: a level chord.
    double m = denominator != 0 ? (n * sxy - sx * sy) / denominator : 0.0;
    m = std::fmax(-0.7, std::fmin(0.7, m));
    double b = (sy - m * sx) / n;

    arc.above = above.value_or(stems < 0);
    if (arc.above) {
        double r = 0;
        for (const Head& h : heads) r = std::fmin(r, h.y - (m * h.x + b));
        b += r - (2 * m + (triplet ? 5 : 3)) * su;
    } else {
        double r = 0;
        for (const Head& h : heads) r = std::fmax(r, h.y - (m * h.x + b));
        b += r + ((triplet ? 3 : 1) - 2 * m) * su;
    }
    arc.m = m;
    arc.b = b;

    const bool barok = dc.settings.drawingStyle == 0;
    const int e = arc.above ? (barok ? 8 : 7) : (barok ? 7 : 6);
    arc.x0 = firstX + 2 * su;
    arc.x1 = lastX + (e - 3) * bu;
    arc.yL = m * arc.x0 + b;
    arc.yR = m * arc.x1 + b;
    arc.midX = (arc.x0 + arc.x1) / 2;
    arc.midY = (arc.yL + arc.yR) / 2;

    // Ends that meet (a single short note) give no arc and no angles.
    const double span = (arc.x1 - arc.x0) / su;
    if (span == 0) return std::nullopt;
    const auto [alpha, beta] = CrescentAngles(span, arc.above);
    arc.circles = CrescentCircles(arc.x0, arc.yL, arc.x1, arc.yR, m, alpha, beta);
    return arc;
}

void DrawTieArc(const TieArc& arc, const DrawContext& dc, Surface& surface) {
    const Metrics& mt = dc.metrics;
    if (arc.lastOnStartStaff) {
        for (const TieCircle& c : arc.circles) {
            if (arc.above)
                DrawArc(BoxOf(c), arc.x1, arc.yR, arc.x0, arc.yL, surface);
            else
                DrawArc(BoxOf(c), arc.x0, arc.yL, arc.x1, arc.yR, surface);
        }
        return;
    }
    // Across the staff break: the piece on the start staff runs to the line
    // end, the piece on the next staff starts at its first x, its circles
    // moved back by the shift and down by one staff distance.
    const double p = arc.shift;
    const double q = static_cast<double>(dc.settings.staffDistance) * mt.stepUnit;
    const double restart = dc.firstX + mt.stepUnit;
    if (arc.firstOnStartStaff) {
        for (const TieCircle& c : arc.circles) {
            if (arc.above)
                DrawArc(BoxOf(c), mt.lineEnd, arc.midY, arc.x0, arc.yL, surface);
            else
                DrawArc(BoxOf(c), arc.x0, arc.yL, mt.lineEnd, arc.midY, surface);
        }
    }
    // The piece on the next staff is the second half of a tie of its own:
    // a crescent twice as long as the stretch from the staff's first x to the
    // end, centred on the first x and following the chord there, drawn from
    // its crest down into the note. (A piece of the long arc would be nearly
    // straight: a stray stroke.)
    const double endX = arc.x1 - p;
    const double endY = arc.yR + q;
    const double half = endX - restart;
    if (half <= 0) return;
    const double chordMidY = endY - arc.m * half;
    const auto [alpha, beta] = CrescentAngles(2 * half / mt.stepUnit, arc.above);
    const auto circles = CrescentCircles(restart - half, chordMidY - arc.m * half, endX, endY, arc.m,
                                         alpha, beta);
    for (const TieCircle& c : circles) {
        if (arc.above)
            DrawArc(BoxOf(c), endX, endY, restart, chordMidY, surface);
        else
            DrawArc(BoxOf(c), restart, chordMidY, endX, endY, surface);
    }
}

namespace {

// A chain of ties: one tie per pair of neighbours, all on the side the
// stems of the whole chain give. A pair on the next staff is drawn there as
// a whole; a pair across the staff break as a tie broken by it.
void DrawTieChain(FigureSpan figures, int start, const std::vector<int>& notes,
                  const DrawContext& dc, Surface& surface) {
    int stems = 0;
    for (int k : notes) stems += As<sNota>(At(figures, k))->stemDir;
    const double p = dc.metrics.lineEnd - dc.firstX - dc.metrics.stepUnit;
    const double q = static_cast<double>(dc.settings.staffDistance) * dc.metrics.stepUnit;
    for (std::size_t j = 0; j + 1 < notes.size(); ++j) {
        const auto arc = FitArcOver(figures, start, {notes[j], notes[j + 1]}, false, stems < 0, dc);
        if (!arc) continue;
        if (arc->firstOnStartStaff || arc->lastOnStartStaff) {
            DrawTieArc(*arc, dc, surface);
            continue;
        }
        for (const TieCircle& c : arc->circles) {
            if (arc->above)
                DrawArc(BoxOf(c, -p, q), arc->x1 - p, arc->yR + q, arc->x0 - p, arc->yL + q,
                        surface);
            else
                DrawArc(BoxOf(c, -p, q), arc->x0 - p, arc->yL + q, arc->x1 - p, arc->yR + q,
                        surface);
        }
    }
}

}  // namespace

void sBag::Draw(FigureSpan figures, int index, const DrawContext& dc, Surface& surface) {
    // Inside an open beam group the stems are not final yet; the drawing pass
    // draws the marks again once the group is finished.
    if (dc.activeGroup != nullptr && !dc.activeGroup->IsEmpty()) return;
    const int su = dc.metrics.stepUnit;
    const int bu = dc.metrics.baseUnit;
    const int before = NearestMark(figures, index, -1);
    const bool printing = surface.IsPrinting();

    if (subtype == BAG_START) {
        if (printing) return;
        const int after = NearestMark(figures, index, +1);
        const bool clash = (before >= 0 && At(figures, before)->subtype == BAG_START) ||
                           (after >= 0 && At(figures, after)->subtype == BAG_START);
        DrawHook(x, y, bu, clash ? COLOR_RED : COLOR_BLUE, dc, surface);
        return;
    }

    const bool triplet = subtype == BAG_TRIPLET_END;
    bool matches = false;
    if (before >= 0 && At(figures, before)->subtype == BAG_START) {
        const sFigur& s = *At(figures, before);
        matches = triplet ? y == s.y : y - s.y <= dc.settings.staffDistance * su;
    }
    const std::vector<int> chain =
        matches && !triplet ? TieChainNotes(figures, before, index) : std::vector<int>{};
    if (!chain.empty()) {
        ScopedPen pen(surface, {su / 6, COLOR_BLACK});
        DrawTieChain(figures, before, chain, dc, surface);
    } else if (matches) {
        if (auto arc = FitTieArc(figures, before, index, triplet, dc)) {
            {
                ScopedPen pen(surface, {su / 6, COLOR_BLACK});
                DrawTieArc(*arc, dc, surface);
            }
            if (triplet) {
                ScopedFont font(surface, {"", 7 * bu, 700, false});
                surface.TextOut(Trunc(arc->midX) - bu,
                                TripletNumberTop(figures, before, index, !arc->above, 7 * bu, dc),
                                "3");
            }
        }
    }
    if (!printing) DrawHook(x, y, -bu, matches ? COLOR_BLUE : COLOR_RED, dc, surface);
}
