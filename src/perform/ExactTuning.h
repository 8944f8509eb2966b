// Exact tuning: every note at its 53-tone pitch. The natural steps C D E F G A
// B lie 0, 9, 18, 22, 31, 40 and 49 komas above C, 53 komas to the octave,
// and A4 = 440 Hz is step 305. A note sounds the koma amount in force on top
// of its natural step, transposed by whole semitones as the dialog says, and is
// played as the nearest key plus a 14-bit pitch bend whose range the track
// sets at its start, so no synthesiser default is assumed.
#pragma once

#include "model/KomaPitch.h"
#include "perform/MidiEvents.h"

// The bend range the tracks set, and the bend value that leaves a key alone.
inline constexpr int BEND_RANGE_SEMITONES = 2;
inline constexpr int BEND_CENTRE = 8192;
inline constexpr int BEND_MAX = 16383;

// The pitch, in cents above MIDI key 0 (A4 = 440 Hz is 6900), of staff
// position `staffPos` with `komaTenths` tenths of a koma in force, moved by
// `semitones`.
double ExactCents(int staffPos, int komaTenths, int semitones);

// A key and the 14-bit bend from it (BEND_CENTRE: none).
struct BentKey {
    int key = 0;
    int bend = BEND_CENTRE;
};

// The nearest key to `cents` and the bend that reaches it; keys beyond the
// MIDI range are held at its ends.
BentKey NearestBentKey(double cents);

// The cents a key and bend sound at the range the tracks set.
double BentKeyCents(const BentKey& pitch);

// Registered parameter 0 (pitch-bend sensitivity) set to BEND_RANGE_SEMITONES
// on `channel`, then the null parameter so that no later data entry changes
// it; every event is followed by delta time 0.
void AddBendRange(MidiBuffer& buffer, int channel);
