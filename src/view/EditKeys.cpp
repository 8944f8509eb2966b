// Keyboard entry: every printable character creates a figure at the cursor or
// changes the figure just before it; the navigation keys move the cursor by
// figure, by staff and by line.
#include <memory>

#include "model/CRuvenkDoc.h"
#include "model/sAriza.h"
#include "model/sAyirgac.h"
#include "model/sBag.h"
#include "model/sCreshendo.h"
#include "model/sDolap.h"
#include "model/sNokta.h"
#include "model/sSenyo.h"
#include "platform/ViewHost.h"
#include "view/CRuvenkView.h"
#include "view/CommandTable.h"
#include "view/EditCommands.h"
#include "view/EditSupport.h"

namespace {

bool IsPendingHairpin(const sFigur* f) {
    return f != nullptr && f->kind == KIND_CRESHENDO &&
           (f->subtype == CRESC_PENDING || f->subtype == DECRESC_PENDING);
}

bool Found(int index, std::string_view table) {
    return index < static_cast<int>(table.size());
}

}  // namespace

void EditCommands::StartEditing() {
    SetDragNote(nullptr);
    host_.CheckFigureButton(cmd::NOTE_QUARTER, true);
    ShowAccidentalButtons();
}

// After every change each accidental follows the figure after it, as its
// drawing would make it do: it takes the position of a following note or lets
// go of it. Done here for the whole score, so that an accidental off the
// screen is never saved with the position of a note that has gone.
void EditCommands::Repaint() {
    auto& figures = doc_.figures;
    for (std::size_t i = 0; i < figures.size(); ++i)
        if (auto* a = As<sAriza>(figures[i].get()))
            a->FollowNext(i + 1 < figures.size() ? figures[i + 1].get() : nullptr,
                          doc_.accidentalSystem);
    host_.Invalidate();
}

// The view hides the mouse-entry preview while a note is dragged.
void EditCommands::SetDragNote(sNota* note) {
    dragNote_ = note;
    view_.noteDragged = note != nullptr;
}

void EditCommands::Refuse(int milliseconds) {
    host_.Beep(REFUSAL_HZ, milliseconds);
}

int EditCommands::DefaultValue() const {
    for (int i = doc_.cursorIndex - 1; i >= 0 && i < doc_.FigureCount(); --i) {
        const sFigur* f = doc_.figures[static_cast<std::size_t>(i)].get();
        if (const auto* n = As<sNota>(f); n && n->value < VALUE_GRACE) return n->value;
        if (const auto* r = As<sEs>(f); r && r->value < VALUE_GRACE) return r->value;
    }
    return 2;
}

void EditCommands::SetNoteValue(int value) {
    sFigur* prev = doc_.FigureAt(-1);
    if (auto* n = As<sNota>(prev); n && value >= 0 && value <= VALUE_GRACE) {
        n->value = value;
        n->advance = sNota::AdvanceFor(n->staffPos, value);
    } else if (auto* r = As<sEs>(prev); r && value >= 0 && value < VALUE_GRACE) {
        // A rest has no grace value; the score file could not hold one.
        r->value = value;
    } else {
        Refuse();
        return;
    }
    doc_.SetModifiedFlag();
    Repaint();
}

void EditCommands::OnChar(unsigned char ch) {
    if (view_.lyricRow > 0) {
        LyricsChar(ch);
        return;
    }

    CRuvenkDoc& d = doc_;
    sFigur* prev = d.FigureAt(-1);
    const char c = static_cast<char>(ch);

    // A segno mark waits for the character that says what it becomes.
    if (prev != nullptr && prev->kind == KIND_SENYO && prev->subtype == SENYO_MARK) {
        switch (ch) {
            case 'h':
            case 'H':
                Backspace();
                InsertSection();
                break;
            case 's':
            case 'S':
                prev->subtype = SENYO;
                d.SetModifiedFlag();
                break;
            case 'o':
            case 'O':
                prev->subtype = KODA;
                d.SetModifiedFlag();
                break;
            case 'x':
            case 'X':
                prev->subtype = SENYO2;
                d.SetModifiedFlag();
                break;
            case '>':
                Backspace();
                ApplyAccent();
                break;
            default:
                break;  // swallowed
        }
        Repaint();
        return;
    }
    // So does a hairpin mark: "1" starts, "2" ends it.
    if (IsPendingHairpin(prev)) {
        bool cresc = prev->subtype == CRESC_PENDING;
        if (ch == '1' || ch == '2') {
            prev->subtype =
                static_cast<std::int8_t>(ch == '1' ? (cresc ? CRESC_START : DECRESC_START)
                                                   : (cresc ? CRESC_END : DECRESC_END));
            d.SetModifiedFlag();
        }
        Repaint();
        return;
    }

    if (int p = FindChar(c, NOTE_LETTERS); Found(p, NOTE_LETTERS)) {
        d.InsertFigure(std::make_unique<sNota>(p, DefaultValue()));
    } else if (ch == '?') {
        d.InsertFigure(std::make_unique<sEs>(DefaultValue()));
    } else if (ch >= '0' && ch <= '8') {
        if (ch == '3' && prev != nullptr && prev->kind == KIND_BAG && prev->subtype == BAG_END) {
            MakeTriplet();
        } else if (prev != nullptr && prev->kind == KIND_ARIZA && ch >= '1') {
            ApplyKomaAmount(ch - '0');
        } else if (int v = FindChar(c, VALUE_CHARS); Found(v, VALUE_CHARS)) {
            SetNoteValue(v);
        } else {
            Refuse();
        }
    } else if (int k = FindChar(c, BARLINE_KEYS); Found(k, BARLINE_KEYS)) {
        d.InsertFigure(std::make_unique<sAyirgac>(k));
    } else if (ch == ':') {
        if (prev != nullptr && prev->kind == KIND_AYIRGAC && prev->subtype == BAR_REPEAT_END) {
            prev->subtype = BAR_DOUBLE_REPEAT;
            prev->advance = 8;
            d.SetModifiedFlag();
        } else {
            Refuse();
        }
    } else if (int a = FindChar(c, ACCIDENTAL_CHARS); Found(a, ACCIDENTAL_CHARS)) {
        ApplyAccidental(a);
    } else {
        switch (ch) {
            case '.':
                InsertDot();
                break;
            case '_':
                ApplyArticulation(2);
                break;
            case '\'':
                ApplyArticulation(1);
                break;
            case '(':
                d.InsertFigure(std::make_unique<sBag>(BAG_START));
                break;
            case ')':
                d.InsertFigure(std::make_unique<sBag>(BAG_END));
                break;
            case '<':
                d.InsertFigure(std::make_unique<sCreshendo>(CRESC_PENDING));
                break;
            case '>':
                d.InsertFigure(std::make_unique<sCreshendo>(DECRESC_PENDING));
                break;
            case '\\':
                d.InsertFigure(std::make_unique<sSenyo>(SENYO_MARK));
                break;
            case '"':
                InsertRemark();
                break;
            case '[':
                InsertVoltaStart(false);
                break;
            case ']':
                d.InsertFigure(std::make_unique<sDolap>(DOLAP_END));
                break;
            default:
                Refuse();
                break;
        }
    }
    Repaint();
}

// --- deletion ---

int EditCommands::DotsAfter(int index) const {
    const auto& figures = doc_.figures;
    const int n = static_cast<int>(figures.size());
    if (index < 0 || index >= n || figures[static_cast<std::size_t>(index)]->kind != KIND_NOTA)
        return 0;
    int k = index + 1;
    while (k < n && figures[static_cast<std::size_t>(k)]->kind == KIND_NOKTA) ++k;
    return k - index - 1;
}

// A note's dots go with it: left behind they would lengthen whatever comes
// before them, or stand alone at the next barline.
void EditCommands::RemoveWithDots(int index) {
    auto& figures = doc_.figures;
    const auto first = figures.begin() + index;
    figures.erase(first, first + 1 + DotsAfter(index));
    doc_.SetModifiedFlag();
}

void EditCommands::Backspace() {
    if (doc_.cursorIndex <= 0) return;
    RemoveWithDots(doc_.cursorIndex - 1);
    --doc_.cursorIndex;
    AfterRemoval();
}

void EditCommands::DeleteForward() {
    if (doc_.cursorIndex >= 0 && doc_.cursorIndex < doc_.FigureCount())
        RemoveWithDots(doc_.cursorIndex);
    else
        doc_.RemoveFigure(0);  // beeps: nothing follows the cursor
    AfterRemoval();
}

// A dot lengthens the note before it. One left before every note (its note
// deleted or cut away, or pasted at the start) has no meaning and no place in
// the score file, whose reader refuses it: it goes with its note. The mark is
// an index and stays one; only when figures have gone from under it is it
// brought back into the score.
void EditCommands::AfterRemoval() {
    auto& figures = doc_.figures;
    for (std::size_t i = 0; i < figures.size() && figures[i]->kind != KIND_NOTA;) {
        if (figures[i]->kind != KIND_NOKTA) {
            ++i;
            continue;
        }
        figures.erase(figures.begin() + static_cast<std::ptrdiff_t>(i));
        if (static_cast<int>(i) < doc_.cursorIndex) --doc_.cursorIndex;
        doc_.SetModifiedFlag();
    }
    SetDragNote(DragNote());  // null when the note went
    int n = doc_.FigureCount();
    if (n == 0)
        doc_.markIndex = -1;
    else if (doc_.markIndex > n)
        doc_.markIndex = n;
}

// --- navigation ---

bool EditCommands::MoveHome() {
    const auto& figures = doc_.figures;
    int c = doc_.cursorIndex;
    if (c <= 0) return false;
    int y = figures[static_cast<std::size_t>(c - 1)]->y;
    int k = c - 2;
    while (k >= 0 && figures[static_cast<std::size_t>(k)]->y == y) --k;
    // Just after the staff's first figure; at the very start on the first staff.
    doc_.cursorIndex = k < 0 ? 0 : k + 2;
    return true;
}

void EditCommands::MoveEnd() {
    const sFigur* s = doc_.FigureAt(-1);
    if (s == nullptr) s = doc_.FigureAt(0);
    if (s == nullptr) return;
    int y = s->y;
    while (const sFigur* next = doc_.FigureAt(0)) {
        if (next->y != y) break;
        ++doc_.cursorIndex;
    }
}

EditCommands::Move EditCommands::MoveUp() {
    const sFigur* p = doc_.FigureAt(-1);
    if (p == nullptr) return Move::Refused;
    const int x = p->x, y = p->y;
    const auto& figures = doc_.figures;
    int k = doc_.cursorIndex - 1;
    while (k >= 0) {
        const sFigur& f = *figures[static_cast<std::size_t>(k)];
        if (f.y != y && f.x <= x) break;
        --k;
    }
    if (k < 0) return Move::Refused;
    doc_.cursorIndex = k + 1;
    return Move::Moved;
}

EditCommands::Move EditCommands::MoveDown() {
    const int n = doc_.FigureCount();
    if (n == 0) return Move::Refused;
    const sFigur* s = doc_.FigureAt(-1);
    if (s == nullptr) s = doc_.FigureAt(0);
    if (s->y == doc_.figures.back()->y) return Move::Refused;
    const int x = s->x, y = s->y;
    auto at = [&](int k) { return doc_.FigureAt(k); };
    int k = 1;
    while (at(k) != nullptr && at(k)->y == y) ++k;
    if (at(k) != nullptr) {
        const int y2 = at(k)->y;
        while (at(k) != nullptr && at(k)->y == y2 && at(k)->x < x) ++k;
        if (at(k) != nullptr) {
            if (at(k)->y != y2) --k;  // the next staff ended left of x
            doc_.cursorIndex += k + 1;
            return Move::Moved;
        }
    }
    doc_.cursorIndex = n;
    return Move::RanOff;
}

bool EditCommands::MoveCursor(Key key, bool ctrl) {
    CRuvenkDoc& d = doc_;
    switch (key) {
        case Key::Left:
            if (d.cursorIndex <= 0) return false;
            --d.cursorIndex;
            return true;
        case Key::Right:
            if (d.cursorIndex >= d.FigureCount()) return false;
            ++d.cursorIndex;
            return true;
        case Key::Up:
            return MoveUp() == Move::Moved;
        case Key::Down:
            return MoveDown() != Move::Refused;
        case Key::Home:
            // With Ctrl the start of the score, else the start of the staff.
            if (ctrl) d.cursorIndex = 0;
            return ctrl || MoveHome();
        case Key::End:
            if (ctrl)
                d.cursorIndex = d.FigureCount();
            else
                MoveEnd();
            return true;
        default:
            return false;
    }
}

void EditCommands::OnKeyDown(Key key, Modifiers modifiers) {
    switch (key) {
        case Key::PageDown:
            return LyricsPageDown();
        case Key::PageUp:
            return LyricsPageUp();
        case Key::Escape:
            // Outside lyrics mode Escape takes the mark away.
            if (view_.lyricRow == 0) doc_.markIndex = -1;
            return LyricsEscape();
        default:
            break;
    }
    if (view_.lyricRow > 0) return LyricsKey(key);
    switch (key) {
        case Key::Backspace:
            Backspace();
            break;
        case Key::Delete:
            DeleteForward();
            break;
        default: {
            const bool arrow = key != Key::Home && key != Key::End;
            const bool moved = modifiers.shift ? ExtendSelection(key, modifiers.ctrl)
                                               : MoveCursor(key, modifiers.ctrl);
            // An arrow that cannot move says so; Home and End never do.
            if (!moved && arrow) return Refuse(ARROW_REFUSAL_MS);
            break;
        }
    }
    Repaint();
}
