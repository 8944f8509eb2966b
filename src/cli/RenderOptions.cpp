/*
 * Parses the options of `convert` for picture and page output, then prepares and finishes the
 * written file. The calls go in order: TakeRenderOptions, then OpenRender, which reads the score
 * and opens the output, then the drawing, then CommitRender. CommitRender puts the file in place,
 * and its exit code still marks a score that was read with an error.
 */
#include "cli/RenderOptions.h"

#include <algorithm>
#include <iostream>

#include "model/OutputFile.h"

bool IsPdfFile(const std::string& path) {
    return HasExtension(path, ".pdf");
}

// Works on a copy of the arguments. The named options are removed first, so exactly two arguments
// must be left, and they are taken as input and output in that order. --dpi accepts only 72 to
// 2400.
bool TakeRenderOptions(const Args& input, RenderOptions& options) {
    Args args = input;
    if (!TakeIntOption(args, "--screen-width", options.screenWidth, MIN_SCREEN_WIDTH,
                       MAX_SCREEN_WIDTH) ||
        !TakeIntOption(args, "--dpi", options.dpi, 72, 2400))
        return false;
    options.partial = TakeFlag(args, std::string(PARTIAL_OPTION));
    if (!TakeSpelling(args, options.import)) return false;
    if (auto it = std::find(args.begin(), args.end(), "--page-size"); it != args.end()) {
        // The value must be exactly "A4" or "Letter", matched with case. A missing value is a
        // usage error. Both the option and its value are erased.
        if (it + 1 == args.end() || (*(it + 1) != "A4" && *(it + 1) != "Letter")) {
            UsageError("--page-size takes A4 or Letter");
            return false;
        }
        options.letter = *(it + 1) == "Letter";
        args.erase(it, it + 2);
    }
    if (args.size() != 2) {
        UsageError("convert takes an input and an output file");
        return false;
    }
    options.input = args[0];
    options.output = args[1];
    return true;
}

int OpenRender(const RenderOptions& options, CliScore& score, OutputFile& file) {
    score.import = options.import;
    // Checked before anything is read, so the input can never be opened for writing.
    if (WritesOverInput(options.input, options.output)) return EXIT_USAGE;
    if (const int code = LoadCliScore(options.input, score); code != EXIT_OK) return code;
    // MayWriteFrom decides with --partial whether a score read with an error may be drawn. The
    // read error is reported only after it has said yes.
    if (!MayWriteFrom(options.input, score.doc, options.partial, options.output))
        return EXIT_FINDINGS;
    if (score.doc.loadError != 0) ReportReadError(options.input, score.doc);
    std::string error;
    if (!file.Open(options.output, error)) {
        std::cerr << "ruvenk-cli: " << error << "\n";
        return EXIT_USAGE;
    }
    return EXIT_OK;
}

int CommitRender(OutputFile& file, const CliScore& score) {
    std::string error;
    if (!file.Commit(error)) {
        std::cerr << "ruvenk-cli: " << error << "\n";
        return EXIT_USAGE;
    }
    // A file that was put in place still gives EXIT_FINDINGS when the score was read with an
    // error.
    return score.doc.loadError != 0 ? EXIT_FINDINGS : EXIT_OK;
}
