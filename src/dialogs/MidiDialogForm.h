// The edits of the MIDI dialog's window: the four number edits read into the
// dialog's values before every "&Dinle" and "&Kaydet". The values themselves,
// their start values and their limits belong to the MIDI dialog's logic.
#pragma once

#include <string>
#include <string_view>

#include "perform/MidiChoices.h"

struct MidiEdits {
    std::string tempo;  // "Metronom: Dörtlük = "
    std::string volume1;
    std::string volume2;
    std::string kudumVolume;
};

// The edits as the values show them.
MidiEdits EditsOf(const MidiSettings& values);

// Reads the edits into `values`; the message for the first refused edit
// (not a whole number, or outside its range), empty when all fit.
std::string ReadMidiEdits(const MidiEdits& edits, MidiSettings& values);
