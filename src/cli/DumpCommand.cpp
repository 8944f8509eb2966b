// ruvenk-cli dump FILE.rvk [--screen-width W]: one line per figure, INDEX
// KIND SUBTYPE ADVANCE TIMING X Y, tab-separated, after one screen pass and the
// formal check (TIMING is "-" for figures other than notes and rests).
#include <iostream>

#include "check/FormalCheck.h"
#include "cli/CliCommon.h"
#include "cli/CliLayout.h"
#include "model/CRuvenkDoc.h"
#include "perform/sIcra.h"
#include "view/Metrics.h"

int RunDump(const Args& given) {
    Args args = given;
    int width = DEFAULT_SCREEN_WIDTH;
    if (!TakeIntOption(args, "--screen-width", width, MIN_SCREEN_WIDTH, MAX_SCREEN_WIDTH))
        return EXIT_USAGE;
    if (args.size() != 1) return UsageError("dump takes one score file");
    CliScore score;
    CRuvenkDoc& doc = score.doc;
    if (const int code = LoadCliScore(args[0], score); code != EXIT_OK) return code;
    LayOutScreen(score, width);
    sIcra walker(doc.figures, 0, doc.FigureCount());
    FormalCheck(walker, doc.StaffSpacing());
    for (int i = 0; i < doc.FigureCount(); ++i) {
        const sFigur& f = *doc.figures[static_cast<std::size_t>(i)];
        std::cout << i << '\t' << KindName(f.kind) << '\t' << int{f.subtype} << '\t' << f.advance
                  << '\t'
                  << (f.kind == KIND_NOTA || f.kind == KIND_ES ? std::to_string(f.timing) : std::string("-"))
                  << '\t' << f.x << '\t' << f.y << '\n';
    }
    if (doc.loadError != 0) {
        ReportReadError(args[0], doc);
        return EXIT_FINDINGS;
    }
    return EXIT_OK;
}
