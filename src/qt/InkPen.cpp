/*
 * Turns pen strokes and simple figures into one filled outline made of convex pieces. A stroke's
 * points are first smoothed into closely spaced samples along a Catmull-Rom curve. Each pair of
 * neighbouring samples then becomes the convex hull of the nib's two tips at both samples, widened
 * by the hairline, and is appended to path_ as its own closed subpath. SetNib sets the nib_ and
 * hairline_ that Stroke and Line read, so it must come before the strokes it should shape;
 * Ellipse, Box and Polygon add their hull directly.
 */
#include "qt/InkPen.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

// Positive when o, a, b turn one way, negative the other way, and zero on one line: o (0,0), a
// (1,0), b (1,1) gives 1.
double Cross(QPointF o, QPointF a, QPointF b) {
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

// Convex hull by the monotone chain, in one fixed orientation.
std::vector<QPointF> ConvexHull(std::vector<QPointF> p) {
    std::sort(p.begin(), p.end(), [](QPointF a, QPointF b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return p;
    std::vector<QPointF> hull(2 * p.size());
    std::size_t k = 0;
    for (const QPointF& q : p) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], q) <= 0) --k;
        hull[k++] = q;
    }
    // Upper chain, walking back from the next-to-last point; `lower` keeps the finished lower
    // chain from being popped, and points on a straight edge are dropped by the <= 0 test.
    for (std::size_t i = p.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    hull.resize(k - 1);
    return hull;
}

// At t 0 this gives p1 and at t 1 it gives p2; p0 and p3 only bend the path between them. The
// width runs straight from p1's to p2's.
InkPoint CatmullRom(const InkPoint& p0, const InkPoint& p1, const InkPoint& p2, const InkPoint& p3,
                    double t) {
    double t2 = t * t;
    double t3 = t2 * t;
    auto f = [&](double a, double b, double c, double d) {
        return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                      (-a + 3 * b - 3 * c + d) * t3);
    };
    return {f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y), p1.w + (p2.w - p1.w) * t};
}

}  // namespace

std::vector<InkPoint> SampleCurve(const std::vector<InkPoint>& points, double spacing) {
    std::vector<InkPoint> out;
    if (points.size() < 2) return points;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // The ends are extended by mirroring so the curve leaves straight.
        InkPoint p0 = i > 0 ? points[i - 1]
                            : InkPoint{2 * points[0].x - points[1].x, 2 * points[0].y - points[1].y,
                                       points[0].w};
        InkPoint p3 = i + 2 < n ? points[i + 2]
                                : InkPoint{2 * points[n - 1].x - points[n - 2].x,
                                           2 * points[n - 1].y - points[n - 2].y, points[n - 1].w};
        const double chord =
            std::hypot(points[i + 1].x - points[i].x, points[i + 1].y - points[i].y);
        // A 50-pixel chord at spacing 2.5 gives 20 pieces; a 5-pixel one gives 2, raised to 6; a
        // 1000-pixel one gives 400, held to 200.
        const int perSegment = std::clamp(static_cast<int>(std::ceil(chord / spacing)), 6, 200);
        for (int s = 0; s < perSegment; ++s) {
            out.push_back(
                CatmullRom(p0, points[i], points[i + 1], p3, static_cast<double>(s) / perSegment));
        }
    }
    // Samples stop short of t 1, so the joints are not repeated; the last point ends the curve.
    out.push_back(points.back());
    return out;
}

void InkPen::SetNib(double width, double angleDeg, double hairline) {
    nibWidth_ = width;
    double a = qDegreesToRadians(angleDeg);
    // Half the nib as a vector, with y negated so that angles turn counter-clockwise on the page:
    // width 20 at 40 degrees gives (7.66, -6.43).
    nib_ = QPointF(std::cos(a), -std::sin(a)) * (width / 2);
    hairline_ = hairline;
}

void InkPen::AddHull(std::vector<QPointF> points) {
    std::vector<QPointF> hull = ConvexHull(std::move(points));
    if (hull.size() < 3) return;
    path_.moveTo(hull[0]);
    for (std::size_t i = 1; i < hull.size(); ++i) path_.lineTo(hull[i]);
    path_.closeSubpath();
}

void InkPen::Stroke(const std::vector<InkPoint>& points) {
    if (points.empty()) return;
    // Short pieces keep the outline smooth where the curve bends or the nib
    // swells.
    std::vector<InkPoint> s = points.size() == 1 ? points : SampleCurve(points, 2.5);
    // A single point is doubled, leaving a dab of nib by hairline.
    if (s.size() == 1) s.push_back(s[0]);
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        QPointF a(s[i].x, s[i].y);
        QPointF b(s[i + 1].x, s[i + 1].y);
        QPointF d = b - a;
        double len = std::hypot(d.x(), d.y());
        QPointF n = len > 1e-9 ? QPointF(-d.y() / len, d.x() / len) : QPointF(0, 1);
        QPointF ha = nib_ * s[i].w;
        QPointF hb = nib_ * s[i + 1].w;
        QPointF h = n * (hairline_ / 2);
        std::vector<QPointF> corners;
        // Eight corners: at each end, both tips of the nib scaled by that point's weight, each
        // moved half the hairline either way across the stroke, so a stroke running along the nib
        // still has width.
        for (QPointF p : {a, b}) {
            QPointF half = p == a ? ha : hb;
            for (double side : {-1.0, 1.0}) {
                corners.push_back(p + half * side + h);
                corners.push_back(p + half * side - h);
            }
        }
        AddHull(std::move(corners));
    }
}

void InkPen::Line(QPointF a, QPointF b, double wStart, double wEnd) {
    Stroke({{a.x(), a.y(), wStart}, {b.x(), b.y(), wEnd}});
}

void InkPen::Polygon(const std::vector<QPointF>& points) {
    // Filled as its convex hull, so a concave outline loses its dents.
    AddHull(points);
}

void InkPen::Box(double x0, double y0, double x1, double y1) {
    AddHull({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

void InkPen::Ellipse(QPointF centre, double rx, double ry, double rotationDeg) {
    double r = qDegreesToRadians(rotationDeg);
    double c = std::cos(r);
    double s = std::sin(r);
    std::vector<QPointF> points;
    constexpr int kSteps = 48;
    for (int i = 0; i < kSteps; ++i) {
        double t = 2 * M_PI * i / kSteps;
        double x = rx * std::cos(t);
        double y = ry * std::sin(t);
        // Rotated counter-clockwise as seen on the page (y downward).
        points.emplace_back(centre.x() + x * c + y * s, centre.y() - x * s + y * c);
    }
    AddHull(std::move(points));
}
