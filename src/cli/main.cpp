// ruvenk-cli: the score editor's core on the command line, one program with
// subcommands. Drawing and playing run in modules loaded on demand.
#include <iostream>
#include <string>

#include "cli/CliCommon.h"
#include "cli/CliModules.h"
#include "cli/StandardOutput.h"

namespace {

int RunCommand(const std::string& command, const Args& args) {
    if (command == "info") return RunInfo(args);
    if (command == "convert") return RunConvert(args);
    if (command == "dump") return RunDump(args);
    if (command == "walk") return RunWalk(args);
    if (command == "check") return RunCheck(args);
    if (command == "midi") return RunMidi(args);
    if (command == "play") return RunPlay(args);
    if (command == "notes") return RunNotes(args);
    if (command == "trace") return RunDrawCommand("trace", args);
    if (command == "edit") return RunEdit(args);
    if (command == "transpose") return RunTranspose(args);
    if (command == "glyphs") return RunDrawCommand("glyphs", args);
    return UsageError("unknown command '" + command + "'");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return UsageError("no command given");
    StandardOutput output;  // every write to std::cout checked
    const std::string command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        PrintUsage(std::cout);
        return output.Finish(EXIT_OK);
    }
    const int code = RunCommand(command, EndOfOptions(Args(argv + 2, argv + argc)));
    FinishModules();
    return output.Finish(code);
}
