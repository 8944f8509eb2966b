// Rasterising one printed page at 600 dpi (A4): the printing path's units,
// the painting surface and the glyph atlas together.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include "model/CRuvenkDoc.h"
#include "model/ScoreFile.h"
#include "platform/ViewHost.h"
#include "qt/GlyphAtlas.h"
#include "qt/QtRender.h"
#include "qt/QtSurface.h"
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

void BM_PrintedPageAt600Dpi(benchmark::State& state) {
    std::string bytes, error;
    if (!ReadFileBytes(RUVENK_SOURCE_DIR "/tests/golden/small-signs.rvk", bytes, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    CRuvenkDoc doc;
    doc.ReadFrom(bytes);
    NullHost host;
    CRuvenkView view(doc, host);
    view.OnInitialUpdate(1280);
    ApproximateTextMeasurer measurer;
    TraceSurface layout(nullptr, measurer);
    view.OnDraw(layout);  // page tables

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
