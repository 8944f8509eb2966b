/*
 * Approximates ellipses and elliptical arcs by cubic Bézier pieces, one per quarter. Each result
 * is a start point plus three points a piece: two controls, then the end. Angles are in degrees
 * and run from the rightmost point toward the top, where y is smaller. PointAt maps an angle to
 * its point on the quarter curves; ArcCurves walks the quarters an arc crosses and trims the first
 * and last of them by de Casteljau splits.
 */
#include "pdf/ArcCurves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// With control points at this fraction of the radius, a cubic stays close to a quarter circle.
constexpr double kKappa = 0.5522847498;

bool NearZero(double value) {
    return std::abs(value) <= 0.000000000001;
}

bool NearEqual(double a, double b) {
    // Uses a relative tolerance of a trillionth of the smaller magnitude; compared against zero,
    // only an exact zero passes.
    return std::abs(a - b) * 1000000000000.0 <= std::min(std::abs(a), std::abs(b));
}

struct Bezier {
    CurvePoint p1, p2, p3, p4;

    // This curve becomes its part from t to 1; the part from 0 to t is
    // returned.
    Bezier SplitLeft(double t) {
        // This is de Casteljau's method: the last of the repeated interpolations gives the point
        // that both halves share.
        Bezier left;
        left.p1 = p1;
        left.p2 = {p1.x + t * (p2.x - p1.x), p1.y + t * (p2.y - p1.y)};
        left.p3 = {p2.x + t * (p3.x - p2.x), p2.y + t * (p3.y - p2.y)};
        p3 = {p3.x + t * (p4.x - p3.x), p3.y + t * (p4.y - p3.y)};
        p2 = {left.p3.x + t * (p3.x - left.p3.x), left.p3.y + t * (p3.y - left.p3.y)};
        left.p3 = {left.p2.x + t * (left.p3.x - left.p2.x),
                   left.p2.y + t * (left.p3.y - left.p2.y)};
        left.p4 = p1 = {left.p3.x + t * (p2.x - left.p3.x), left.p3.y + t * (p2.y - left.p3.y)};
        return left;
    }

    // Cuts off [0,t0], then cuts the rest at t1 rescaled to it; for example, t0 0.25 and t1 0.75
    // cut the rest at 0.5/0.75 = 2/3. t0 must be below 1.
    Bezier OnInterval(double t0, double t1) const {
        if (t0 == 0 && t1 == 1) return *this;
        Bezier rest = *this;
        rest.SplitLeft(t0);
        return rest.SplitLeft((t1 - t0) / (1 - t0));
    }
};

// The parameter of the quarter curve whose point lies at `angle` degrees
// (0..90): a few Newton steps on each coordinate, averaged.
double ParameterForAngle(double angle) {
    if (NearZero(angle)) return 0;
    if (NearEqual(angle, 90)) return 1;
    const double radians = angle * std::numbers::pi / 180;
    const double cosAngle = std::cos(radians);
    const double sinAngle = std::sin(radians);
    const double k = kKappa;
    // Runs Newton's method on x(t)=cos for the quarter from (1,0) via (1,k) and (k,1) to (0,1);
    // y(t)=sin then starts from that result. Taking the mean evens out the curve not being a true
    // circle.
    double tc = angle / 90;
    for (int step = 0; step < 2; ++step)
        tc -= ((((2 - 3 * k) * tc + 3 * (k - 1)) * tc) * tc + 1 - cosAngle) /
              (((6 - 9 * k) * tc + 6 * (k - 1)) * tc);
    double ts = tc;
    for (int step = 0; step < 2; ++step)
        ts -= ((((3 * k - 2) * ts - 6 * k + 3) * ts + 3 * k) * ts - sinAngle) /
              (((9 * k - 6) * ts + 12 * k - 6) * ts + 3 * k);
    return 0.5 * (tc + ts);
}

// The point of the ellipse's curves at `angle` degrees.
CurvePoint PointAt(double left, double top, double width, double height, double angle) {
    const double w2 = width / 2, h2 = height / 2;
    const double theta = angle - 360 * std::floor(angle / 360);
    double t = theta / 90;
    const int quadrant = static_cast<int>(t);
    t -= quadrant;
    t = ParameterForAngle(90 * t);
    // Odd quadrants begin at the vertical end, where the unit curve's parameter is 1, so the
    // parameter is mirrored.
    if ((quadrant & 1) != 0) t = 1 - t;
    const double mt = 1 - t;
    double b = mt * mt;
    double c = t * t;
    const double d = c * t;
    const double a = b * mt;
    b *= 3 * t;
    c *= 3 * mt;
    CurvePoint p{a + b + c * kKappa, d + c + b * kKappa};
    // For angle 90: quadrant 1, t becomes 1, giving point (0,1), which is flipped to the top
    // centre (left+w/2, top).
    if (quadrant == 1 || quadrant == 2) p.x = -p.x;
    if (quadrant == 0 || quadrant == 1) p.y = -p.y;
    return {left + w2 + w2 * p.x, top + h2 + h2 * p.y};
}

// The thirteen points of the four quarter curves, from the right through
// the bottom, the left and the top back to the right.
std::array<CurvePoint, 13> Quarters(double x, double y, double w, double h) {
    const double w2 = w / 2, w2k = w2 * kKappa, h2 = h / 2, h2k = h2 * kKappa;
    return {{{x + w, y + h2},
             {x + w, y + h2 + h2k},
             {x + w2 + w2k, y + h},
             {x + w2, y + h},
             {x + w2 - w2k, y + h},
             {x, y + h2 + h2k},
             {x, y + h2},
             {x, y + h2 - h2k},
             {x + w2 - w2k, y},
             {x + w2, y},
             {x + w2 + w2k, y},
             {x + w, y + h2 - h2k},
             {x + w, y + h2}}};
}

}  // namespace

// Returns four quarters that run from the right-hand point through the bottom and back; 12 points
// follow the start.
std::vector<CurvePoint> EllipseCurves(double left, double top, double width, double height,
                                      CurvePoint& start) {
    const std::array<CurvePoint, 13> points = Quarters(left, top, width, height);
    start = points[0];
    return std::vector<CurvePoint>(points.begin() + 1, points.end());
}

std::vector<CurvePoint> ArcCurves(double left, double top, double width, double height,
                                  double startAngle, double sweep, CurvePoint& start) {
    std::vector<CurvePoint> curves;
    start = {};
    if (width == 0 && height == 0) return curves;
    const std::array<CurvePoint, 13> points = Quarters(left, top, width, height);
    sweep = std::clamp(sweep, -360.0, 360.0);
    int startSegment = static_cast<int>(std::floor(startAngle / 90));
    int endSegment = static_cast<int>(std::floor((startAngle + sweep) / 90));
    double startT = (startAngle - startSegment * 90) / 90;
    double endT = (startAngle + sweep - endSegment * 90) / 90;
    const int delta = sweep > 0 ? 1 : -1;
    // A negative sweep walks the segments backwards, so fractions count from each segment's other
    // end.
    if (delta < 0) {
        startT = 1 - startT;
        endT = 1 - endT;
    }
    // For start 90 with a negative sweep: segment 1 at fraction 0 becomes fraction 1, so the walk
    // starts at the top end of segment 0.
    if (NearZero(startT - 1)) {  // no empty first piece
        startT = 0;
        startSegment += delta;
    }
    // For start 0 and sweep 90: end segment 1 at fraction 0 moves back to segment 0, which leaves
    // one whole quarter.
    if (NearZero(endT)) {  // no empty last piece
        endT = 1;
        endSegment -= delta;
    }
    startT = ParameterForAngle(startT * 90);
    endT = ParameterForAngle(endT * 90);
    const bool splitAtStart = !NearZero(startT);
    const bool splitAtEnd = !NearZero(endT - 1);
    const int end = endSegment + delta;
    start = PointAt(left, top, width, height, startAngle);
    // For a zero sweep from 0: the start segment drops to -1, which equals end, so only start is
    // set.
    if (startSegment == end) return curves;
    const CurvePoint last = PointAt(left, top, width, height, startAngle + sweep);
    for (int i = startSegment; i != end; i += delta) {
        // Segment i spans angles 90i to 90(i+1); segment 0 is quarter 3 (top to right), reversed
        // when the sweep is positive.
        const int quadrant = 3 - ((i % 4) + 4) % 4;
        const std::size_t j = static_cast<std::size_t>(3 * quadrant);
        Bezier b = delta > 0 ? Bezier{points[j + 3], points[j + 2], points[j + 1], points[j]}
                             : Bezier{points[j], points[j + 1], points[j + 2], points[j + 3]};
        // When start and end fall at one parameter of one segment, the result is empty.
        if (startSegment == endSegment && NearEqual(startT, endT)) {
            curves.clear();
            return curves;
        }
        if (i == startSegment) {
            if (i == endSegment && splitAtEnd)
                b = b.OnInterval(startT, endT);
            else if (splitAtStart)
                b = b.OnInterval(startT, 1);
        } else if (i == endSegment && splitAtEnd) {
            b = b.OnInterval(0, endT);
        }
        curves.push_back(b.p2);
        curves.push_back(b.p3);
        curves.push_back(b.p4);
    }
    // The final end point comes from PointAt, like start, and not from the split.
    curves.back() = last;
    return curves;
}
