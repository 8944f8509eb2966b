// Inside the glyph atlas: the workbench its picture files share, and the set
// of builders, one per picture, that the atlas runs the first time a picture
// is asked for. Not for use outside src/qt.
//
// Coordinates are glyph pixels of the picture being built (x right, y down,
// 30 pixels to the step unit, 60 to the staff space). Ink boxes are given as
// inclusive pixel columns and rows, as one reads them off a bitmap.
#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

#include "qt/GlyphAtlas.h"

class EmmentalerFont;

class GlyphBook {
public:
    // `font` is asked for the music font the first time a shape needs it.
    explicit GlyphBook(std::function<const EmmentalerFont&()> font) : font_(std::move(font)) {}

    // A named Emmentaler glyph in the font's own frame (origin at the glyph's
    // origin, 60 pixels to the staff space). When the font lacks it, our own
    // stand-in for that name, and the current picture is marked as fallen back.
    QPainterPath Shape(const QString& name);

    // The picture a builder draws: the parts it adds, in order.
    GlyphPicture Build(const std::function<void(GlyphBook&)>& builder);
    void Add(const QPainterPath& part);
    void AddIfAny(const QPainterPath& part) {
        if (!part.isEmpty()) Add(part);
    }

    QStringList& Problems() { return problems_; }
    // The music font, loaded on first use.
    const EmmentalerFont& Font();

private:
    std::function<const EmmentalerFont&()> font_;
    const EmmentalerFont* loaded_ = nullptr;
    QStringList problems_;
    GlyphPicture* current_ = nullptr;
};

// The builder of every picture, by glyph id: each draws its picture alone, so
// a picture is made only when it is first drawn.
class PictureSet {
public:
    using Builder = std::function<void(GlyphBook&)>;
    void Define(int id, Builder builder) { builders_[id] = std::move(builder); }
    const Builder* Find(int id) const {
        auto it = builders_.find(id);
        return it == builders_.end() ? nullptr : &it->second;
    }

private:
    std::map<int, Builder> builders_;
};

// The rectangle covering pixel columns c0..c1 and rows r0..r1.
inline QRectF InkBox(double c0, double c1, double r0, double r1) {
    return QRectF(c0, r0, c1 - c0 + 1, r1 - r0 + 1);
}

// The shape moved and scaled (each axis on its own) so that its ink bounds
// become `ink`.
QPainterPath FitTo(const QPainterPath& shape, const QRectF& ink);
// The shape scaled by one factor to fit inside `area`, centred in it.
QPainterPath FitInside(const QPainterPath& shape, const QRectF& area);
// The shape scaled by (sx, sy) about its origin, then moved by (dx, dy).
QPainterPath Scaled(const QPainterPath& shape, double sx, double sy, double dx, double dy);
// The shape mirrored left to right about its ink box's vertical centre line.
QPainterPath Mirrored(const QPainterPath& shape);
// The filled rectangle of pixel columns c0..c1 and rows r0..r1.
QPainterPath BoxPath(double c0, double c1, double r0, double r1);

// Places a shape whose origin lies on the line of the note it belongs to
// (accidentals, the clef on its line) into a w × h picture: the origin goes to
// row `anchorRow`, the ink is centred across, and the shape is scaled to fill
// the picture less `margin` on every side. The two axes scale by up to
// `maxStretch` apart; the smaller factor wins beyond that.
QPainterPath PlaceOnLine(const QPainterPath& shape, double w, double h, double anchorRow,
                         double margin = 1.0, double maxStretch = 1.25);

// The three parts of the atlas, one per file.
void AddEngravedPictures(PictureSet& set);      // notes, flags, rests, clef, signs
void AddAccidentalPictures(PictureSet& set);    // all 56 accidentals
void AddCalligraphicPictures(PictureSet& set);  // Hattat notes, rests, clef, repeats

// The fourteen accidental shapes.
enum class AccidentalShape {
    Sharp,              // two verticals, two rising bars
    SharpOneStem,       // one vertical, two bars
    ThreeBarsOneStem,   // one vertical, three short bars
    ThreeBarsTwoStems,  // two verticals, three bars
    SharpDot,           // sharp with one dot centred above it
    SharpTwoDots,       // sharp with a dot above each vertical
    Natural,
    Flat,          // stem on the left, bowl at its foot
    FlatSlash,     // slanted stroke across the upper stem
    ReversedFlat,  // stem on the right, bowl to the left
    FlatBar,       // short bar left of the stem's top
    FlatTwoBars,   // two such bars
    FlatArrow,     // stem ending in an upward arrowhead
    FlatStraight,  // the bowl a straight stroke rising from the stem's foot
};

// Our calligraphic accidental in the font's frame (origin on the note's
// line, 60 pixels to the staff space).
QPainterPath HandAccidental(AccidentalShape shape);
// Our calligraphic treble clef in the font's frame (origin on the G line).
QPainterPath HandClef();

// Our own drawings of the Emmentaler shapes the atlas uses, in the font's
// frame, for a font that lacks them. Empty for a name without one.
QPainterPath StandInShape(const QString& name);
