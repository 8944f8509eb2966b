// The insertion cursor: a blue line through the staff band after the figure
// left of the insertion point, or a box around the syllable in lyrics mode.
#include "model/CRuvenkDoc.h"
#include "platform/Surface.h"
#include "platform/ViewHost.h"
#include "view/CRuvenkView.h"

// Draws nothing when printing. It takes the cursor's x and vertical band from the figure before
// the cursor, or from the header position when there is none. When the cursor has moved and the
// band is out of view, it scrolls, invalidates and returns without drawing, so the repaint draws
// the cursor.
void CRuvenkView::DrawCursor(Surface& surface) {
    if (surface.IsPrinting()) return;
    const Metrics& m = pass_.metrics;
    const int b = m.baseUnit;
    const int u = m.stepUnit;
    const int lyricBlock = 3 * doc_.lyricLineCount + doc_.lyricGap;

    const sFigur* p = doc_.FigureAt(-1);
    int x, top, bottom;
    if (p != nullptr) {
        // A note puts the cursor seven base units right of its x; any other figure puts it one
        // base unit short of its right edge.
        x = p->kind == KIND_NOTA ? p->x + 7 * b : p->x + p->advance * u - b;
        bottom = p->y + lyricBlock * u;
        top = p->y - (24 + doc_.spareGap) * u - b;
    } else {
        x = firstX;
        bottom = m.headerHeight + (lyricBlock + 5) * u;
        top = m.headerHeight - 19 * u - b;
    }

    if (doc_.cursorIndex != doc_.lastCursorIndex) {
        // This is updated first, so the scroll check runs once per cursor move and the user can
        // scroll away afterwards.
        doc_.lastCursorIndex = doc_.cursorIndex;
        int scroll = host_.ScrollY();
        int height = host_.ClientHeight();
        if (bottom > scroll + height) {
            host_.ScrollToY(bottom - height);
            host_.Invalidate();
            return;
        }
        if (top < scroll) {
            // A band reaching into the header scrolls to the very top, so the header shows.
            host_.ScrollToY(top < m.headerHeight ? 0 : top);
            host_.Invalidate();
            return;
        }
    }

    ScopedPen pen(surface, Pen{1, COLOR_BLUE});
    if (lyricRow > 0 && p != nullptr) {
        int left = p->x;
        int right = p->x + p->advance * u;
        // Lyric row k spans three steps; for example, row 1 with a gap of 2 runs from y+2u to
        // y+5u.
        int rowTop = p->y + (3 * lyricRow + doc_.lyricGap - 3) * u;
        int rowBottom = p->y + (3 * lyricRow + doc_.lyricGap) * u;
        surface.MoveTo(left, rowTop);
        surface.LineTo(right, rowTop);
        surface.LineTo(right, rowBottom);
        surface.LineTo(left, rowBottom);
        surface.LineTo(left, rowTop);
        return;
    }
    surface.MoveTo(x, bottom);
    surface.LineTo(x, top);
}
