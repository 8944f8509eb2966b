/*
 * Runs the check commands over a document's whole figure array. Each builds a fresh walker from
 * figure 0 to FigureCount, runs the checks on it, shows a message box only when no findings were
 * made, and returns the findings for the caller to list. The general command asks its sub-measure
 * question before checking, and the answer decides how the metric check treats big usuls.
 */
#include "check/CheckCommands.h"

#include "check/FormalCheck.h"
#include "model/CRuvenkDoc.h"
#include "platform/Prompter.h"

std::vector<Finding> FormalCheckCommand(CRuvenkDoc& doc, Prompter& prompter) {
    sIcra walker(doc.figures, 0, doc.FigureCount());
    FormalCheck(walker, doc.StaffSpacing());
    if (walker.Findings().empty())
        prompter.MessageBox("Bicimsel denetim", "Bicimsel hata bulunamadi", MessageIcon::None,
                            MessageButtons::Ok);
    return walker.Findings();
}

bool AskSubMeasureCheck(FigureSpan figures, Prompter& prompter) {
    if (!HasBigUsulSection(figures)) return false;
    return prompter.MessageBox("Ölcü denetimi",
                               "Büyük usullerde, degisik\ndegerdeki geleneksel alt\nölcülerin "
                               "denetlenmesini\nister misiniz?",
                               MessageIcon::Question, MessageButtons::YesNo) == MessageAnswer::Yes;
}

MetreState GeneralCheck(sIcra& walker, int staffSpacing, bool subMeasureCheck) {
    // The formal pass must run first, because it writes the timing codes that the metric check
    // adds up.
    FormalCheck(walker, staffSpacing);
    return MetricCheck(walker, subMeasureCheck);
}

std::vector<Finding> GeneralCheckCommand(CRuvenkDoc& doc, Prompter& prompter) {
    sIcra walker(doc.figures, 0, doc.FigureCount());
    const bool subMeasures = AskSubMeasureCheck(doc.figures, prompter);
    GeneralCheck(walker, doc.StaffSpacing(), subMeasures);
    if (walker.Findings().empty())
        prompter.MessageBox("Genel denetim", "Herhangi bir hata bulunamadi", MessageIcon::None,
                            MessageButtons::Ok);
    return walker.Findings();
}
