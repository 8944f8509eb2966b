// The selection (the stretch between the mark and the cursor) and the figure
// being played, as the pass marks them.
#include <algorithm>

#include "model/CRuvenkDoc.h"
#include "platform/Surface.h"
#include "platform/ViewHost.h"
#include "view/CRuvenkView.h"

// The selected figures, first to last inclusive: the figure just before each
// of the two insertion points and everything between them (an insertion
// point 0 counts as 1). False when nothing is marked.
bool CRuvenkView::SelectionRange(int& first, int& last) const {
    const int n = doc_.FigureCount();
    if (doc_.markIndex < 0 || n == 0) return false;
    const int m = std::clamp(doc_.markIndex, 1, n);
    const int c = std::clamp(doc_.cursorIndex, 1, n);
    first = std::min(m, c) - 1;
    last = std::max(m, c) - 1;
    return true;
}

void CRuvenkView::DrawPlayingMark(Surface& surface) {
    if (surface.IsPrinting() || playingIndex < 0 || playingIndex >= doc_.FigureCount()) return;
    const Metrics& m = pass_.metrics;
    const int u = m.stepUnit;
    const sFigur& f = *doc_.figures[static_cast<std::size_t>(playingIndex)];
    const int left = f.x - m.baseUnit;
    const int right = f.x + std::max(2, f.advance) * u;
    const int top = f.y - 24 * u;
    const int bottom = f.y + u;
    const Pen pen = surface.SelectPen({std::max(2, u / 4), COLOR_BLUE});
    surface.MoveTo(left, top);
    surface.LineTo(right, top);
    surface.LineTo(right, bottom);
    surface.LineTo(left, bottom);
    surface.LineTo(left, top);
    surface.SelectPen(pen);
}

void CRuvenkView::FollowPlayingFigure() {
    if (playingIndex < 0 || playingIndex >= doc_.FigureCount()) return;
    const int u = screen_.stepUnit;
    const int y = doc_.figures[static_cast<std::size_t>(playingIndex)]->y;
    const int top = host_.ScrollY();
    // The staff with its lyrics in sight, a staff's height from the top.
    if (y - 30 * u < top || y + StaffDistance() * u > top + host_.ClientHeight())
        host_.ScrollToY(std::max(0, y - 30 * u - StaffDistance() * u));
}

void CRuvenkView::DrawSelection(Surface& surface) {
    int a = 0, b = 0;
    if (surface.IsPrinting() || !SelectionRange(a, b)) return;
    const Metrics& m = pass_.metrics;
    const int u = m.stepUnit;
    const int sd = doc_.staffDistance * u;
    const sFigur& first = *doc_.figures[static_cast<std::size_t>(a)];
    const sFigur& last = *doc_.figures[static_cast<std::size_t>(b)];
    const int lastRight = last.x + last.advance * u;
    if (first.y == last.y) {
        surface.InvertRect(first.x, first.y - sd, lastRight, last.y);
        return;
    }
    surface.InvertRect(first.x, first.y - sd, m.lineEnd + u, first.y);
    surface.InvertRect(m.lineStart, last.y - sd, lastRight, last.y);
    if (first.y < last.y - sd) surface.InvertRect(m.lineStart, first.y, m.lineEnd + u, last.y - sd);
}
