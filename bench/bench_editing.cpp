// One keystroke on a long score: the edit and the full screen pass (a full
// relayout) that follows it, as the window repaints after every key. Each
// iteration types a note in the middle of the score and deletes it again (two
// keystrokes). Argument: the pages of the score (10 and 40).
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
    // Measures of four quarter notes until the last page begins.
    const int pages = static_cast<int>(state.range(0));
    while (view.PageCount() < pages) {
        for (int m = 0; m < 8; ++m) {
            for (int k = 0; k < 4; ++k) doc.InsertFigure(std::make_unique<sNota>(6 + (k * 3) % 9, 2));
            doc.InsertFigure(std::make_unique<sAyirgac>(BAR_SINGLE));
        }
        view.OnDraw(surface);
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
BENCHMARK(BM_Keystroke)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
