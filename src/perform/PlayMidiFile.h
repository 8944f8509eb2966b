// Playing a written MIDI file through the sequencer while the stop window waits.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "perform/MidiBuilder.h"
#include "platform/Sequencer.h"

class Prompter;

// The ports that make sound: the sequencer and the window that waits while it plays.
struct PlaybackPorts {
    Sequencer& sequencer;
    StopWindow& stopWindow;
};

// Opens the file, plays it, waits until the stop window is closed and closes
// the sequencer. The sequencer's error, if any; a failure leaves nothing open.
SequencerStatus PlayMidiFile(const std::string& path, PlaybackPorts& ports);

// Listening: writes `bytes` to a fresh temporary file, plays it and removes
// it. A file that cannot be written is reported ("Midi kaydedilemedi.",
// "Midi: Cal") and gives the status with code -1; sequencer errors are
// returned for the caller to show or not.
SequencerStatus ListenToMidi(std::string_view bytes, Prompter& prompter, PlaybackPorts& ports);

// The figure sounding at `tick` of a file built with `listing` (the notes and
// rests in the order they play, each from the end of the one before): its
// index in the figure array, or -1 before the start, past the end or when
// the tick is not known.
int PlayedFigureAt(const std::vector<PerformedNote>& listing, long tick);
