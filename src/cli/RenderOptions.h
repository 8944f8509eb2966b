// What `convert IN OUT` takes when OUT is a picture or printed pages (PNG,
// SVG, PDF), and the steps both of its writers share: the drawing module's
// painter and the program's own PDF page writer.
#pragma once

#include <string>

#include "cli/CliCommon.h"
#include "cli/CliLayout.h"
#include "interchange/SymbTrImport.h"
#include "view/Metrics.h"

class OutputFile;

struct RenderOptions {
    std::string input;
    std::string output;
    int screenWidth = DEFAULT_SCREEN_WIDTH;
    int dpi = 600;
    bool letter = false;  // --page-size Letter (else A4)
    bool partial = false;
    ImportOptions import;
};

// Reads the options and the two files from `args`; false (message printed)
// on a usage error.
bool TakeRenderOptions(const Args& args, RenderOptions& options);

// Reads the input into `score` and opens the output: EXIT_OK when both are
// ready, else the exit code (message printed). A score read with an error is
// reported and drawn only with --partial.
int OpenRender(const RenderOptions& options, CliScore& score, OutputFile& file);

// Puts the written file in place: EXIT_FINDINGS for a score read with an
// error, EXIT_USAGE (message printed) when the file cannot be put in place.
int CommitRender(OutputFile& file, const CliScore& score);

bool IsPdfFile(const std::string& path);
