// Rasterising one printed page at 600 dpi (A4): the printing path's units,
// the painting surface and the glyph atlas together.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include "BenchSupport.h"
#include "qt/GlyphAtlas.h"
#include "qt/QtRender.h"
#include "qt/QtSurface.h"

namespace {

void BM_PrintedPageAt600Dpi(benchmark::State& state) {
    CRuvenkDoc doc;
    NullHost host;
    CRuvenkView view(doc, host);
    std::string error;
    if (!LoadLaidOutFixture("small-signs", doc, view, error)) {  // page tables
        state.SkipWithError(error.c_str());
        return;
    }

    const GlyphAtlas& atlas = GlyphAtlas::Default();
    QImage page(4961, 7016, QImage::Format_RGB32);  // A4 at 600 dpi
    for (auto _ : state) {
        page.fill(Qt::white);
        QtSurface surface(page, true, &atlas);
        view.OnPrint(surface, page.width(), 1);
    }
    view.OnEndPrinting();
}
BENCHMARK(BM_PrintedPageAt600Dpi)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    UseOffscreenPlatformUnlessSet();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
