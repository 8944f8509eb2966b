// Where a figure stands for a reader of the pages: page, staff on that page
// and measure, as the status bar shows the cursor's and the error list each
// finding's.
#pragma once

#include <string>
#include <vector>

class CRuvenkDoc;
class CRuvenkView;

struct FigurePlace {
    int page = 0;     // from 1; 0 when the figure is not laid out
    int staff = 0;    // from 1 on its page
    int measure = 0;  // from 1: one more than the measure barlines before it
};

// The measure of every figure of the score, and one past the end (the
// measure an insertion point at the end stands in).
std::vector<int> MeasureNumbers(const CRuvenkDoc& doc);

// The place of figure `index` in the last screen pass of `view`; the
// measure from `measures` (MeasureNumbers of the same score).
FigurePlace PlaceOfFigure(const CRuvenkView& view, int index, const std::vector<int>& measures);
// The place of the insertion point: the staff of the figure before it, the
// measure it types into.
FigurePlace PlaceOfCursor(const CRuvenkView& view);

// "Sayfa 2, porte 3, ölçü 14".
std::string PlaceText(const FigurePlace& place);
