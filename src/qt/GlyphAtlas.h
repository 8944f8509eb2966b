// The glyph atlas: a vector picture for every glyph id of the glyph table,
// designed in the id's pixel grid (w × h glyph pixels, 30 to the step unit)
// and scaled into whatever device box the figures ask for.
//
// The engraved shapes (Barok, Modern and the common signs) take their
// outlines from the Emmentaler music font; the calligraphic Hattat pictures
// are drawn here with broad-nib strokes. When the font or one of its glyphs is
// missing, the picture falls back to a drawing of our own and the atlas
// records the problem.
#pragma once

#include <QGlyphRun>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

#include "figures/PictureFont.h"

class EmmentalerFont;
class GlyphBook;
class PictureSet;
class QPainter;
struct PictureGlyphs;

struct GlyphPicture {
    // Filled black one after the other, in glyph pixels.
    QList<QPainterPath> parts;
    // True when some part had to be drawn without its font glyph.
    bool fellBack = false;

    QRectF InkBounds() const;
};

class GlyphAtlas {
public:
    // Pictures drawn from `font`, which must outlive the atlas.
    explicit GlyphAtlas(const EmmentalerFont& font);
    // The same, with `pictureFont` the picture font file written at build
    // time (see PictureFontFile); a missing or stale file is passed over and
    // the font is made in memory.
    GlyphAtlas(const EmmentalerFont& font, const QString& pictureFont);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The picture of an id, or null for an id the glyph table does not know.
    // Each picture is built the first time it is asked for.
    const GlyphPicture* Picture(int id) const;
    // Builds every picture.
    int PictureCount() const;
    // How many pictures have been built so far.
    int BuiltCount() const { return static_cast<int>(pictures_.size()); }

    // Draws the ink of picture `id` black into `box` (device units); the rest
    // of the box stays as it was, so a glyph never erases what lies beneath.
    // Unknown ids leave the device untouched.
    // On a PDF page the picture is one glyph of the atlas's own font (see
    // PictureGlyph), so that the file stores its outline once.
    void Draw(QPainter& painter, int id, const QRectF& box) const;

    // Picture `id` as one glyph of the atlas's own font, which is opened
    // (or, without its file, made from every picture) and registered with the
    // application's fonts on first use: drawn at (0, 0) with one painter unit
    // to the glyph pixel, it covers the picture's grid. Empty for an unknown
    // id, or when the font cannot be had (the pictures are then drawn as
    // paths).
    QGlyphRun PictureGlyph(int id) const;
    // Whether the picture font came from its file.
    bool PictureFontFromFile() const;

    // The picture font as a TrueType file with family `family`: every
    // picture built. Glyph k + 1 is the k-th glyph of the glyph table, and the
    // file carries a stamp of that table, so that a file written for another
    // table is never used.
    QByteArray PictureFontFile(const QString& family) const;

    // What went wrong while building: a missing font, missing glyphs. Builds
    // every picture.
    const QStringList& Problems() const;

    // The atlas over the default Emmentaler font, whose picture font is the
    // file beside the program; made on first use. Needs a QGuiApplication.
    static const GlyphAtlas& Default();
    // The name of the picture font file beside the programs.
    static constexpr const char* kPictureFontFileName = PICTURE_FONT_FILE_NAME;
    static constexpr const char* kPictureFontFamily = PICTURE_FONT_FAMILY;

private:
    GlyphAtlas(std::function<const EmmentalerFont&()> font, const QString& pictureFont);
    void BuildAll() const;
    const PictureGlyphs* Glyphs() const;
    std::unique_ptr<PictureGlyphs> OpenPictureFont() const;
    std::unique_ptr<PictureGlyphs> MakePictureFont() const;

    std::unique_ptr<GlyphBook> book_;
    std::unique_ptr<PictureSet> builders_;
    QString pictureFont_;
    // Built pictures; an id whose picture could not be built maps to null.
    mutable std::map<int, std::unique_ptr<GlyphPicture>> pictures_;
    mutable QStringList problems_;
    mutable std::unique_ptr<PictureGlyphs> glyphs_;
    mutable bool glyphsTried_ = false;
};
