// The PDF page writer: a long score (every page, embedded fonts, the whole
// file's bytes) as `convert x.pdf` writes it, without the process start and
// the disk. The text faces are the system's Liberation fonts; the picture
// font is the build's, or a text face standing in when it is absent.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchSupport.h"
#include "pdf/PdfDocument.h"
#include "pdf/PdfSurface.h"
#include "pdf/TextFaces.h"
#include "pdf/TrueTypeFont.h"

namespace {

void BM_PdfFileOfLongScore(benchmark::State& state) {
    CRuvenkDoc doc;
    NullHost host;
    CRuvenkView view(doc, host);
    BuildLongScore(doc, static_cast<int>(state.range(0)));
    view.OnInitialUpdate(1280);
    ApproximateTextMeasurer measurer;
    TraceSurface pass(nullptr, measurer);
    view.OnDraw(pass);

    std::string error;
    std::unique_ptr<TextFaces> faces =
        TextFaces::Open("/usr/share/fonts/truetype/liberation", error);
    std::shared_ptr<const TrueTypeFont> pictures =
        TrueTypeFont::FromFile(RUVENK_PICTURE_FONT, error);
    if (pictures == nullptr)
        pictures = TrueTypeFont::FromFile(
            "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", error);
    if (faces == nullptr || pictures == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        PdfDocument document(PdfPaper(false, 600));
        for (int page = 1; page <= view.PageCount(); ++page) {
            PdfSurface surface(document, *faces, pictures);
            view.OnPrint(surface, document.Paper().widthUnits, page);
            surface.EndPage();
        }
        view.OnEndPrinting();
        const std::string file = document.Finish({});
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["pages"] = view.PageCount();
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PdfFileOfLongScore)->Arg(500)->Arg(6000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
