// The geometry of a tie, slur or triplet arc, kept while its end mark draws.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "model/sFigur.h"

class Surface;
struct DrawContext;

struct TieCircle {
    double cx = 0, cy = 0, r = 0;
};

struct TieArc {
    double m = 0, b = 0;        // chord y = m·x + b, screen coordinates
    double x0 = 0, x1 = 0;      // left and right ends
    double yL = 0, yR = 0;      // chord heights at the ends
    double midX = 0, midY = 0;  // the chord's middle
    bool above = false;         // drawn above the notes
    bool firstOnStartStaff = true;
    bool lastOnStartStaff = true;
    int shift = 0;  // x added to a note of the next staff
    // The circles of the two angles and their mean: a crescent through the ends.
    std::array<TieCircle, 3> circles{};
};

// The arc over the notes strictly between the start mark at `start` and the
// end mark at `end`; none when no note lies between them or the ends meet.
std::optional<TieArc> FitTieArc(FigureSpan figures, int start, int end, bool triplet,
                                const DrawContext& dc);

// The arc over the notes at the indices `notes` for the start mark at
// `start`, on the side `above` says or, when not given, away from the stems.
std::optional<TieArc> FitArcOver(FigureSpan figures, int start, const std::vector<int>& notes,
                                 bool triplet, std::optional<bool> above, const DrawContext& dc);

// The three arcs in the current pen: one piece on the start staff, or a piece
// to its line end (when the first note is there) and one on the next staff.
void DrawTieArc(const TieArc& arc, const DrawContext& dc, Surface& surface);
