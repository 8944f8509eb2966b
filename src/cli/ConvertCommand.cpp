// ruvenk-cli convert IN.rvk OUT.rvk: reads a score and writes it in the
// current format.
#include <iostream>

#include "cli/CliCommon.h"
#include "model/CRuvenkDoc.h"
#include "model/ScoreFile.h"

int RunConvert(const Args& args) {
    // SymbTr text scores in, MusicXML out.
    if (!args.empty() && IsSymbTrFile(args.front())) return RunImportSymbTr(args);
    if (args.size() >= 2 && IsMusicXmlFile(args[1])) return RunExportMusicXml(args);
    // Pictures and printed pages: PNG, SVG, PDF.
    for (const std::string& a : args)
        if (IsPictureFile(a) && &a != &args.front()) return RunRender(args);
    if (args.size() != 2) return UsageError("convert takes an input and an output file");
    CRuvenkDoc doc;
    if (!LoadScore(args[0], doc)) return EXIT_USAGE;
    if (doc.loadError != 0) {
        // A partly read score is not written: the output would silently lose
        // everything after the fault.
        ReportReadError(args[0], doc);
        std::cerr << "ruvenk-cli: " << args[1] << " not written\n";
        return EXIT_FINDINGS;
    }
    std::string error;
    if (!WriteFileBytes(args[1], doc.WriteToBytes(), error)) {
        std::cerr << "ruvenk-cli: " << error << "\n";
        return EXIT_USAGE;
    }
    return EXIT_OK;
}
