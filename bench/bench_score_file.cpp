// Reading and writing a large score: 5,000 figures with five lyric lines.
#include <benchmark/benchmark.h>

#include <memory>

#include "model/CRuvenkDoc.h"
#include "model/sAyirgac.h"
#include "model/sEs.h"
#include "model/sHane.h"
#include "model/sNokta.h"
#include "model/sNota.h"

namespace {

// Measures of four figures: an accidental and a note, a dotted note, a rest
// or a note, and a barline; every note and rest carries five syllables.
std::string LargeScore() {
    // A temporary document: only its written bytes leave this function.
    CRuvenkDoc doc;
    doc.OnNewDocument();
    doc.lyricLineCount = 5;
    doc.InstallMakamKeySignature(56);
    doc.title = "Büyük bir eser";
    auto marker = std::make_unique<sHane>();
    marker->SetMetre(9);
    marker->SetUnit(8);
    marker->SetUsulIndex(15);
    marker->usulName = "Aksak";
    doc.InsertFigure(std::move(marker));
    const char* syllables[] = {"gö", "nül", "şâ", "dı", "ğım"};
    // Each pass inserts five figures (accidental, note, dot, rest or note, barline), and the count
    // is checked only between passes.
    for (int i = 0; doc.FigureCount() < 5000; ++i) {
        auto lyricsOf = [&](auto& f) {
            // The syllables rotate: line l gets syllables[(i + l) % 5]. At i = 0 the lines read
            // gö, nül, şâ, dı, ğım; at i = 1 each shifts by one.
            for (int l = 0; l < 5; ++l) f->lyrics[l] = syllables[(i + l) % 5];
        };
        doc.InsertFigure(std::make_unique<sAriza>(i % 10, -1, doc.accidentalSystem));
        auto a = std::make_unique<sNota>(4 + i % 14, 2 + i % 3);
        lyricsOf(a);
        doc.InsertFigure(std::move(a));
        doc.InsertFigure(std::make_unique<sNokta>(4 + i % 14));
        // Odd passes add a rest of value 3, even passes a note on position 10; both carry the five
        // syllables.
        if (i % 2) {
            auto r = std::make_unique<sEs>(3);
            lyricsOf(r);
            doc.InsertFigure(std::move(r));
        } else {
            auto n = std::make_unique<sNota>(10, 3);
            lyricsOf(n);
            doc.InsertFigure(std::move(n));
        }
        doc.InsertFigure(std::make_unique<sAyirgac>(BAR_SINGLE));
    }
    return doc.WriteToBytes();
}

void BM_ReadScore(benchmark::State& state) {
    // Built once before timing, so only ReadFrom is measured.
    std::string bytes = LargeScore();
    for (auto _ : state) {
        // A fresh document each iteration, so each read starts from empty.
        CRuvenkDoc doc;
        doc.ReadFrom(bytes);
        if (doc.loadError != 0) state.SkipWithError("read error");
        benchmark::DoNotOptimize(doc.figures.data());
    }
    // Reports throughput as iterations times the file size.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadScore)->Unit(benchmark::kMicrosecond);

void BM_WriteScore(benchmark::State& state) {
    CRuvenkDoc doc;
    // The document written is the one read back from LargeScore's bytes.
    doc.ReadFrom(LargeScore());
    for (auto _ : state) {
        std::string bytes = doc.WriteToBytes();
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_WriteScore)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
