// What the mouse shows before it clicks: the note a left click would enter,
// and the note head a re-pitch click would pick up.
#include <algorithm>

#include "model/CRuvenkDoc.h"
#include "model/sNota.h"
#include "platform/Surface.h"
#include "platform/ViewHost.h"
#include "view/CRuvenkView.h"
#include "view/CommandTable.h"

int CRuvenkView::NoteHeadAt(int x, int y) const {
    const int b = std::max(1, screen_.baseUnit);
    const auto& figures = doc_.figures;
    for (int i = 0; i < static_cast<int>(figures.size()); ++i) {
        const auto* n = As<sNota>(figures[static_cast<std::size_t>(i)].get());
        // The head spans about two steps from the note's x; its height one
        // staff position, the one the click names.
        if (n != nullptr && x >= n->x - 1 && x < n->x + 5 * b && PitchFromY(n->y, y) == n->staffPos)
            return i;
    }
    return -1;
}

bool CRuvenkView::OnHover(int x, int y) {
    HoverNote next;
    x += host_.ScrollX();
    y += host_.ScrollY();
    const Metrics& m = screen_;
    const int u = std::max(1, m.stepUnit);
    const int firstStaffY = 5 * u + m.headerHeight;
    const int n = doc_.FigureCount();
    const int lastStaffY = n > 0 ? doc_.figures.back()->y : firstStaffY;
    // Where OnLButtonDown would enter a note: mouse entry on, not lyrics.
    if (lyricRow == 0 && dragNote_ == nullptr && !host_.IsFigureButtonChecked(cmd::REPITCH) &&
        x <= m.lineEnd && y >= 15 * u && y <= lastStaffY) {
        const int at = FindByPosition(x, y);
        const sFigur* prev = at > 0 ? doc_.figures[static_cast<std::size_t>(at - 1)].get() : nullptr;
        const int staffY = prev != nullptr ? prev->y : firstStaffY;
        const int pos = PitchFromY(staffY, y);
        if (pos >= 0 && pos <= 21) {
            next.shown = true;
            next.x = x;
            next.staffY = staffY;
            next.staffPos = pos;
            next.insertX = prev != nullptr ? prev->x + prev->advance * u : firstX;
        }
    }
    const bool changed = next.shown != hover_.shown ||
                         (next.shown && (next.staffY != hover_.staffY ||
                                         next.staffPos != hover_.staffPos ||
                                         next.insertX != hover_.insertX || next.x != hover_.x));
    hover_ = next;
    if (changed) host_.Invalidate();
    return changed;
}

void CRuvenkView::ClearHover() {
    if (!hover_.shown) return;
    hover_ = HoverNote{};
    host_.Invalidate();
}

void CRuvenkView::DrawHover(Surface& surface) {
    if (surface.IsPrinting() || !hover_.shown || dragNote_ != nullptr) return;
    const Metrics& m = pass_.metrics;
    const int u = m.stepUnit;
    const int b = m.baseUnit;
    const Color faint = 0xd0a060;  // a light blue, 0x00BBGGRR
    const Pen pen = surface.SelectPen({1, faint});
    const Brush brush = surface.SelectBrush({faint});
    // The head at the height the click names, with the ledger lines it needs.
    const int cy = hover_.staffY - (hover_.staffPos + 1) * u;
    surface.Ellipse(hover_.x - 2 * b, cy - b, hover_.x + 2 * b, cy + b);
    for (int p = 4; p >= hover_.staffPos; p -= 2) {
        const int ly = hover_.staffY - (p + 1) * u;
        surface.MoveTo(hover_.x - 3 * b, ly);
        surface.LineTo(hover_.x + 3 * b, ly);
    }
    for (int p = 16; p <= hover_.staffPos; p += 2) {
        const int ly = hover_.staffY - (p + 1) * u;
        surface.MoveTo(hover_.x - 3 * b, ly);
        surface.LineTo(hover_.x + 3 * b, ly);
    }
    // Where the note goes in the score.
    surface.MoveTo(hover_.insertX, hover_.staffY - 16 * u);
    surface.LineTo(hover_.insertX, hover_.staffY - 5 * u);
    surface.SelectBrush(brush);
    surface.SelectPen(pen);
}
