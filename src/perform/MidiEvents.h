// The event bytes the MIDI builder appends to a track buffer. Every event is
// followed by the delta time to the next one; the track's header supplies the
// delta before the first.
#pragma once

#include <cstdint>
#include <string>

using MidiBuffer = std::string;

// The largest delta time a Standard MIDI File can hold (four bytes of seven bits).
inline constexpr std::int64_t MAX_DELTA_TICKS = 0x0FFFFFFF;

// Appends n as a variable-length quantity, most significant group first;
// negative lengths count as 0 and lengths beyond the format's range as its
// largest delta.
void AddLength(MidiBuffer& buffer, std::int64_t n);

// A pitch bend (the 14-bit value `bend`: the model's bend byte times 128
// leaves the low byte 0), the note (a note-off for note 0, so that a rest is a
// silent stretch), and its note-off.
void AddNoteEvents(MidiBuffer& buffer, int note, int bend, std::int64_t soundTicks,
                   std::int64_t silenceTicks, int velocity, int channel);
