/*
 * Show builds one line per finding and keeps that finding's figure pointer at the same index.
 * Select later looks that pointer up in the current figure list, so edits made after Show are
 * handled.
 */
#include "dialogs/ErrorList.h"

#include <unordered_map>

#include "model/CRuvenkDoc.h"
#include "model/Catalogue.h"
#include "platform/Beeper.h"
#include "view/FigurePlace.h"

// A code outside 0 to MESSAGE_COUNT-1 gives an empty text.
std::string_view FindingText(int code) {
    return code >= 0 && code < MESSAGE_COUNT ? CHECK_MESSAGES[static_cast<std::size_t>(code)]
                                             : std::string_view();
}

void ErrorList::Show(CRuvenkDoc& doc, const std::vector<Finding>& findings,
                     const CRuvenkView* view) {
    doc_ = &doc;
    lines_.clear();
    figures_.clear();
    std::vector<int> measures;
    std::unordered_map<const sFigur*, int> indices;
    // Measure numbers and the pointer-to-index map are built only when there is a view. Without
    // one, or for a figure that is no longer in the score, a line has no place prefix.
    if (view != nullptr && !findings.empty()) {
        measures = MeasureNumbers(doc);
        for (int i = 0; i < doc.FigureCount(); ++i)
            indices.emplace(doc.figures[static_cast<std::size_t>(i)].get(), i);
    }
    for (const Finding& f : findings) {
        std::string line;
        if (auto it = indices.find(f.figure); it != indices.end())
            line = PlaceText(PlaceOfFigure(*view, it->second, measures)) + ": ";
        lines_.push_back(line + std::string(FindingText(f.code)));
        figures_.push_back(f.figure);
    }
}

ErrorList::Jump ErrorList::Select(int line, Beeper& beeper) {
    if (doc_ == nullptr || line < 0 || line >= static_cast<int>(figures_.size()))
        return Jump::NoLine;
    CRuvenkDoc& doc = *doc_;
    doc.lastCursorIndex = doc.cursorIndex;
    const sFigur* wanted = figures_[static_cast<std::size_t>(line)];
    for (int i = 0; i < doc.FigureCount(); ++i) {
        if (doc.figures[static_cast<std::size_t>(i)].get() == wanted) {
            // The cursor goes just after the figure: a figure at index 4 gives cursorIndex 5.
            doc.cursorIndex = i + 1;
            return Jump::Moved;
        }
    }
    beeper.Beep(440, 100);
    beeper.Beep(555, 100);
    beeper.Beep(660, 100);
    // A figure that is gone leaves the cursor at the end of the score.
    doc.cursorIndex = doc.FigureCount();
    return Jump::Gone;
}
