// Small drawing steps shared by the figures' Draw functions: truncation of
// fractional coordinates, polylines, lyric syllables and the calligraphic
// ledger stroke of the Hattat styles.
#pragma once

#include <array>
#include <initializer_list>
#include <string>

#include "model/Codes.h"
#include "model/DrawContext.h"
#include "platform/Surface.h"

// Every fractional coordinate is computed in floating point and truncated
// toward zero.
inline int Trunc(double v) {
    return static_cast<int>(v);
}

// Straight lines through the points in order, in the current pen.
void Polyline(Surface& surface, std::initializer_list<Point> points);

// Font of the lyric syllables: 7 base units high on screen, 6 on paper.
Font LyricFont(const DrawContext& dc, const Surface& surface);

// Writes the syllables of lyric lines 0 .. lyricLineCount − 1 of a note or a
// rest at (x, y): line k has its top-left corner at
// (x + baseUnit, y + (3k + lyricGap)·stepUnit). Empty syllables are written too.
void DrawLyricSyllables(const std::array<std::string, LYRIC_LINES>& lyrics, int x, int y,
                        const DrawContext& dc, Surface& surface);

// The four corners of one calligraphic ledger stroke for the ledger line at
// height ledgerY, left edge x0, length `length`: a thin stroke rising to the
// right.
std::array<Point, 4> CalligraphicLedgerStroke(int x0, int length, int ledgerY, const Metrics& m);

// Calligraphic ledger strokes of a note at staff y, filled black: first above
// the staff at heights 17, 19, ... step units while the height is at most
// `top`, then below it at heights 5, 3, 1, ... while the height is above
// `bottom`.
void DrawCalligraphicLedgers(int x0, int length, int y, int top, int bottom, const DrawContext& dc,
                             Surface& surface);

// The thin stem of a Hattat note outside the staff between its head's line at
// headY and the stem piece that reaches in from the staff (its end at
// pieceEndY): a note far from the staff has a longer way to its head than
// the piece covers. The stem runs in the piece's columns (38 and 39 of its 30
// to a step) from x; nothing is drawn when the piece already reaches the head.
void JoinStemToHead(int x, int headY, int pieceEndY, const DrawContext& dc, Surface& surface);

// Whether a note needs ledger lines for the same bounds as above.
inline bool NeedsLedgers(int top, int bottom) {
    return top >= 17 || bottom < 5;
}
