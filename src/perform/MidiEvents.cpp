/*
 * Encodes delta times and note events into a track buffer as raw Standard MIDI File bytes.
 */
#include "perform/MidiEvents.h"

#include <algorithm>

namespace {

void AddByte(MidiBuffer& buffer, int b) {
    buffer.push_back(static_cast<char>(static_cast<unsigned char>(b)));
}

}  // namespace

void AddLength(MidiBuffer& buffer, std::int64_t n) {
    // Clamping keeps at most four seven-bit groups. Example: 200 gives groups 0x48, 0x01, written
    // as 0x81 0x48.
    auto v = static_cast<std::uint32_t>(std::clamp<std::int64_t>(n, 0, MAX_DELTA_TICKS));
    unsigned char groups[5];
    int count = 0;
    do {
        groups[count++] = static_cast<unsigned char>(v & 0x7F);
        v >>= 7;
    } while (v != 0);
    while (count > 1) AddByte(buffer, groups[--count] | 0x80);
    AddByte(buffer, groups[0]);
}

void AddNoteEvents(MidiBuffer& buffer, int note, int bend, std::int64_t soundTicks,
                   std::int64_t silenceTicks, int velocity, int channel) {
    // The bend goes out low seven bits first, then high, followed by a zero delta, so the note
    // starts together with its bend; for a rest, note 0 is sent as a note-off twice.
    AddByte(buffer, 0xE0 + channel);
    AddByte(buffer, bend & 0x7F);
    AddByte(buffer, (bend >> 7) & 0x7F);
    AddLength(buffer, 0);
    AddByte(buffer, (note != 0 ? 0x90 : 0x80) + channel);
    AddByte(buffer, note);
    AddByte(buffer, velocity);
    AddLength(buffer, soundTicks);
    AddByte(buffer, 0x80 + channel);
    AddByte(buffer, note);
    AddByte(buffer, 64);
    AddLength(buffer, silenceTicks);
}
