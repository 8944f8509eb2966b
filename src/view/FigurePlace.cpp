/*
 * Turns a figure index into page, staff and measure. The measure counts the measure barlines
 * before the figure. Page and staff come from the view's laid-out staves, which are searched by
 * the index of their first figure.
 */
#include "view/FigurePlace.h"

#include <algorithm>

#include "model/CRuvenkDoc.h"
#include "model/sAyirgac.h"
#include "view/CRuvenkView.h"

namespace {

bool EndsMeasure(const sFigur& f) {
    const auto* bar = As<sAyirgac>(&f);
    return bar != nullptr && bar->IsMeasureBar();
}

// Page and staff on the page of figure `index` (0 when not laid out).
void StaffOf(const CRuvenkView& view, int index, FigurePlace& place) {
    const auto& staves = view.Staves();
    // Assumes the staves are sorted by first. upper_bound finds the first staff starting after
    // index, so the staff before it is the only one that can hold the figure.
    auto it = std::upper_bound(staves.begin(), staves.end(), index,
                               [](int i, const CRuvenkView::Staff& s) { return i < s.first; });
    if (it == staves.begin()) return;
    --it;
    // An index at or past the staff's end was not laid out and keeps page 0. The staff's own first
    // figure still counts, which covers an empty staff.
    if (index >= it->end && index != it->first) return;
    place.page = it->page;
    auto first = it;
    while (first != staves.begin() && std::prev(first)->page == it->page) --first;
    place.staff = static_cast<int>(it - first) + 1;
}

}  // namespace

std::vector<int> MeasureNumbers(const CRuvenkDoc& doc) {
    std::vector<int> measures;
    // One extra entry covers the insertion point after the last figure.
    measures.reserve(doc.figures.size() + 1);
    int measure = 1;
    for (const auto& f : doc.figures) {
        measures.push_back(measure);
        if (EndsMeasure(*f)) ++measure;
    }
    measures.push_back(measure);
    return measures;
}

FigurePlace PlaceOfFigure(const CRuvenkView& view, int index, const std::vector<int>& measures) {
    FigurePlace place;
    if (index < 0 || index >= static_cast<int>(measures.size())) return place;
    place.measure = measures[static_cast<std::size_t>(index)];
    StaffOf(view, index, place);
    return place;
}

FigurePlace PlaceOfCursor(const CRuvenkView& view) {
    const CRuvenkDoc& doc = view.Document();
    // Only barlines strictly before the cursor raise the measure, so a cursor right after a
    // barline is already in the next measure.
    const int cursor = std::clamp(doc.cursorIndex, 0, doc.FigureCount());
    FigurePlace place;
    place.measure = 1;
    for (int i = 0; i < cursor; ++i)
        if (EndsMeasure(*doc.figures[static_cast<std::size_t>(i)])) ++place.measure;
    // Uses the staff of the figure before the cursor, or of figure 0 when the cursor is at the
    // start.
    StaffOf(view, std::max(0, cursor - 1), place);
    return place;
}

std::string PlaceText(const FigurePlace& place) {
    std::string text;
    if (place.page > 0)
        text =
            "Sayfa " + std::to_string(place.page) + ", porte " + std::to_string(place.staff) + ", ";
    // "Ölçü" is capitalised only when it opens the text, that is, when there is no page prefix.
    return text + (text.empty() ? "Ölçü " : "ölçü ") + std::to_string(place.measure);
}
