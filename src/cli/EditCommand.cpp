// ruvenk-cli edit IN.rvk OUT.rvk --script FILE [--screen-width N]: applies an
// editing script to a score (an empty one when IN is "-") through the view's
// editing core, laid out at the given screen width, and writes the result.
// Beeps, message boxes and dialogs are printed as they happen; the last line
// gives the cursor, the mark and the lyric row.
#include <algorithm>
#include <iostream>

#include "cli/CliCommon.h"
#include "cli/CliLayout.h"
#include "model/CRuvenkDoc.h"
#include "model/ScoreFile.h"
#include "view/CRuvenkView.h"
#include "view/EditScript.h"
#include "view/Metrics.h"
#include "view/ScriptHost.h"

int RunEdit(const Args& given) {
    Args args = given;
    int screenWidth = DEFAULT_SCREEN_WIDTH;
    std::string scriptPath;
    if (!TakeIntOption(args, "--screen-width", screenWidth, MIN_SCREEN_WIDTH, MAX_SCREEN_WIDTH) ||
        !TakeTextOption(args, "--script", scriptPath))
        return EXIT_USAGE;
    const bool partial = TakeFlag(args, std::string(PARTIAL_OPTION));
    if (args.size() != 2 || scriptPath.empty())
        return UsageError("edit takes IN.rvk OUT.rvk --script FILE [--screen-width N]");

    std::string script, error;
    if (!ReadFileBytes(scriptPath, script, error)) {
        std::cerr << "ruvenk-cli: " << error << "\n";
        return EXIT_USAGE;
    }

    CRuvenkDoc doc;
    ScriptHost host(&std::cout);
    CRuvenkView view(doc, host);
    if (args[0] == "-") {
        doc.OnNewDocument();
    } else {
        if (!LoadScore(args[0], doc)) return EXIT_USAGE;
        if (!MayWriteFrom(args[0], doc, partial, args[1])) return EXIT_FINDINGS;
    }

    view.OnInitialUpdate(screenWidth);
    doc.lastCursorIndex = doc.cursorIndex;
    EditScript editor(view, host);
    editor.Editor().Commands().StartEditing();
    editor.Repaint();
    if (!editor.Run(script, error)) {
        std::cerr << "ruvenk-cli: " << scriptPath << ": " << error << "\n";
        return EXIT_USAGE;
    }

    if (!WriteFileBytes(args[1], doc.WriteToBytes(), error)) {
        std::cerr << "ruvenk-cli: " << error << "\n";
        return EXIT_USAGE;
    }
    std::cout << "cursor " << doc.cursorIndex << " mark " << doc.markIndex << " lyricLine "
              << view.lyricRow << "\n";
    if (doc.loadError != 0) {
        ReportReadError(args[0], doc);
        return EXIT_FINDINGS;
    }
    return EXIT_OK;
}
