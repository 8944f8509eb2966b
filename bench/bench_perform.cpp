// The general check (formal and metric) and the MIDI build of a score of
// 5,000 figures with repeats, voltas, accidentals and a segno: the work done
// before "Midi Yap" opens its dialog and at every "Dinle" and "Kaydet".
#include <benchmark/benchmark.h>

#include <memory>

#include "check/CheckCommands.h"
#include "model/CRuvenkDoc.h"
#include "model/sAriza.h"
#include "model/sAyirgac.h"
#include "model/sDolap.h"
#include "model/sHane.h"
#include "model/sNota.h"
#include "model/sSenyo.h"
#include "perform/MidiBuilder.h"
#include "perform/MidiFile.h"
#include "walk/sIcra.h"

namespace {

// Appends straight to `doc.figures`, not through InsertFigure, so only the vector changes.
void Add(CRuvenkDoc& doc, std::unique_ptr<sFigur> f) {
    doc.figures.push_back(std::move(f));
}

// Four notes of value 2 on the consecutive positions firstPos to firstPos+3.
void Notes(CRuvenkDoc& doc, int firstPos) {
    for (int i = 0; i < 4; ++i) Add(doc, std::make_unique<sNota>(firstPos + i, 2));
}

// Five figures: four notes, then the barline of kind `bar`.
void Measure(CRuvenkDoc& doc, int firstPos, int bar) {
    Notes(doc, firstPos);
    Add(doc, std::make_unique<sAyirgac>(bar));
}

// Sections of |: A A [1 B ] :| [2 C ] in Sofyan (4/4), every second measure
// with an accidental, a segno pass over the first sections.
void BuildScore(CRuvenkDoc& doc, int figures) {
    // A leading marker of 4/4 at 120. The benchmark skips unless GeneralCheck reports
    // METRE_STATED.
    auto marker = std::make_unique<sHane>();
    marker->SetMetre(4);
    marker->SetUnit(4);
    marker->SetUsulIndex(2);
    marker->SetMetronome(120);
    Add(doc, std::move(marker));
    Add(doc, std::make_unique<sSenyo>(SENYO));
    int section = 0;
    // A section adds 26 figures, plus one for the segno after section 20. For 5,000, sections run
    // until the size reaches 4,960: 191 sections give 2 + 4,966 + 1 = 4,969.
    while (static_cast<int>(doc.figures.size()) < figures - 40) {
        // The start position cycles through 5 to 11, one per section.
        const int pos = 5 + section % 7;
        Add(doc, std::make_unique<sAyirgac>(BAR_REPEAT_START));
        auto accidental = std::make_unique<sAriza>(6, pos, doc.accidentalSystem);
        // One accidental per section, before its first measure.
        accidental->komaTenths = -10;
        Add(doc, std::move(accidental));
        Measure(doc, pos, BAR_SINGLE);
        Measure(doc, pos + 1, BAR_SINGLE);
        Add(doc, std::make_unique<sDolap>(DOLAP_START, "1."));
        Notes(doc, pos + 2);
        Add(doc, std::make_unique<sDolap>(DOLAP_END));
        Add(doc, std::make_unique<sAyirgac>(BAR_REPEAT_END));
        Add(doc, std::make_unique<sDolap>(DOLAP_START, "2."));
        Measure(doc, pos + 3, BAR_SINGLE);
        Add(doc, std::make_unique<sDolap>(DOLAP_END));
        // `section` equals 20 only once, so the second segno is added once.
        if (++section == 20) Add(doc, std::make_unique<sSenyo>(SENYO));
    }
    while (static_cast<int>(doc.figures.size()) + 5 <= figures) Measure(doc, 9, BAR_SINGLE);
    Add(doc, std::make_unique<sAyirgac>(BAR_FINAL));
}

void BM_GeneralCheckAndMidiBuild(benchmark::State& state) {
    CRuvenkDoc doc;
    BuildScore(doc, static_cast<int>(state.range(0)));
    MidiSettings settings;
    std::size_t bytes = 0;
    for (auto _ : state) {
        // The walker is rebuilt each iteration over every figure; GeneralCheck fills its findings.
        sIcra walker(doc.figures, 0, doc.FigureCount());
        const MetreState metre = GeneralCheck(walker, doc.StaffSpacing(), false);
        // Only a score the check passes with a stated metre reaches the MIDI build, so a failing
        // check stops the run instead of timing a partial build.
        if (!walker.Findings().empty() || metre != METRE_STATED) {
            state.SkipWithError("the score has findings or no leading metre");
            return;
        }
        MidiBuilder builder(walker, doc.keySignature);
        builder.tickFactor = 80;
        builder.Build(settings);
        // Keeps the last file's size for the counter reported after the loop.
        bytes = WriteMidiFile(settings, builder.Tracks()).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["figures"] = doc.FigureCount();
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_GeneralCheckAndMidiBuild)->Arg(5000)->Unit(benchmark::kMillisecond);

// The walk alone, for comparison.
void BM_Walk(benchmark::State& state) {
    CRuvenkDoc doc;
    BuildScore(doc, static_cast<int>(state.range(0)));
    long steps = 0;
    for (auto _ : state) {
        sIcra walker(doc.figures, 0, doc.FigureCount());
        // Reset each iteration so the counter reports the steps of one walk, not a total.
        steps = 0;
        while (walker.Next() != nullptr) ++steps;
        benchmark::DoNotOptimize(steps);
    }
    state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_Walk)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
