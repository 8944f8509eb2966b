// The full screen pass over a score that fills the on-screen page limit, the
// draw log going nowhere.
#include <benchmark/benchmark.h>

#include "model/CRuvenkDoc.h"
#include "model/ScoreFile.h"
#include "platform/ViewHost.h"
#include "view/CRuvenkView.h"
#include "view/TraceSurface.h"

namespace {

struct NullHost : ViewHost {
    int ScrollY() const override { return 0; }
    int ClientHeight() const override { return 1 << 24; }
    void SetScrollSize(int, int) override {}
    void ScrollToY(int) override {}
    void Invalidate() override {}
    void Beep(int, int) override {}
    MessageAnswer MessageBox(const std::string&, const std::string&, MessageIcon, MessageButtons) override {
        return MessageAnswer::Ok;
    }
};

void BM_ScreenPass(benchmark::State& state) {
    std::string bytes, error;
    if (!ReadFileBytes(RUVENK_SOURCE_DIR "/tests/golden/page-limit.rvk", bytes, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    CRuvenkDoc doc;
    doc.ReadFrom(bytes);
    NullHost host;
    CRuvenkView view(doc, host);
    view.OnInitialUpdate(1280);
    ApproximateTextMeasurer measurer;
    TraceSurface surface(nullptr, measurer);
    view.OnDraw(surface);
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
