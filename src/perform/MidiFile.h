// The Standard MIDI File of a build: format 1, a tempo track and four event
// tracks, 7680 ticks per quarter note.
#pragma once

#include <string>

#include "perform/MidiBuilder.h"
#include "perform/MidiChoices.h"

// The whole file, byte for byte. The settings give the time signature, the
// tempo (fileTempo must lie within MIN_FILE_TEMPO..MAX_FILE_TEMPO), the
// volumes and programs.
std::string WriteMidiFile(const MidiSettings& settings, const MidiTracks& tracks);

// The file's events as readable text, one line per event with its absolute
// time, for reviewing files in tests and golden listings. Empty when the bytes
// are not a file of this shape.
std::string DescribeMidiFile(const std::string& bytes);
