// Elliptic arcs as cubic Bézier curves, built the way the painted pages
// build them: the ellipse is four quarter curves (handles at 0.5522847498
// of the radius, starting at the right and running through the bottom), and
// an arc is the quarters it crosses, its first and last cut at the curve
// parameters whose points lie nearest the arc's ends. The same curves,
// control point for control point, print the same pixels.
#pragma once

#include <vector>

struct CurvePoint {
    double x = 0;
    double y = 0;
};

// An arc of the ellipse inscribed in the box (left, top, width, height),
// from `startDegrees` over `sweepDegrees` (counter-clockwise as seen on the
// page, y downward). Returns its first point in `start` and three points per
// curve (two handles and the end); empty for an empty box or arc.
std::vector<CurvePoint> ArcCurves(double left, double top, double width, double height,
                                  double startDegrees, double sweepDegrees, CurvePoint& start);

// The whole ellipse as four curves from its rightmost point, through the
// bottom: the start point and twelve points.
std::vector<CurvePoint> EllipseCurves(double left, double top, double width, double height,
                                      CurvePoint& start);
