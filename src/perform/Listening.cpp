/*
 * Picks the figures that "&Dinle" plays, fixes its dialog choices, and builds the MIDI file with a
 * builder that starts at velocity 127 and tick factor 80.
 */
#include "perform/Listening.h"

#include <algorithm>

#include "model/CRuvenkDoc.h"
#include "perform/MidiFile.h"

PerformRange ListeningRange(const CRuvenkDoc& doc) {
    const int count = doc.FigureCount();
    if (doc.markIndex < 0) return {0, count, false};
    // An insertion point of 0 counts as 1: the selection starts with the first figure.
    const int m = std::max(doc.markIndex, 1);
    const int c = std::max(doc.cursorIndex, 1);
    const int end = std::min(std::max(m, c), count);
    // With mark 3, cursor 0 and 10 figures: m is 3, c is 1, end is 3 and first is 0, so figures 0
    // to 2 play; the min with end keeps first ≤ end.
    return {std::min(std::min(m, c) - 1, end), end, true};
}

MidiSettings ListeningSettings() {
    MidiSettings s;
    s.ahenk = 3;
    s.instrument1 = 4;
    s.instrument2 = 2;
    s.kudumOff = 0;
    s.volume1 = s.volume2 = s.kudumVolume = 90;
    s.baseTempo = 60;
    s.fileTempo = 60;
    s.timeSigMetre = 60;
    s.timeSigUnit = 0;
    return s;
}

std::string BuildListeningFile(sIcra& walker, const CRuvenkDoc& doc, const MidiSettings& settings,
                               std::vector<PerformedNote>* listing) {
    MidiBuilder builder(walker, doc.keySignature);
    builder.velocity = 127;
    builder.tickFactor = 80;
    builder.Build(settings, listing);
    return WriteMidiFile(settings, builder.Tracks());
}
