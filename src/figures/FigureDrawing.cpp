#include "figures/FigureDrawing.h"

#include <algorithm>

#include "model/ProcessState.h"

void Polyline(Surface& surface, std::initializer_list<Point> points) {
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

Font LyricFont(const Surface& surface) {
    const int bu = g_metrics.baseUnit;
    return {"Arial Narrow", surface.IsPrinting() ? 6 * bu : 7 * bu, 400, false};
}

void DrawLyricSyllables(const std::array<std::string, LYRIC_LINES>& lyrics, int x, int y,
                        Surface& surface) {
    // A score file may claim more lyric lines than a figure holds.
    const int lines = std::clamp(g_published.lyricLineCount, 0, LYRIC_LINES);
    if (lines == 0) return;
    const int su = g_metrics.stepUnit;
    const int bu = g_metrics.baseUnit;
    ScopedFont font(surface, LyricFont(surface));
    for (int k = 0; k < lines; ++k)
        surface.TextOut(x + bu, y + (3 * k + g_published.lyricGap) * su, lyrics[k]);
}

std::array<Point, 4> CalligraphicLedgerStroke(int x0, int length, int ledgerY) {
    const int su = g_metrics.stepUnit;
    const int bu = g_metrics.baseUnit;
    Point p0{x0, Trunc(ledgerY + 0.3 * bu)};
    Point p1{x0, Trunc(p0.y + 0.1 * su)};
    Point p3{Trunc(x0 + length + 0.3 * su), p0.y - bu};
    Point p2{x0 + length, Trunc(p3.y + 0.4 * su)};
    return {p0, p1, p2, p3};
}

void DrawCalligraphicLedgers(int x0, int length, int y, int top, int bottom, Surface& surface) {
    if (!NeedsLedgers(top, bottom)) return;
    const int su = g_metrics.stepUnit;
    // The outline is whatever thin pen is current; only the fill is chosen here.
    ScopedBrush brush(surface, {COLOR_BLACK});
    for (int h = 17; h <= top; h += 2)
        surface.Polygon(CalligraphicLedgerStroke(x0, length, y - h * su));
    for (int h = 5; h > bottom; h -= 2)
        surface.Polygon(CalligraphicLedgerStroke(x0, length, y - h * su));
}

void JoinStemToHead(int x, int headY, int pieceEndY, Surface& surface) {
    const int su = g_metrics.stepUnit;
    const int top = std::min(headY, pieceEndY), bottom = std::max(headY, pieceEndY);
    if (bottom - top <= 1) return;
    const int left = x + 38 * su / 30;
    const int right = std::max(left + 1, x + 40 * su / 30);
    ScopedBrush brush(surface, {COLOR_BLACK});
    const Point corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    surface.Polygon(corners);
}
