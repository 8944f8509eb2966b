// The full screen pass over a score that fills the on-screen page limit, the
// draw log going nowhere.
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

}  // namespace

BENCHMARK_MAIN();
