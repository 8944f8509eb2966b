// Lyrics mode: the keyboard edits the syllable of one lyric row under the
// note or rest before the cursor, and the cursor moves from syllable carrier
// to syllable carrier.
#include <algorithm>

#include "model/CRuvenkDoc.h"
#include "model/Cp1254.h"
#include "platform/ViewHost.h"
#include "view/CRuvenkView.h"
#include "view/EditCommands.h"
#include "view/EditDialogs.h"
#include "view/EditSupport.h"

namespace {

// Removes the last character of a UTF-8 text.
void PopCharacter(std::string& text) {
    while (!text.empty()) {
        const auto b = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((b & 0xC0) != 0x80) break;  // the lead byte ends the character
    }
}

}  // namespace

bool EditCommands::NextCarrier(int offset) {
    const int n = doc_.FigureCount();
    for (int i = std::max(0, doc_.cursorIndex + offset); i < n; ++i) {
        if (IsCarrier(doc_.figures[static_cast<std::size_t>(i)].get())) {
            doc_.cursorIndex = i + 1;
            return true;
        }
    }
    return false;
}

bool EditCommands::PrevCarrier(int offset) {
    const int n = doc_.FigureCount();
    for (int i = std::min(n - 1, doc_.cursorIndex + offset); i >= 0; --i) {
        if (IsCarrier(doc_.figures[static_cast<std::size_t>(i)].get())) {
            doc_.cursorIndex = i + 1;
            return true;
        }
    }
    return false;
}

// Each lyric row takes three steps of the distance between staves. A spare
// gap read from a file can be negative enough to drive the distance below
// one step, which the score file cannot hold; it stays at least 1.
void EditCommands::SetLyricStaffDistance() {
    doc_.staffDistance = std::max(1, 3 * doc_.lyricLineCount + doc_.lyricGap + 24 + doc_.spareGap);
}

void EditCommands::RunSizesDialog() {
    SizesDialogLogic dialog(doc_);
    host_.RunDialog(dialog);
}

void EditCommands::LyricsPageDown() {
    if (view_.lyricRow >= LYRIC_LINES || (!NextCarrier(-1) && !PrevCarrier(0))) return Refuse();
    ++view_.lyricRow;
    if (view_.lyricRow == 1) {
        figureBarsWereShown_ = host_.AreFigureBarsVisible();
        if (figureBarsWereShown_) host_.HideFigureBars(true);
    }
    if (view_.lyricRow > doc_.lyricLineCount) {
        doc_.lyricLineCount = view_.lyricRow;
        SetLyricStaffDistance();
        doc_.SetModifiedFlag();
        RunSizesDialog();
    }
    Repaint();
}

void EditCommands::LyricsPageUp() {
    if (view_.lyricRow <= 0) return Refuse();
    --view_.lyricRow;
    if (view_.lyricRow == 0 && figureBarsWereShown_) host_.HideFigureBars(false);
    Repaint();
}

// Out of lyrics mode Escape has nothing to end, and bars the user has hidden
// since stay hidden.
void EditCommands::LyricsEscape() {
    if (view_.lyricRow > 0 && figureBarsWereShown_) host_.HideFigureBars(false);
    view_.lyricRow = 0;
    Repaint();
}

void EditCommands::LyricsClick(int x, int y) {
    doc_.cursorIndex = view_.FindByPosition(x, y);
    if (!NextCarrier(0) && !PrevCarrier(0)) Refuse();
    Repaint();
}

void EditCommands::LyricsChar(unsigned char ch) {
    if (ch == '#') return DeleteLyricLevel();
    auto* lyrics = IsCarrier(doc_.FigureAt(-1)) ? LyricsOf(doc_.FigureAt(-1)) : nullptr;
    if (ch < 32 || lyrics == nullptr) return Refuse();
    (*lyrics)[static_cast<std::size_t>(view_.lyricRow - 1)] +=
        Cp1254ToUtf8(std::string(1, static_cast<char>(ch)));
    doc_.SetModifiedFlag();
    Repaint();
}

void EditCommands::LyricsKey(Key key) {
    CRuvenkDoc& d = doc_;
    auto* lyrics = IsCarrier(d.FigureAt(-1)) ? LyricsOf(d.FigureAt(-1)) : nullptr;
    std::string* syllable =
        lyrics != nullptr ? &(*lyrics)[static_cast<std::size_t>(view_.lyricRow - 1)] : nullptr;
    switch (key) {
        case Key::Backspace:
            if (syllable != nullptr && !syllable->empty()) {
                PopCharacter(*syllable);
                d.SetModifiedFlag();
            } else {
                PrevCarrier(-2);
            }
            break;
        case Key::Delete:
            if (syllable != nullptr && !syllable->empty()) {
                syllable->clear();
                d.SetModifiedFlag();
            }
            break;
        case Key::Left:
            if (!PrevCarrier(-2)) return Refuse(ARROW_REFUSAL_MS);
            break;
        case Key::Right:
            if (!NextCarrier(0)) return Refuse(ARROW_REFUSAL_MS);
            break;
        case Key::Home:
            MoveHome();
            NextCarrier(-1);
            break;
        case Key::End:
            MoveEnd();
            PrevCarrier(-1);
            break;
        case Key::Up: {
            if (MoveUp() != Move::Moved) return Refuse(ARROW_REFUSAL_MS);
            const int y = d.FigureAt(-1)->y;  // the staff the move found
            NextCarrier(-1);
            if (d.FigureAt(-1)->y != y) PrevCarrier(-2);
            break;
        }
        case Key::Down: {
            // Running off the end finds no syllable below: a refusal, so the
            // cursor stays.
            const int from = d.cursorIndex;
            const Move move = MoveDown();
            if (move != Move::Moved) {
                d.cursorIndex = from;
                return Refuse(ARROW_REFUSAL_MS);
            }
            const int y = d.FigureAt(-1)->y;  // the staff the move found
            // Back to a carrier on that staff; when it has none there, on to
            // the next carrier after the one found, not back onto the staff
            // the move came from.
            if (PrevCarrier(-1) && d.FigureAt(-1)->y != y) NextCarrier(0);
            break;
        }
        default:
            return;
    }
    Repaint();
}

// "#": the current lyric row is deleted in the whole score, the rows below it
// move up, and lyrics mode goes one row back.
void EditCommands::DeleteLyricLevel() {
    MessageAnswer answer =
        host_.MessageBox("Güfteyi Sil", "Bu düzeydeki güfteyi tümüyle silmek mi istiyorsunuz?",
                         MessageIcon::Question, MessageButtons::YesNo);
    if (answer != MessageAnswer::Yes) return Repaint();
    CRuvenkDoc& d = doc_;
    const int row = view_.lyricRow;
    const int count = d.lyricLineCount;
    // The rows below the current one, down to the last row shown, move up; a
    // current row below the rows shown (the sizes dialog took them away) is
    // only emptied.
    const int lastRow = std::clamp(std::max(count, row), 1, LYRIC_LINES);
    for (auto& f : d.figures) {
        auto* lyrics = LyricsOf(f.get());
        if (lyrics == nullptr) continue;
        for (int r = row; r < lastRow; ++r)
            (*lyrics)[static_cast<std::size_t>(r - 1)] =
                std::move((*lyrics)[static_cast<std::size_t>(r)]);
        (*lyrics)[static_cast<std::size_t>(lastRow - 1)].clear();
    }
    LyricsPageUp();
    if (row <= count) d.lyricLineCount = count - 1;
    SetLyricStaffDistance();
    d.SetModifiedFlag();
    RunSizesDialog();
}
