// ruvenk-cli dump FILE.rvk: one line per figure, INDEX KIND SUBTYPE ADVANCE
// TIMING X Y, tab-separated.
#include <iostream>

#include "cli/CliCommon.h"
#include "model/CRuvenkDoc.h"

int RunDump(const Args& args) {
    if (args.size() != 1) return UsageError("dump takes one score file");
    CRuvenkDoc doc;
    if (!LoadScore(args[0], doc)) return EXIT_USAGE;
    // Timing codes come from the formal check, which does not exist yet.
    for (int i = 0; i < doc.FigureCount(); ++i) {
        const sFigur& f = *doc.figures[static_cast<std::size_t>(i)];
        std::cout << i << '\t' << KindName(f.kind) << '\t' << int{f.subtype} << '\t' << f.advance
                  << '\t' << '-' << '\t' << f.x << '\t' << f.y << '\n';
    }
    if (doc.loadError != 0) {
        ReportReadError(args[0], doc);
        return EXIT_FINDINGS;
    }
    return EXIT_OK;
}
