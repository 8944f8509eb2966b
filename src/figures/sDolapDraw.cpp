// Drawing of volta brackets. A volta is drawn whole by its end figure; a
// start draws only when it has no end to pair with, and then only on screen.
#include <algorithm>
#include <cstddef>
#include <string>

#include "figures/FigureDrawing.h"
#include "model/Cp1254.h"
#include "model/DrawContext.h"
#include "model/sDolap.h"

namespace {

const sFigur* FigureAt(FigureSpan figures, int k) {
    return k >= 0 && static_cast<std::size_t>(k) < figures.size() ? figures[k].get() : nullptr;
}

// The nearest volta figure before `index`, or -1.
int PreviousVolta(FigureSpan figures, int index) {
    for (int k = std::min(index, static_cast<int>(figures.size())) - 1; k >= 0; --k) {
        const sFigur* f = FigureAt(figures, k);
        if (f != nullptr && f->kind == KIND_DOLAP) return k;
    }
    return -1;
}

// The nearest volta figure after `index`, or -1.
int NextVolta(FigureSpan figures, int index) {
    for (int k = index + 1; k < static_cast<int>(figures.size()); ++k) {
        const sFigur* f = FigureAt(figures, k);
        if (f != nullptr && f->kind == KIND_DOLAP) return k;
    }
    return -1;
}

Font VoltaFont(const Metrics& m) {
    return {"Arial Narrow", m.baseUnit * 19 / 3, 700, false};
}

// How far a bracket end reaches over the barline right after it, and a
// bracket start back over the barline right before it, in base units.
double ReachRight(int barSubtype) {
    switch (barSubtype) {
        case BAR_SINGLE:
            return 3.3;
        case BAR_DOUBLE:
            return 4.3;
        case BAR_REPEAT_START:
            return 6;
        case BAR_REPEAT_END:
            return 9;
        case BAR_FINAL:
            return 4;
        case BAR_DOUBLE_REPEAT:
            return 8;
        default:
            return 0;
    }
}

double ReachLeft(int barSubtype) {
    switch (barSubtype) {
        case BAR_SINGLE:
            return 4.3;
        case BAR_DOUBLE:
            return 5.3;
        case BAR_REPEAT_START:
            return 7.3;
        case BAR_REPEAT_END:
            return 4.2;
        case BAR_FINAL:
            return 7.2;
        case BAR_DOUBLE_REPEAT:
            return 5;
        default:
            return 0;
    }
}

// The unmatched start's mark: its text and a hook opening to the right.
void DrawStartMark(const sDolap& start, Color color, const DrawContext& dc, Surface& surface) {
    const int b = dc.metrics.baseUnit;
    const int s = dc.metrics.stepUnit;
    ScopedPen pen(surface, {1, color});
    surface.SetTextColor(color);
    {
        ScopedFont font(surface, VoltaFont(dc.metrics));
        surface.TextOut(start.x + b, start.y - 46 * b, start.voltaText);
    }
    Polyline(surface, {{start.x - s, start.y - 23 * s},
                       {start.x - s, start.y - 28 * s},
                       {start.x + 2 * s, start.y - 28 * s}});
    surface.SetTextColor(COLOR_BLACK);
}

// The volta text centred between x1 and x2, at the square bracket level above
// the staff y0 (in every style).
void DrawBracketText(const std::string& text, int x1, int x2, int y0, int top,
                     const DrawContext& dc, Surface& surface) {
    const int s = dc.metrics.stepUnit;
    ScopedFont font(surface, VoltaFont(dc.metrics));
    surface.TextOut((x1 + x2 - Utf8Length(text) * s) / 2, y0 - top * dc.metrics.baseUnit, text);
}

// The bracket from the start at index j to the end at index i.
void DrawBracket(FigureSpan figures, int j, int i, sDolap& end, const DrawContext& dc,
                 Surface& surface) {
    const int b = dc.metrics.baseUnit;
    const int s = dc.metrics.stepUnit;
    const sDolap& start = static_cast<const sDolap&>(*figures[j]);
    int xs = start.x;
    const int ys = start.y;
    int xe = end.x;
    const int ye = end.y;

    if (!surface.IsPrinting()) {
        ScopedPen pen(surface, {1, COLOR_BLUE});
        Polyline(surface, {{xs, ys - 21 * s}, {xs, ys - 22 * s}, {xs + 2 * b, ys - 22 * s}});
        Polyline(surface, {{xe - 2 * b, ye - 22 * s}, {xe, ye - 22 * s}, {xe, ye - 21 * s}});
    }

    // An end always shows the text and height of its start.
    end.voltaText = start.voltaText;
    end.voltaHeight = start.voltaHeight;

    // Bracket heights in base units above y, square and slanted, for the
    // height codes 0, 1, 2; an unknown code draws as the default 0.
    const int code = end.voltaHeight >= 0 && end.voltaHeight <= 2 ? end.voltaHeight : 0;
    const int top = 48 - 4 * code;
    const int slant = 45 - 4 * code;

    // The bracket spans the barlines next to it.
    if (const sFigur* next = FigureAt(figures, i + 1);
        next != nullptr && next->kind == KIND_AYIRGAC)
        xe += Trunc(b * ReachRight(next->subtype));
    if (const sFigur* prev = FigureAt(figures, j - 1);
        prev != nullptr && prev->kind == KIND_AYIRGAC)
        xs -= Trunc(b * ReachLeft(prev->subtype));

    const int lineStart = dc.metrics.lineStart;
    const int lineEnd = dc.metrics.lineEnd;
    const bool barok = dc.settings.drawingStyle == 0;
    ScopedPen pen(surface, {Trunc(b * 0.48), COLOR_BLACK});
    if (ye == ys) {
        if (barok) {
            DrawBracketText(end.voltaText, xs, xe, ys, top, dc, surface);
            Polyline(
                surface,
                {{xs, ys - 16 * s}, {xs, ys - top * b}, {xe, ys - top * b}, {xe, ys - 16 * s}});
        } else {
            Polyline(surface, {{xs, ys - 16 * s},
                               {xs + 2 * s, ys - slant * b},
                               {xe - 2 * s, ys - slant * b},
                               {xe, ys - 16 * s}});
            DrawBracketText(end.voltaText, xs, xe, ys, top, dc, surface);
        }
        return;
    }
    // The start lies on the staff above: the bracket runs to that staff's
    // line end and on from the next staff's line start.
    if (barok) {
        DrawBracketText(end.voltaText, xs, lineEnd, ys, top, dc, surface);
        Polyline(surface, {{xs, ys - 16 * s}, {xs, ys - top * b}, {lineEnd, ys - top * b}});
        Polyline(surface, {{lineStart, ye - top * b}, {xe, ye - top * b}, {xe, ye - 16 * s}});
    } else {
        Polyline(surface,
                 {{xs, ys - 16 * s}, {xs + 2 * s, ys - slant * b}, {lineEnd, ys - slant * b}});
        Polyline(surface,
                 {{lineStart, ye - slant * b}, {xe - 2 * s, ye - slant * b}, {xe, ye - 16 * s}});
        DrawBracketText(end.voltaText, xs, lineEnd, ys, top, dc, surface);
    }
}

}  // namespace

void sDolap::Draw(FigureSpan figures, int index, const DrawContext& dc, Surface& surface) {
    const int s = dc.metrics.stepUnit;
    if (subtype == DOLAP_START) {
        // Blue: a start with nothing after it yet; red: two starts in a row.
        if (surface.IsPrinting()) return;
        const int before = PreviousVolta(figures, index);
        if (before >= 0 && figures[before]->subtype == DOLAP_START) {
            DrawStartMark(*this, COLOR_RED, dc, surface);
            return;
        }
        const int after = NextVolta(figures, index);
        if (after < 0)
            DrawStartMark(*this, COLOR_BLUE, dc, surface);
        else if (figures[after]->subtype == DOLAP_START)
            DrawStartMark(*this, COLOR_RED, dc, surface);
        return;
    }
    if (subtype != DOLAP_END) return;

    const int j = PreviousVolta(figures, index);
    if (j >= 0 && figures[j]->subtype == DOLAP_START &&
        y - figures[j]->y <= dc.settings.staffDistance * s) {
        DrawBracket(figures, j, index, *this, dc, surface);
        return;
    }
    // An end without a start, or more than one staff below it.
    if (!surface.IsPrinting()) {
        ScopedPen pen(surface, {1, COLOR_RED});
        Polyline(surface, {{x, y - 23 * s}, {x, y - 28 * s}, {x - 3 * s, y - 28 * s}});
    }
}
