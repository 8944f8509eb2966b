// Note lengths in duration units (384 to the whole note), indexed by the low
// five bits of a timing code: the value 0..7, plus 8 for a dot, plus 16 inside
// a triplet. Value 7, the grace note, takes no time of its own.
#pragma once

#include <array>

inline constexpr int WHOLE_NOTE_UNITS = 384;

inline constexpr std::array<int, 32> NOTE_LENGTHS = {
    384, 192, 96,  48, 24, 12, 6, 0,  // plain
    576, 288, 144, 72, 36, 18, 9, 0,  // dotted
    256, 128, 64,  32, 16, 8,  4, 0,  // triplet
    384, 192, 96,  48, 24, 12, 6, 0,  // dotted triplet
};

// The articulation silence at the end of a note, and the time a following
// grace note takes.
inline constexpr std::array<int, 32> NOTE_GAPS = {
    24, 16, 12, 8,  6, 4, 3, 0,  //
    36, 24, 18, 12, 9, 6, 4, 0,  //
    16, 12, 8,  6,  4, 3, 2, 0,  //
    24, 16, 12, 8,  6, 4, 3, 0,  //
};

inline constexpr int NoteLength(int code) {
    return NOTE_LENGTHS[static_cast<unsigned>(code) & 31u];
}
inline constexpr int NoteGap(int code) {
    return NOTE_GAPS[static_cast<unsigned>(code) & 31u];
}

// Timing code ranges: below 32 an ordinary note, then slurred into the next
// note, followed by a grace note, a grace note itself, and unplayable.
inline constexpr int TIMING_SLURRED = 32;
inline constexpr int TIMING_BEFORE_GRACE = 64;
inline constexpr int TIMING_GRACE = 96;
inline constexpr int TIMING_UNPLAYABLE = 128;
