// ruvenk-cli convert IN OUT: a score (.rvk, or a SymbTr text score .txt) to
// a score file, MusicXML, MIDI, a picture or PDF pages, in one call; with
// --to, many files at once (BatchConvert.cpp).
#include <sys/stat.h>

#include <algorithm>
#include <iostream>

#include "cli/CliCommon.h"
#include "cli/CliLayout.h"
#include "cli/CliModules.h"
#include "cli/PdfPages.h"
#include "cli/RenderOptions.h"
#include "model/CRuvenkDoc.h"
#include "model/ScoreFile.h"

bool IsPictureFile(const std::string& path) {
    return HasExtension(path, ".png") || HasExtension(path, ".svg") || HasExtension(path, ".pdf");
}

namespace {

// A score file is written to a .rvk name (in any case), to standard output
// ("-") and to a device or pipe; any other name is a format not known.
bool IsScoreFileOutput(const std::string& path) {
    struct stat st {};
    return HasExtension(path, ".rvk") || path == "-" ||
           (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode));
}

}  // namespace

int RunConvert(const Args& given) {
    if (std::find(given.begin(), given.end(), "--to") != given.end()) return RunConvertMany(given);
    // The subcommands below take --partial themselves; the choice among them
    // is made without it.
    Args args = given;
    const bool partial = TakeFlag(args, std::string(PARTIAL_OPTION));
    // Pictures and printed pages: PNG, SVG, PDF, drawn by the drawing module;
    // PDF pages by the program itself when its fonts are at hand.
    for (const std::string& a : args) {
        if (!IsPictureFile(a) || &a == &args.front()) continue;
        if (IsPdfFile(a))
            if (const PdfFaces* faces = ProgramPdfFaces()) return RunPdfRender(given, *faces);
        return RunDrawCommand("render", given);
    }
    // The MIDI dialog's file with its opening values, as `midi` writes it.
    if (args.size() >= 2 && IsMidiFile(args[1])) return RunMidi(given);
    // SymbTr text scores in, MusicXML out.
    if (!args.empty() && IsSymbTrFile(args.front())) return RunImportSymbTr(given);
    if (args.size() >= 2 && IsMusicXmlFile(args[1])) return RunExportMusicXml(given);
    if (args.size() != 2) return UsageError("convert takes an input and an output file");
    if (!IsScoreFileOutput(args[1]))
        return UsageError("unknown output format '" + args[1] +
                          "': give .rvk, .musicxml, .xml, .mid, .midi, .png, .svg or .pdf");
    if (WritesOverInput(args[0], args[1])) return EXIT_USAGE;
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
