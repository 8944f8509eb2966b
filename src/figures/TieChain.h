// A bracket over three or more notes of one pitch is a chain of ties (the
// import writes a note split over barlines so, and it plays as one held
// note): it is drawn as one tie per pair of neighbours, not as one arc from
// the first note to the last, which would read as a slur.
#pragma once

#include <vector>

#include "model/sFigur.h"

// The indices of the notes a tie chain between the start mark at `start` and
// the end mark at `end` joins, in order; empty when that bracket is not a
// chain: fewer than three notes, notes of more than one staff position, a
// grace note or a rest among them, or an accidental before any note but the
// first.
std::vector<int> TieChainNotes(FigureSpan figures, int start, int end);
