// ruvenk-cli walk IN.rvk [--from I --to J]: the figure index of every step of
// the performance-order walk.
// ruvenk-cli check IN.rvk [--sub-measures]: the general check, one finding per
// line; exit 1 when there are findings.
#include <iostream>

#include "check/CheckCommands.h"
#include "cli/PerformCli.h"
#include "view/Metrics.h"
#include "walk/sIcra.h"

int RunWalk(const Args& given) {
    Args args = given;
    PerformOptions o;  // --from and --to are the walker's range
    int width = DEFAULT_SCREEN_WIDTH;
    if (!TakeIntOption(args, "--screen-width", width, MIN_SCREEN_WIDTH, MAX_SCREEN_WIDTH) ||
        !TakeOptional(args, "--from", o.from) ||
        !TakeOptional(args, "--to", o.to) || !NoOptionsLeft(args))
        return EXIT_USAGE;
    if (args.size() != 1) return UsageError("walk takes one score file");
    CliScore score;
    if (const int code = PrepareScore(args[0], width, score); code != EXIT_OK) return code;
    CRuvenkDoc& doc = score.doc;
    if (!CheckRange(o, doc.FigureCount())) return EXIT_USAGE;
    sIcra walker(doc.figures, o.from.value_or(0), o.to.value_or(doc.FigureCount()));
    while (walker.Next() != nullptr) std::cout << walker.Cur() << '\n';
    return FinishWithReadState(args[0], doc, EXIT_OK);
}

int RunCheck(const Args& given) {
    Args args = given;
    int width = DEFAULT_SCREEN_WIDTH;
    if (!TakeIntOption(args, "--screen-width", width, MIN_SCREEN_WIDTH, MAX_SCREEN_WIDTH))
        return EXIT_USAGE;
    const bool subMeasures = TakeFlag(args, "--sub-measures");
    if (!NoOptionsLeft(args)) return EXIT_USAGE;
    if (args.size() != 1) return UsageError("check takes one score file");
    CliScore score;
    if (const int code = PrepareScore(args[0], width, score); code != EXIT_OK) return code;
    CRuvenkDoc& doc = score.doc;
    sIcra walker(doc.figures, 0, doc.FigureCount());
    // --sub-measures answers Yes to the question the program asks when the
    // score has a big usul.
    GeneralCheck(walker, doc.StaffSpacing(), subMeasures && HasBigUsulSection(doc.figures));
    PrintFindings(std::cout, doc, walker.Findings());
    return FinishWithReadState(args[0], doc, walker.Findings().empty() ? EXIT_OK : EXIT_FINDINGS);
}
