// Layout units and page geometry for the screen and for printed pages.
#include <gtest/gtest.h>

#include <limits>

#include "figures/GlyphTable.h"
#include "model/ProcessState.h"
#include "view/Metrics.h"
#include "view/TraceSurface.h"

#include <sstream>

namespace {

TEST(Metrics, ScreenGeometry) {
    struct Case {
        int sizeFactor, lineEnd, headerHeight, pageBottom, pageHeight, staves;
    } cases[] = {
        {28, 906, 210, 1392, 1554, 9},
        {32, 1034, 240, 1590, 1776, 10},
        {40, 1291, 300, 1988, 2220, 13},
    };
    for (auto c : cases) {
        InitScreenUnits(1280);
        ComputeScreenGeometry(c.sizeFactor);
        EXPECT_EQ(g_metrics.baseUnit, 3);
        EXPECT_EQ(g_metrics.stepUnit, 6);
        EXPECT_EQ(g_metrics.lineStart, 6);
        EXPECT_EQ(g_metrics.lineEnd, c.lineEnd) << c.sizeFactor;
        EXPECT_EQ(g_metrics.headerHeight, c.headerHeight) << c.sizeFactor;
        EXPECT_EQ(g_metrics.pageBottom, c.pageBottom) << c.sizeFactor;
        EXPECT_EQ(ScreenPageHeight(c.sizeFactor), c.pageHeight) << c.sizeFactor;
        EXPECT_EQ(StavesPerPage(c.sizeFactor, 24), c.staves) << c.sizeFactor;
    }
}

TEST(Metrics, PrinterGeometry) {
    struct Case {
        int width, sizeFactor, baseUnit, lineStart, lineEnd, headerHeight, pageBottom;
    } cases[] = {
        {4800, 28, 14, 336, 4536, 980, 6496},
        {4800, 40, 9, 308, 4165, 900, 5965},
        {4958, 32, 12, 329, 4443, 960, 6363},
    };
    for (auto c : cases) {
        ComputePrinterMetrics(c.width, c.sizeFactor);
        EXPECT_EQ(g_metrics.baseUnit, c.baseUnit) << c.width << "/" << c.sizeFactor;
        EXPECT_EQ(g_metrics.stepUnit, 2 * c.baseUnit);
        EXPECT_EQ(g_metrics.lineStart, c.lineStart);
        EXPECT_EQ(g_metrics.lineEnd, c.lineEnd);
        EXPECT_EQ(g_metrics.headerHeight, c.headerHeight);
        EXPECT_EQ(g_metrics.pageBottom, c.pageBottom);
    }
}

TEST(Metrics, AfterPrintingTheScreenValuesComeBack) {
    InitScreenUnits(1280);
    ComputeScreenGeometry(32);
    Metrics screen = g_metrics;
    ComputePrinterMetrics(4800, 32);
    RestoreScreenMetrics(32);
    EXPECT_EQ(g_metrics.baseUnit, screen.baseUnit);
    EXPECT_EQ(g_metrics.lineEnd, screen.lineEnd);
    EXPECT_EQ(g_metrics.headerHeight, screen.headerHeight);
    EXPECT_EQ(g_metrics.pageBottom, screen.pageBottom);
}

TEST(Metrics, UnitsAndStavesNeverReachZero) {
    InitScreenUnits(200);  // narrower than 350
    EXPECT_EQ(g_metrics.baseUnit, 1);
    EXPECT_EQ(g_metrics.stepUnit, 2);
    ComputePrinterMetrics(100, 28);  // narrower than 342
    EXPECT_EQ(g_metrics.baseUnit, 1);
    EXPECT_EQ(StavesPerPage(28, 0), 1);
    EXPECT_EQ(StavesPerPage(28, -3), 1);
    EXPECT_EQ(StavesPerPage(28, 500), 1);  // larger than the page
    InitScreenUnits(1280);
}

// Widths beyond what the layout carries are held to the widest one instead
// of overflowing the page geometry (the sanitizers stop the test).
TEST(Metrics, WidthsBeyondTheLargestAreHeldToIt) {
    for (int factor : {28, 32, 40}) {
        ComputePrinterMetrics(MAX_PRINT_WIDTH, factor);
        const Metrics widest = g_metrics;
        ComputePrinterMetrics(56531318, factor);
        EXPECT_EQ(g_metrics.pageBottom, widest.pageBottom);
        ComputePrinterMetrics(std::numeric_limits<int>::max(), factor);
        EXPECT_EQ(g_metrics.lineEnd, widest.lineEnd);
    }
    InitScreenUnits(std::numeric_limits<int>::max());
    EXPECT_EQ(g_metrics.baseUnit, MAX_SCREEN_WIDTH / 350);
    EXPECT_EQ(ScreenWidth(), MAX_SCREEN_WIDTH);
    ComputeScreenGeometry(40);
    InitScreenUnits(1280);
}

TEST(Metrics, BitmapsScaleWithTheStepUnit) {
    InitScreenUnits(1280);
    std::ostringstream log;
    ApproximateTextMeasurer measurer;
    TraceSurface surface(&log, measurer);
    DrawBitmap(188, 10, 20, surface);  // 173 × 463 pixels
    DrawBitmap(999, 10, 20, surface);  // no such glyph: nothing
    EXPECT_EQ(log.str(), "bitmap 188 10 20 34 92\n");
}

}  // namespace
