// Importing a SymbTr text score of 6,000 notes (Aksak 9/8 with ties over the
// barline, triplets, grace notes, accidentals in and out of the key and a
// lyric syllable on every measure) and exporting it as MusicXML. Goals: each
// under 20 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "interchange/MusicXmlExport.h"
#include "interchange/SymbTrImport.h"
#include "model/CRuvenkDoc.h"

namespace {

// The name handed to the importer along with the text; the text itself is built by SymbTrScore,
// not read from a file of this name.
constexpr const char* FILE_NAME = "hicaz--sarki--aksak--deneme--ruvenk.txt";

// Builds the score text one tab-separated row at a time: `sira` numbers the rows from 1, and
// `offset` is the running position in measures, written after each row's own duration has been
// added.
struct Writer {
    std::string text;
    int sira = 0;
    double offset = 0.0;

    void Row(int kod, const char* nota, int koma, int pay, int payda, int lns, const char* soz) {
        // One 9/8 measure counts as 1, so a 1/8 row adds (1/8)/(9/8) = 1/9. A code 51 row or a row
        // with payda 0 adds nothing.
        if (payda > 0 && kod != 51) offset += static_cast<double>(pay) / payda / (9.0 / 8.0);
        // Integer milliseconds at 3000 per whole note: 1/8 gives 375, 1/12 gives 250, 5/8 gives
        // 1875.
        const int ms = payda > 0 && kod != 51 ? 3000 * pay / payda : 0;
        // The columns follow the header. The same pitch name fills both Nota columns and the same
        // koma both Koma columns; Bas is always 96.
        text += std::to_string(++sira) + '\t' + std::to_string(kod) + '\t' + nota + '\t' + nota +
                '\t' + std::to_string(koma) + '\t' + std::to_string(koma) + '\t' +
                std::to_string(pay) + '\t' + std::to_string(payda) + '\t' + std::to_string(ms) +
                '\t' + std::to_string(lns) + "\t96\t" + soz + '\t' + std::to_string(offset) + '\n';
    }
};

// Two measures of 9/8 hold 15 notes (grace notes included).
std::string SymbTrScore(int notes) {
    Writer w;
    w.text = "Sira\tKod\tNota53\tNotaAE\tKoma53\tKomaAE\tPay\tPayda\tMs\tLNS\tBas\tSoz1\tOffset\n";
    // The leading code 51 row names the usul and carries 9/8 as its fraction, without time or
    // offset.
    w.Row(51, "", 0, 9, 8, 20, "Aksak");
    // Each pass writes 15 rows whose durations add to 18/8, two 9/8 measures, so `offset` grows by
    // 2. Counts round up to whole passes: 6,000 gives 400 passes.
    for (int n = 0; n < notes; n += 15) {
        w.Row(9, "Si4b1", 313, 1, 8, 95, "Gön");
        w.Row(9, "Do5", 318, 1, 8, 95, "lüm ");
        // A 0/0 row: no milliseconds and no advance of `offset`.
        w.Row(8, "Re5", 327, 0, 0, 95, "");
        w.Row(9, "Re5b2", 325, 1, 4, 95, "");
        w.Row(9, "Mi5b1", 335, 1, 12, 95, "");
        w.Row(9, "Fa5#4", 344, 1, 12, 95, "");
        w.Row(9, "Sol5", 349, 1, 12, 95, "");
        w.Row(9, "La5b4", 354, 1, 4, 100, "");  // across the barline, tied on
        w.Row(9, "La5b4", 354, 5, 8, 95, "SAZ");
        w.Row(9, "Sol5#1", 350, 1, 16, 50, "");
        w.Row(9, "Fa5", 340, 1, 16, 95, "");
        w.Row(9, "Mi5", 336, 1, 4, 95, "");
        w.Row(9, "Re5", 327, 1, 8, 95, "");
        w.Row(9, "Do5#4", 322, 1, 16, 95, "");
        w.Row(9, "Si4b4", 310, 1, 16, 95, "");
    }
    return w.text;
}

void BM_ImportSymbTr(benchmark::State& state) {
    // The text is built once before the timed loop, so only the import is measured.
    const std::string text = SymbTrScore(6000);
    std::string error;
    for (auto _ : state) {
        // A fresh document each iteration, so every import starts from an empty score.
        CRuvenkDoc doc;
        ImportReport report;
        if (!ImportSymbTrText(text, FILE_NAME, doc, error, &report))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(doc.figures.data());
    }
}
BENCHMARK(BM_ImportSymbTr)->Unit(benchmark::kMillisecond);

void BM_ExportMusicXml(benchmark::State& state) {
    CRuvenkDoc doc;
    std::string error;
    // The import runs once outside the loop; only MusicXmlText is timed.
    if (!ImportSymbTrText(SymbTrScore(6000), FILE_NAME, doc, error))
        state.SkipWithError(error.c_str());
    for (auto _ : state) {
        std::string xml = MusicXmlText(doc);
        benchmark::DoNotOptimize(xml.data());
    }
}
BENCHMARK(BM_ExportMusicXml)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
