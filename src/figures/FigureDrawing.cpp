/*
 * Drawing helpers that the figures share. Each one works in the metrics' step and base units and
 * selects any font or brush through a scoped object, so the surface's previous state returns when
 * the helper ends. Fractional points are computed as doubles and truncated with Trunc.
 */
#include "figures/FigureDrawing.h"

#include <algorithm>

void Polyline(Surface& surface, std::initializer_list<Point> points) {
    // The first point only moves the pen. A single point draws nothing, and so does an empty list.
    bool first = true;
    for (const Point& p : points) {
        if (first) {
            surface.MoveTo(p.x, p.y);
            first = false;
        } else {
            surface.LineTo(p.x, p.y);
        }
    }
}

Font LyricFont(const DrawContext& dc, const Surface& surface) {
    const int bu = dc.metrics.baseUnit;
    // The font is 6 base units high when printing and 7 on screen.
    return {"Arial Narrow", surface.IsPrinting() ? 6 * bu : 7 * bu, 400, false};
}

void DrawLyricSyllables(const std::array<std::string, LYRIC_LINES>& lyrics, int x, int y,
                        const DrawContext& dc, Surface& surface) {
    // A score file may claim more lyric lines than a figure holds.
    const int lines = std::clamp(dc.settings.lyricLineCount, 0, LYRIC_LINES);
    // With no lines to write, it returns before selecting the font.
    if (lines == 0) return;
    const int su = dc.metrics.stepUnit;
    const int bu = dc.metrics.baseUnit;
    ScopedFont font(surface, LyricFont(dc, surface));
    for (int k = 0; k < lines; ++k)
        surface.TextOut(x + bu, y + (3 * k + dc.settings.lyricGap) * su, lyrics[k]);
}

std::array<Point, 4> CalligraphicLedgerStroke(int x0, int length, int ledgerY, const Metrics& m) {
    const int su = m.stepUnit;
    const int bu = m.baseUnit;
    // With bu = su = 10, x0 = 0, length = 20 and ledgerY = 100, the points are p0 (0, 103), p1 (0,
    // 104), p2 (20, 97) and p3 (23, 93).
    Point p0{x0, Trunc(ledgerY + 0.3 * bu)};
    Point p1{x0, Trunc(p0.y + 0.1 * su)};
    Point p3{Trunc(x0 + length + 0.3 * su), p0.y - bu};
    Point p2{x0 + length, Trunc(p3.y + 0.4 * su)};
    return {p0, p1, p2, p3};
}

void DrawCalligraphicLedgers(int x0, int length, int y, int top, int bottom, const DrawContext& dc,
                             Surface& surface) {
    if (!NeedsLedgers(top, bottom)) return;
    const int su = dc.metrics.stepUnit;
    // The outline is whatever thin pen is current; only the fill is chosen here.
    ScopedBrush brush(surface, {COLOR_BLACK});
    // The heights are in step units above y. Above the staff they go 17, 19, ... up to top; below
    // it they go 5, 3, 1, ... while still above bottom.
    for (int h = 17; h <= top; h += 2)
        surface.Polygon(CalligraphicLedgerStroke(x0, length, y - h * su, dc.metrics));
    for (int h = 5; h > bottom; h -= 2)
        surface.Polygon(CalligraphicLedgerStroke(x0, length, y - h * su, dc.metrics));
}

void JoinStemToHead(int x, int headY, int pieceEndY, const DrawContext& dc, Surface& surface) {
    const int su = dc.metrics.stepUnit;
    const int top = std::min(headY, pieceEndY), bottom = std::max(headY, pieceEndY);
    // A gap of one unit or less is left unfilled.
    if (bottom - top <= 1) return;
    const int left = x + 38 * su / 30;
    // The max keeps the bar at least one unit wide when the step is small: with su = 10, left = x
    // + 12 and right = x + 13.
    const int right = std::max(left + 1, x + 40 * su / 30);
    ScopedBrush brush(surface, {COLOR_BLACK});
    const Point corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    surface.Polygon(corners);
}
