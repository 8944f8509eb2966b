// ruvenk-cli dump FILE.rvk [--screen-width W]: one line per figure, INDEX
// KIND SUBTYPE ADVANCE TIMING X Y, tab-separated, after one screen pass and the
// formal check (TIMING is "-" for figures other than notes and rests).
// ruvenk-cli dump FILE.mid: the events of a Standard MIDI File of the shape the
// MIDI build writes, one line each with its track and absolute time.
#include <iostream>

#include "check/FormalCheck.h"
#include "cli/CliCommon.h"
#include "cli/CliLayout.h"
#include "model/CRuvenkDoc.h"
#include "model/ScoreFile.h"
#include "perform/MidiFile.h"
#include "view/Metrics.h"
#include "walk/sIcra.h"

namespace {

int DumpMidi(const std::string& path) {
    std::string bytes, error;
    if (!ReadFileBytes(path, bytes, error)) {
        std::cerr << "ruvenk-cli: " << error << "\n";
        return EXIT_USAGE;
    }
    std::string text = DescribeMidiFile(bytes);
    if (text.empty()) {
        std::cerr << "ruvenk-cli: " << path << ": not a MIDI file of the shape ruvenk writes\n";
        return EXIT_FINDINGS;
    }
    std::cout << text;
    return EXIT_OK;
}

}  // namespace

int RunDump(const Args& given) {
    Args args = given;
    if (args.size() == 1 && IsMidiFile(args[0])) return DumpMidi(args[0]);
    int width = DEFAULT_SCREEN_WIDTH;
    if (!TakeIntOption(args, "--screen-width", width, MIN_SCREEN_WIDTH, MAX_SCREEN_WIDTH))
        return EXIT_USAGE;
    if (args.size() != 1) return UsageError("dump takes one score file");
    CliScore score;
    CRuvenkDoc& doc = score.doc;
    if (const int code = LoadCliScore(args[0], score); code != EXIT_OK) return code;
    LayOutScreen(score, width);
    sIcra walker(doc.figures, 0, doc.FigureCount());
    FormalCheck(walker, doc.StaffSpacing());
    for (int i = 0; i < doc.FigureCount(); ++i) {
        const sFigur& f = *doc.figures[static_cast<std::size_t>(i)];
        std::cout << i << '\t' << KindName(f.kind) << '\t' << int{f.subtype} << '\t' << f.advance
                  << '\t'
                  << (f.kind == KIND_NOTA || f.kind == KIND_ES ? std::to_string(f.timing) : std::string("-"))
                  << '\t' << f.x << '\t' << f.y << '\n';
    }
    if (doc.loadError != 0) {
        ReportReadError(args[0], doc);
        return EXIT_FINDINGS;
    }
    return EXIT_OK;
}
