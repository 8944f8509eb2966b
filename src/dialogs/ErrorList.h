// The error list ("Bulunan hatalar"): the findings of the last check of one
// view, one line each; choosing a line puts the insertion point just after the
// faulty figure. A figure that has left the score since is answered with
// three rising beeps.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "walk/sIcra.h"

class Beeper;
class CRuvenkDoc;
class CRuvenkView;

class ErrorList {
public:
    static constexpr std::string_view CAPTION = "Bulunan hatalar";
    static constexpr std::string_view CLOSE = "Kapat";

    // Fills the list with the findings (their message texts) of the document;
    // with the view that shows it, each line starts with the page, staff and
    // measure of its figure ("Sayfa 1, porte 2, ölçü 5: ...").
    void Show(CRuvenkDoc& doc, const std::vector<Finding>& findings,
              const CRuvenkView* view = nullptr);
    const std::vector<std::string>& Lines() const { return lines_; }

    enum class Jump { Moved, Gone, NoLine };
    // A line chosen: the document's insertion point just after its figure.
    // With Moved the view takes the focus back and brings the cursor into sight.
    Jump Select(int line, Beeper& beeper);

private:
    CRuvenkDoc* doc_ = nullptr;
    std::vector<std::string> lines_;
    std::vector<const sFigur*> figures_;
};

// The message text of a finding's code.
std::string_view FindingText(int code);
