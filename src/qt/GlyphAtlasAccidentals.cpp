// The 56 accidental pictures: fourteen shapes, each in four pictures (Barok
// normal and small, calligraphic normal and small). The Barok ones are
// Emmentaler glyphs, alone or with our own dots and bars; the calligraphic
// ones are our broad-nib drawings.
//
// An accidental is drawn with its picture's top `f` step units below a
// reference height that lies 4.5 step units above the middle of its note's
// line or space. Each picture therefore puts the line of its note on row
// (4.5 − f)·30, and every shape is designed around that line.
#include "figures/GlyphTable.h"
#include "qt/GlyphBook.h"
#include "qt/InkPen.h"

namespace {

using S = AccidentalShape;

struct AccidentalPicture {
    int id;
    S shape;
    bool calligraphic;
    double f;  // step units from the reference height to the picture's top
};

constexpr AccidentalPicture kPictures[] = {
    // Barok, normal and small.
    {GLYPH_SHARP_BAROK, S::Sharp, false, 1.9},
    {GLYPH_SHARP_BAROK_SMALL, S::Sharp, false, 3.0},
    {GLYPH_SINGLE_SHARP_BAROK, S::SharpOneStem, false, 2.0},
    {GLYPH_SINGLE_SHARP_BAROK_SMALL, S::SharpOneStem, false, 3.1},
    {GLYPH_SINGLE_THREE_BARS_BAROK, S::ThreeBarsOneStem, false, 1.3},
    {GLYPH_SINGLE_THREE_BARS_BAROK_SMALL, S::ThreeBarsOneStem, false, 2.7},
    {GLYPH_DOUBLE_THREE_BARS_BAROK, S::ThreeBarsTwoStems, false, 1.9},
    {GLYPH_DOUBLE_THREE_BARS_BAROK_SMALL, S::ThreeBarsTwoStems, false, 2.8},
    {GLYPH_SHARP_ONE_DOT_BAROK, S::SharpDot, false, 1.5},
    {GLYPH_SHARP_ONE_DOT_BAROK_SMALL, S::SharpDot, false, 1.9},
    {GLYPH_SHARP_TWO_DOTS_BAROK, S::SharpTwoDots, false, 1.5},
    {GLYPH_SHARP_TWO_DOTS_BAROK_SMALL, S::SharpTwoDots, false, 1.9},
    {GLYPH_NATURAL_BAROK, S::Natural, false, 1.5},
    {GLYPH_NATURAL_BAROK_SMALL, S::Natural, false, 2.7},
    {GLYPH_FLAT_BAROK, S::Flat, false, 0.2},
    {GLYPH_FLAT_BAROK_SMALL, S::Flat, false, 1.6},
    {GLYPH_FLAT_SLASH_BAROK, S::FlatSlash, false, 0.2},
    {GLYPH_FLAT_SLASH_BAROK_SMALL, S::FlatSlash, false, 1.6},
    {GLYPH_REVERSED_FLAT_BAROK, S::ReversedFlat, false, 0.2},
    {GLYPH_REVERSED_FLAT_BAROK_SMALL, S::ReversedFlat, false, 1.5},
    {GLYPH_FLAT_ONE_BAR_BAROK, S::FlatBar, false, 0.2},
    {GLYPH_FLAT_ONE_BAR_BAROK_SMALL, S::FlatBar, false, 1.6},
    {GLYPH_FLAT_TWO_BARS_BAROK, S::FlatTwoBars, false, 0.2},
    {GLYPH_FLAT_TWO_BARS_BAROK_SMALL, S::FlatTwoBars, false, 1.6},
    {GLYPH_FLAT_ARROW_BAROK, S::FlatArrow, false, 0.2},
    {GLYPH_FLAT_ARROW_BAROK_SMALL, S::FlatArrow, false, 1.6},
    {7, S::FlatStraight, false, 0.2},
    {GLYPH_FLAT_STRAIGHT_BOWL_BAROK_SMALL, S::FlatStraight, false, 2.5},
    // Calligraphic, normal and small.
    {GLYPH_SHARP_HATTAT, S::Sharp, true, 2.4},
    {GLYPH_SHARP_HATTAT_SMALL, S::Sharp, true, 3.45},
    {GLYPH_SINGLE_SHARP_HATTAT, S::SharpOneStem, true, 2.7},
    {GLYPH_SINGLE_SHARP_HATTAT_SMALL, S::SharpOneStem, true, 3.3},
    {GLYPH_SINGLE_THREE_BARS_HATTAT, S::ThreeBarsOneStem, true, 2.0},
    {GLYPH_SINGLE_THREE_BARS_HATTAT_SMALL, S::ThreeBarsOneStem, true, 2.7},
    {GLYPH_DOUBLE_THREE_BARS_HATTAT, S::ThreeBarsTwoStems, true, 2.0},
    {GLYPH_DOUBLE_THREE_BARS_HATTAT_SMALL, S::ThreeBarsTwoStems, true, 3.1},
    {GLYPH_SHARP_ONE_DOT_HATTAT, S::SharpDot, true, 1.3},
    {GLYPH_SHARP_ONE_DOT_HATTAT_SMALL, S::SharpDot, true, 2.5},
    {GLYPH_SHARP_TWO_DOTS_HATTAT, S::SharpTwoDots, true, 1.1},
    {GLYPH_SHARP_TWO_DOTS_HATTAT_SMALL, S::SharpTwoDots, true, 2.5},
    {GLYPH_NATURAL_HATTAT, S::Natural, true, 1.9},
    {GLYPH_NATURAL_HATTAT_SMALL, S::Natural, true, 3.1},
    {GLYPH_FLAT_HATTAT, S::Flat, true, 1.4},
    {GLYPH_FLAT_HATTAT_SMALL, S::Flat, true, 2.7},
    {GLYPH_FLAT_SLASH_HATTAT, S::FlatSlash, true, 1.4},
    {GLYPH_FLAT_SLASH_HATTAT_SMALL, S::FlatSlash, true, 2.7},
    {GLYPH_REVERSED_FLAT_HATTAT, S::ReversedFlat, true, 1.4},
    {GLYPH_REVERSED_FLAT_HATTAT_SMALL, S::ReversedFlat, true, 2.7},
    {GLYPH_FLAT_ONE_BAR_HATTAT, S::FlatBar, true, 1.4},
    {GLYPH_FLAT_ONE_BAR_HATTAT_SMALL, S::FlatBar, true, 2.7},
    {GLYPH_FLAT_TWO_BARS_HATTAT, S::FlatTwoBars, true, 1.4},
    {GLYPH_FLAT_TWO_BARS_HATTAT_SMALL, S::FlatTwoBars, true, 2.7},
    {GLYPH_FLAT_ARROW_HATTAT, S::FlatArrow, true, 1.4},
    {GLYPH_FLAT_ARROW_HATTAT_SMALL, S::FlatArrow, true, 2.7},
    {GLYPH_FLAT_STRAIGHT_BOWL_HATTAT, S::FlatStraight, true, 1.4},
    {GLYPH_FLAT_STRAIGHT_BOWL_HATTAT_SMALL, S::FlatStraight, true, 2.7},
};

// --- engraved shapes (font frame) ------------------------------------------------

QPainterPath Disc(QPointF centre, double r) {
    InkPen pen;
    pen.Ellipse(centre, r, r);
    return pen.Path();
}

// A short thick bar rising to the right, from x0 to x1 around height y.
QPainterPath RisingBar(double x0, double x1, double y, double thickness, double rise) {
    InkPen pen;
    pen.Polygon({{x0, y + rise / 2 - thickness / 2},
                 {x1, y - rise / 2 - thickness / 2},
                 {x1, y - rise / 2 + thickness / 2},
                 {x0, y + rise / 2 + thickness / 2}});
    return pen.Path();
}

// The union of two outlines (a font outline and one of ours may run in
// opposite directions, so simply adding them could cancel where they meet).
QPainterPath Joined(const QPainterPath& a, const QPainterPath& b) {
    return a.united(b);
}

QPainterPath EngravedShape(GlyphBook& book, S shape) {
    switch (shape) {
        case S::Sharp:
            return book.Shape("accidentals.sharp");
        case S::SharpOneStem:
            return book.Shape("accidentals.sharp.slashslash.stem");
        case S::ThreeBarsOneStem:
            return book.Shape("accidentals.sharp.slashslashslash.stem");
        case S::ThreeBarsTwoStems:
            return book.Shape("accidentals.sharp.slashslashslash.stemstem");
        case S::SharpDot: {
            QPainterPath sharp = book.Shape("accidentals.sharp");
            QRectF b = sharp.boundingRect();
            return Joined(sharp, Disc({b.center().x(), b.top() - 22}, 11));
        }
        case S::SharpTwoDots: {
            QPainterPath sharp = book.Shape("accidentals.sharp");
            QRectF b = sharp.boundingRect();
            // Over the two verticals, which stand at about 0.3 and 0.7 of the width.
            double left = b.left() + 0.3 * b.width();
            double right = b.left() + 0.7 * b.width();
            return Joined(Joined(sharp, Disc({left, b.top() - 20}, 10)),
                          Disc({right, b.top() - 20}, 10));
        }
        case S::Natural:
            return book.Shape("accidentals.natural");
        case S::Flat:
            return book.Shape("accidentals.flat");
        case S::FlatSlash:
            return book.Shape("accidentals.flat.slash");
        case S::ReversedFlat:
            return book.Shape("accidentals.mirroredflat");
        case S::FlatBar: {
            QPainterPath flat = book.Shape("accidentals.flat");
            QRectF b = flat.boundingRect();
            return Joined(flat, RisingBar(b.left() - 28, b.left() + 4, b.top() + 24, 13, 8));
        }
        case S::FlatTwoBars: {
            QPainterPath flat = book.Shape("accidentals.flat");
            QRectF b = flat.boundingRect();
            return Joined(Joined(flat, RisingBar(b.left() - 32, b.left() + 4, b.top() + 20, 12, 8)),
                          RisingBar(b.left() - 32, b.left() + 4, b.top() + 46, 12, 8));
        }
        case S::FlatArrow:
            return book.Shape("accidentals.flat.arrowup");
        case S::FlatStraight: {
            // No glyph has it: the flat's stem, and a straight thick stroke
            // rising from the stem's foot.
            QPainterPath flat = book.Shape("accidentals.flat");
            QRectF b = flat.boundingRect();
            InkPen pen;
            pen.Box(b.left(), b.top(), b.left() + 9, b.bottom());
            pen.Polygon({{b.left(), b.bottom()},
                         {b.left() + 2, b.bottom() - 22},
                         {b.right(), b.bottom() - 78},
                         {b.right(), b.bottom() - 56}});
            return pen.Path();
        }
    }
    return {};
}

// --- calligraphic shapes (font frame) ---------------------------------------------

// Verticals are thin and upright strokes; bars are thick, rising and
// tapered: a nib held nearly upright.
void CalligraphicNib(InkPen& pen) {
    pen.SetNib(15, 72, 3.5);
}

void Vertical(InkPen& pen, double x, double top, double bottom) {
    pen.Stroke({{x + 1.5, top, 0.5}, {x, (top + bottom) / 2, 1}, {x - 1, bottom, 0.7}});
}

void Bar(InkPen& pen, double x0, double x1, double y, double rise = 20) {
    pen.Stroke({{x0, y + rise / 2, 0.45},
                {x0 + (x1 - x0) * 0.3, y + rise * 0.2, 1},
                {x1, y - rise / 2, 0.55}});
}

// The flat's stem and its bowl; the bowl is drawn with the nib turned
// nearly flat, so that its round right side is the heavy part.
void FlatBody(InkPen& pen, double stemTop) {
    Vertical(pen, 0, stemTop, 40);
    pen.SetNib(17, 18, 3);
    pen.Stroke({{1, -26, 0.3},
                {16, -40, 0.7},
                {34, -36, 1},
                {42, -16, 1.2},
                {32, 12, 1.1},
                {14, 30, 0.8},
                {1, 40, 0.4}});
    CalligraphicNib(pen);
}

QPainterPath CalligraphicShape(S shape) {
    InkPen pen;
    CalligraphicNib(pen);
    switch (shape) {
        case S::Sharp:
        case S::SharpDot:
        case S::SharpTwoDots:
            Vertical(pen, 19, -80, 86);
            Vertical(pen, 45, -88, 78);
            Bar(pen, 0, 64, -24);
            Bar(pen, 0, 64, 28);
            if (shape == S::SharpDot) pen.Ellipse({32, -110}, 12, 11, 20);
            if (shape == S::SharpTwoDots) {
                pen.Ellipse({19, -104}, 11, 10, 20);
                pen.Ellipse({46, -112}, 11, 10, 20);
            }
            break;
        case S::SharpOneStem:
            Vertical(pen, 21, -84, 84);
            Bar(pen, 0, 42, -22, 14);
            Bar(pen, 0, 42, 26, 14);
            break;
        case S::ThreeBarsOneStem:
            Vertical(pen, 26, -86, 86);
            Bar(pen, 0, 52, -40, 16);
            Bar(pen, 0, 52, 2, 16);
            Bar(pen, 0, 52, 44, 16);
            break;
        case S::ThreeBarsTwoStems:
            Vertical(pen, 20, -84, 92);
            Vertical(pen, 48, -92, 84);
            Bar(pen, 0, 68, -40);
            Bar(pen, 0, 68, 2);
            Bar(pen, 0, 68, 44);
            break;
        case S::Natural:
            Vertical(pen, 3, -92, 36);
            Vertical(pen, 37, -36, 92);
            pen.SetNib(15, 72, 3.5);
            Bar(pen, 2, 38, -22, 14);
            Bar(pen, 2, 38, 30, 14);
            break;
        case S::Flat:
        case S::ReversedFlat:
            FlatBody(pen, -112);
            break;
        case S::FlatSlash:
            FlatBody(pen, -112);
            Bar(pen, -22, 22, -68, 22);
            break;
        case S::FlatBar:
            FlatBody(pen, -112);
            Bar(pen, -30, 2, -96, 10);
            break;
        case S::FlatTwoBars:
            FlatBody(pen, -112);
            Bar(pen, -34, 2, -100, 10);
            Bar(pen, -34, 2, -72, 10);
            break;
        case S::FlatArrow:
            FlatBody(pen, -136);
            pen.Polygon({{0.5, -162}, {-15, -128}, {0, -136}, {15, -128}});
            break;
        case S::FlatStraight:
            Vertical(pen, 0, -112, 40);
            pen.Stroke({{1, 40, 0.5}, {20, 12, 1.1}, {42, -20, 0.6}});
            break;
    }
    if (shape == S::ReversedFlat) return Mirrored(pen.Path());
    return pen.Path();
}

}  // namespace

QPainterPath HandAccidental(AccidentalShape shape) {
    return CalligraphicShape(shape);
}

void AddAccidentalPictures(PictureSet& set) {
    for (const AccidentalPicture& a : kPictures) {
        set.Define(a.id, [a](GlyphBook& book) {
            const double anchor = (4.5 - a.f) * 30;
            const QPainterPath shape =
                a.calligraphic ? CalligraphicShape(a.shape) : EngravedShape(book, a.shape);
            const GlyphInfo* info = FindGlyph(a.id);
            if (info == nullptr) return;
            book.Add(PlaceOnLine(shape, info->width, info->height, anchor));
        });
    }
}
