// ruvenk-cli convert IN.txt OUT.rvk|OUT.musicxml [--report]
// [--spelling notation|exact]: imports a SymbTr text score; warnings go to
// standard error, one per kind with the first row, and --report prints the
// counts and the spelling used.
// ruvenk-cli convert IN.rvk OUT.musicxml [--exact-alter]: exports MusicXML,
// each <alter> the nearest quarter tone or, with --exact-alter, the exact
// decimal.
#include <iostream>

#include "cli/CliCommon.h"
#include "cli/CliLayout.h"
#include "interchange/MusicXmlExport.h"
#include "interchange/SymbTrImport.h"
#include "model/CRuvenkDoc.h"
#include "model/ScoreFile.h"

namespace {

// The writer is chosen by the output path. A .musicxml or .xml path gets ExportMusicXml with the
// given options; any other path gets the score's own bytes. On failure the error goes to standard
// error and false is returned, which callers turn into EXIT_USAGE.
bool WriteScoreAs(CRuvenkDoc& doc, const std::string& path, const MusicXmlOptions& xml) {
    std::string error;
    const bool ok = IsMusicXmlFile(path) ? ExportMusicXml(doc, path, error, xml)
                                         : WriteFileBytes(path, doc.WriteToBytes(), error);
    if (!ok) std::cerr << "ruvenk-cli: " << error << "\n";
    return ok;
}

}  // namespace

bool IsSymbTrFile(const std::string& path) {
    return HasExtension(path, ".txt");
}

bool IsMusicXmlFile(const std::string& path) {
    return HasExtension(path, ".musicxml") || HasExtension(path, ".xml");
}

bool IsMidiFile(const std::string& path) {
    return HasExtension(path, ".mid") || HasExtension(path, ".midi");
}

// A file that cannot be read gives EXIT_USAGE. An import that ImportSymbTrText refuses gives
// EXIT_FINDINGS. Success gives EXIT_OK, after each collected warning is printed.
int ImportScore(const std::string& path, CRuvenkDoc& doc, ImportReport* counts,
                const ImportOptions* options) {
    std::string bytes, error;
    if (!ReadFileBytes(path, bytes, error)) {
        std::cerr << "ruvenk-cli: " << error << "\n";
        return EXIT_USAGE;
    }
    ImportReport own;
    // Warnings are always collected: into the caller's report when one is given, otherwise into a
    // local one. When options is null, default ImportOptions are used.
    ImportReport& report = counts != nullptr ? *counts : own;
    if (!ImportSymbTrText(bytes, path, doc, error, &report,
                          options != nullptr ? *options : ImportOptions{})) {
        std::cerr << "ruvenk-cli: " << path << ": " << error << "\n";
        return EXIT_FINDINGS;
    }
    // Warnings are printed only after a successful import. A refused import prints just its error.
    for (const ImportWarning& w : report.warnings)
        std::cerr << "ruvenk-cli: " << path << ": " << FormatWarning(w) << "\n";
    return EXIT_OK;
}

int RunImportSymbTr(const Args& given) {
    // Flags are taken out of a copy before the positional count is checked, so they may appear
    // anywhere on the command line.
    Args args = given;
    const bool report = TakeFlag(args, "--report");
    MusicXmlOptions xml;
    xml.exactAlter = TakeFlag(args, "--exact-alter");
    ImportOptions options;
    if (!TakeSpelling(args, options)) return EXIT_USAGE;
    // The flag is removed only so it is not counted as a positional argument. Its value is
    // dropped.
    TakeFlag(args, std::string(PARTIAL_OPTION));  // an import is whole or refused
    if (args.size() != 2) return UsageError("convert takes an input and an output file");
    // Limiting the output to .rvk or MusicXML means WriteScoreAs never writes .rvk bytes under
    // another extension.
    if (!IsMusicXmlFile(args[1]) && !HasExtension(args[1], ".rvk"))
        return UsageError("a SymbTr score converts to .rvk or .musicxml");
    // The overwrite check runs before anything is read or written.
    if (WritesOverInput(args[0], args[1])) return EXIT_USAGE;
    CRuvenkDoc doc;
    ImportReport counts;
    if (int code = ImportScore(args[0], doc, &counts, &options); code != EXIT_OK) {
        // Only a refused import adds the "not written" note. A read failure has already printed
        // its own error.
        if (code == EXIT_FINDINGS) std::cerr << "ruvenk-cli: " << args[1] << " not written\n";
        return code;
    }
    if (!WriteScoreAs(doc, args[1], xml)) return EXIT_USAGE;
    // The counts go to standard output, and only after the output file was written.
    if (report)
        std::cout << "notes " << counts.notes << "\nrests " << counts.rests << "\naccidentals "
                  << counts.accidentals << "\nties " << counts.ties << "\nmeasures "
                  << counts.measures << "\nwarnings " << counts.warnings.size() << "\nspelling "
                  << SpellingName(counts.spelling) << "\n";
    return EXIT_OK;
}

int RunExportMusicXml(const Args& given) {
    Args args = given;
    MusicXmlOptions xml;
    xml.exactAlter = TakeFlag(args, "--exact-alter");
    const bool partial = TakeFlag(args, std::string(PARTIAL_OPTION));
    if (args.size() != 2) return UsageError("convert takes an input and an output file");
    if (WritesOverInput(args[0], args[1])) return EXIT_USAGE;
    CRuvenkDoc doc;
    if (!LoadScore(args[0], doc)) return EXIT_USAGE;
    // A score read with an error is written only when PARTIAL_OPTION was given. Otherwise
    // MayWriteFrom refuses and EXIT_FINDINGS is returned.
    if (!MayWriteFrom(args[0], doc, partial, args[1])) return EXIT_FINDINGS;
    if (!WriteScoreAs(doc, args[1], xml)) return EXIT_USAGE;
    // A file written from a score with a read error still ends with EXIT_FINDINGS after the
    // report.
    if (doc.loadError != 0) {
        ReportReadError(args[0], doc);
        return EXIT_FINDINGS;
    }
    return EXIT_OK;
}
