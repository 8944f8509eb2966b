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
    return UsageError("unknown command '" + command + "'");
}
