// One keystroke on a long score: the edit and the full screen pass (a full
// relayout) that follows it, as the window repaints after every key. Each
// iteration types a note in the middle of the score and deletes it again (two
// keystrokes). Argument: the pages of the score (10 and 40).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <memory>

#include "BenchSupport.h"
#include "model/CRuvenkDoc.h"
#include "model/sAyirgac.h"
#include "model/sNota.h"
#include "view/CRuvenkView.h"
#include "view/EditHistory.h"
#include "view/ScoreEditor.h"
#include "view/ScriptHost.h"
#include "view/TraceSurface.h"

namespace {

// Heap bytes in use (glibc), to measure what a score and its history take.
std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

void BM_Keystroke(benchmark::State& state) {
    CRuvenkDoc doc;
    doc.OnNewDocument();
    doc.EnsureMiddleLineEntry();
    ScriptHost host;
    CRuvenkView view(doc, host);
    EditCommands edit(view);
    view.OnInitialUpdate(1280);
    edit.StartEditing();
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
        edit.OnChar('T');
        view.OnDraw(surface);
        edit.OnKeyDown(EditCommands::Key::Backspace);
        view.OnDraw(surface);
    }
    state.counters["per_keystroke"] =
        benchmark::Counter(2.0 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Keystroke)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

// One keystroke at the largest score the program accepts, as the editor runs
// it: a note typed in the middle of a score of MAX_FIGURES figures (notes with
// lyrics, accidentals, dots, barlines) through the score's editor and its undo
// history, then the repaint of a window scrolled to the cursor (a full
// relayout of every figure, drawing the staves in sight). Each iteration types
// the note and takes it back with Backspace (two keystrokes, two repaints).
// Counters "score_MB" and "history_MB": the heap the laid-out score and its
// history (a copy of the score) take.
void BM_KeystrokeLargestScore(benchmark::State& state) {
    const std::size_t heapStart = HeapInUse();
    CRuvenkDoc doc;
    // Five notes make eight figures: the score ends a few figures short of
    // the limit, so the typed note fits.
    BuildLongScore(doc, (MAX_FIGURES - 8) / 8 * 5);
    doc.SetModifiedFlag(false);
    WindowHost host;
    CRuvenkView view(doc, host);
    view.OnInitialUpdate(1280);
    ApproximateTextMeasurer measurer;
    TraceSurface surface(nullptr, measurer);
    view.OnDraw(surface);
    const std::size_t heapScore = HeapInUse();
    EditHistory history(doc);
    ScoreEditor editor(view, history);
    const std::size_t heapHistory = HeapInUse();
    editor.Commands().StartEditing();
    doc.cursorIndex = doc.FigureCount() / 2;
    doc.lastCursorIndex = doc.cursorIndex;
    view.OnDraw(surface);
    host.scrollY = std::max(0, doc.figures[static_cast<std::size_t>(doc.cursorIndex)]->y - 450);
    view.OnDraw(surface);
    const int before = doc.FigureCount();
    editor.OnChar('T');
    if (doc.FigureCount() != before + 1) {
        state.SkipWithError("the typed note was not inserted");
        return;
    }
    editor.OnKeyDown(EditCommands::Key::Backspace);
    state.counters["figures"] = before;
    state.counters["pages"] = view.PageCount();
    state.counters["score_MB"] = static_cast<double>(heapScore - heapStart) / 1e6;
    state.counters["history_MB"] = static_cast<double>(heapHistory - heapScore) / 1e6;
    for (auto _ : state) {
        editor.OnChar('T');
        view.OnDraw(surface);
        editor.OnKeyDown(EditCommands::Key::Backspace);
        view.OnDraw(surface);
    }
    state.counters["per_keystroke"] =
        benchmark::Counter(2.0 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_KeystrokeLargestScore)->Unit(benchmark::kMillisecond);

// Undo and redo on a score of 5,000 figures with 1,000 steps behind it: each
// iteration undoes one step and redraws, then redoes it and redraws. The
// counter "history_MB" is the heap the 1,000 steps and the history's copy of
// the score take, measured (the heap in use after the steps less that before
// the history was made); "estimate_MB" is the history's own estimate.
void BM_UndoRedo(benchmark::State& state) {
    CRuvenkDoc doc;
    doc.OnNewDocument();
    doc.EnsureMiddleLineEntry();
    for (int i = 0; doc.FigureCount() < 5000; ++i) {
        auto note = std::make_unique<sNota>(6 + (i * 3) % 9, 2 + i % 2);
        if (i % 3 == 0) note->lyrics[0] = "hece";
        doc.InsertFigure(std::move(note));
        if (i % 4 == 3) doc.InsertFigure(std::make_unique<sAyirgac>(BAR_SINGLE));
    }
    doc.lyricLineCount = 1;
    doc.RecomputeSpareGap();
    doc.SetModifiedFlag(false);
    ScriptHost host;
    CRuvenkView view(doc, host);
    view.OnInitialUpdate(1280);
    ApproximateTextMeasurer measurer;
    TraceSurface surface(nullptr, measurer);
    view.OnDraw(surface);
    const std::size_t heapBefore = HeapInUse();
    EditHistory history(doc);
    ScoreEditor editor(view, history);
    editor.Commands().StartEditing();
    // 1,000 steps spread over the score: notes typed, values changed, deleted
    // (a value typed after a barline changes nothing and makes no step).
    for (int step = 0; history.StepCount() < 1000 && step < 5000; ++step) {
        doc.cursorIndex = 1 + (step * 997) % (doc.FigureCount() - 1);
        switch (step % 3) {
            case 0: editor.OnChar('T'); break;
            case 1: editor.OnChar('8'); break;
            default: editor.OnKeyDown(EditCommands::Key::Backspace); break;
        }
    }
    view.OnDraw(surface);
    const std::size_t heapAfter = HeapInUse();
    if (history.StepCount() < 1000) {
        state.SkipWithError("the steps were not recorded");
        return;
    }
    state.counters["figures"] = doc.FigureCount();
    state.counters["steps"] = static_cast<double>(history.StepCount());
    state.counters["history_MB"] = static_cast<double>(heapAfter - heapBefore) / 1e6;
    state.counters["estimate_MB"] = static_cast<double>(history.MemoryBytes()) / 1e6;
    for (auto _ : state) {
        editor.Undo();
        view.OnDraw(surface);
        editor.Redo();
        view.OnDraw(surface);
    }
    state.counters["per_undo_or_redo"] =
        benchmark::Counter(2.0 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UndoRedo)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
