#include "view/Metrics.h"

#include <algorithm>

#include "model/CRuvenkDoc.h"

void InitScreenUnits(Metrics& m, int screenWidth) {
    // A screen narrower than 350 units would give a unit of 0, which the
    // layout and the editing code divide by; a far wider one overflows the
    // page geometry.
    screenWidth = std::clamp(screenWidth, MIN_SCREEN_WIDTH, MAX_SCREEN_WIDTH);
    m.baseUnit = std::max(1, screenWidth / 350);
    m.stepUnit = 2 * m.baseUnit;
}

void ComputeScreenGeometry(Metrics& m, int s) {
    m.lineStart = m.stepUnit;
    m.lineEnd = m.baseUnit * 300 * s / 28 + m.lineStart;
    m.headerHeight = m.baseUnit * 70 * s / 28;
    m.pageBottom = m.baseUnit * 464 * s / 28;
}

Metrics PrinterMetrics(int pageWidth, int s) {
    Metrics m;
    int sf = s > 0 ? s : 28;
    pageWidth = std::clamp(pageWidth, MIN_PRINT_WIDTH, MAX_PRINT_WIDTH);
    m.baseUnit = std::max(1, static_cast<int>(static_cast<double>(pageWidth / 342) / sf * 28.0));
    m.stepUnit = 2 * m.baseUnit;
    m.lineStart = m.baseUnit * 24 * s / 28;
    m.lineEnd = m.baseUnit * 300 * s / 28 + m.lineStart;
    m.headerHeight = m.baseUnit * 70 * s / 28;
    m.pageBottom = m.baseUnit * 464 * s / 28;
    return m;
}

int ScreenPageHeight(const Metrics& m, int s) {
    return m.stepUnit * 259 * s / 28;
}

int StavesPerPage(int s, int staffDistance) {
    return std::max(1, CRuvenkDoc::StavesFor(s, staffDistance));
}
