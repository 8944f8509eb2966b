// The selection (the stretch between the mark and the cursor) and the
// clipboard commands.
#include <algorithm>
#include <span>

#include "model/CRuvenkDoc.h"
#include "view/CRuvenkView.h"
#include "view/Clipboard.h"
#include "view/EditCommands.h"

void EditCommands::Mark() {
    CRuvenkDoc& d = doc_;
    if (d.FigureCount() == 0) return;
    if (d.markIndex >= 0) {
        d.markIndex = -1;
        return;
    }
    // The selection starts with the figure just after the cursor.
    if (d.cursorIndex < d.FigureCount()) ++d.cursorIndex;
    d.markIndex = d.cursorIndex;
}

// The mark and the cursor name the selected figures as the figure before each
// of them and everything between. Shift with a key or a click keeps, as
// desktop editors do, an anchor (the insertion point where the selection
// began) and a moving end, and selects exactly the figures between the two:
// stretching right, the cursor stands after the last selected figure;
// stretching left, after the first one, so that the figure before the cursor
// is always selected.
void EditCommands::SelectBetween(int anchor, int end) {
    CRuvenkDoc& d = doc_;
    if (end > anchor) {
        d.markIndex = anchor + 1;
        d.cursorIndex = end;
    } else if (end < anchor) {
        d.markIndex = anchor;
        d.cursorIndex = end + 1;
    } else {
        d.markIndex = -1;
        d.cursorIndex = anchor;
    }
    anchor_ = {anchor, d.markIndex, d.cursorIndex};
}

// The anchor and moving end of the selection as it stands. One made by the
// Shift keys keeps its anchor; one marked otherwise (Isaretle, Hepsini Sec)
// is anchored at the start of its mark's figure, or after it when the
// cursor stands before the mark.
void EditCommands::SelectionEnds(int& anchor, int& end) const {
    const CRuvenkDoc& d = doc_;
    const int m = d.markIndex, c = d.cursorIndex;
    if (m < 0) {
        anchor = end = c;
        return;
    }
    const bool kept = anchor_.mark == m && anchor_.cursor == c && anchor_.anchor >= 0;
    anchor = kept ? anchor_.anchor : (c >= m ? m - 1 : m);
    end = anchor < m ? c : c - 1;
}

bool EditCommands::ExtendSelection(Key key, bool ctrl) {
    int anchor = 0, end = 0;
    SelectionEnds(anchor, end);
    const int cursor = doc_.cursorIndex;
    doc_.cursorIndex = end;
    if (!MoveCursor(key, ctrl)) {
        doc_.cursorIndex = cursor;
        return false;
    }
    SelectBetween(anchor, doc_.cursorIndex);
    return true;
}

void EditCommands::ExtendSelectionTo(int x, int y) {
    if (view_.lyricRow > 0) return OnRButtonDown(x, y);
    view_.ToDocument(x, y);
    int anchor = 0, end = 0;
    SelectionEnds(anchor, end);
    SelectBetween(anchor, view_.FindByPosition(x, y));
    Repaint();
}

void EditCommands::SelectAll() {
    doc_.cursorIndex = doc_.FigureCount();
    if (doc_.FigureCount() > 0) doc_.markIndex = 1;
}

// The selected figures, and the dots of a note that ends the selection: a
// note is cut, copied and moved with its dots.
bool EditCommands::SelectedFigures(int& first, int& last) const {
    if (!view_.SelectionRange(first, last)) return false;
    last += DotsAfter(last);
    return true;
}

bool EditCommands::CopySelection() {
    int first = 0, last = 0;
    if (!SelectedFigures(first, last)) return false;
    std::span<const std::unique_ptr<sFigur>> all(doc_.figures);
    Clipboard::Store(
        all.subspan(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1)));
    doc_.markIndex = -1;
    return true;
}

// Cut and paste change the score, so they mark it modified like every other
// change: closing the window then asks to save.
void EditCommands::Cut() {
    int first = 0, last = 0;
    if (!SelectedFigures(first, last) || !CopySelection()) return;
    auto& figures = doc_.figures;
    figures.erase(figures.begin() + first, figures.begin() + last + 1);
    doc_.cursorIndex = first;
    doc_.SetModifiedFlag();
    AfterRemoval();
}

void EditCommands::Paste() {
    auto copies = Clipboard::Copies();
    if (copies.empty()) return;
    auto& figures = doc_.figures;
    const int at = std::clamp(doc_.cursorIndex, 0, doc_.FigureCount());
    const int count = static_cast<int>(copies.size());
    if (!doc_.HasRoomFor(count)) return;
    figures.insert(figures.begin() + at, std::make_move_iterator(copies.begin()),
                   std::make_move_iterator(copies.end()));
    doc_.cursorIndex = at + count;
    doc_.SetModifiedFlag();
    AfterRemoval();  // a pasted dot with no note before it goes
}
