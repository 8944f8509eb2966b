/*
 * Turns a staff position and koma amount into cents, turns the cents into the nearest MIDI key
 * plus a 14-bit bend and back again, and writes the controller events that set the bend range
 * those bends assume.
 */
#include "perform/ExactTuning.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int A4_KOMAS = 305;
constexpr double A4_CENTS = 6900.0;
void Put(MidiBuffer& buffer, int b) {
    buffer.push_back(static_cast<char>(static_cast<unsigned char>(b)));
}

}  // namespace

double ExactCents(int staffPos, int komaTenths, int semitones) {
    const double komas = NaturalKomas(staffPos) + komaTenths / 10.0;
    return A4_CENTS + (komas - A4_KOMAS) * 1200.0 / KOMAS_PER_OCTAVE + 100.0 * semitones;
}

BentKey NearestBentKey(double cents) {
    BentKey p;
    p.key = std::clamp(static_cast<int>(std::lround(cents / 100.0)), 0, 127);
    // Bend units per cent are BEND_CENTRE over the range in cents: 6950 cents gives key 70 (69.5
    // rounds away from zero), units -50 × 8192 / 200 = -2048, bend 6144.
    const double units = (cents - 100.0 * p.key) * BEND_CENTRE / (100.0 * BEND_RANGE_SEMITONES);
    p.bend = std::clamp(BEND_CENTRE + static_cast<int>(std::lround(units)), 0, BEND_MAX);
    return p;
}

double BentKeyCents(const BentKey& p) {
    return 100.0 * p.key +
           (p.bend - BEND_CENTRE) * 100.0 * BEND_RANGE_SEMITONES / static_cast<double>(BEND_CENTRE);
}

void AddBendRange(MidiBuffer& buffer, int channel) {
    const int control = 0xB0 + channel;
    // RPN 0 (MSB 101, LSB 100), data entry MSB 6 = semitones, LSB 38 = cents;
    // then RPN 127/127, the null parameter.
    for (auto [number, value] : {std::pair{101, 0}, std::pair{100, 0},
                                 std::pair{6, BEND_RANGE_SEMITONES}, std::pair{38, 0},
                                 std::pair{101, 127}, std::pair{100, 127}}) {
        // Each controller change is status, number and value, then delta time 0 before the next
        // event.
        Put(buffer, control);
        Put(buffer, number);
        Put(buffer, value);
        AddLength(buffer, 0);
    }
}
