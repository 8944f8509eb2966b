// One keystroke on a ten-page score: the edit and the full screen pass that
// follows it, as the window repaints after every key. Each iteration types a
// note in the middle of the score and deletes it again (two keystrokes).
#include <benchmark/benchmark.h>

#include <memory>

#include "model/CRuvenkDoc.h"
#include "model/sAyirgac.h"
#include "model/sNota.h"
#include "view/CRuvenkView.h"
#include "view/ScriptHost.h"
#include "view/TraceSurface.h"

namespace {

void BM_Keystroke(benchmark::State& state) {
    CRuvenkDoc doc;
    doc.OnNewDocument();
    doc.EnsureMiddleLineEntry();
    ScriptHost host;
    CRuvenkView view(doc, host);
    view.OnInitialUpdate(1280);
    ApproximateTextMeasurer measurer;
    TraceSurface surface(nullptr, measurer);
    // Measures of four quarter notes until the tenth page begins.
    while (view.PageCount() < 10) {
        for (int k = 0; k < 4; ++k) doc.InsertFigure(std::make_unique<sNota>(6 + (k * 3) % 9, 2));
        doc.InsertFigure(std::make_unique<sAyirgac>(BAR_SINGLE));
        view.OnDraw(surface);
    }
    if (view.scoreFull) {
        state.SkipWithError("score full");
        return;
    }
    doc.cursorIndex = doc.FigureCount() / 2;
    doc.lastCursorIndex = doc.cursorIndex;
    view.OnDraw(surface);
    state.counters["figures"] = doc.FigureCount();
    state.counters["pages"] = view.PageCount();
    for (auto _ : state) {
        view.OnChar('T');
        view.OnDraw(surface);
        view.OnKeyDown(CRuvenkView::Key::Backspace);
        view.OnDraw(surface);
    }
    state.counters["per_keystroke"] =
        benchmark::Counter(2.0 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Keystroke)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
