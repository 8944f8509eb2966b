/*
 * Assembles the file in one pass: the header chunk, the tempo track, then one event track per
 * builder buffer. Each chunk's length is written up front from fixed byte counts plus the buffer
 * size. Instruments 1 and 2 go to channels 0 and 1, and both kudüm layers go to channel 9.
 */
#include "perform/MidiFile.h"

#include <cstdint>

namespace {

void Put(std::string& out, int b) {
    out.push_back(static_cast<char>(static_cast<unsigned char>(b)));
}

void Put32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) Put(out, static_cast<int>((v >> shift) & 0xFF));
}

// The time signature's note value as a power of two; 0xAA for a unit that is none.
int UnitPower(int unit) {
    for (int p = 0; p <= 6; ++p)
        if (unit == 1 << p) return p;
    return 0xAA;
}

void TempoTrack(std::string& out, const MidiSettings& s) {
    out += "MTrk";
    // 39 = 20 bytes for the meta 0x02 event with its 16 bytes, 8 for the time signature, 7 for the
    // tempo and 4 for the end of track.
    Put32(out, 39);
    for (int b : {0x00, 0xFF, 0x02, 0x10}) Put(out, b);
    out.append(16, static_cast<char>(0xAA));
    for (int b : {0x00, 0xFF, 0x58, 0x04}) Put(out, b);
    Put(out, s.timeSigMetre & 0xFF);
    Put(out, UnitPower(s.timeSigUnit));
    Put(out, 0x24);
    Put(out, 0x08);
    // Microseconds per quarter note: 60 gives 1000000. Within MIN_FILE_TEMPO..MAX_FILE_TEMPO the
    // result fits the three bytes written.
    const int microseconds = s.fileTempo > 0 ? 60000000 / s.fileTempo : 0;
    for (int b : {0x00, 0xFF, 0x51, 0x03}) Put(out, b);
    Put(out, (microseconds >> 16) & 0xFF);
    Put(out, (microseconds >> 8) & 0xFF);
    Put(out, microseconds & 0xFF);
    for (int b : {0x00, 0xFF, 0x2F, 0x00}) Put(out, b);
}

void EventTrack(std::string& out, const MidiBuffer& buffer, int channel, int volume, int program) {
    out += "MTrk";
    // 15 = the 8 bytes before the buffer plus the 7 after it. The prefix's last 0x00 is the delta
    // before the buffer's first event, and the buffer itself ends in a delta that the closing
    // note-off follows.
    Put32(out, static_cast<std::uint32_t>(buffer.size() + 15));
    for (int b : {0x00, 0xB0 + channel, 0x07, volume, 0x00, 0xC0 + channel, program, 0x00})
        Put(out, b);
    out += buffer;
    // After the closing note-off of note 0, a delta of 127 ticks comes before the end of track.
    for (int b : {0x80 + channel, 0x00, 0x40, 0x7F, 0xFF, 0x2F, 0x00}) Put(out, b);
}

}  // namespace

std::string WriteMidiFile(const MidiSettings& s, const MidiTracks& tracks) {
    std::string out;
    // 14 header bytes plus 47 for the tempo track's 8-byte chunk head and 39 bytes; used only to
    // reserve capacity.
    std::size_t size = 14 + 47;
    for (const MidiBuffer& b : tracks.buffers) size += 8 + 15 + b.size();
    out.reserve(size);
    out += "MThd";
    Put32(out, 6);
    for (int b : {0x00, 0x01, 0x00, 0x05, 0x1E, 0x00}) Put(out, b);
    TempoTrack(out, s);
    EventTrack(out, tracks.buffers[0], 0, s.volume1,
               INSTRUMENTS_1[static_cast<std::size_t>(s.instrument1)].program);
    EventTrack(out, tracks.buffers[1], 1, s.volume2,
               INSTRUMENTS_2[static_cast<std::size_t>(s.instrument2)].program);
    EventTrack(out, tracks.buffers[2], 9, s.kudumVolume, 0);
    EventTrack(out, tracks.buffers[3], 9, s.kudumVolume, 0);
    return out;
}
