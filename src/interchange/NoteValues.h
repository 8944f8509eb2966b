// Durations in units of 1/384 of a whole note, written as our note values:
// plain and dotted values of codes 0..6, and the triplet values.
#pragma once

#include <vector>

struct NoteValue {
    int value = 0;     // duration code 0 (whole) .. 6 (64th)
    bool dot = false;  // dotted: one and a half times the plain length
};

// Units of a note value (a dotted 64th is 9).
int NoteValueUnits(NoteValue v);

// The values, longest first, that add up to `units`: a single value when one
// fits, otherwise the fewest values (tied notes, or consecutive rests).
// `plainOnly` leaves out dotted values (a rest carries no dot). Empty when no
// combination adds up (a remainder of 1/128 note or less).
std::vector<NoteValue> SplitDuration(int units, bool plainOnly);

// The duration code of a triplet value (256 units: code 0, 128: 1, ...,
// 4: 6), or -1 when `units` is no triplet value.
int TripletValueCode(int units);
