// Sections to slots. Positions are kept in units (1/384 of a whole note)
// inside the current usul cycle; a barline stands wherever a cycle or, in an
// usul of more than 15 beats, a sub-measure ends, and a note that crosses one
// is split and tied. Durations that are multiples of 3 units are written with
// plain and dotted values; the others form triplet runs, which start and end
// on multiples of 3 and become groups of three equal triplet notes.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "interchange/NoteValues.h"
#include "interchange/SymbTrImportParts.h"
#include "model/Catalogue.h"
#include "model/Codes.h"

namespace symbtr {

namespace {

constexpr int STACCATO = 2;  // articulation "Kisa icra"

bool Timed(const Event& e) {
    return e.kind == Event::Note || e.kind == Event::Rest;
}

bool WholeNumber(double x) {
    return std::fabs(x - std::round(x)) < 1e-6;
}

class Layout {
public:
    Layout(const std::vector<Section>& sections, Warnings& warnings)
        : sections_(sections), warnings_(warnings) {
        MarkRuns();
    }

    std::vector<Slot> Run() {
        for (std::size_t s = 0; s < sections_.size(); ++s) {
            StartSection(s);
            EmitSection(s);
        }
        Finish();
        PlaceTempoChanges();
        return std::move(slots_);
    }

private:
    // --- triplet runs ---

    // Per section and event, the end (exclusive) of the triplet run that
    // starts there; 0 where none starts. A run starts at a duration that is
    // no multiple of 3 and ends where the sum of its durations is one.
    void MarkRuns() {
        runEnd_.resize(sections_.size());
        inRun_.resize(sections_.size());
        for (std::size_t s = 0; s < sections_.size(); ++s) {
            const auto& ev = sections_[s].events;
            runEnd_[s].assign(ev.size(), 0);
            inRun_[s].assign(ev.size(), false);
            for (std::size_t i = 0; i < ev.size(); ++i) {
                if (!Timed(ev[i]) || ev[i].units % 3 == 0) continue;
                int sum = 0;
                std::size_t j = i;
                for (; j < ev.size(); ++j) {
                    if (Timed(ev[j])) sum += ev[j].units;
                    if (j > i && sum % 3 == 0 && Timed(ev[j])) break;
                }
                const std::size_t end = j < ev.size() ? j + 1 : ev.size();
                runEnd_[s][i] = end;
                for (std::size_t k = i; k < end; ++k) inRun_[s][k] = true;
                i = end - 1;
            }
        }
    }

    // The next note, rest or grace note after event i of section s.
    const Event* NextSounding(std::size_t s, std::size_t i, bool& inRun) const {
        for (; s < sections_.size(); ++s, i = static_cast<std::size_t>(-1)) {
            const auto& ev = sections_[s].events;
            for (std::size_t k = i + 1; k < ev.size(); ++k) {
                if (ev[k].kind == Event::Label) continue;
                inRun = inRun_[s][k];
                return &ev[k];
            }
        }
        return nullptr;
    }

    // Ties hold between notes outside triplets: a tie cannot stand inside the
    // bracket of a triplet.
    bool TieHolds(std::size_t s, std::size_t i) {
        const Event& e = sections_[s].events[i];
        if (!e.tieToNext) return false;
        bool nextInRun = false;
        NextSounding(s, i, nextInRun);
        if (inRun_[s][i] || nextInRun) {
            warnings_.Add(Warn::TripletTie, e.row,
                          "triole giren ya da trioleden çıkan bağ atlandı");
            return false;
        }
        return true;
    }

    // --- sections and barlines ---

    void StartSection(std::size_t s) {
        const Section& sec = sections_[s];
        if (s > 0 && cycle_ > 0 && p_ != 0) {
            warnings_.Add(Warn::UsulChangeInsideMeasure, sec.row, "ölçü içinde usul değişiyor");
            Push(Slot::Bar(sec.row, BAR_SINGLE));
        }
        p_ = 0;
        MarkCycleStart();  // a cycle starts with its section's marker
        Slot marker = Slot::Of(Slot::Marker, sec.row);
        marker.section = static_cast<int>(s);
        Push(std::move(marker));
        cycle_ = sec.cycle;
        lines_ = &sec.lines;
        beats_ = &sec.beats;
        free_ = sec.freeRhythm;
        next_ = 0;
        big_ = sec.usul.row >= 0 && USULS[static_cast<std::size_t>(sec.usul.row)].beats > 15;
    }

    void MarkCycleStart() {
        if (cycleStarts_.empty() || cycleStarts_.back() != slots_.size())
            cycleStarts_.push_back(slots_.size());
    }

    int NextLine() const { return (*lines_)[next_]; }
    bool AtCycleEnd() const { return next_ + 1 == lines_->size(); }

    // The barline at the next line, p_ standing on it.
    void EmitLine(int row) {
        if (AtCycleEnd()) {
            Push(Slot::Bar(row, big_ ? BAR_DOUBLE : BAR_SINGLE));
            p_ -= cycle_;
            next_ = 0;
            MarkCycleStart();
        } else {
            Push(Slot::Bar(row, BAR_SINGLE));
            ++next_;
        }
    }

    // After a triplet run: the lines it reached. Sub-measure lines inside a
    // triplet are left out; a cycle end inside one is reported and drawn
    // after it.
    void PassLines(int row) {
        while (cycle_ > 0 && p_ >= NextLine()) {
            if (AtCycleEnd()) {
                if (p_ > cycle_)
                    warnings_.Add(Warn::TripletAcrossBarline, row,
                                  "triole usul devrinin sonunu aşıyor");
                EmitLine(row);
            } else if (p_ == NextLine()) {
                EmitLine(row);
            } else {
                warnings_.Add(Warn::TripletAcrossSubMeasure, row,
                              "triole içine düşen ara ölçü çizgisi atlandı");
                ++next_;
            }
        }
    }

    // A beamed run breaks where a beat group ends inside a measure, so that
    // beams follow the beat: a group split after a note that a beam would
    // carry on.
    // The split is written only when the next note would join the run.
    void BreakBeam(int row) {
        if (cycle_ <= 0 || p_ == 0 || slots_.empty()) return;
        const Slot& last = slots_.back();
        if (last.kind != Slot::Note || last.value < 3 || last.value > 6) return;
        if (std::binary_search(beats_->begin(), beats_->end(), p_)) beamBreakRow_ = row;
    }

    void CheckOffset(const Event& e) {
        if (cycle_ > 0 && !free_ && e.offset > 0.0 && WholeNumber(e.offset) != (p_ == 0))
            warnings_.Add(Warn::BarlineElsewhere, e.row,
                          "Offset sütunu ölçüyü sürelerden başka bir yerde bitiriyor");
    }

    // --- events ---

    void EmitSection(std::size_t s) {
        const auto& ev = sections_[s].events;
        for (std::size_t i = 0; i < ev.size(); ++i) {
            const Event& e = ev[i];
            if (runEnd_[s][i] != 0) {
                EmitRun(s, i, runEnd_[s][i]);
                i = runEnd_[s][i] - 1;
                continue;
            }
            switch (e.kind) {
                case Event::Label:
                    EmitLabel(e);
                    break;
                case Event::Grace:
                    EmitGrace(e);
                    break;
                case Event::RepeatMeasure:
                    RepeatMeasure(e);
                    break;
                case Event::Note:
                case Event::Rest:
                    EmitBinary(e, e.units, e.syllable, TieHolds(s, i));
                    CheckOffset(e);
                    break;
            }
        }
    }

    void EmitLabel(const Event& e) {
        Slot remark = Slot::Of(Slot::Remark, e.row);
        remark.text = e.text;
        Push(std::move(remark));
    }

    Slot NoteSlot(const Event& e, int value) const {
        Slot slot = Slot::Of(Slot::Note, e.row);
        slot.value = value;
        slot.staffPos = e.pitch.StaffPos();
        slot.komaTenths = 10 * e.pitch.komas;
        slot.tempo = e.tempo;
        return slot;
    }

    void EmitGrace(const Event& e) { Push(NoteSlot(e, VALUE_GRACE)); }

    // A note or rest of `units` in plain and dotted values: split at every
    // line it crosses, tied (notes) or consecutive (rests).
    void EmitBinary(const Event& e, int units, const std::string& syllable, bool tieToNext) {
        const bool rest = e.kind == Event::Rest;
        bool first = true;
        while (units > 0) {
            const int take = cycle_ > 0 ? std::min(units, NextLine() - p_) : units;
            std::vector<NoteValue> values = SplitDuration(take, rest);
            if (values.empty()) {
                // Less than a 64th note (or a 1/128 remainder): written a
                // little short, the barlines stay where the source has them.
                warnings_.Add(Warn::DurationUnwritable, e.row,
                              "hiçbir nota değeriyle yazılamayan süre kısaltıldı");
                values = SplitDuration(take - take % 6, rest);
            }
            units -= take;
            for (std::size_t k = 0; k < values.size(); ++k) {
                const bool lastPiece = k + 1 == values.size() && units == 0;
                Slot slot = rest ? Slot::Of(Slot::Rest, e.row) : NoteSlot(e, values[k].value);
                slot.value = values[k].value;
                slot.tempo = e.tempo;
                slot.dot = values[k].dot;
                slot.tieToNext = !rest && (!lastPiece || tieToNext);
                if (first) slot.text = syllable;
                if (lastPiece && e.staccato) slot.articulation = STACCATO;
                first = false;
                Push(std::move(slot));
            }
            p_ += take;
            if (cycle_ > 0 && p_ == NextLine())
                EmitLine(e.row);
            else
                BreakBeam(e.row);
        }
    }

    // Events [begin, end) of section s form a triplet run.
    void EmitRun(std::size_t s, std::size_t begin, std::size_t end) {
        const auto& ev = sections_[s].events;
        // Durations of the run's notes; a rest inside lengthens the note
        // before it (or after it), since a triplet holds notes only.
        std::vector<int> units(end - begin, 0);
        int total = 0, notes = 0;
        bool restMerged = false;
        for (std::size_t i = begin; i < end; ++i)
            if (Timed(ev[i])) {
                total += ev[i].units;
                if (ev[i].kind == Event::Note) ++notes;
            }
        if (total % 3 != 0) return EmitUnfinishedRun(s, begin, end);
        if (notes == 0) return EmitRestRun(ev, begin, end, total);
        for (std::size_t i = begin; i < end; ++i) {
            if (ev[i].kind != Event::Rest) {
                if (ev[i].kind == Event::Note) units[i - begin] += ev[i].units;
                continue;
            }
            warnings_.Add(Warn::TripletRest, ev[i].row,
                          "triole içindeki es yanındaki notaya eklendi");
            restMerged = true;
            std::size_t to = i;
            for (std::size_t k = i; k-- > begin;)
                if (ev[k].kind == Event::Note) {
                    to = k;
                    break;
                }
            if (to == i)
                for (std::size_t k = i + 1; k < end; ++k)
                    if (ev[k].kind == Event::Note) {
                        to = k;
                        break;
                    }
            units[to - begin] += ev[i].units;
        }
        // The longest triplet value that divides every note and a third of the run.
        int g = total / 3;
        for (int u : units)
            if (u > 0) g = std::gcd(g, u);
        int t = g & -g;
        while (t > 256) t /= 2;
        if (TripletValueCode(t) < 0) {
            warnings_.Add(Warn::DurationUnwritable, ev[begin].row,
                          "hiçbir nota değeriyle yazılamayan süre kısaltıldı");
            return EmitUnfinishedRun(s, begin, end);
        }
        const bool even = notes == 3 && std::all_of(units.begin(), units.end(),
                                                    [&](int u) { return u == 0 || u == t; });
        if (!even && !restMerged)
            warnings_.Add(
                Warn::TripletUneven, ev[begin].row,
                "eşit olmayan triole eşit triole notalarıyla yazıldı, uzun notalar tekrarlandı");
        int piece = 0;
        for (std::size_t i = begin; i < end; ++i) {
            const Event& e = ev[i];
            if (e.kind == Event::Label)
                EmitLabel(e);
            else if (e.kind == Event::Grace)
                EmitGrace(e);
            else if (e.kind == Event::Note) {
                TieHolds(s, i);  // reports a tie it has to leave out
                const int n = units[i - begin] / t;
                for (int m = 0; m < n; ++m, ++piece) {
                    Slot slot = NoteSlot(e, TripletValueCode(t));
                    slot.tripletStart = piece % 3 == 0;
                    slot.tripletEnd = piece % 3 == 2;
                    if (m == 0) slot.text = e.syllable;
                    if (m + 1 == n && e.staccato) slot.articulation = STACCATO;
                    Push(std::move(slot));
                }
            }
        }
        p_ += total;
        const std::size_t before = slots_.size();
        PassLines(ev[end - 1].row);
        if (slots_.size() == before) BreakBeam(ev[end - 1].row);
        CheckOffset(ev[end - 1]);
    }

    // Rests alone in a triplet run: their sum is a plain duration.
    void EmitRestRun(const std::vector<Event>& ev, std::size_t begin, std::size_t end, int total) {
        bool done = false;
        for (std::size_t i = begin; i < end; ++i) {
            if (ev[i].kind == Event::Label)
                EmitLabel(ev[i]);
            else if (ev[i].kind == Event::Grace)
                EmitGrace(ev[i]);
            else if (ev[i].kind == Event::Rest && !done) {
                EmitBinary(ev[i], total, ev[i].syllable, false);
                done = true;
            }
        }
    }

    // A run whose durations never add up to a multiple of 3 units: each
    // duration rounded to plain values.
    void EmitUnfinishedRun(std::size_t s, std::size_t begin, std::size_t end) {
        const auto& ev = sections_[s].events;
        warnings_.Add(Warn::TripletUnfinished, ev[begin].row,
                      "bir vuruşu tamamlamayan triole süreleri düz değerlere yuvarlandı");
        for (std::size_t i = begin; i < end; ++i) {
            const Event& e = ev[i];
            if (e.kind == Event::Label)
                EmitLabel(e);
            else if (e.kind == Event::Grace)
                EmitGrace(e);
            else if (Timed(e))
                EmitBinary(e, std::max(6, (e.units + 3) / 6 * 6), e.syllable, false);
        }
    }

    // A copy of the last completed usul cycle, without its syllables and
    // remarks.
    void RepeatMeasure(const Event& e) {
        if (p_ != 0 || cycleStarts_.size() < 2) {
            warnings_.Add(Warn::RepeatWithoutMeasure, e.row,
                          "öncesinde ölçü olmayan bir tekrar ölçüsü atlandı");
            return;
        }
        const std::size_t from = cycleStarts_[cycleStarts_.size() - 2];
        const std::size_t to = cycleStarts_.back();
        std::vector<Slot> copy;
        for (std::size_t i = from; i < to; ++i) {
            const Slot& s = slots_[i];
            if (s.kind == Slot::Marker || s.kind == Slot::Remark) continue;
            Slot c = s;
            c.row = e.row;
            if (c.kind != Slot::Barline) c.text.clear();
            copy.push_back(std::move(c));
        }
        for (auto it = copy.rbegin(); it != copy.rend(); ++it)
            if (it->kind == Slot::Note) {
                it->tieToNext = false;
                break;
            }
        for (Slot& c : copy) Push(std::move(c));
        MarkCycleStart();
    }

    // An unfinished last measure is filled with rests as far as the metric
    // check needs: a whole cycle of an usul of up to 15 beats, the current
    // sub-measure of a longer one (whose cycle may end early at the final
    // barline), a whole cycle when no usul row says how the cycle divides.
    // The score ends with a final barline.
    void Finish() {
        const int row = slots_.empty() ? 0 : slots_.back().row;
        if (cycle_ > 0 && p_ > 0) {
            const int to = !big_ ? cycle_ : lines_->size() > 1 ? NextLine() : p_;
            if (to > p_) {
                warnings_.Add(Warn::LastMeasurePadded, row, "son ölçü eslerle dolduruldu");
                const Event pad = Event::Of(Event::Rest, row);
                EmitBinary(pad, to - p_, {}, false);
            }
        }
        if (!slots_.empty() && slots_.back().kind == Slot::Barline)
            slots_.back().barline = BAR_FINAL;
        else
            Push(Slot::Bar(row, BAR_FINAL));
    }

    // --- tempo ---

    // The tempo of each cycle is the median of its rows' tempos. A section
    // marker takes the tempo of its first cycle; a later cycle whose tempo
    // differs by more than TEMPO_STEP from the one in force gets a metronome
    // mark of its own before it, so that the piece plays in the source's time.
    void PlaceTempoChanges() {
        constexpr double TEMPO_STEP = 0.03;
        std::vector<std::size_t> starts = cycleStarts_;
        starts.push_back(slots_.size());
        std::vector<Slot> out;
        out.reserve(slots_.size() + 16);
        std::size_t copied = 0;
        int unit = 0;
        double current = 0.0;
        for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
            const std::size_t begin = starts[k], end = starts[k + 1];
            if (begin >= end) continue;
            for (; copied < begin; ++copied) out.push_back(std::move(slots_[copied]));
            std::vector<double> tempos;
            for (std::size_t i = begin; i < end; ++i)
                if (slots_[i].tempo > 0.0) tempos.push_back(slots_[i].tempo);
            double q = 0.0;
            if (!tempos.empty()) {
                auto mid = tempos.begin() + static_cast<std::ptrdiff_t>(tempos.size() / 2);
                std::nth_element(tempos.begin(), mid, tempos.end());
                q = *mid;
            }
            if (slots_[begin].kind == Slot::Marker) {
                const Section& sec = sections_[static_cast<std::size_t>(slots_[begin].section)];
                unit = sec.usul.unit;
                current = 0.0;
                if (sec.cycle > 0 && unit > 0 && q > 0.0 && MetronomeOf(q, unit) > 0) {
                    slots_[begin].metronome = MetronomeOf(q, unit);
                    current = q;
                } else if (unit > 0 && sec.metronome > 0) {
                    current = 4.0 * sec.metronome / unit;
                }
            } else if (unit > 0 && current > 0.0 && q > 0.0 &&
                       std::fabs(q - current) > TEMPO_STEP * current && MetronomeOf(q, unit) > 0) {
                Slot mark = Slot::Of(Slot::Tempo, slots_[begin].row);
                mark.metronome = MetronomeOf(q, unit);
                out.push_back(std::move(mark));
                current = q;
            }
        }
        for (; copied < slots_.size(); ++copied) out.push_back(std::move(slots_[copied]));
        slots_ = std::move(out);
    }

    void Push(Slot slot) {
        if (beamBreakRow_ != 0) {
            const bool beamed = slot.kind == Slot::Note && slot.value >= 3 && slot.value <= 6;
            if (beamed) slots_.push_back(Slot::Bar(beamBreakRow_, BAR_GROUP_SPLIT));
            // Grace notes and remarks leave the run open.
            if (beamed || slot.kind == Slot::Rest || slot.kind == Slot::Barline ||
                slot.kind == Slot::Marker || (slot.kind == Slot::Note && slot.value < 3))
                beamBreakRow_ = 0;
        }
        slots_.push_back(std::move(slot));
    }

    const std::vector<Section>& sections_;
    Warnings& warnings_;
    std::vector<std::vector<std::size_t>> runEnd_;
    std::vector<std::vector<bool>> inRun_;
    std::vector<Slot> slots_;
    int p_ = 0;      // position in the current cycle
    int cycle_ = 0;  // units per cycle, 0 = free rhythm
    const std::vector<int>* lines_ = nullptr;
    const std::vector<int>* beats_ = nullptr;  // where beamed runs break
    std::size_t next_ = 0;  // index of the next line in lines_
    bool big_ = false;      // an usul of more than 15 beats: double barlines at cycle ends
    bool free_ = false;     // free rhythm: the source's Offset marks no barlines
    int beamBreakRow_ = 0;  // a beamed run breaks before the next beamed note (its row)
    std::vector<std::size_t> cycleStarts_;
};

}  // namespace

std::vector<Slot> LayOut(const std::vector<Section>& sections, Warnings& warnings) {
    return Layout(sections, warnings).Run();
}

}  // namespace symbtr
