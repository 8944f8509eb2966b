// Layout units and page geometry for the screen and for printed pages.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "figures/GlyphTable.h"
#include "view/Metrics.h"
#include "view/TraceSurface.h"

namespace {

// Each case runs the same 1280-pixel screen through another size factor: baseUnit 3 and stepUnit 6
// stay fixed, while the line end, header, page bottom, page height and staves per page grow with
// the factor, e.g. factor 28 gives 9 staves of 24 and factor 40 gives 13.
TEST(Metrics, ScreenGeometry) {
    struct Case {
        int sizeFactor, lineEnd, headerHeight, pageBottom, pageHeight, staves;
    } cases[] = {
        {28, 906, 210, 1392, 1554, 9},
        {32, 1034, 240, 1590, 1776, 10},
        {40, 1291, 300, 1988, 2220, 13},
    };
    Metrics m;
    for (auto c : cases) {
        // The units are set up anew in every pass, so each case starts from the same 1280-pixel
        // units and none inherits geometry from the case before.
        InitScreenUnits(m, 1280);
        ComputeScreenGeometry(m, c.sizeFactor);
        EXPECT_EQ(m.baseUnit, 3);
        EXPECT_EQ(m.stepUnit, 6);
        EXPECT_EQ(m.lineStart, 6);
        EXPECT_EQ(m.lineEnd, c.lineEnd) << c.sizeFactor;
        EXPECT_EQ(m.headerHeight, c.headerHeight) << c.sizeFactor;
        EXPECT_EQ(m.pageBottom, c.pageBottom) << c.sizeFactor;
        EXPECT_EQ(ScreenPageHeight(m, c.sizeFactor), c.pageHeight) << c.sizeFactor;
        EXPECT_EQ(StavesPerPage(c.sizeFactor, 24), c.staves) << c.sizeFactor;
    }
}

// On paper the base unit comes from both the width and the size factor: at 4800 pixels factor 28
// gives 14, while factor 40 gives 9.
TEST(Metrics, PrinterGeometry) {
    struct Case {
        int width, sizeFactor, baseUnit, lineStart, lineEnd, headerHeight, pageBottom;
    } cases[] = {
        {4800, 28, 14, 336, 4536, 980, 6496},
        {4800, 40, 9, 308, 4165, 900, 5965},
        {4958, 32, 12, 329, 4443, 960, 6363},
    };
    for (auto c : cases) {
        const Metrics m = PrinterMetrics(c.width, c.sizeFactor);
        EXPECT_EQ(m.baseUnit, c.baseUnit) << c.width << "/" << c.sizeFactor;
        // The step unit is checked as twice the base unit for every printer case.
        EXPECT_EQ(m.stepUnit, 2 * c.baseUnit);
        EXPECT_EQ(m.lineStart, c.lineStart);
        EXPECT_EQ(m.lineEnd, c.lineEnd);
        EXPECT_EQ(m.headerHeight, c.headerHeight);
        EXPECT_EQ(m.pageBottom, c.pageBottom);
    }
}

// Widths below 350 on screen and below 342 on paper still give base unit 1. A staff height of
// zero, a negative one or one taller than the page still gives one staff per page.
TEST(Metrics, UnitsAndStavesNeverReachZero) {
    Metrics m;
    InitScreenUnits(m, 200);  // narrower than 350
    EXPECT_EQ(m.baseUnit, 1);
    EXPECT_EQ(m.stepUnit, 2);
    EXPECT_EQ(PrinterMetrics(100, 28).baseUnit, 1);  // narrower than 342
    EXPECT_EQ(StavesPerPage(28, 0), 1);
    EXPECT_EQ(StavesPerPage(28, -3), 1);
    EXPECT_EQ(StavesPerPage(28, 500), 1);  // larger than the page
}

// Widths beyond what the layout carries are held to the widest one instead
// of overflowing the page geometry (the sanitizers stop the test).
TEST(Metrics, WidthsBeyondTheLargestAreHeldToIt) {
    for (int factor : {28, 32, 40}) {
        // The result at the widest width the layout carries is the reference that larger widths
        // must match.
        const Metrics widest = PrinterMetrics(MAX_PRINT_WIDTH, factor);
        EXPECT_EQ(PrinterMetrics(56531318, factor).pageBottom, widest.pageBottom);
        EXPECT_EQ(PrinterMetrics(std::numeric_limits<int>::max(), factor).lineEnd, widest.lineEnd);
    }
    Metrics screen;
    InitScreenUnits(screen, std::numeric_limits<int>::max());
    EXPECT_EQ(screen.baseUnit, MAX_SCREEN_WIDTH / 350);
    // There is no expectation here; the call only has to finish at the largest screen units.
    ComputeScreenGeometry(screen, 40);
}

TEST(Metrics, BitmapsScaleWithTheStepUnit) {
    DrawContext dc;
    InitScreenUnits(dc.metrics, 1280);
    std::ostringstream log;
    ApproximateTextMeasurer measurer;
    TraceSurface surface(&log, measurer);
    DrawBitmap(GLYPH_CLEF_BAROK, 10, 20, dc, surface);           // 173 × 463 pixels
    DrawBitmap(static_cast<GlyphId>(999), 10, 20, dc, surface);  // no such glyph: nothing
    EXPECT_EQ(log.str(), "bitmap 188 10 20 34 92\n");
}

}  // namespace
