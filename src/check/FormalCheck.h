// The formal check: one pass over the whole figure array in writing order
// that reports broken pairings (ties and slurs, triplets, voltas, accidentals
// and dots without their note) and writes every note's and rest's timing
// code, which the metric check and the MIDI builder read.
#pragma once

class sIcra;

// Runs over every figure of the walker's array, whatever range it performs;
// findings 10 to 23 go to the walker, none of them stops it. A bracket more
// than staffSpacing (one staff distance in the device units the figures were
// placed in, CRuvenkDoc::StaffSpacing) below an open one counts as lying on
// another staff.
void FormalCheck(sIcra& walker, int staffSpacing);
