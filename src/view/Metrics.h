// The layout units and page geometry of g_metrics, for the screen and for a
// printed page.
#pragma once

// The full-screen width the command-line tool assumes when no display tells.
inline constexpr int DEFAULT_SCREEN_WIDTH = 1280;

// baseUnit = screenWidth / 350 (at least 1), stepUnit = 2 · baseUnit.
void InitScreenUnits(int screenWidth);
// The four page values of a screen pass.
void ComputeScreenGeometry(int sizeFactor);
// All six values for one printed page of the given drawing width.
void ComputePrinterMetrics(int pageWidth, int sizeFactor);
// Screen units and geometry again, after printing.
void RestoreScreenMetrics(int sizeFactor);
// The full-screen width that InitScreenUnits was last given.
int ScreenWidth();

// Distance between the page bottoms of consecutive screen pages.
int ScreenPageHeight(int sizeFactor);
// Staves per page; at least 1, so that a staff distance larger than the page
// still gives one staff per page.
int StavesPerPage(int sizeFactor, int staffDistance);
