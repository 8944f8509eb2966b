// A TrueType font made in memory from filled outlines: the glyph atlas's
// pictures become the glyphs of a font, so that a PDF file stores each
// picture's outline once (as a glyph of an embedded font subset) and every
// use of it is a one-glyph text item.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPainterPath>
#include <QString>
#include <vector>

// The outline of a picture whose filled parts are painted one after the
// other, as one path whose non-zero winding fill covers exactly their union:
// every part's contours are turned so that its own winding is 0 or 1, which
// is what a glyph of a font needs (fonts fill by the non-zero rule).
QPainterPath UnionOutline(const QList<QPainterPath>& parts);

struct OutlineFontGlyph {
    QPainterPath outline;  // glyph pixels, y downward, origin at the glyph's top left
    double advance = 0;    // glyph pixels
};

// Encodes a TrueType font (family `family`, glyph 0 the empty .notdef, the
// given glyphs from index 1 on, mapped to the private-use characters from
// U+E000). Coordinates are stored at `unitsPerPixel` font units to one glyph
// pixel; the em has `unitsPerEm` units. Curves are cubic in the outlines and
// quadratic in TrueType: each cubic becomes as many quadratic pieces as keep
// it within 1/50 of a glyph pixel. A non-empty `stamp` is stored as the
// font's own table "RVNK", for whoever reads the file back to know what it
// was written for.
QByteArray EncodeOutlineFont(const QString& family, const std::vector<OutlineFontGlyph>& glyphs,
                             int unitsPerPixel, int unitsPerEm, const QByteArray& stamp = {});
