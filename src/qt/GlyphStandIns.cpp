// Our own drawings of the Emmentaler glyphs the atlas uses, for a system
// whose font is missing or lacks a glyph. Each is drawn in the font's frame
// (origin and extent close to the glyph's) so that the placement code works
// unchanged; the shapes are plainer but unmistakable.
#include <QHash>
#include <functional>

#include "qt/GlyphBook.h"
#include "qt/InkPen.h"

namespace {

// A solid oval tilted 25 degrees and centred 39 pixels right of the origin on the origin's row, so
// its ink runs from just right of the origin to near column 75.
QPainterPath FilledHead() {
    InkPen pen;
    pen.Ellipse({39, 0}, 38, 26, 25);
    return pen.Path();
}

// A ring `width` across and 64 rows high, centred on the origin's row, with an elliptical eye cut
// out. The transform turns the eye about its own centre before moving it to the ring's centre;
// turned after being placed there, it would swing off the ring's centre.
QPainterPath HollowHead(double width, double eyeRx, double eyeRy, double eyeAngle) {
    QPainterPath outer;
    outer.addEllipse(QPointF(width / 2, 0), width / 2, 32);
    QPainterPath eye;
    QTransform t;
    t.translate(width / 2, 0);
    t.rotate(-eyeAngle);
    eye.addEllipse(QPointF(0, 0), eyeRx, eyeRy);
    return outer.subtracted(t.map(eye));
}

// Each further flag repeats the curve 30 rows lower, so flags.u4 (count 2) hangs from row 0 to
// about row 200, against about 170 for one flag.
QPainterPath FlagUp(int count) {
    InkPen pen;
    pen.SetNib(16, 100, 3);
    for (int i = 0; i < count; ++i) {
        double y = i * 30.0;
        pen.Stroke({{0, y, 1}, {20, y + 50, 1}, {46, y + 100, 0.8}, {36, y + 170, 0.3}});
    }
    return pen.Path();
}

// The single downward-stem flag, rising from the origin to about row -165.
QPainterPath FlagDown() {
    InkPen pen;
    pen.SetNib(16, 80, 3);
    pen.Stroke({{0, 0, 1}, {22, -50, 1}, {58, -100, 0.8}, {46, -165, 0.3}});
    return pen.Path();
}

// Each hook sits 60 rows lower and 12 columns further left than the one above, and the stem's top
// moves up and right to meet the first hook. For hooks 2: top is -110, the stem runs from (72,
// -110) to (20, 120), and the hooks end at (72, -110) and (60, -50).
QPainterPath HookedRest(int hooks) {
    InkPen pen;
    pen.SetNib(10, 135, 3);
    const double top = -50 - 60 * (hooks - 1);
    pen.Line({60 + 12.0 * (hooks - 1), top}, {20, 60 + 60.0 * (hooks > 1 ? 1 : 0)}, 1, 0.6);
    for (int i = 0; i < hooks; ++i) {
        double y = top + 60 * i;
        double x = 60 + 12.0 * (hooks - 1) - 12 * i;
        pen.Ellipse({x - 46, y + 12}, 13, 12);
        pen.Stroke({{x - 44, y + 22, 0.5}, {x - 20, y + 22, 1}, {x, y, 0.5}});
    }
    return pen.Path();
}

QPainterPath QuarterRest() {
    InkPen pen;
    pen.SetNib(22, 135, 3);
    pen.Stroke({{10, -92, 0.3},
                {40, -50, 0.8},
                {18, -10, 1.2},
                {44, 30, 0.8},
                {16, 50, 1},
                {26, 74, 0.4}});
    return pen.Path();
}

// Centred on the origin: the S stroke, then a thinner nib for the slash and a dot on each side of
// it.
QPainterPath Segno() {
    InkPen pen;
    pen.SetNib(22, 135, 3);
    pen.Stroke({{40, -50, 0.4},
                {10, -62, 0.8},
                {-30, -50, 1},
                {-30, -10, 1},
                {30, 10, 1},
                {32, 52, 1},
                {-10, 64, 0.8},
                {-40, 50, 0.4}});
    pen.SetNib(8, 45, 3);
    pen.Line({-56, 88}, {56, -88});
    pen.Ellipse({-44, 14}, 10, 10);
    pen.Ellipse({44, -14}, 10, 10);
    return pen.Path();
}

// The ring is 16 columns thick at the sides and 10 rows at top and bottom; the bars, 8 thick,
// reach past it on all four sides.
QPainterPath Coda() {
    QPainterPath ring;
    ring.addEllipse(QPointF(0, 0), 46, 62);
    QPainterPath eye;
    eye.addEllipse(QPointF(0, 0), 30, 52);
    QPainterPath shape = ring.subtracted(eye);
    QPainterPath cross;
    cross.addRect(-4, -84, 8, 168);
    cross.addRect(-64, -4, 128, 8);
    return shape.united(cross);
}

QPainterPath Fermata() {
    InkPen pen;
    pen.SetNib(14, 90, 4);
    pen.Stroke({{-78, 2, 0.3}, {-50, -60, 1}, {0, -86, 1}, {50, -60, 1}, {78, 2, 0.3}});
    pen.Ellipse({0, -10}, 13, 13);
    return pen.Path();
}

QPainterPath Rect(double x0, double y0, double x1, double y1) {
    QPainterPath p;
    p.addRect(QRectF(QPointF(x0, y0), QPointF(x1, y1)));
    return p;
}

using Maker = std::function<QPainterPath()>;

// Built on the first call and shared afterwards; each entry draws a fresh path every time it is
// called.
const QHash<QString, Maker>& Makers() {
    using S = AccidentalShape;
    static const QHash<QString, Maker> makers = {
        {"noteheads.s0", [] { return HollowHead(118, 24, 22, -30); }},
        {"noteheads.s1", [] { return HollowHead(83, 34, 12, 30); }},
        {"noteheads.s2", FilledHead},
        {"flags.u3", [] { return FlagUp(1); }},
        {"flags.u4", [] { return FlagUp(2); }},
        {"flags.d3", FlagDown},
        {"flags.ugrace",
         [] {
             InkPen pen;
             pen.SetNib(8, 45, 3);
             pen.Line({-40, 134}, {54, 56});
             return pen.Path();
         }},
        {"rests.0", [] { return Rect(0, 0, 90, 37); }},
        {"rests.2", QuarterRest},
        {"rests.3", [] { return HookedRest(1); }},
        {"rests.4", [] { return HookedRest(2); }},
        {"rests.5", [] { return HookedRest(3); }},
        {"rests.6", [] { return HookedRest(4); }},
        {"dots.dot",
         [] {
             // Ink from column 0 to 26, centred on the origin's row.
             InkPen pen;
             pen.Ellipse({13, 0}, 13, 13);
             return pen.Path();
         }},
        {"scripts.ufermata", Fermata},
        {"scripts.segno", Segno},
        {"scripts.coda", Coda},
        {"clefs.G", HandClef},
        {"accidentals.sharp", [] { return HandAccidental(S::Sharp); }},
        {"accidentals.sharp.slashslash.stem", [] { return HandAccidental(S::SharpOneStem); }},
        {"accidentals.sharp.slashslashslash.stem",
         [] { return HandAccidental(S::ThreeBarsOneStem); }},
        {"accidentals.sharp.slashslashslash.stemstem",
         [] { return HandAccidental(S::ThreeBarsTwoStems); }},
        {"accidentals.natural", [] { return HandAccidental(S::Natural); }},
        {"accidentals.flat", [] { return HandAccidental(S::Flat); }},
        {"accidentals.flat.slash", [] { return HandAccidental(S::FlatSlash); }},
        {"accidentals.mirroredflat", [] { return HandAccidental(S::ReversedFlat); }},
        {"accidentals.flat.arrowup", [] { return HandAccidental(S::FlatArrow); }},
    };
    return makers;
}

}  // namespace

QPainterPath StandInShape(const QString& name) {
    auto it = Makers().find(name);
    if (it != Makers().end()) return it.value()();
    // A name without a drawing of its own: a plain block, never nothing.
    return Rect(0, -30, 40, 30);
}
