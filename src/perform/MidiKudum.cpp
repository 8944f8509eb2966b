// The kudüm: once per completed measure each of the two percussion layers
// plays the stroke pattern of the usul in force.
#include <string_view>

#include "model/Catalogue.h"
#include "perform/MidiBuilder.h"

namespace {

// Sixteenths of a beat by the pattern's length character.
int StrokeLength(char c) {
    switch (c) {
        case '!':
            return 8;
        case '\'':
            return 4;
        case '1':
            return 16;
        case '2':
            return 32;
        case '3':
            return 48;
        case '4':
            return 64;
        case '5':
            return 80;
        case '6':
            return 96;
        default:
            return 0;
    }
}

int StrokeVelocity(char stroke) {
    switch (stroke) {
        case 'a':
        case 'k':
        case 'z':
            return 89;
        case 'b':
        case 'h':
        case 'y':
            return 63;
        case 'c':
        case 'x':
            return 45;
        case 'g':
            return 127;
        default:
            return 63;
    }
}

// General MIDI percussion keys: 45 low tom, 47 low-mid tom. "h", "k" and "g"
// sound on both drums at once.
int Drum(int layer, char stroke) {
    if (layer == 1) return stroke == 'x' || stroke == 'y' || stroke == 'z' ? 47 : 45;
    return stroke == 'a' || stroke == 'b' || stroke == 'c' ? 45 : 47;
}

void AddByte(MidiBuffer& buffer, int b) {
    buffer.push_back(static_cast<char>(static_cast<unsigned char>(b)));
}

}  // namespace

void MidiBuilder::KudumCycle(int layer, MidiBuffer& buffer) {
    // A measure with no usul in force plays no strokes.
    if (currentUsul_ < 0 || currentUsul_ >= USUL_COUNT || currentUnit_ <= 0) return;
    const std::string_view pattern = USULS[static_cast<std::size_t>(currentUsul_)].strokes;
    for (std::size_t p = 0; p + 1 < pattern.size(); p += 2) {
        const char stroke = pattern[p];
        const std::int64_t ticks =
            std::int64_t{tickFactor} * StrokeLength(pattern[p + 1]) * 24 / currentUnit_;
        const bool longRelease = layer == 1 && (stroke == 'h' || stroke == 'k' || stroke == 'g');
        const int release = longRelease ? 10 : 4;
        const int drum = Drum(layer, stroke);
        AddByte(buffer, 0x99);
        AddByte(buffer, drum);
        AddByte(buffer, StrokeVelocity(stroke));
        AddLength(buffer, ticks - release);
        AddByte(buffer, 0x89);
        AddByte(buffer, drum);
        AddByte(buffer, 70);
        AddLength(buffer, release);
    }
}
