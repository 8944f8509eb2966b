// Process-wide state of the user-interface thread. Figures draw without a
// pointer to their document or view, so the settings of the document drawn or
// edited last, the layout units of the surface prepared last, the first x of
// every staff and the view's beam group are published here. Tests set these
// values explicitly.
#pragma once

class sGrup;

struct PublishedSettings {
    int accidentalSystem = 0;
    int fixedSlopes = 0;
    int showKomaValue = 0;
    int drawingStyle = 0;
    int lyricLineCount = 0;
    int lyricGap = -2;
    int staffDistance = 24;
};

// Layout units and page geometry, in device units of the surface prepared
// last (screen or printer page).
struct Metrics {
    int pageBottom = 100 * 6;
    int headerHeight = 35 * 6;
    int lineEnd = 150 * 6 + 6;
    int lineStart = 6;
    int stepUnit = 6;
    int baseUnit = 3;
};

extern PublishedSettings g_published;
extern Metrics g_metrics;
extern int g_firstX;
extern sGrup* g_activeGroup;
