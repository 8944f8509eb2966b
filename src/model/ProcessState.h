// Process-wide state of the user-interface thread. Figures draw without a
// pointer to their document, so the settings of the document drawn or edited
// last are published here. Tests set these values explicitly.
#pragma once

struct PublishedSettings {
    int accidentalSystem = 0;
    int fixedSlopes = 0;
    int showKomaValue = 0;
    int drawingStyle = 0;
    int lyricLineCount = 0;
    int lyricGap = -2;
    int staffDistance = 24;
};

extern PublishedSettings g_published;
