// The layout units and page geometry, for the screen and for a printed page.
#pragma once

#include "model/DrawContext.h"

// The full-screen width the command-line tool assumes when no display tells.
inline constexpr int DEFAULT_SCREEN_WIDTH = 1280;
// The widths the layout carries: a full-screen width (from a 350-unit screen,
// a unit of 1, to a wall of monitors) and a printed page's drawing width
// (from 342 device units, a unit of 1, to A3 at 2400 dpi with room to spare).
// Wider values would overflow the page geometry; narrower ones give no unit.
inline constexpr int MIN_SCREEN_WIDTH = 350;
inline constexpr int MAX_SCREEN_WIDTH = 20000;
inline constexpr int MIN_PRINT_WIDTH = 342;
inline constexpr int MAX_PRINT_WIDTH = 40000;

// baseUnit = screenWidth / 350 (at least 1), stepUnit = 2 · baseUnit; the
// width is first held to MIN_SCREEN_WIDTH..MAX_SCREEN_WIDTH.
void InitScreenUnits(Metrics& m, int screenWidth);
// The four page values of a screen pass.
void ComputeScreenGeometry(Metrics& m, int sizeFactor);
// All six values for one printed page of the given drawing width (held to
// MIN_PRINT_WIDTH..MAX_PRINT_WIDTH).
Metrics PrinterMetrics(int pageWidth, int sizeFactor);

// Distance between the page bottoms of consecutive screen pages.
int ScreenPageHeight(const Metrics& m, int sizeFactor);
// Staves per page; at least 1, so that a staff distance larger than the page
// still gives one staff per page.
int StavesPerPage(int sizeFactor, int staffDistance);
