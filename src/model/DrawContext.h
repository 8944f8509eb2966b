// What one drawing pass hands to every figure it draws: the layout units of
// its surface, the settings of the document being drawn, the first x of every
// staff and the beam group that collects the short notes. Each pass (a view's
// screen pass, a printed page, a dialog's preview) makes its own context, so
// two documents, or a preview and the score being edited, never share one.
#pragma once

class sGrup;

// The settings of the drawn document that change how figures look.
struct DrawSettings {
    int accidentalSystem = 0;
    int fixedSlopes = 0;
    int showKomaValue = 0;
    int drawingStyle = 0;
    int lyricLineCount = 0;
    int lyricGap = -2;
    int staffDistance = 24;
};

// Layout units and page geometry, in device units of the surface drawn on
// (screen or printer page).
struct Metrics {
    int pageBottom = 100 * 6;
    int headerHeight = 35 * 6;
    int lineEnd = 150 * 6 + 6;
    int lineStart = 6;
    int stepUnit = 6;
    int baseUnit = 3;
};

struct DrawContext {
    Metrics metrics;
    DrawSettings settings;
    int firstX = 0;                // x of the first figure of every staff
    sGrup* activeGroup = nullptr;  // where short notes go; none outside a pass
};
