// The metric check: walks the score in performance order and adds up note and
// rest durations measure by measure, against the metre of the section marker
// in force and the beat count of its usul; in big usuls (more than 15 beats)
// it can also check the traditional sub-measures of the cycle.
#pragma once

#include "model/sFigur.h"

class sIcra;

// What the score states before its first note.
enum MetreState {
    METRE_STATED = 0,      // a section marker with a unit came before any note
    METRE_NOTHING = 1,     // neither a note nor such a marker was seen
    METRE_NOTE_FIRST = 2,  // a note came first
};

// Walks the walker again from the start of the array, keeping the findings so
// far; findings 4 to 9 (and the walk's own 1 to 3) go to the walker. Needs the
// timing codes of the formal check.
MetreState MetricCheck(sIcra& walker, bool subMeasureCheck);

// Whether the general check asks about the sub-measures: the score has a
// section marker with an usul, a unit and more than 15 beats.
bool HasBigUsulSection(FigureSpan figures);

// The usul row is big: more than 15 beats (row -1, no usul, never is).
bool IsBigUsul(int row);
