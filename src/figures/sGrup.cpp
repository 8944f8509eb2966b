// The beam group's bookkeeping: collecting notes with their beams and stubs,
// sub-group splits, the least-squares beam line and its placement.
#include "figures/sGrup.h"

#include <algorithm>

#include "figures/sGrupDrawing.h"
#include "model/Codes.h"
#include "model/DrawContext.h"

namespace {

constexpr std::size_t At(int i) {
    return static_cast<std::size_t>(i);
}

}  // namespace

int GroupStyle(const DrawContext& dc) {
    const int style = dc.settings.drawingStyle;
    return style >= 1 && style <= 3 ? style : 0;
}

double StackFactor(int style) {
    return style == 0 ? 1.667 : 1.333;
}

void sGrup::Add(int x, int y, int staffPos, int value, int articulation, const DrawContext& dc,
                Surface& surface) {
    // A note of a later staff, or one the arrays have no room for, starts a
    // group of its own.
    if (count > 0 && (y > groupY || count >= MAX_NOTES)) Flush(dc, surface);
    if (count == 0) {
        groupY = y;
        lastValue = value;
        stemsUp = staffPos < STAFF_T ? 1 : 0;
    }
    const int n = ++count;
    xs[At(n)] = x;
    heights[At(n)] = staffPos * dc.metrics.stepUnit;
    articulations[At(n)] = articulation;
    subgroupBreak[At(n)] = 0;

    if (lastValue < value) {
        sharedBeams[At(n)] = lastValue - 2;
        leftStubs[At(n)] = value - lastValue;
        rightStubs[At(n)] = 0;
    } else {
        sharedBeams[At(n)] = value - 2;
        leftStubs[At(n)] = 0;
        rightStubs[At(n)] = lastValue - value;
    }
    // Extra beams of the previous note run on to this one when it has as
    // many; otherwise a previous note that already carries its extra beams
    // on its left needs no stub on its right.
    if (sharedBeams[At(n)] > sharedBeams[At(n - 1)])
        leftStubs[At(n - 1)] = 0;
    else if (n > 2 && sharedBeams[At(n - 1)] + leftStubs[At(n - 1)] > sharedBeams[At(n)])
        rightStubs[At(n)] = 0;
    lastValue = value;
}

void sGrup::Flush(const DrawContext& dc, Surface& surface) {
    if (count >= 2) {
        ApplySubgroupSplits();
        FitBeamLine(dc);
        PlaceBeamLine(dc);
        DrawBeamedRun(dc, surface);
    } else if (count == 1) {
        DrawSingleNote(dc, surface);
    }
    count = 0;
}

// Only the main beam crosses a split; the notes on either side keep their
// further beams as stubs. A split after the first or the last-but-one note
// changes nothing.
void sGrup::ApplySubgroupSplits() {
    for (int i = 2; i <= count - 2; ++i) {
        if (subgroupBreak[At(i)] != 1) continue;
        const int across = sharedBeams[At(i + 1)];
        if (sharedBeams[At(i)] + leftStubs[At(i)] < across + rightStubs[At(i + 1)])
            leftStubs[At(i)] = across + rightStubs[At(i + 1)] - sharedBeams[At(i)];
        if (sharedBeams[At(i + 2)] + rightStubs[At(i + 2)] < across + leftStubs[At(i + 1)])
            rightStubs[At(i + 2)] = across + leftStubs[At(i + 1)] - sharedBeams[At(i + 2)];
        sharedBeams[At(i + 1)] = 1;
        rightStubs[At(i + 1)] = 0;
        leftStubs[At(i + 1)] = 0;
    }
}

// Least squares through the heads, a note outside the staff counting as the
// nearest staff edge plus one pixel per step. A Barok beam is never flatter
// than 0.1 nor steeper than 0.5; every other style, and fixed slopes, rise
// by 0.25.
void sGrup::FitBeamLine(const DrawContext& dc) {
    const int su = dc.metrics.stepUnit;
    const double n = count;
    double sx = 0, sh = 0, sxh = 0, sxx = 0;
    for (int i = 1; i <= count; ++i) {
        const int q = su != 0 ? heights[At(i)] / su : 0;
        double h = heights[At(i)];
        if (q < 5)
            h = 5.0 * su + (q - 5);
        else if (q > 15)
            h = 15.0 * su + (q - 15);
        const double x = xs[At(i)];
        sx += x;
        sh += h;
        sxh += x * h;
        sxx += x * x;
    }
    const double denominator = n * sxx - sx * sx;
    // Notes that share one x (never laid out so, but possible in a hand-made
    // group) have no defined slope: take the flattest.
    slope = denominator != 0 ? (n * sxh - sx * sh) / denominator : 0.0;
    if (GroupStyle(dc) != 0 || dc.settings.fixedSlopes != 0) {
        slope = 0.25;
    } else {
        if (slope > -0.1 && slope < 0.1) slope = slope < 0 ? -0.1 : 0.1;
        slope = std::clamp(slope, -0.5, 0.5);
    }
    intercept = (sh - slope * sx) / n;
    meanHeight = sh / n;
}

// Pushes the line away from the heads by enough for the stems and the
// stacked beams, on the side the stems point to.
void sGrup::PlaceBeamLine(const DrawContext& dc) {
    const int su = dc.metrics.stepUnit;
    const int style = GroupStyle(dc);
    const double f = StackFactor(style);
    double lo = 0, hi = 0;
    for (int i = 1; i <= count; ++i) {
        int depth = leftStubs[At(i)] - 1;
        if (i > 1 && i < count)
            depth += rightStubs[At(i + 1)] + std::max(sharedBeams[At(i)], sharedBeams[At(i + 1)]);
        else
            depth += sharedBeams[At(i)];
        const double r = heights[At(i)] - BeamHeight(xs[At(i)]);
        lo = std::min(lo, r - su * depth * f);
        hi = std::max(hi, r + su * depth * f);
    }
    stemsUp = 10.0 * su > meanHeight ? 1 : 0;
    if (style == 0 && dc.settings.fixedSlopes == 0) {
        if (stemsUp)
            intercept += (hi < 2 * su ? 7.0 * su : 5.0 * su + hi) - 3 * slope * su;
        else
            intercept -= -lo < 2 * su ? 6.0 * su : 4.0 * su - lo;
    } else {
        if (stemsUp)
            intercept += hi < 2 * su ? 6.0 * su : 4.0 * su + hi;
        else
            intercept -= -lo < 2 * su ? 5.0 * su : 3.0 * su - lo;
    }
}
