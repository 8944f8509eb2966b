// Builds filled outlines from broad-nib pen strokes and solid shapes: the
// drawing kit of the atlas' own pictures (the calligraphic ones and the
// stand-ins for missing font glyphs).
//
// Every piece is added as a convex polygon of the same orientation, so the
// whole outline, filled with the winding rule, is the union of its pieces and
// shows no seams between them.
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <vector>

// A point of a stroke's centre line with the nib's relative width there.
struct InkPoint {
    double x = 0;
    double y = 0;
    double w = 1;  // 0..1 and more: multiplies the nib width
};

class InkPen {
public:
    InkPen() { path_.setFillRule(Qt::WindingFill); }

    // A broad nib `width` long, held at `angleDeg` (counter-clockwise from the
    // x axis as seen on the page), leaving at least `hairline` of ink in every
    // direction.
    void SetNib(double width, double angleDeg, double hairline = 2.0);
    double NibWidth() const { return nibWidth_; }

    // A smooth stroke through the points (a Catmull-Rom curve); the nib
    // width follows the points' w values along it.
    void Stroke(const std::vector<InkPoint>& points);
    // A straight stroke, tapering linearly from wStart to wEnd.
    void Line(QPointF a, QPointF b, double wStart = 1, double wEnd = 1);

    // Solid shapes. Polygons must be convex.
    void Polygon(const std::vector<QPointF>& points);
    // The rectangle covering the pixel columns x0..x1-1 and rows y0..y1-1.
    void Box(double x0, double y0, double x1, double y1);
    void Ellipse(QPointF centre, double rx, double ry, double rotationDeg = 0);

    const QPainterPath& Path() const { return path_; }
    bool IsEmpty() const { return path_.isEmpty(); }

private:
    void AddHull(std::vector<QPointF> points);

    double nibWidth_ = 8;
    QPointF nib_{0, -4};  // half the nib, screen coordinates
    double hairline_ = 2.0;
    QPainterPath path_{};
};

// Samples a Catmull-Rom curve through the points, about one sample every
// `spacing` pixels (widths interpolated linearly).
std::vector<InkPoint> SampleCurve(const std::vector<InkPoint>& points, double spacing);
