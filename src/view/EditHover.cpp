// The mouse over the score with no button held: the preview of the note a
// left click would enter, kept in the view for its pass to draw.
#include <algorithm>

#include "model/CRuvenkDoc.h"
#include "platform/ViewHost.h"
#include "view/CRuvenkView.h"
#include "view/CommandTable.h"
#include "view/EditCommands.h"

bool EditCommands::OnHover(int x, int y) {
    CRuvenkView::HoverNote next;
    view_.ToDocument(x, y);  // held to the view before any arithmetic, as a click is
    const Metrics& m = view_.ScreenMetrics();
    const int u = std::max(1, m.stepUnit);
    const int firstStaffY = 5 * u + m.headerHeight;
    const int n = doc_.FigureCount();
    const int lastStaffY = n > 0 ? doc_.figures.back()->y : firstStaffY;
    // Where OnLButtonDown would enter a note: mouse entry on, not lyrics.
    if (view_.lyricRow == 0 && dragNote_ == nullptr && !host_.IsFigureButtonChecked(cmd::REPITCH) &&
        x <= m.lineEnd && y >= 15 * u && y <= lastStaffY) {
        const int at = view_.FindByPosition(x, y);
        const sFigur* prev =
            at > 0 ? doc_.figures[static_cast<std::size_t>(at - 1)].get() : nullptr;
        const int staffY = prev != nullptr ? prev->y : firstStaffY;
        const int pos = view_.PitchFromY(staffY, y);
        if (pos >= 0 && pos <= 21) {
            next.shown = true;
            next.x = x;
            next.staffY = staffY;
            next.staffPos = pos;
            next.insertX = prev != nullptr ? prev->x + prev->advance * u : view_.firstX;
        }
    }
    const CRuvenkView::HoverNote& shown = view_.Hover();
    const bool changed =
        next.shown != shown.shown ||
        (next.shown && (next.staffY != shown.staffY || next.staffPos != shown.staffPos ||
                        next.insertX != shown.insertX || next.x != shown.x));
    view_.SetHover(next);
    if (changed) host_.Invalidate();
    return changed;
}

void EditCommands::ClearHover() {
    if (!view_.Hover().shown) return;
    view_.SetHover(CRuvenkView::HoverNote{});
    host_.Invalidate();
}
