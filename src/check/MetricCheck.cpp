#include "check/MetricCheck.h"

#include <string_view>

#include "model/Catalogue.h"
#include "model/sEs.h"
#include "model/sHane.h"
#include "model/sNota.h"
#include "walk/Durations.h"
#include "walk/sIcra.h"

namespace {

const UsulRow* Usul(int row) {
    return row >= 0 && row < USUL_COUNT ? &USULS[static_cast<std::size_t>(row)] : nullptr;
}

// Duration units of `beats` beats of `unit`; 0 while no unit is known.
int Units(int beats, int unit) {
    return unit > 0 ? beats * WHOLE_NOTE_UNITS / unit : 0;
}

class MetricPass {
public:
    MetricPass(sIcra& walker, bool subMeasureCheck)
        : walker_(walker), subMeasureCheck_(subMeasureCheck) {}

    MetreState Run() {
        walker_.Rewind();
        while (sFigur* f = walker_.Next()) {
            if (walker_.SectionChanged() && walker_.Unit() != 0 && !SectionChange(*f)) break;
            switch (f->kind) {
                case KIND_NOTA: {
                    const auto& note = static_cast<const sNota&>(*f);
                    if (!note.IsGrace()) sum_ += NoteLength(note.timing);
                    if (metreState_ == METRE_NOTHING) metreState_ = METRE_NOTE_FIRST;
                    break;
                }
                case KIND_ES:
                    sum_ += NoteLength(static_cast<const sEs&>(*f).value);
                    break;
                case KIND_AYIRGAC:
                    if (IsMeasureBarSubtype(f->subtype)) MeasureEnd(*f);
                    break;
                case KIND_HANE:
                    MeasureEnd(*f);
                    SectionStart(static_cast<const sHane&>(*f));
                    break;
                case KIND_SENYO:
                    MeasureEnd(*f);
                    break;
                default:
                    break;
            }
        }
        return metreState_;
    }

private:
    // The check usul is measured in sub-measures: the question was answered
    // yes, the usul is big and has a measure-length string.
    bool SubMeasured() const {
        const UsulRow* u = Usul(checkUsul_);
        return subMeasureCheck_ && IsBigUsul(checkUsul_) && u != nullptr &&
               !u->measureLengths.empty();
    }
    std::string_view Pattern() const {
        const UsulRow* u = Usul(checkUsul_);
        return u != nullptr ? u->measureLengths : std::string_view{};
    }
    // Units of sub-measure i of the check usul.
    int SubMeasureUnits(int i) const {
        std::string_view p = Pattern();
        if (i < 0 || i >= static_cast<int>(p.size())) return 0;
        return Units(p[static_cast<std::size_t>(i)] - '0', checkUnit_);
    }

    // A step that changed the walker's section values. False ends the check.
    bool SectionChange(const sFigur& f) {
        if (SubMeasured()) {
            // The cycle is whole only when its usul line has just closed it
            // (nothing summed, back at the first sub-measure) or when the marker
            // itself closes it (the last sub-measure is full). A last
            // sub-measure with nothing in it is a cycle cut short.
            const bool justClosed = sum_ == 0 && subIndex_ == 0;
            // (With no unit yet the cycle was never divided: subCount_ is 0.)
            const bool markerCloses =
                sum_ == expected_ && (subCount_ == 0 || subIndex_ == subCount_ - 1);
            if (!justClosed && !markerCloses) {
                walker_.AddFinding(&f, 5, true);
                return false;
            }
        } else if (sum_ != 0 && sum_ != expected_) {
            walker_.AddFinding(&f, 6, false);
            return false;
        }
        checkUsul_ = walker_.UsulIndex();
        checkUnit_ = walker_.Unit();
        subIndex_ = 0;
        sum_ = 0;
        if (SubMeasured()) {
            expected_ = SubMeasureUnits(0);
            subCount_ = static_cast<int>(Pattern().size());
        } else {
            expected_ = Units(walker_.Metre(), walker_.Unit());
        }
        return true;
    }

    void MeasureEnd(const sFigur& f) {
        const bool big = SubMeasured();
        if (sum_ == 0 || walker_.Unit() == 0) return;
        if (sum_ == expected_) {
            if (big)
                SubMeasureDone(f);
            else
                sum_ = 0;
            return;
        }
        if (big) {
            walker_.AddFinding(&f, 5, true);
            sum_ = 0;
            subIndex_ = subIndex_ + 1 >= subCount_ ? 0 : subIndex_ + 1;
            expected_ = SubMeasureUnits(subIndex_);
            return;
        }
        // In usuls of more than 15 beats ordinary barlines may divide the
        // cycle; the sum runs on to the usul line (a double barline or a segno).
        if (f.subtype != BAR_DOUBLE && checkUsul_ != -1 &&
            expected_ * checkUnit_ > 15 * WHOLE_NOTE_UNITS && sum_ <= expected_)
            return;
        walker_.AddFinding(&f, 6, false);
        sum_ = 0;
    }

    void SubMeasureDone(const sFigur& f) {
        const bool barline = f.kind == KIND_AYIRGAC;
        subIndex_ += 1;
        if (subIndex_ >= subCount_) {
            if (barline && f.subtype == BAR_SINGLE) walker_.AddFinding(&f, 8, false);
            subIndex_ = 0;
        } else {
            if (barline && f.subtype == BAR_DOUBLE) {
                walker_.AddFinding(&f, 7, false);
                subIndex_ = 0;
            }
            if (f.kind == KIND_HANE) walker_.AddFinding(&f, 9, false);
        }
        sum_ = 0;
        expected_ = SubMeasureUnits(subIndex_);
    }

    void SectionStart(const sHane& p) {
        // A marker that only changes the metronome leaves a measured cycle
        // where it is.
        if (p.unit == 0 && p.usulIndex < 0 && SubMeasured()) return;
        subCount_ = 0;
        subIndex_ = 0;
        sum_ = 0;
        if (p.unit > 0) {
            checkUnit_ = p.unit;
            expected_ = Units(p.metre, p.unit);
            if (metreState_ == METRE_NOTHING) metreState_ = METRE_STATED;
        }
        if (p.usulIndex > -1 || p.unit != 0) checkUsul_ = p.usulIndex;
        const UsulRow* u = Usul(p.usulIndex);
        // With no unit known yet there is nothing to compare the usul with.
        if (u == nullptr || checkUnit_ <= 0) return;
        if (expected_ != Units(u->beats, checkUnit_)) {
            walker_.AddFinding(&p, 4, true);
        } else if (SubMeasured()) {
            expected_ = SubMeasureUnits(0);
            subCount_ = static_cast<int>(Pattern().size());
        }
    }

    sIcra& walker_;
    bool subMeasureCheck_;
    MetreState metreState_ = METRE_NOTHING;
    int checkUsul_ = -1;
    int checkUnit_ = 0;
    int sum_ = 0;       // units of the current measure or sub-measure
    int expected_ = 0;  // units it must reach
    int subIndex_ = 0;
    int subCount_ = 0;
};

}  // namespace

bool IsBigUsul(int row) {
    const UsulRow* u = Usul(row);
    return u != nullptr && u->beats > 15;
}

MetreState MetricCheck(sIcra& walker, bool subMeasureCheck) {
    return MetricPass(walker, subMeasureCheck).Run();
}

bool HasBigUsulSection(FigureSpan figures) {
    for (const auto& f : figures) {
        const auto* h = As<sHane>(f.get());
        if (h != nullptr && h->usulIndex >= 0 && h->unit > 0 && h->metre > 15) return true;
    }
    return false;
}
