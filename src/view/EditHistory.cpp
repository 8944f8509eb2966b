/*
 * Keeps the undo history of one score by holding a private copy of its figures, key signature and
 * settings as they stood after the last step. Diff compares the document with that copy, finds the
 * changed run between matching head and tail figures, and splices that run into the copy so the
 * copy follows the document. Begin first absorbs changes made outside a transaction, Commit turns
 * the diff into a Step or merges it into the last one, and Undo and Redo splice a step's before or
 * after run into both the document and the copy. The modified flag comes from comparing saved_
 * with position_.
 */
#include "view/EditHistory.h"

#include <algorithm>
#include <utility>

#include "model/sAriza.h"
#include "model/sDolap.h"
#include "model/sEs.h"
#include "model/sHane.h"
#include "model/sKayit.h"
#include "model/sNokta.h"
#include "model/sNota.h"

// The document's settings and title block: everything of the score that is
// neither a figure nor a key-signature entry.
struct EditHistory::Settings {
    // Of builds this struct by aggregate initialization, which is positional, so a field added
    // here must go in the same place in Of and also be written back in To.
    int voltaHeightDefault, sizeFactor;
    int hideForm, hideMakam, hideLyricist, hideComposer, hideTitle;
    std::string lyricist, composer, formName, makamName, title;
    int lyricLineCount, staffDistance, lyricGap, spareGap;
    int showKomaValue, fixedSlopes, drawingStyle, accidentalSystem;

    // The defaulted comparison covers every member, strings included; Diff uses it to decide
    // whether a step keeps the settings.
    bool operator==(const Settings&) const = default;

    static Settings Of(const CRuvenkDoc& d) {
        return Settings{d.voltaHeightDefault, d.sizeFactor,    d.hideForm,      d.hideMakam,
                        d.hideLyricist,       d.hideComposer,  d.hideTitle,     d.lyricist,
                        d.composer,           d.formName,      d.makamName,     d.title,
                        d.lyricLineCount,     d.staffDistance, d.lyricGap,      d.spareGap,
                        d.showKomaValue,      d.fixedSlopes,   d.drawingStyle,  d.accidentalSystem};
    }
    // A field missing here would still be compared and stored in steps but never restored by undo
    // or redo.
    void To(CRuvenkDoc& d) const {
        d.voltaHeightDefault = voltaHeightDefault;
        d.sizeFactor = sizeFactor;
        d.hideForm = hideForm;
        d.hideMakam = hideMakam;
        d.hideLyricist = hideLyricist;
        d.hideComposer = hideComposer;
        d.hideTitle = hideTitle;
        d.lyricist = lyricist;
        d.composer = composer;
        d.formName = formName;
        d.makamName = makamName;
        d.title = title;
        d.lyricLineCount = lyricLineCount;
        d.staffDistance = staffDistance;
        d.lyricGap = lyricGap;
        d.spareGap = spareGap;
        d.showKomaValue = showKomaValue;
        d.fixedSlopes = fixedSlopes;
        d.drawingStyle = drawingStyle;
        d.accidentalSystem = accidentalSystem;
    }
};

// One undoable change: the figures at [first, first + before.size()) of the old array became
// `after`, and undo splices `before` back over `after.size()` figures at `first`.
struct EditHistory::Step {
    std::string name;
    // Zero means the step never merges with a later transaction.
    long mergeKey = 0;
    int first = 0;  // index of the first changed figure
    // `before` holds the very figures moved out of the copy, not clones; `after` holds clones of
    // the document's figures.
    FigureArray before, after;
    // Only when they changed.
    std::unique_ptr<KeySignature> keysBefore, keysAfter;
    // Both members of each pair are set together, so code tests only the `Before` pointer.
    std::unique_ptr<Settings> settingsBefore, settingsAfter;
    int cursorBefore = 0, markBefore = -1;
    int cursorAfter = 0, markAfter = -1;
};

namespace {

// Only the koma tenths and the symbols count.
bool SameAccidental(const sAriza& a, const sAriza& b) {
    // The note position and grace flag follow the next figure while drawing.
    return a.komaTenths == b.komaTenths && a.symbols == b.symbols;
}

// Clones the range [first, end); the caller keeps first <= end <= from.size().
FigureArray Clones(const FigureArray& from, std::size_t first, std::size_t end) {
    FigureArray out;
    out.reserve(end - first);
    for (std::size_t i = first; i < end; ++i) out.push_back(CloneFigure(*from[i]));
    return out;
}

KeySignature CloneKeys(const KeySignature& keys) {
    KeySignature out;
    out.reserve(keys.size());
    for (const auto& k : keys) out.push_back(std::make_unique<sAriza>(*k));
    return out;
}

// Equal when both have the same count and each pair matches in staff position and accidental.
bool SameKeys(const KeySignature& a, const KeySignature& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i]->staffPos != b[i]->staffPos || !SameAccidental(*a[i], *b[i])) return false;
    return true;
}

// Replaces figures [first, first + count) of `array` by copies of `with`.
void Splice(FigureArray& array, int first, std::size_t count, const FigureArray& with) {
    // erase returns the iterator at the gap, and the copies go in there; first + count must not
    // pass the array's end.
    auto at = array.begin() + first;
    at = array.erase(at, at + static_cast<std::ptrdiff_t>(count));
    FigureArray copies = Clones(with, 0, with.size());
    array.insert(at, std::make_move_iterator(copies.begin()), std::make_move_iterator(copies.end()));
}

std::size_t TextBytes(const std::string& s) {
    // Counts heap bytes only past an assumed 15-character buffer: capacity 30 counts 31, capacity
    // 10 counts 0.
    return s.capacity() > 15 ? s.capacity() + 1 : 0;  // beyond the short-string buffer
}

std::size_t FigureBytes(const sFigur& f) {
    // A rough estimate per figure: the owning pointer plus a fixed allocation overhead, then the
    // figure's own size and texts.
    std::size_t bytes = sizeof(std::unique_ptr<sFigur>) + 16;  // pointer and allocation overhead
    if (const auto* n = As<sNota>(&f)) {
        bytes += sizeof(sNota);
        for (const auto& l : n->lyrics) bytes += TextBytes(l);
    } else if (const auto* r = As<sEs>(&f)) {
        bytes += sizeof(sEs);
        for (const auto& l : r->lyrics) bytes += TextBytes(l);
    } else if (const auto* h = As<sHane>(&f)) {
        bytes += sizeof(sHane) + TextBytes(h->sectionName) + TextBytes(h->usulName);
    } else if (const auto* k = As<sKayit>(&f)) {
        bytes += sizeof(sKayit) + TextBytes(k->noteText);
    } else if (const auto* v = As<sDolap>(&f)) {
        bytes += sizeof(sDolap) + TextBytes(v->voltaText);
    } else {
        bytes += sizeof(sAriza);  // the largest of the rest
    }
    return bytes;
}

std::size_t ArrayBytes(const FigureArray& a) {
    // Capacity, not size, so reserved but unused slots count too.
    std::size_t bytes = a.capacity() * sizeof(std::unique_ptr<sFigur>);
    for (const auto& f : a) bytes += FigureBytes(*f);
    return bytes;
}

}  // namespace

bool SameFigure(const sFigur& a, const sFigur& b) {
    // Kind is checked first, so each case below can cast both figures to the same type.
    if (a.kind != b.kind || a.subtype != b.subtype || a.advance != b.advance) return false;
    switch (a.kind) {
        case KIND_NOTA: {
            const auto& m = static_cast<const sNota&>(a);
            const auto& n = static_cast<const sNota&>(b);
            return m.staffPos == n.staffPos && m.value == n.value &&
                   m.articulation == n.articulation && m.lyrics == n.lyrics;
        }
        case KIND_ES: {
            const auto& m = static_cast<const sEs&>(a);
            const auto& n = static_cast<const sEs&>(b);
            return m.value == n.value && m.lyrics == n.lyrics;
        }
        case KIND_ARIZA:
            return SameAccidental(static_cast<const sAriza&>(a), static_cast<const sAriza&>(b));
        case KIND_DOLAP: {
            const auto& m = static_cast<const sDolap&>(a);
            const auto& n = static_cast<const sDolap&>(b);
            return m.voltaHeight == n.voltaHeight && m.voltaText == n.voltaText;
        }
        case KIND_HANE: {
            const auto& m = static_cast<const sHane&>(a);
            const auto& n = static_cast<const sHane&>(b);
            return m.endsPassage == n.endsPassage && m.sectionName == n.sectionName &&
                   m.usulName == n.usulName && m.UsulIndex() == n.UsulIndex() &&
                   m.Metre() == n.Metre() && m.Unit() == n.Unit() &&
                   m.Metronome() == n.Metronome();
        }
        case KIND_KAYIT: {
            const auto& m = static_cast<const sKayit&>(a);
            const auto& n = static_cast<const sKayit&>(b);
            return m.noteBelow == n.noteBelow && m.noteText == n.noteText;
        }
        default:
            return true;  // dots (their position follows the note), barlines, ties, signs
    }
}

EditHistory::EditHistory(CRuvenkDoc& doc) : doc_(doc) { Reset(); }

EditHistory::~EditHistory() = default;

// saved_ is -1 when the document is already modified, so no position clears the flag until
// MarkSaved.
void EditHistory::Reset() {
    figures_ = Clones(doc_.figures, 0, doc_.figures.size());
    keys_ = CloneKeys(doc_.keySignature);
    settings_ = std::make_unique<Settings>(Settings::Of(doc_));
    steps_.clear();
    position_ = 0;
    saved_ = doc_.IsModified() ? -1 : 0;
    depth_ = 0;
    mergeable_ = false;
}

void EditHistory::Begin(std::string name, long mergeKey) {
    // Only the outermost Begin records anything; a nested one just deepens the count.
    if (depth_++ > 0) return;
    // Outside changes are absorbed first, so they are not counted in this transaction's step or
    // its cursor.
    Absorb();
    name_ = std::move(name);
    // A zero key, or one that differs from the previous transaction's, ends merging.
    if (mergeKey == 0 || mergeKey != mergeKey_) mergeable_ = false;
    mergeKey_ = mergeKey;
    cursorBefore_ = doc_.cursorIndex;
    markBefore_ = doc_.markIndex;
}

void EditHistory::Absorb() {
    // The size is taken before Diff, because Diff splices figures_ to the document's new length.
    const std::size_t count = figures_.size();
    std::unique_ptr<Step> outside = Diff();
    // The step is discarded: outside changes become the new starting point and cannot be undone.
    if (outside == nullptr) return;
    mergeable_ = false;
    if (doc_.figures.size() != count) {
        // The figure array changed length outside any transaction: the steps
        // kept no longer fit it.
        steps_.clear();
        position_ = 0;
        saved_ = doc_.IsModified() ? -1 : 0;
    }
}

std::unique_ptr<EditHistory::Step> EditHistory::Diff() {
    const FigureArray& now = doc_.figures;
    const std::size_t n1 = figures_.size();
    const std::size_t n2 = now.size();
    const std::size_t shorter = std::min(n1, n2);
    std::size_t head = 0;
    while (head < shorter && SameFigure(*figures_[head], *now[head])) ++head;
    std::size_t tail = 0;
    while (tail < shorter - head && SameFigure(*figures_[n1 - 1 - tail], *now[n2 - 1 - tail])) ++tail;
    const bool figuresChanged = head + tail < n1 || head + tail < n2;
    const bool keysChanged = !SameKeys(keys_, doc_.keySignature);
    Settings settings = Settings::Of(doc_);
    const bool settingsChanged = !(settings == *settings_);
    if (!figuresChanged && !keysChanged && !settingsChanged) return nullptr;

    auto step = std::make_unique<Step>();
    step->first = static_cast<int>(head);
    if (figuresChanged) {
        auto from = figures_.begin() + static_cast<std::ptrdiff_t>(head);
        auto to = figures_.begin() + static_cast<std::ptrdiff_t>(n1 - tail);
        // Moving leaves null pointers in figures_ over that run, and Splice erases exactly those
        // slots before inserting the clones.
        step->before.assign(std::make_move_iterator(from), std::make_move_iterator(to));
        step->after = Clones(now, head, n2 - tail);
        Splice(figures_, step->first, step->before.size(), step->after);
    }
    if (keysChanged) {
        // The old copy moves into the step, and the copy is refilled with a new clone.
        step->keysBefore = std::make_unique<KeySignature>(std::move(keys_));
        step->keysAfter = std::make_unique<KeySignature>(CloneKeys(doc_.keySignature));
        keys_ = CloneKeys(doc_.keySignature);
    }
    if (settingsChanged) {
        step->settingsBefore = std::move(settings_);
        step->settingsAfter = std::make_unique<Settings>(settings);
        settings_ = std::make_unique<Settings>(std::move(settings));
    }
    return step;
}

bool EditHistory::MergeIntoLast(Step& step) {
    // Merging needs a keyed run still going, the last step being the newest one done (no undone
    // steps beyond it), and the history not standing at the saved point.
    if (!mergeable_ || position_ == 0 || position_ != steps_.size()) return false;
    if (saved_ == static_cast<long>(position_)) return false;
    Step& last = *steps_.back();
    // Only figure-only changes of equal length, edits in place, merge into a figure-only step with
    // the same key.
    if (last.mergeKey != step.mergeKey || step.keysBefore || step.settingsBefore ||
        last.keysBefore || last.settingsBefore || step.before.size() != step.after.size())
        return false;
    // The new run must lie inside the last step's after run: last.first 10 with 3 figures and
    // step.first 11 with 1 figure replaces last.after[1].
    if (step.first < last.first ||
        step.first + step.after.size() > last.first + last.after.size())
        return false;
    for (std::size_t i = 0; i < step.after.size(); ++i)
        last.after[static_cast<std::size_t>(step.first - last.first) + i] = std::move(step.after[i]);
    // The merged step keeps the cursor and mark from before the first transaction.
    last.cursorAfter = step.cursorAfter;
    last.markAfter = step.markAfter;
    return true;
}

bool EditHistory::Commit() {
    // Without an open transaction nothing happens; an inner Commit only lowers the depth.
    if (depth_ == 0 || --depth_ > 0) return false;
    std::unique_ptr<Step> step = Diff();
    if (step == nullptr) {
        // With a non-zero key a later transaction with the same key may still merge.
        if (mergeKey_ == 0) mergeable_ = false;
        // A change given back within the transaction (or a dialog confirmed
        // as it was) leaves the score as it was, saved or not.
        SetModifiedFromPosition();
        return false;
    }
    step->name = name_;
    step->mergeKey = mergeKey_;
    step->cursorBefore = cursorBefore_;
    step->markBefore = markBefore_;
    step->cursorAfter = doc_.cursorIndex;
    step->markAfter = doc_.markIndex;
    if (!MergeIntoLast(*step)) {
        // A new step drops every undone step after the position.
        steps_.resize(position_);
        // The saved state was among the dropped steps and can no longer be reached.
        if (saved_ > static_cast<long>(position_)) saved_ = -1;
        steps_.push_back(std::move(step));
        ++position_;
    }
    // Only a keyed commit lets the next transaction merge into this step.
    mergeable_ = mergeKey_ != 0;
    ++revision_;
    SetModifiedFromPosition();
    return true;
}

std::string EditHistory::UndoName() const { return CanUndo() ? steps_[position_ - 1]->name : ""; }

std::string EditHistory::RedoName() const { return CanRedo() ? steps_[position_]->name : ""; }

void EditHistory::Apply(Step& step, bool undo) {
    const FigureArray& from = undo ? step.after : step.before;
    const FigureArray& to = undo ? step.before : step.after;
    // A step that changed only keys or settings has both runs empty.
    if (!from.empty() || !to.empty()) {
        // The document and the copy are spliced alike, so the copy keeps matching the document;
        // for undo `from` is the after run.
        Splice(doc_.figures, step.first, from.size(), to);
        Splice(figures_, step.first, from.size(), to);
    }
    if (step.keysBefore) {
        const KeySignature& keys = undo ? *step.keysBefore : *step.keysAfter;
        doc_.keySignature = CloneKeys(keys);
        keys_ = CloneKeys(keys);
    }
    if (step.settingsBefore) {
        const Settings& s = undo ? *step.settingsBefore : *step.settingsAfter;
        s.To(doc_);
        *settings_ = s;
    }
    const int count = doc_.FigureCount();
    // The cursor is clamped to [0, count], and a mark past the end becomes -1.
    doc_.cursorIndex = std::clamp(undo ? step.cursorBefore : step.cursorAfter, 0, count);
    const int mark = undo ? step.markBefore : step.markAfter;
    doc_.markIndex = mark > count ? -1 : mark;
}

bool EditHistory::Undo() {
    // No undo or redo while a transaction is open.
    if (depth_ > 0 || !CanUndo()) return false;
    Absorb();
    // Absorb may have cleared every step when the length changed outside a transaction, so the
    // check repeats.
    if (!CanUndo()) return false;
    Apply(*steps_[position_ - 1], true);
    --position_;
    mergeable_ = false;
    ++revision_;
    SetModifiedFromPosition();
    return true;
}

bool EditHistory::Redo() {
    if (depth_ > 0 || !CanRedo()) return false;
    Absorb();
    if (!CanRedo()) return false;
    Apply(*steps_[position_], false);
    ++position_;
    mergeable_ = false;
    ++revision_;
    SetModifiedFromPosition();
    return true;
}

void EditHistory::MarkSaved() {
    // Merging stops here, so an edit made after the save starts a new step.
    saved_ = static_cast<long>(position_);
    mergeable_ = false;
}

void EditHistory::SetModifiedFromPosition() {
    doc_.SetModifiedFlag(saved_ != static_cast<long>(position_));
}

std::size_t EditHistory::MemoryBytes() const {
    // Key-signature entries are counted at sizeof(sAriza) each, so the total is an estimate.
    std::size_t bytes = sizeof(*this) + ArrayBytes(figures_) + keys_.size() * sizeof(sAriza);
    bytes += steps_.capacity() * sizeof(std::unique_ptr<Step>);
    for (const auto& s : steps_) {
        bytes += sizeof(Step) + s->name.capacity() + ArrayBytes(s->before) + ArrayBytes(s->after);
        if (s->keysBefore) bytes += (s->keysBefore->size() + s->keysAfter->size()) * sizeof(sAriza);
        if (s->settingsBefore) bytes += 2 * sizeof(Settings);
    }
    return bytes;
}
