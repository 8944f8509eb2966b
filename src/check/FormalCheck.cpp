/*
 * Makes one pass over every figure of the walker's array in stored order, reporting pairing
 * findings to the walker and rewriting note and rest timing bytes as it goes. A FormalPass carries
 * the state between figures: the last sounding figure whose timing may still grow, the open
 * bracket with its note count and common value, and the open volta. Whatever is still open at the
 * end is reported by Run.
 */
#include "check/FormalCheck.h"

#include "model/sEs.h"
#include "model/sNota.h"
#include "walk/Durations.h"
#include "walk/sIcra.h"

namespace {

// Timing codes are sums of parts: a note of value 4 with a dot after it gets 4 + 8 = 12.
void AddTiming(sFigur& f, int amount) {
    f.timing = static_cast<std::uint8_t>(f.timing + amount);
}

class FormalPass {
public:
    FormalPass(sIcra& walker, int staffSpacing)
        : walker_(walker), figures_(walker.Figures()), staffSpacing_(staffSpacing) {}

    void Run() {
        const int count = static_cast<int>(figures_.size());
        for (int i = 0; i < count; ++i) Visit(i);
        if (openBracket_ != nullptr) walker_.AddFinding(openBracket_, 10, false);
        if (openVolta_ != nullptr) walker_.AddFinding(openVolta_, 14, false);
    }

private:
    sFigur* At(int i) const {
        return i >= 0 && i < static_cast<int>(figures_.size())
                   ? figures_[static_cast<std::size_t>(i)].get()
                   : nullptr;
    }

    void Visit(int i) {
        sFigur& f = *At(i);
        switch (f.kind) {
            case KIND_NOTA: {
                auto& note = static_cast<sNota&>(f);
                // Only non-grace notes inside an open bracket count toward the triplet check, and
                // value 0 fits any common value. Values 4, 4, 8 leave bracketValue_ at -1.
                if (openBracket_ != nullptr && !note.IsGrace()) {
                    ++bracketNotes_;
                    if (bracketValue_ == 0)
                        bracketValue_ = note.value;
                    else if (note.value != 0 && note.value != bracketValue_)
                        bracketValue_ = -1;
                }
                NoteTiming(note);
                break;
            }
            case KIND_ES:
                f.timing = static_cast<std::uint8_t>(static_cast<const sEs&>(f).value);
                lastSounding_ = &f;
                break;
            case KIND_ARIZA: {
                const sFigur* next = At(i + 1);
                if (next == nullptr || next->kind != KIND_NOTA) walker_.AddFinding(&f, 17, false);
                break;
            }
            case KIND_NOKTA: {
                const sFigur* prev = At(i - 1);
                // A dot adds 8 to a non-grace note just before it. After a grace note it is
                // finding 19, and after anything else finding 18.
                const auto* note = As<sNota>(At(i - 1));
                if (note != nullptr && !note->IsGrace())
                    AddTiming(*At(i - 1), 8);
                else if (note != nullptr)
                    walker_.AddFinding(&f, 19, false);
                else if (prev == nullptr || prev->kind != KIND_NOTA)
                    walker_.AddFinding(&f, 18, false);
                break;
            }
            case KIND_AYIRGAC:
                // Repeat barlines and segnos break the link, so a grace note right after them is
                // unplayable.
                if (f.subtype == BAR_REPEAT_START || f.subtype == BAR_REPEAT_END ||
                    f.subtype == BAR_DOUBLE_REPEAT)
                    lastSounding_ = nullptr;
                break;
            case KIND_SENYO:
                lastSounding_ = nullptr;
                break;
            case KIND_BAG:
                Bracket(f, i);
                break;
            case KIND_DOLAP:
                Volta(f);
                break;
            default:
                break;
        }
    }

    void NoteTiming(sNota& note) {
        // A grace note borrows from the figure before it: that figure gains TIMING_BEFORE_GRACE,
        // and the grace note gets the new code plus TIMING_SLURRED.
        if (note.IsGrace()) {
            if (lastSounding_ == nullptr) {
                note.timing = TIMING_UNPLAYABLE;
            } else {
                AddTiming(*lastSounding_, TIMING_BEFORE_GRACE);
                note.timing = static_cast<std::uint8_t>(lastSounding_->timing + TIMING_SLURRED);
            }
            lastSounding_ = nullptr;
        } else {
            // Within a slur the previous note or rest is marked as slurred into this one, except
            // for the first note after a bracket opened or closed.
            if (lastSounding_ != nullptr && inSlur_ && !afterBracket_)
                AddTiming(*lastSounding_, TIMING_SLURRED);
            note.timing = static_cast<std::uint8_t>(note.value);
            lastSounding_ = &note;
        }
        afterBracket_ = false;
    }

    void Bracket(sFigur& b, int i) {
        switch (b.subtype) {
            case BAG_START:
                bracketNotes_ = 0;
                bracketValue_ = 0;
                // A second start is reported and not opened, yet the counters are still reset. If
                // it lies more than a staff spacing below, the open bracket is first reported as
                // unclosed and dropped.
                if (openBracket_ != nullptr) {
                    if (b.y - openBracket_->y > staffSpacing_) {
                        walker_.AddFinding(openBracket_, 10, false);
                        openBracket_ = nullptr;
                    }
                    walker_.AddFinding(&b, 13, false);
                    return;
                }
                openBracket_ = &b;
                inSlur_ = true;
                afterBracket_ = true;
                break;
            case BAG_END:
                if (openBracket_ == nullptr) walker_.AddFinding(&b, 11, false);
                // An unmatched end is reported and still clears the slur state.
                CloseBracket();
                break;
            case BAG_TRIPLET_END:
                if (openBracket_ == nullptr) {
                    walker_.AddFinding(&b, 12, false);
                    return;
                }
                // The checks run in turn: three counted notes, one common value, and the start's y
                // not smaller than the end's. Only a bracket that passes all three has its notes
                // marked.
                if (bracketNotes_ != 3)
                    walker_.AddFinding(openBracket_, 21, false);
                else if (bracketValue_ == -1)
                    walker_.AddFinding(openBracket_, 22, false);
                else if (openBracket_->y < b.y)
                    walker_.AddFinding(openBracket_, 20, false);
                else
                    MarkTriplet(i);
                CloseBracket();
                break;
            default:
                break;
        }
    }

    void CloseBracket() {
        openBracket_ = nullptr;
        inSlur_ = false;
        afterBracket_ = true;
    }

    // Every note back to the bracket start lies in the triplet; a dot there is
    // an error.
    void MarkTriplet(int i) {
        // The walk stops at the first bracket figure of any kind going back. Grace notes are
        // marked as well, since they are notes too.
        for (int j = i - 1; j >= 0; --j) {
            sFigur& f = *At(j);
            if (f.kind == KIND_BAG) break;
            if (f.kind == KIND_NOTA) AddTiming(f, 16);
            if (f.kind == KIND_NOKTA) walker_.AddFinding(&f, 23, false);
        }
    }

    void Volta(sFigur& v) {
        // A start inside an open volta is reported and ignored. An end clears the open volta
        // whether or not one was open.
        if (v.subtype == DOLAP_START) {
            if (openVolta_ != nullptr)
                walker_.AddFinding(&v, 16, false);
            else
                openVolta_ = &v;
        } else if (v.subtype == DOLAP_END) {
            if (openVolta_ == nullptr) walker_.AddFinding(&v, 15, false);
            openVolta_ = nullptr;
        }
    }

    sIcra& walker_;
    FigureSpan figures_;
    int staffSpacing_;
    sFigur* lastSounding_ = nullptr;  // the last note or rest whose timing may still change
    bool inSlur_ = false;
    bool afterBracket_ = false;
    const sFigur* openBracket_ = nullptr;
    int bracketNotes_ = 0;
    int bracketValue_ = 0;  // common value of the bracket's notes: 0 none yet, -1 mixed
    const sFigur* openVolta_ = nullptr;
};

}  // namespace

void FormalCheck(sIcra& walker, int staffSpacing) {
    FormalPass(walker, staffSpacing).Run();
}
