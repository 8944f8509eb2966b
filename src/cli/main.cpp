// ruvenk-cli: the score editor's core on the command line, one program with
// subcommands.
#include <string>

#include "cli/CliCommon.h"

int main(int argc, char** argv) {
    if (argc < 2) return UsageError("no command given");
    std::string command = argv[1];
    Args args(argv + 2, argv + argc);
    if (command == "info") return RunInfo(args);
    if (command == "convert") return RunConvert(args);
    if (command == "dump") return RunDump(args);
    if (command == "walk") return RunWalk(args);
    if (command == "check") return RunCheck(args);
    if (command == "midi") return RunMidi(args);
    if (command == "play") return RunPlay(args);
    if (command == "notes") return RunNotes(args);
    if (command == "trace") return RunTrace(args);
    if (command == "edit") return RunEdit(args);
    if (command == "glyphs") return RunGlyphs(args);
    return UsageError("unknown command '" + command + "'");
}
