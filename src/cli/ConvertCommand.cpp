// ruvenk-cli convert IN.rvk OUT.rvk: reads a score and writes it in the
// current format.
#include <iostream>

#include "cli/CliCommon.h"
#include "cli/CliLayout.h"
#include "model/CRuvenkDoc.h"
#include "model/ScoreFile.h"

int RunConvert(const Args& given) {
    // The subcommands below take --partial themselves; the choice among them
    // is made without it.
    Args args = given;
    const bool partial = TakeFlag(args, std::string(PARTIAL_OPTION));
    // SymbTr text scores in, MusicXML out.
    if (!args.empty() && IsSymbTrFile(args.front())) return RunImportSymbTr(given);
    if (args.size() >= 2 && IsMusicXmlFile(args[1])) return RunExportMusicXml(given);
    // Pictures and printed pages: PNG, SVG, PDF.
    for (const std::string& a : args)
        if (IsPictureFile(a) && &a != &args.front()) return RunRender(given);
    if (args.size() != 2) return UsageError("convert takes an input and an output file");
    CRuvenkDoc doc;
    if (!LoadScore(args[0], doc)) return EXIT_USAGE;
    // A partly read score is written only when asked: the output would
    // silently lose everything after the fault.
    if (!MayWriteFrom(args[0], doc, partial, args[1])) return EXIT_FINDINGS;
    std::string error;
    if (!WriteFileBytes(args[1], doc.WriteToBytes(), error)) {
        std::cerr << "ruvenk-cli: " << error << "\n";
        return EXIT_USAGE;
    }
    if (doc.loadError != 0) {
        ReportReadError(args[0], doc);
        return EXIT_FINDINGS;
    }
    return EXIT_OK;
}
