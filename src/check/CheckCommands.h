// The check commands, framework-free: "&Bicimsel Denetim" (the formal check)
// and "&GenelDenetim" (the formal check, then the metric check). They report
// a clean score in a message box and hand findings back to the caller, which
// shows them in the error list.
#pragma once

#include <vector>

#include "check/MetricCheck.h"
#include "walk/sIcra.h"

class CRuvenkDoc;
class Prompter;

// "&Bicimsel Denetim": findings, or none after "Bicimsel hata bulunamadi".
std::vector<Finding> FormalCheckCommand(CRuvenkDoc& doc, Prompter& prompter);

// "&GenelDenetim": asks about sub-measures where the score has a big usul,
// then checks; findings, or none after "Herhangi bir hata bulunamadi".
std::vector<Finding> GeneralCheckCommand(CRuvenkDoc& doc, Prompter& prompter);

// The question about the sub-measures of big usuls, asked only when the score
// has a section marker in such an usul; the answer.
bool AskSubMeasureCheck(FigureSpan figures, Prompter& prompter);

// The general check on a walker: the formal check (see FormalCheck for the
// staff spacing), then the metric check.
MetreState GeneralCheck(sIcra& walker, int staffSpacing, bool subMeasureCheck);
