// The MIDI builder: walks the score in performance order and appends events to
// four track buffers: two melody instruments and two kudüm layers that play the
// strokes of the current usul once per completed measure. Microtonal pitch is
// a pitch bend before every note: the note number carries the nearest
// semitone, the bend the koma remainder plus a Pythagorean correction of the
// natural note.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/CRuvenkDoc.h"
#include "model/KomaPitch.h"
#include "perform/MidiChoices.h"
#include "perform/MidiEvents.h"

class sIcra;
class sNota;
class sEs;

// The four event buffers: instrument 1, instrument 2, kudüm layers 1 and 2.
struct MidiTracks {
    std::array<MidiBuffer, 4> buffers;
};

// One note or rest as the build plays it, in performance order.
struct PerformedNote {
    int index = 0;  // in the figure array
    bool rest = false;
    int value = 0;
    int timing = 0;
    int staffPos = 0;
    int koma = 0;   // koma offset in tenths in force for the note
    int note1 = 0;  // instrument 1's sounding note number, -1 without instrument 1
    int bend = 0;   // the bend byte; in exact tuning the 14-bit bend
    bool played = false;
    std::int64_t soundTicks = 0;  // instrument 1's (the second may play legato)
    std::int64_t silenceTicks = 0;
    double cents = 0;  // exact tuning: instrument 1's pitch, cents above key 0
};

class MidiBuilder {
public:
    MidiBuilder(sIcra& walker, const KeySignature& keySignature);

    // Fills the buffers from the walker's range; needs the formal check's
    // timing codes. With `listing`, also records every note and rest played.
    void Build(const MidiSettings& settings, std::vector<PerformedNote>* listing = nullptr);

    const MidiTracks& Tracks() const { return tracks_; }
    void ClearTracks() { tracks_ = MidiTracks{}; }

    // State the commands set: ticks per duration unit (80 before every build)
    // and the running velocity (127 when the dialog opens).
    int tickFactor = 80;
    int velocity = 127;

    // Pitch: semitones for h half-komas, the MIDI note of a staff position, and
    // the bend byte for h half-komas on pitch class `pitchClass`.
    static int Semitones(int halfKomas);
    static int NoteBase(int staffPos);
    static int BendByte(int halfKomas, int pitchClass);

private:
    void SectionChange();
    void ResetMeasure();
    void Accidental(int index);
    void PlayNote(const sNota& note, int index);
    void PlayRest(const sEs& rest, int index);
    // Grace notes take their time from the note or rest before them (its
    // articulation gap), shared evenly by every grace note of the run, or,
    // with nothing before them, from the note or rest after them: they never
    // lengthen the piece, and every one sounds.
    int GraceRunLength(int index) const;
    int NextTimedCode(int index) const;
    void StartGraceRun(int index, std::int64_t ticks);
    std::int64_t TakeGraceTicks();
    void FlushGraceTime();
    void PayGraceDebt(std::int64_t& soundTicks, std::int64_t& silenceTicks);
    void MeasureEndCheck();
    void KudumCycle(int layer, MidiBuffer& buffer);

    sIcra& walker_;
    const KeySignature& keySignature_;
    const MidiSettings* settings_ = nullptr;
    std::vector<PerformedNote>* listing_ = nullptr;
    MidiTracks tracks_;
    int currentUnit_ = 0;
    int currentUsul_ = -1;
    int measureSum_ = 0;
    int measureLength_ = 0;
    KomaState koma_;               // the alteration in force per pitch class
    std::int64_t graceTicks_ = 0;  // ticks left for the grace notes of the run
    int gracesLeft_ = 0;           // grace notes of the run still to play
    std::int64_t graceDebt_ = 0;   // ticks the next note or rest gives to grace notes before it
    // The 14-bit bend a rest sends on the two melody channels: 0 in the
    // model; in exact tuning the last note's, so a ringing release keeps its pitch.
    std::array<int, 2> restBend_{};
};
