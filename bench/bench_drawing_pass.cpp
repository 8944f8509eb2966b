// The full screen pass, the draw log going nowhere: over the ten-page
// fixture, and over a synthetic score of 6,000 notes with lyrics (the size of
// the longest real pieces, about thirty pages), once drawing every staff and
// once drawing only what a window shows.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

namespace {

void BM_ScreenPass(benchmark::State& state) {
    CRuvenkDoc doc;
    NullHost host;
    CRuvenkView view(doc, host);
    std::string error;
    if (!LoadLaidOutFixture("page-limit", doc, view, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    ApproximateTextMeasurer measurer;
    TraceSurface surface(nullptr, measurer);
    state.counters["pages"] = view.PageCount();
    state.counters["figures"] = doc.FigureCount();
    for (auto _ : state) {
        view.OnDraw(surface);
        benchmark::DoNotOptimize(doc.figures.back()->x);
    }
}
BENCHMARK(BM_ScreenPass)->Unit(benchmark::kMicrosecond);

// Argument 0: every staff drawn; 1: a window scrolled to the middle.
void BM_ScreenPassLongScore(benchmark::State& state) {
    CRuvenkDoc doc;
    WindowHost window;
    NullHost everything;
    ViewHost& host = state.range(0) == 0 ? static_cast<ViewHost&>(everything) : window;
    CRuvenkView view(doc, host);
    BuildLongScore(doc, 6000);
    view.OnInitialUpdate(1280);
    ApproximateTextMeasurer measurer;
    TraceSurface surface(nullptr, measurer);
    view.OnDraw(surface);
    window.scrollY = doc.figures[doc.figures.size() / 2]->y - 450;
    state.counters["pages"] = view.PageCount();
    state.counters["figures"] = doc.FigureCount();
    for (auto _ : state) {
        view.OnDraw(surface);
        benchmark::DoNotOptimize(doc.figures.back()->x);
    }
}
BENCHMARK(BM_ScreenPassLongScore)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
