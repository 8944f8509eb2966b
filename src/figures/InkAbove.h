// How high the ink of the notes reaches above a staff in a stretch of it, so
// that texts set above the staff (staff remarks, a section marker's usul,
// metronome and name) stay clear of high heads, stems, beams, accidentals and
// articulation marks.
#pragma once

#include "model/sFigur.h"

// The highest point (the smallest y) of the ink of the notes and accidentals
// on the staff of the figure at `index` (the run of figures around it that
// share its y) whose cells reach into [left, right]; `none` when none does.
// Stem directions are the ones the drawing takes: a single note below the
// middle line points up, a beamed run up when the mean of its heads lies
// below the middle line. They follow from the positions alone, so the result
// does not depend on what an earlier pass left in the notes.
int InkTopAbove(FigureSpan figures, int index, int left, int right, int stepUnit, int none);
