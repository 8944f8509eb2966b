// Mouse entry: the right button places the cursor, the left button enters a
// note at the clicked height or, with "Yeni perde" pressed, picks up the note
// before the click and moves it to a new height while the button is held.
#include <algorithm>
#include <memory>

#include "model/CRuvenkDoc.h"
#include "platform/ViewHost.h"
#include "view/CRuvenkView.h"
#include "view/CommandTable.h"
#include "view/EditCommands.h"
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

// The dragged note, as long as it is still in the score.
sNota* EditCommands::DragNote() const {
    if (dragNote_ == nullptr) return nullptr;
    for (const auto& f : doc_.figures)
        if (f.get() == dragNote_) return As<sNota>(f.get());
    return nullptr;
}

void EditCommands::OnRButtonDown(int x, int y) {
    view_.ToDocument(x, y);
    if (view_.lyricRow > 0) return LyricsClick(x, y);
    doc_.cursorIndex = view_.FindByPosition(x, y);
    Repaint();
}

void EditCommands::OnLButtonDown(int x, int y) {
    view_.ToDocument(x, y);
    const Metrics& m = view_.ScreenMetrics();
    const int u = m.stepUnit;
    CRuvenkDoc& d = doc_;
    const int firstStaffY = 5 * u + m.headerHeight;
    const int lastStaffY = d.FigureCount() > 0 ? d.figures.back()->y : firstStaffY;
    if (x > m.lineEnd || y < 15 * u || y > lastStaffY) return Refuse();
    if (view_.lyricRow > 0) return LyricsClick(x, y);

    if (host_.IsFigureButtonChecked(cmd::REPITCH)) {
        // Pick up the note whose head was clicked.
        if (d.FigureCount() == 0) {
            host_.Beep(EMPTY_REPITCH_HZ, REFUSAL_MS);
        } else {
            const int remembered = d.cursorIndex;
            // Any part of a note's head picks the note up.
            const int head = view_.NoteHeadAt(x, y);
            d.cursorIndex = head >= 0 ? head + 1 : view_.FindByPosition(x, y);
            if (d.cursorIndex == 0) {
                Refuse();
            } else {
                auto* p = As<sNota>(d.FigureAt(-1));
                if (p != nullptr && view_.PitchFromY(p->y, y) == p->staffPos &&
                    x < p->x + 8 * m.baseUnit) {
                    SetDragNote(p);
                } else {
                    Refuse();
                    d.cursorIndex = remembered;
                }
            }
        }
    } else {
        d.cursorIndex = view_.FindByPosition(x, y);
        const sFigur* prev = d.FigureAt(-1);
        const int pos = view_.PitchFromY(prev != nullptr ? prev->y : firstStaffY, y);
        if (pos < 0 || pos > 21) {
            Refuse();
        } else {
            auto note = std::make_unique<sNota>(pos, MouseNoteValue(host_));
            SetDragNote(note.get());
            d.InsertFigure(std::move(note));
        }
    }
    host_.CaptureMouse();
    Repaint();
}

void EditCommands::OnMouseMove(int x, int y) {
    sNota* note = DragNote();
    if (note == nullptr) return;
    view_.ToDocument(x, y);
    const int pos = view_.PitchFromY(note->y, y);
    if (pos < 0 || pos >= 22 || pos == note->staffPos) return;
    note->staffPos = pos;
    // A short note is wider outside the staff, as when it is typed there.
    note->advance = sNota::AdvanceFor(pos, note->value);
    doc_.SetModifiedFlag();
    Repaint();
}

void EditCommands::OnLButtonUp(int, int) {
    if (dragNote_ != nullptr) {
        // A grace note entered with the mouse is a single one.
        host_.CheckFigureButton(cmd::GRACE, false);
        SetDragNote(nullptr);
    }
    host_.ReleaseMouse();
}
