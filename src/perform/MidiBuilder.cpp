#include "perform/MidiBuilder.h"

#include <algorithm>

#include "model/sAyirgac.h"
#include "model/sEs.h"
#include "model/sNota.h"
#include "perform/ExactTuning.h"
#include "walk/Durations.h"
#include "walk/sIcra.h"

namespace {

// MIDI note numbers of staff positions 0..22, F to G over three octaves.
constexpr std::array<int, 23> NOTE_BASES = {41, 43, 45, 47, 48, 50, 52, 53, 55, 57, 59, 60,
                                            62, 64, 65, 67, 69, 71, 72, 74, 76, 77, 79};
// Pythagorean correction of the natural notes F, G, A, B, C, D, E, in bend units.
constexpr std::array<double, 7> CORRECTIONS = {-2.3, -1.2, 0.0, 1.2, -1.8, -0.6, 0.6};

}  // namespace

MidiBuilder::MidiBuilder(sIcra& walker, const KeySignature& keySignature)
    : walker_(walker), keySignature_(keySignature) {}

int MidiBuilder::Semitones(int h) {
    if (h <= -14) return -2;
    if (h <= -5) return -1;
    if (h <= 4) return 0;
    if (h <= 13) return 1;
    return 2;
}

int MidiBuilder::NoteBase(int staffPos) {
    return NOTE_BASES[static_cast<std::size_t>(
        std::clamp(staffPos, 0, static_cast<int>(NOTE_BASES.size()) - 1))];
}

int MidiBuilder::BendByte(int h, int pitchClass) {
    // 3.5 units are one half-koma; 64 is no bend.
    auto bend = static_cast<int>(64 + 3.5 * (h - 9 * Semitones(h)) +
                                 CORRECTIONS[static_cast<std::size_t>(pitchClass)] + 0.5);
    return std::clamp(bend, 0, 127);
}

void MidiBuilder::Build(const MidiSettings& settings, std::vector<PerformedNote>* listing) {
    settings_ = &settings;
    listing_ = listing;
    // About fourteen bytes per note and instrument; repeats grow the buffers further.
    const auto figures = static_cast<std::size_t>(walker_.End() - walker_.First());
    for (std::size_t i = 0; i < tracks_.buffers.size(); ++i) {
        tracks_.buffers[i].clear();
        tracks_.buffers[i].reserve(i < 2 ? 16 * figures : 4 * figures);
    }
    restBend_ = {0, 0};
    if (settings.tuning == TUNING_EXACT) {
        restBend_ = {BEND_CENTRE, BEND_CENTRE};
        // The bend range on the melody channels that play, before their first bend.
        if (settings.instrument1 != NO_INSTRUMENT) AddBendRange(tracks_.buffers[0], 0);
        if (settings.instrument2 != NO_INSTRUMENT) AddBendRange(tracks_.buffers[1], 1);
    }
    walker_.Restart();
    currentUsul_ = -1;
    measureLength_ = 0;
    measureSum_ = 0;
    koma_.SetKey(KeyKomas(keySignature_));
    graceTicks_ = graceDebt_ = 0;
    gracesLeft_ = 0;

    while (sFigur* f = walker_.Next()) {
        if (walker_.SectionChanged()) SectionChange();
        switch (f->kind) {
            case KIND_NOTA:
                PlayNote(static_cast<const sNota&>(*f), walker_.Cur());
                break;
            case KIND_ES:
                PlayRest(static_cast<const sEs&>(*f), walker_.Cur());
                break;
            case KIND_ARIZA:
                Accidental(walker_.Cur());
                break;
            default:
                if (KomaState::EndsAccidentals(*f)) ResetMeasure();
                break;
        }
    }
    FlushGraceTime();
    listing_ = nullptr;
}

void MidiBuilder::SectionChange() {
    const int u = walker_.Unit();
    const int t = walker_.Metronome();
    if (u != 0) {
        measureSum_ = 0;
        currentUnit_ = u;
        currentUsul_ = walker_.UsulIndex();
        measureLength_ = walker_.Metre() * WHOLE_NOTE_UNITS / u;
    }
    // Later marks scale every duration by their ratio to the base tempo; the
    // file keeps one tempo event. A mark before any unit, or without a base
    // tempo, leaves the factor as it is.
    if (t > 0 && currentUnit_ > 0 && settings_->baseTempo > 0)
        tickFactor = static_cast<int>(currentUnit_ * 80.0 * settings_->baseTempo / (4.0 * t) + 0.5);
}

void MidiBuilder::ResetMeasure() {
    koma_.Reset();  // accidentals end at the barline
    velocity = 127;
}

void MidiBuilder::Accidental(int index) {
    // The note written after the accidental, in array order, gives the pitch class.
    const auto figures = walker_.Figures();
    if (index + 1 >= static_cast<int>(figures.size())) return;
    const auto* note = As<sNota>(figures[static_cast<std::size_t>(index + 1)].get());
    const auto* accidental = As<sAriza>(figures[static_cast<std::size_t>(index)].get());
    if (note == nullptr || accidental == nullptr) return;
    koma_.Alter(note->staffPos, accidental->komaTenths);
}

// The grace notes that follow the figure at `index` in the figure array, as
// the formal check links them to it: up to the next note or rest, or a repeat
// barline or segno sign, which end the link.
int MidiBuilder::GraceRunLength(int index) const {
    const auto figures = walker_.Figures();
    int count = 0;
    for (auto j = static_cast<std::size_t>(index) + 1; j < figures.size(); ++j) {
        const sFigur& f = *figures[j];
        if (f.kind == KIND_NOTA) {
            if (!static_cast<const sNota&>(f).IsGrace()) break;
            ++count;
        } else if (f.kind == KIND_ES || f.kind == KIND_SENYO) {
            break;
        } else if (f.kind == KIND_AYIRGAC &&
                   (f.subtype == BAR_REPEAT_START || f.subtype == BAR_REPEAT_END ||
                    f.subtype == BAR_DOUBLE_REPEAT)) {
            break;
        }
    }
    return count;
}

// The timing code of the first note or rest after `index` that is no grace
// note, or -1.
int MidiBuilder::NextTimedCode(int index) const {
    const auto figures = walker_.Figures();
    for (auto j = static_cast<std::size_t>(index) + 1; j < figures.size(); ++j) {
        const sFigur& f = *figures[j];
        if (f.kind == KIND_ES) return f.timing;
        if (f.kind == KIND_NOTA && !static_cast<const sNota&>(f).IsGrace()) return f.timing;
    }
    return -1;
}

void MidiBuilder::StartGraceRun(int index, std::int64_t ticks) {
    FlushGraceTime();
    gracesLeft_ = GraceRunLength(index);
    graceTicks_ = gracesLeft_ > 0 ? ticks : 0;
}

// An even share of the run's time; the last grace note takes what is left.
std::int64_t MidiBuilder::TakeGraceTicks() {
    if (gracesLeft_ <= 0) return 0;
    const std::int64_t share = graceTicks_ / gracesLeft_;
    graceTicks_ -= share;
    --gracesLeft_;
    return share;
}

// Time a run gave up but no grace note used (the walk left the run early) is
// kept as silence, so that the melody stays in step with the kudüm.
void MidiBuilder::FlushGraceTime() {
    if (graceTicks_ > 0) {
        if (settings_->instrument1 != NO_INSTRUMENT)
            AddNoteEvents(tracks_.buffers[0], 0, restBend_[0], graceTicks_, 0, 0, 0);
        if (settings_->instrument2 != NO_INSTRUMENT)
            AddNoteEvents(tracks_.buffers[1], 0, restBend_[1], graceTicks_, 0, 0, 1);
    }
    graceTicks_ = 0;
    gracesLeft_ = 0;
}

void MidiBuilder::PlayNote(const sNota& n, int index) {
    const int c = n.timing;
    int sound = 0, silence = 0;
    std::int64_t graceSound = -1;  // a grace note's ticks
    if (n.IsGrace()) {
        if (gracesLeft_ == 0) {
            // Nothing before it to take time from (the start of the score, a
            // repeat barline, a segno sign): the note or rest after the run
            // gives up its gap.
            const int next = NextTimedCode(index - 1);
            const std::int64_t ticks = next < 0 ? 0 : std::int64_t{tickFactor} * NoteGap(next);
            StartGraceRun(index - 1, ticks);
            graceDebt_ += graceTicks_;
        }
        graceSound = TakeGraceTicks();
    } else if (c < TIMING_SLURRED) {
        sound = NoteLength(c) - NoteGap(c);
        silence = NoteGap(c);
        measureSum_ += NoteLength(c);
    } else if (c < TIMING_BEFORE_GRACE) {
        sound = NoteLength(c);
        measureSum_ += NoteLength(c);
    } else if (c < TIMING_GRACE) {
        sound = NoteLength(c) - NoteGap(c);
        measureSum_ += NoteLength(c);
    }
    std::int64_t soundTicks = graceSound >= 0 ? graceSound : std::int64_t{tickFactor} * sound;
    std::int64_t silenceTicks = std::int64_t{tickFactor} * silence;
    if (!n.IsGrace()) {
        FlushGraceTime();
        PayGraceDebt(soundTicks, silenceTicks);
    }
    const Instrument& i1 = INSTRUMENTS_1[static_cast<std::size_t>(settings_->instrument1)];
    const Instrument& i2 = INSTRUMENTS_2[static_cast<std::size_t>(settings_->instrument2)];

    const int pitchClass = PitchClass(n.staffPos);
    const int k = koma_.At(n.staffPos);
    const int h = k / 5;
    const int note = NoteBase(n.staffPos) + Semitones(h);
    const int bend = BendByte(h, pitchClass);
    const int note1 = note + settings_->ahenk + (i1.low ? 0 : 12) - 3;
    const int note2 = note + settings_->ahenk + (i2.low ? 0 : 12) - 3;
    // Key and 14-bit bend of each instrument; exact tuning moves the 53-tone
    // pitch by the same semitones as the model moves the note.
    BentKey pitch1{note1, bend << 7}, pitch2{note2, bend << 7};
    double cents1 = 0;
    if (settings_->tuning == TUNING_EXACT) {
        cents1 = ExactCents(n.staffPos, k, note1 - note);
        pitch1 = NearestBentKey(cents1);
        pitch2 = NearestBentKey(ExactCents(n.staffPos, k, note2 - note));
        restBend_ = {pitch1.bend, pitch2.bend};
    }

    int v;
    if (n.IsGrace()) {
        v = velocity / 3 + 40;
    } else {
        velocity = velocity / 2 + 40;  // the first note after a barline is accented
        v = velocity;
    }
    const bool played = n.IsGrace() ? soundTicks > 0 : c < TIMING_UNPLAYABLE;
    if (played) {
        if (settings_->instrument1 != NO_INSTRUMENT)
            AddNoteEvents(tracks_.buffers[0], pitch1.key, pitch1.bend, soundTicks, silenceTicks, v,
                          0);
        if (settings_->instrument2 != NO_INSTRUMENT) {
            if (i2.legato)
                AddNoteEvents(tracks_.buffers[1], pitch2.key, pitch2.bend,
                              soundTicks + silenceTicks, 0, v, 1);
            else
                AddNoteEvents(tracks_.buffers[1], pitch2.key, pitch2.bend, soundTicks,
                              silenceTicks, v, 1);
        }
    }
    if (listing_ != nullptr)
        listing_->push_back({index, false, n.value, c, n.staffPos, k,
                             settings_->instrument1 != NO_INSTRUMENT ? pitch1.key : -1,
                             settings_->tuning == TUNING_EXACT ? pitch1.bend : bend, played,
                             soundTicks, silenceTicks, cents1});
    if (!n.IsGrace() && c >= TIMING_BEFORE_GRACE && c < TIMING_GRACE)
        StartGraceRun(index, std::int64_t{tickFactor} * NoteGap(c));
    MeasureEndCheck();
}

// Grace notes before this note or rest that took their time from it.
void MidiBuilder::PayGraceDebt(std::int64_t& soundTicks, std::int64_t& silenceTicks) {
    const std::int64_t fromSound = std::min(graceDebt_, soundTicks);
    soundTicks -= fromSound;
    silenceTicks -= std::min(graceDebt_ - fromSound, silenceTicks);
    graceDebt_ = 0;
}

void MidiBuilder::PlayRest(const sEs& r, int index) {
    const int c = r.timing;
    measureSum_ += NoteLength(c);
    // A rest before grace notes gives up its gap to them, as a note does.
    const bool beforeGrace = c >= TIMING_BEFORE_GRACE && c < TIMING_GRACE;
    const int sound = beforeGrace ? NoteLength(c) - NoteGap(c) : NoteLength(c);
    std::int64_t soundTicks = std::int64_t{tickFactor} * sound;
    std::int64_t noSilence = 0;
    FlushGraceTime();
    PayGraceDebt(soundTicks, noSilence);
    if (settings_->instrument1 != NO_INSTRUMENT)
        AddNoteEvents(tracks_.buffers[0], 0, restBend_[0], soundTicks, 0, 0, 0);
    if (settings_->instrument2 != NO_INSTRUMENT)
        AddNoteEvents(tracks_.buffers[1], 0, restBend_[1], soundTicks, 0, 0, 1);
    if (listing_ != nullptr)
        listing_->push_back({index, true, r.value, c, 0, 0, -1, 0, true, soundTicks, 0});
    if (beforeGrace) StartGraceRun(index, std::int64_t{tickFactor} * NoteGap(c));
    MeasureEndCheck();
}

void MidiBuilder::MeasureEndCheck() {
    if (measureSum_ != measureLength_) return;
    if (settings_->kudumOff == 0) {
        KudumCycle(1, tracks_.buffers[2]);
        KudumCycle(2, tracks_.buffers[3]);
    }
    measureSum_ = 0;
}
