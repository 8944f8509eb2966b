// Mouse entry: the right button places the cursor, the left button enters a
// note at the clicked height or, with "Yeni perde" pressed, picks up the note
// before the click and moves it to a new height while the button is held.
#include <algorithm>
#include <limits>
#include <memory>

#include "model/CRuvenkDoc.h"
#include "platform/ViewHost.h"
#include "view/CRuvenkView.h"
#include "view/CommandTable.h"
#include "view/EditSupport.h"
#include "view/Metrics.h"

namespace {

// Duration of a note entered with the mouse, from the figure bars.
int MouseNoteValue(const ViewHost& host) {
    if (host.IsFigureButtonChecked(cmd::GRACE)) return VALUE_GRACE;
    for (int id = cmd::NOTE_WHOLE; id <= cmd::NOTE_64TH; ++id)
        if (host.IsFigureButtonChecked(id)) return NoteButtonValueOf(id);
    return 2;
}

}  // namespace

void CRuvenkView::ToDocument(int& x, int& y) const {
    constexpr long long margin = 1000;
    constexpr long long limit = std::numeric_limits<int>::max() / 4;
    const Metrics& m = screen_;
    const long long width = static_cast<long long>(m.lineEnd) + m.lineStart;
    long long height = static_cast<long long>(std::max(page_, 1)) * ScreenPageHeight(m, doc_.sizeFactor);
    if (!doc_.figures.empty()) height = std::max<long long>(height, doc_.figures.back()->y);
    x = static_cast<int>(std::clamp(static_cast<long long>(x) + host_.ScrollX(), -margin,
                                    std::min(width + margin, limit)));
    y = static_cast<int>(std::clamp(static_cast<long long>(y) + host_.ScrollY(), -margin,
                                    std::min(height + margin, limit)));
}

int CRuvenkView::PitchFromY(int staffY, int y) const {
    const int u = std::max(1, screen_.stepUnit);
    return (staffY - y) / u - 1;
}

int CRuvenkView::FindByPosition(int x, int y) const {
    const auto& figures = doc_.figures;
    const int n = static_cast<int>(figures.size());
    const int b = screen_.baseUnit;
    int i = 0;
    while (i < n && figures[static_cast<std::size_t>(i)]->y < y) ++i;
    if (i == n) return n;
    const int staffY = figures[static_cast<std::size_t>(i)]->y;
    while (i < n) {
        const sFigur& f = *figures[static_cast<std::size_t>(i)];
        if (f.y != staffY || f.x >= x - f.advance * b) break;
        ++i;
    }
    return i;
}

// The dragged note, as long as it is still in the score.
sNota* CRuvenkView::DragNote() const {
    if (dragNote_ == nullptr) return nullptr;
    for (const auto& f : doc_.figures)
        if (f.get() == dragNote_) return As<sNota>(f.get());
    return nullptr;
}

void CRuvenkView::OnRButtonDown(int x, int y) {
    ToDocument(x, y);
    if (lyricRow > 0) return LyricsClick(x, y);
    doc_.cursorIndex = FindByPosition(x, y);
    Repaint();
}

void CRuvenkView::OnLButtonDown(int x, int y) {
    ToDocument(x, y);
    const Metrics& m = screen_;
    const int u = m.stepUnit;
    CRuvenkDoc& d = doc_;
    const int firstStaffY = 5 * u + m.headerHeight;
    const int lastStaffY = d.FigureCount() > 0 ? d.figures.back()->y : firstStaffY;
    if (x > m.lineEnd || y < 15 * u || y > lastStaffY) return Refuse();
    if (lyricRow > 0) return LyricsClick(x, y);

    if (host_.IsFigureButtonChecked(cmd::REPITCH)) {
        // Pick up the note whose head was clicked.
        if (d.FigureCount() == 0) {
            host_.Beep(EMPTY_REPITCH_HZ, REFUSAL_MS);
        } else {
            const int remembered = d.cursorIndex;
            // Any part of a note's head picks the note up.
            const int head = NoteHeadAt(x, y);
            d.cursorIndex = head >= 0 ? head + 1 : FindByPosition(x, y);
            if (d.cursorIndex == 0) {
                Refuse();
            } else {
                auto* p = As<sNota>(d.FigureAt(-1));
                if (p != nullptr && PitchFromY(p->y, y) == p->staffPos &&
                    x < p->x + 8 * m.baseUnit) {
                    dragNote_ = p;
                } else {
                    Refuse();
                    d.cursorIndex = remembered;
                }
            }
        }
    } else {
        d.cursorIndex = FindByPosition(x, y);
        const sFigur* prev = d.FigureAt(-1);
        const int pos = PitchFromY(prev != nullptr ? prev->y : firstStaffY, y);
        if (pos < 0 || pos > 21) {
            Refuse();
        } else {
            auto note = std::make_unique<sNota>(pos, MouseNoteValue(host_));
            dragNote_ = note.get();
            d.InsertFigure(std::move(note));
        }
    }
    host_.CaptureMouse();
    Repaint();
}

void CRuvenkView::OnMouseMove(int x, int y) {
    sNota* note = DragNote();
    if (note == nullptr) return;
    ToDocument(x, y);
    const int pos = PitchFromY(note->y, y);
    if (pos < 0 || pos >= 22 || pos == note->staffPos) return;
    note->staffPos = pos;
    // A short note is wider outside the staff, as when it is typed there.
    note->advance = sNota::AdvanceFor(pos, note->value);
    doc_.SetModifiedFlag();
    Repaint();
}

void CRuvenkView::OnLButtonUp(int, int) {
    if (dragNote_ != nullptr) {
        // A grace note entered with the mouse is a single one.
        host_.CheckFigureButton(cmd::GRACE, false);
        dragNote_ = nullptr;
    }
    host_.ReleaseMouse();
}
