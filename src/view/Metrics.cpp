#include "view/Metrics.h"

#include <algorithm>

#include "model/CRuvenkDoc.h"
#include "model/ProcessState.h"

namespace {
int g_screenWidth = DEFAULT_SCREEN_WIDTH;
}

int ScreenWidth() { return g_screenWidth; }

void InitScreenUnits(int screenWidth) {
    // A screen narrower than 350 units would give a unit of 0, which the
    // layout and the editing code divide by; a far wider one overflows the
    // page geometry.
    screenWidth = std::clamp(screenWidth, MIN_SCREEN_WIDTH, MAX_SCREEN_WIDTH);
    g_screenWidth = screenWidth;
    g_metrics.baseUnit = std::max(1, screenWidth / 350);
    g_metrics.stepUnit = 2 * g_metrics.baseUnit;
}

void ComputeScreenGeometry(int s) {
    Metrics& m = g_metrics;
    m.lineStart = m.stepUnit;
    m.lineEnd = m.baseUnit * 300 * s / 28 + m.lineStart;
    m.headerHeight = m.baseUnit * 70 * s / 28;
    m.pageBottom = m.baseUnit * 464 * s / 28;
}

void ComputePrinterMetrics(int pageWidth, int s) {
    Metrics& m = g_metrics;
    int sf = s > 0 ? s : 28;
    pageWidth = std::clamp(pageWidth, MIN_PRINT_WIDTH, MAX_PRINT_WIDTH);
    m.baseUnit = std::max(1, static_cast<int>(static_cast<double>(pageWidth / 342) / sf * 28.0));
    m.stepUnit = 2 * m.baseUnit;
    m.lineStart = m.baseUnit * 24 * s / 28;
    m.lineEnd = m.baseUnit * 300 * s / 28 + m.lineStart;
    m.headerHeight = m.baseUnit * 70 * s / 28;
    m.pageBottom = m.baseUnit * 464 * s / 28;
}

void RestoreScreenMetrics(int s) {
    InitScreenUnits(g_screenWidth);
    Metrics& m = g_metrics;
    m.lineStart = m.stepUnit;
    m.lineEnd = m.stepUnit * 150 * s / 28 + m.stepUnit;
    m.headerHeight = m.stepUnit * 35 * s / 28;
    m.pageBottom = m.stepUnit * 232 * s / 28;
}

int ScreenPageHeight(int s) { return g_metrics.stepUnit * 259 * s / 28; }

int StavesPerPage(int s, int staffDistance) {
    return std::max(1, CRuvenkDoc::StavesFor(s, staffDistance));
}
