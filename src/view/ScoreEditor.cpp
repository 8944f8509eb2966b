#include "view/ScoreEditor.h"

#include <algorithm>
#include <array>

#include "model/Cp1254.h"
#include "model/ReplaceQuotes.h"
#include "model/sDolap.h"
#include "model/sHane.h"
#include "model/sKayit.h"
#include "platform/ViewHost.h"
#include "view/CommandTable.h"
#include "view/EditDialogs.h"

namespace {

// Typing in lyrics mode: the characters of one syllable make one step.
constexpr long LYRICS_MERGE = 1;

std::string KeyName(EditCommands::Key key) {
    using Key = EditCommands::Key;
    switch (key) {
        case Key::Backspace: return "Geri silme";
        case Key::Delete: return "Silme";
        case Key::PageDown:
        case Key::PageUp: return "Güfte satırı";
        default: return "Tuş";
    }
}

// The values of a section marker, into one that exists.
void CopyMarker(const sHane& from, sHane& to) {
    to.sectionName = from.sectionName;
    to.usulName = from.usulName;
    to.SetUsulIndex(from.UsulIndex());
    to.SetMetre(from.Metre());
    to.SetUnit(from.Unit());
    to.SetMetronome(from.Metronome());
    to.endsPassage = from.endsPassage;
    to.advance = from.advance;
}

// The figure whose dialog the ink of figure `index` belongs to: a section
// marker, remark or volta start itself, and for a volta end the start whose
// bracket and number it draws (the nearest volta figure before it, when that
// is a start); -1 for every other figure.
int DialogFigureOf(const FigureArray& figures, int index) {
    const sFigur& f = *figures[static_cast<std::size_t>(index)];
    if (f.kind == KIND_HANE || f.kind == KIND_KAYIT) return index;
    if (f.kind != KIND_DOLAP) return -1;
    if (f.subtype == DOLAP_START) return index;
    for (int k = index - 1; k >= 0; --k) {
        const sFigur& v = *figures[static_cast<std::size_t>(k)];
        if (v.kind == KIND_DOLAP) return v.subtype == DOLAP_START ? k : -1;
    }
    return -1;
}

}  // namespace

ScoreEditor::ScoreEditor(CRuvenkView& view, EditHistory& history)
    : view_(view), commands_(view), history_(history) {}

void ScoreEditor::Repaint() { view_.Host().Invalidate(); }

std::string ScoreEditor::StepName(int command) {
    switch (command) {
        case UNDO: return "Geri Al";
        case REDO: return "Yinele";
        case 32771: return "Sistem";
        case 32772: return "Donanım";
        case 32773: return "Başlık";
        case 32774: return "Boyutlar";
        case 32775: return "Hane - Usul";
        case 32776: return "Yeni Nota";
        case cmd::TITLE_DIALOG: return "Başlık";
        case cmd::KEY_SIGNATURE_DIALOG: return "Donanım";
        default: break;
    }
    if (const CommandText* t = FindCommandText(command)) {
        std::string name(t->tooltip.empty() ? t->menuText : t->tooltip);
        name = name.substr(0, name.find('\t'));
        name.erase(std::remove(name.begin(), name.end(), '&'), name.end());
        while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
        if (!name.empty()) return name;
    }
    return "Komut " + std::to_string(command);
}

void ScoreEditor::Change(const std::string& name, const std::function<void()>& change) {
    history_.Begin(name);
    change();
    history_.Commit();
}

void ScoreEditor::OnChar(unsigned char ch) {
    if (ch == '\r' && view_.lyricRow == 0) {
        if (const int i = SelectedEditableFigure(); i >= 0) {
            EditFigure(i);
            return;
        }
    }
    if (view_.lyricRow > 0) {
        history_.Begin("Güfte", LYRICS_MERGE);
    } else {
        const std::string typed = Cp1254ToUtf8(std::string(1, static_cast<char>(ch)));
        history_.Begin(ch == '\r' ? "Yazım (Enter)" : ch == ' ' ? "Yazım (boşluk)" : "Yazım (" + typed + ")");
    }
    commands_.OnChar(ch);
    history_.Commit();
}

void ScoreEditor::OnKeyDown(EditCommands::Key key, EditCommands::Modifiers modifiers) {
    const bool lyrics = view_.lyricRow > 0;
    history_.Begin(lyrics ? "Güfte" : KeyName(key), lyrics ? LYRICS_MERGE : 0);
    commands_.OnKeyDown(key, modifiers);
    history_.Commit();
}

bool ScoreEditor::OnCommand(int command) {
    if (command == UNDO) {
        if (!Undo()) view_.Host().Beep(440, 100);
        return true;
    }
    if (command == REDO) {
        if (!Redo()) view_.Host().Beep(440, 100);
        return true;
    }
    history_.Begin(StepName(command));
    const bool handled = commands_.OnCommand(command);
    history_.Commit();
    return handled;
}

void ScoreEditor::OnRButtonDown(int x, int y) {
    history_.Begin(view_.lyricRow > 0 ? "Güfte" : "İmleç");
    commands_.OnRButtonDown(x, y);
    history_.Commit();
}

void ScoreEditor::OnLButtonDown(int x, int y) {
    if (dragging_) OnLButtonUp(x, y);  // a release that never came
    const int dx = x + view_.Host().ScrollX();
    const int dy = y + view_.Host().ScrollY();
    if (view_.lyricRow == 0) {
        if (const int i = EditableFigureAt(dx, dy); i >= 0) {
            // Selected alone: Enter or a double click opens its dialog.
            CRuvenkDoc& d = Document();
            d.cursorIndex = i + 1;
            d.markIndex = i + 1;
            Repaint();
            return;
        }
    }
    history_.Begin(view_.Host().IsFigureButtonChecked(cmd::REPITCH) ? "Perde değiştirme"
                                                                    : "Fare ile nota");
    commands_.OnLButtonDown(x, y);
    if (commands_.DragNote() != nullptr) {
        dragging_ = true;  // the moves up to the release belong to this step
        return;
    }
    history_.Commit();
}

void ScoreEditor::OnShiftLButtonDown(int x, int y) {
    if (dragging_) OnLButtonUp(x, y);
    history_.Begin(view_.lyricRow > 0 ? "Güfte" : "İmleç");
    commands_.ExtendSelectionTo(x, y);
    history_.Commit();
}

void ScoreEditor::OnMouseMove(int x, int y) {
    if (!dragging_) {
        commands_.OnHover(x, y);  // the note a click would enter
        return;
    }
    commands_.OnMouseMove(x, y);
}

void ScoreEditor::OnLButtonUp(int x, int y) {
    commands_.OnLButtonUp(x, y);
    if (!dragging_) return;
    dragging_ = false;
    history_.Commit();
}

bool ScoreEditor::OnLButtonDblClk(int x, int y) {
    if (dragging_) OnLButtonUp(x, y);
    const int dx = x + view_.Host().ScrollX();
    const int dy = y + view_.Host().ScrollY();
    // The press before has selected the figure; its dialog leaves no mark.
    if (const int i = EditableFigureAt(dx, dy); i >= 0) {
        Document().markIndex = -1;
        return EditFigure(i);
    }
    if (InTitleBlock(dx, dy)) {
        Change("Başlık", [this] {
            TitleDialogLogic dialog(Document());
            view_.Host().RunDialog(dialog);
        });
        Repaint();
        return true;
    }
    return false;
}

bool ScoreEditor::Undo() {
    if (dragging_ || !history_.Undo()) return false;
    commands_.ShowAccidentalButtons();
    Repaint();
    return true;
}

bool ScoreEditor::Redo() {
    if (dragging_ || !history_.Redo()) return false;
    commands_.ShowAccidentalButtons();
    Repaint();
    return true;
}

std::string ScoreEditor::UndoText() const {
    return history_.CanUndo() ? "&Geri Al: " + history_.UndoName() : "&Geri Al";
}

std::string ScoreEditor::RedoText() const {
    return history_.CanRedo() ? "&Yinele: " + history_.RedoName() : "&Yinele";
}

// --- figures already in the score ---

// The ink the last pass drew, each box widened by a base unit so that thin
// lines are easy to hit; the box drawn last (on top) wins.
int ScoreEditor::EditableFigureAt(int x, int y) const {
    const int margin = std::max(1, view_.ScreenMetrics().baseUnit);
    const auto& figures = view_.Document().figures;
    const auto& ink = view_.DialogInk();
    for (auto box = ink.rbegin(); box != ink.rend(); ++box) {
        if (box->figure < 0 || box->figure >= static_cast<int>(figures.size()) ||
            !box->Contains(x, y, margin))
            continue;
        if (const int i = DialogFigureOf(figures, box->figure); i >= 0) return i;
    }
    // A section marker also owns its column in the staff, where its metre
    // stands; one without a metre draws nothing there and is found only so.
    const int u = std::max(1, view_.ScreenMetrics().stepUnit);
    for (int i = static_cast<int>(figures.size()) - 1; i >= 0; --i) {
        const sFigur& f = *figures[static_cast<std::size_t>(i)];
        if (f.kind == KIND_HANE && x >= f.x && x < f.x + std::max(2, f.advance) * u &&
            y >= f.y - 16 * u && y <= f.y - 6 * u)
            return i;
    }
    return -1;
}

// The title block's texts as drawn; a header without any text (a new score)
// is found by the band where its title would stand.
bool ScoreEditor::InTitleBlock(int x, int y) const {
    const Metrics& m = view_.ScreenMetrics();
    const int margin = std::max(1, m.baseUnit);
    bool drawn = false;
    for (const InkBox& box : view_.DialogInk()) {
        if (box.figure != -1) continue;
        if (box.Contains(x, y, margin)) return true;
        drawn = true;
    }
    const int u = m.stepUnit;
    return !drawn && x >= m.lineStart && x <= m.lineEnd && y >= 4 * u && y < 15 * u;
}

int ScoreEditor::SelectedEditableFigure() const {
    const CRuvenkDoc& d = view_.Document();
    const int n = d.FigureCount();
    if (d.markIndex < 1 || d.markIndex != d.cursorIndex || d.cursorIndex > n) return -1;
    return DialogFigureOf(d.figures, d.cursorIndex - 1);
}

bool ScoreEditor::EditFigure(int index) {
    CRuvenkDoc& d = Document();
    if (index < 0 || index >= d.FigureCount()) return false;
    sFigur* f = d.figures[static_cast<std::size_t>(index)].get();
    ViewHost& host = view_.Host();
    if (auto* h = As<sHane>(f)) {
        SectionDialogLogic dialog;
        CopyMarker(*h, dialog.marker);
        dialog.editing = true;
        if (host.RunDialog(dialog) != DialogResult::Ok || !dialog.HasContent()) return true;
        Change("Hane - Usul", [&] {
            auto marker = std::make_unique<sHane>(dialog.marker);
            d.figures[static_cast<std::size_t>(index)] = std::move(marker);
            d.SetModifiedFlag();
        });
    } else if (auto* v = As<sDolap>(f); v != nullptr && v->subtype == DOLAP_START) {
        VoltaDialogLogic dialog;
        dialog.label = "Dolap No. / Dolap metni:";
        dialog.text = v->voltaText;
        dialog.height = v->voltaHeight;
        if (host.RunDialog(dialog) != DialogResult::Ok) return true;
        Change("Dolap", [&] {
            v->voltaText = ReplaceQuotes(dialog.text);
            v->voltaHeight = dialog.height >= 0 && dialog.height <= 2 ? dialog.height : 0;
            d.SetModifiedFlag();
        });
    } else if (auto* k = As<sKayit>(f)) {
        RemarkDialogLogic dialog;
        dialog.text = k->noteText;
        dialog.below = k->noteBelow;
        if (host.RunDialog(dialog) != DialogResult::Ok) return true;
        Change("Porte Notu", [&] {
            k->noteText = ReplaceQuotes(dialog.text);
            k->noteBelow = dialog.below != 0 ? 1 : 0;
            d.SetModifiedFlag();
        });
    } else {
        return false;
    }
    Repaint();
    return true;
}
