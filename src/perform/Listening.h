// What "&Dinle" plays: the marked selection or the whole score, with fixed
// choices, as a MIDI file built from a walker the checks have already run on.
// The command that runs the checks first and then plays the file is
// ListenCommand (commands/PlayCommands.h).
#pragma once

#include <string>
#include <vector>

#include "perform/MidiBuilder.h"
#include "perform/MidiChoices.h"

class CRuvenkDoc;
class sIcra;

// Walker range first <= i < end; `selection` when it is the marked selection.
struct PerformRange {
    int first = 0;
    int end = 0;
    bool selection = false;
};

// The figures "&Dinle" plays: the marked selection (the figure before each of
// the two insertion points and everything between them), else the whole score.
PerformRange ListeningRange(const CRuvenkDoc& doc);

// The fixed choices of "&Dinle": "Mansur", "Klasik gitar", "Shakuhachi",
// kudüm on, volumes 90, tempo 60 with base tempo 60 (every metronome mark
// plays at its written speed), the time signature of a fresh dialog.
MidiSettings ListeningSettings();

// The file "&Dinle" plays, built with `settings` from `walker`, on which the
// formal check has written the timing codes. `listing`, when given, receives
// the notes and rests in the order they play.
std::string BuildListeningFile(sIcra& walker, const CRuvenkDoc& doc, const MidiSettings& settings,
                               std::vector<PerformedNote>* listing = nullptr);
