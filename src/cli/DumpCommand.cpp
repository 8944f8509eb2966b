// ruvenk-cli dump FILE.rvk [--screen-width W]: one line per figure, INDEX
// KIND SUBTYPE ADVANCE TIMING X Y, tab-separated, after one screen pass and the
// formal check (TIMING is "-" for figures other than notes and rests).
#include <iostream>

#include "check/FormalCheck.h"
#include "cli/CliCommon.h"
#include "cli/CliLayout.h"
#include "model/CRuvenkDoc.h"
#include "perform/sIcra.h"

int RunDump(const Args& given) {
    Args args = given;
    int width = 1280;
    if (!TakeIntOption(args, "--screen-width", width)) return EXIT_USAGE;
    if (args.size() != 1) return UsageError("dump takes one score file");
    if (width <= 0) return UsageError("--screen-width must be positive");
    CliScore score;
    CRuvenkDoc& doc = score.doc;
    if (!LoadCliScore(args[0], score)) return EXIT_USAGE;
    LayOutScreen(score, width);
    sIcra walker(doc.figures, 0, doc.FigureCount());
    FormalCheck(walker);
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
