// Drawing of a note: head, stem and ledger lines by drawing style, the grace
// note, the articulation mark and the lyric syllables. Eighth notes and
// shorter are handed to the beam group, which draws them later.
#include "figures/FigureDrawing.h"
#include "figures/GlyphTable.h"
#include "figures/sGrup.h"
#include "model/DrawContext.h"
#include "model/sNota.h"

namespace {

enum NoteStyle { BAROK = 0, HATTAT1 = 1, HATTAT2 = 2 };

// Barok and Modern draw notes alike. A score file can carry a style number no
// dialog offers; such a style draws as Barok, the program's first style.
NoteStyle CurrentNoteStyle(const DrawContext& dc) {
    const int style = dc.settings.drawingStyle;
    if (style == HATTAT1 || style == HATTAT2) return static_cast<NoteStyle>(style);
    return BAROK;
}

// Straight ledger lines of whole, half and quarter notes in the Barok style
// and of grace notes: heights 17, 19, ... step units while at most p + 1 above
// the staff, 5, 3, 1, ... while above p below it. `line` draws one at height h.
template <class DrawLine>
void DrawStraightLedgers(int p, int penWidth, Surface& surface, DrawLine line) {
    if (!NeedsLedgers(p + 1, p)) return;
    ScopedPen pen(surface, {penWidth, COLOR_BLACK});
    for (int h = 17; h <= p + 1; h += 2) line(h);
    for (int h = 5; h > p; h -= 2) line(h);
}

void DrawBarok(const sNota& n, const DrawContext& dc, Surface& surface) {
    const int su = dc.metrics.stepUnit;
    const int bu = dc.metrics.baseUnit;
    const int x = n.x, y = n.y, p = n.staffPos, v = n.value;
    const int top = y - p * su;
    if (v == 0)
        DrawBitmap(GLYPH_WHOLE_BAROK, x + bu, top - Trunc(4.0 * bu), dc, surface);
    else if (p >= STAFF_T)
        DrawBitmap(v == 1 ? GLYPH_HALF_DOWN_BAROK : GLYPH_QUARTER_DOWN_BAROK, x + su,
                   top - Trunc(4.1 * bu), dc, surface);
    else
        DrawBitmap(v == 1 ? GLYPH_HALF_UP_BAROK : GLYPH_QUARTER_UP_BAROK, x + bu,
                   top - Trunc(18.7 * bu), dc, surface);

    // Half and quarter notes shorten their ledger lines by one base unit, on
    // the left above the staff and on the right below it; whole notes take
    // the full width.
    const int width = surface.IsPrinting() ? su / 3 : 4;
    DrawStraightLedgers(p, width, surface, [&](int h) {
        const bool above = h > STAFF_T;
        const int left = v > 0 && above ? x + bu : x;
        const int right = v > 0 && !above ? x + 7 * bu : x + 8 * bu;
        surface.MoveTo(left, y - h * su);
        surface.LineTo(right, y - h * su);
    });

    if (v > 0 && p > 17)
        DrawBitmap(GLYPH_STEM_EXTENSION_DOWN_BAROK, x + su, y - 33 * bu, dc, surface);
    if (v > 0 && p < 4)
        DrawBitmap(GLYPH_STEM_EXTENSION_UP_BAROK, x + bu, Trunc(y - 24.5 * bu), dc, surface);
}

// Quarter notes of both Hattat styles above or below the staff: their heads
// are strokes of their own, so a note on a ledger position draws no stroke
// for that position.
void DrawHattatOutsideQuarter(const sNota& n, const DrawContext& dc, Surface& surface) {
    const int su = dc.metrics.stepUnit;
    const int bu = dc.metrics.baseUnit;
    const int x = n.x, y = n.y, p = n.staffPos;
    const int a = Trunc(4.5 * bu);
    const int head = y - p * su - a;
    switch (p) {
        case 1:
        case 3:
            DrawBitmap(GLYPH_HEAD_STEM_UP_HATTAT, x, y - p * su - 10 * bu, dc, surface);
            break;
        case 16:
        case 18:
        case 20:
        case 22:
            DrawBitmap(GLYPH_LEDGER_HEAD_HATTAT, Trunc(x - 0.8 * bu), head, dc, surface);
            DrawBitmap(GLYPH_STEM_SHORT_HATTAT, x, y - 14 * su - a, dc, surface);
            break;
        case 17:
        case 19:
        case 21:
            DrawBitmap(GLYPH_HEAD_STEM_DOWN_HATTAT, x, head, dc, surface);
            break;
        default:
            DrawBitmap(GLYPH_LEDGER_HEAD_HATTAT, Trunc(x - 0.8 * bu), head, dc, surface);
            break;
    }
    if (p == 19 || p == 21) DrawBitmap(GLYPH_STEM_HATTAT, x, y - 35 * bu, dc, surface);
    // A low note has strokes below the staff only, so its stem piece may come
    // before all of its strokes.
    if (p < 5) DrawBitmap(GLYPH_STEM_SHORT_HATTAT, x, y - 17 * bu, dc, surface);
    // The stem pieces reach from the staff; a head further out is joined.
    const int headY = y - (p + 1) * su;
    if (p < 5 && p % 2 == 0)
        JoinStemToHead(x, headY, y - 17 * bu + DrawnHeight(GLYPH_STEM_SHORT_HATTAT, dc), dc,
                       surface);
    if (p > 15 && p % 2 == 0) JoinStemToHead(x, headY, y - 14 * su - a, dc, surface);
    DrawCalligraphicLedgers(x, 2 * su, y, p, p + 1, dc, surface);
}

bool IsOutsideStaff(int p) {
    return p < 5 || p > 15;
}

void DrawHattat1(const sNota& n, const DrawContext& dc, Surface& surface) {
    const int su = dc.metrics.stepUnit;
    const int bu = dc.metrics.baseUnit;
    const int x = n.x, y = n.y, p = n.staffPos, v = n.value;
    if (v == 2) {
        if (IsOutsideStaff(p))
            DrawHattatOutsideQuarter(n, dc, surface);
        else if (p >= STAFF_T)
            DrawBitmap(GLYPH_QUARTER_DOWN_HATTAT, x, y - p * su - Trunc(4.1 * bu), dc, surface);
        else
            DrawBitmap(GLYPH_QUARTER_UP_HATTAT, x, y - p * su - 9 * bu, dc, surface);
        return;
    }
    const int a = Trunc(4.5 * bu);
    const int b = Trunc(11.8 * bu);
    if (v == 0)
        DrawBitmap(GLYPH_WHOLE_HEAD_HATTAT, x, y - p * su - a, dc, surface);
    else if (p >= STAFF_T)
        DrawBitmap(GLYPH_HALF_DOWN_HATTAT, x, y - p * su - a, dc, surface);
    else
        DrawBitmap(GLYPH_HALF_UP_HATTAT, x, y - p * su - b, dc, surface);
    if (v == 1 && p > 18) DrawBitmap(GLYPH_STEM_LONG_HATTAT, x, y - 37 * bu, dc, surface);
    DrawCalligraphicLedgers(x - bu, 3 * su, y, p + 1, p, dc, surface);
}

void DrawHattat2(const sNota& n, const DrawContext& dc, Surface& surface) {
    const int su = dc.metrics.stepUnit;
    const int bu = dc.metrics.baseUnit;
    const int x = n.x, y = n.y, p = n.staffPos, v = n.value;
    if (v == 2) {
        if (IsOutsideStaff(p)) {
            DrawHattatOutsideQuarter(n, dc, surface);
            return;
        }
        const int head = Trunc(y - (p + 1.8) * su);
        DrawBitmap(p % 2 == 0 ? GLYPH_HEAD_EVEN_HATTAT2 : GLYPH_HEAD_ODD_HATTAT2, x, head, dc,
                   surface);
        if (p >= STAFF_T)
            DrawBitmap(GLYPH_STEM_SHORT_HATTAT, x - bu, head + Trunc(4.1 * bu), dc, surface);
        else
            DrawBitmap(GLYPH_STEM_SHORT_HATTAT, x, head - 5 * bu, dc, surface);
        return;
    }
    const int a = Trunc(4.5 * bu);
    DrawBitmap(GLYPH_WHOLE_HEAD_HATTAT, x, y - p * su - a, dc, surface);
    if (v == 1) {
        if (p >= STAFF_T)
            DrawBitmap(GLYPH_STEM_SHORT_HATTAT, x, y - p * su + Trunc(a * 0.3), dc, surface);
        else
            DrawBitmap(GLYPH_STEM_SHORT_HATTAT, x, y - p * su - Trunc(11.8 * bu), dc, surface);
        if (p > 18)
            DrawBitmap(GLYPH_STEM_LONG_HATTAT, Trunc(x - 1.2 * bu), Trunc(y - 37.5 * bu), dc,
                       surface);
    }
    DrawCalligraphicLedgers(x - bu, 3 * su, y, p + 1, p, dc, surface);
}

void DrawGraceNote(const sNota& n, NoteStyle style, const DrawContext& dc, Surface& surface) {
    const int su = dc.metrics.stepUnit;
    const int bu = dc.metrics.baseUnit;
    const int x = n.x, y = n.y, p = n.staffPos;
    DrawBitmap(style == BAROK ? GLYPH_GRACE_BAROK : GLYPH_GRACE_HATTAT, x + su,
               y - (p * su + 11 * bu), dc, surface);
    const int width = surface.IsPrinting() ? su / 8 : 3;
    DrawStraightLedgers(p, width, surface, [&](int h) {
        surface.MoveTo(x + bu, y - h * su);
        surface.LineTo(x + 6 * bu, y - h * su);
    });
}

// Fermata, staccato dot and accent wedge above the staff; they rise with
// notes above position 12 and with stem-up notes on positions 8 to 10.
void DrawArticulation(const sNota& n, NoteStyle style, const DrawContext& dc, Surface& surface) {
    const int su = dc.metrics.stepUnit;
    const int bu = dc.metrics.baseUnit;
    const int p = n.staffPos, v = n.value, code = n.articulation;
    int ya = n.y;
    if (p > 12)
        ya = n.y - (p - 12) * su;
    else if (p > 7 && p < 11 && v > 0)
        ya = n.y - (p - 7) * su;
    int xa = style == BAROK ? n.x : n.x - su;
    if (p <= STAFF_T && v > 0) xa += bu;

    if (code == 1 || code == 5) DrawBitmap(GLYPH_FERMATA, xa + bu, ya - 36 * bu, dc, surface);
    if (code == 2 || code == 6) {
        ScopedBrush brush(surface, {COLOR_BLACK});
        surface.Ellipse(xa + 2 * su, Trunc(ya - 17.25 * su), Trunc(xa + 2.75 * su),
                        Trunc(ya - 16.5 * su));
    }
    if (code > 3) {
        ScopedPen pen(surface, {su / 3, COLOR_BLACK});
        Polyline(surface, {{xa + 2 * bu, ya - 38 * bu},
                           {xa + 6 * bu, ya - 37 * bu},
                           {xa + 2 * bu, ya - 36 * bu}});
    }
}

}  // namespace

// A duration code outside 0..7 cannot be entered, only read from a damaged
// file: such a note draws nothing and writes no syllables, but still gets the
// stem direction its position implies, so that ties keep a defined shape.
void sNota::Draw(FigureSpan, int, const DrawContext& dc, Surface& surface) {
    const NoteStyle style = CurrentNoteStyle(dc);
    if (value >= 3 && value <= 6) {
        if (dc.activeGroup != nullptr)
            dc.activeGroup->Add(x, y, staffPos, value, articulation, dc, surface);
    } else if (value == VALUE_GRACE) {
        DrawGraceNote(*this, style, dc, surface);
    } else if (value >= 0 && value <= 2) {
        switch (style) {
            case BAROK:
                DrawBarok(*this, dc, surface);
                break;
            case HATTAT1:
                DrawHattat1(*this, dc, surface);
                break;
            case HATTAT2:
                DrawHattat2(*this, dc, surface);
                break;
        }
        DrawArticulation(*this, style, dc, surface);
    }
    if (value >= 0 && value <= 6) DrawLyricSyllables(lyrics, x, y, dc, surface);
    stemDir = value == 0 ? 0 : (staffPos >= STAFF_T ? -1 : 1);
}
