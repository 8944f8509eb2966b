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
#include <map>
#include <memory>

class EmmentalerFont;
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
    explicit GlyphAtlas(const EmmentalerFont& font);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The picture of an id, or null for an id the glyph table does not know.
    const GlyphPicture* Picture(int id) const;
    int PictureCount() const { return static_cast<int>(pictures_.size()); }

    // Draws the ink of picture `id` black into `box` (device units); the rest
    // of the box stays as it was, so a glyph never erases what lies beneath.
    // Unknown ids leave the device untouched.
    // On a PDF page the picture is one glyph of the atlas's own font (see
    // PictureGlyph), so that the file stores its outline once.
    void Draw(QPainter& painter, int id, const QRectF& box) const;

    // Picture `id` as one glyph of the atlas's own font, which is made and
    // registered with the application's fonts on first use: drawn at (0, 0)
    // with one painter unit to the glyph pixel, it covers the picture's
    // grid. Empty for an unknown id, or when the font cannot be made (the
    // pictures are then drawn as paths).
    QGlyphRun PictureGlyph(int id) const;

    // What went wrong while building: a missing font, missing glyphs.
    const QStringList& Problems() const { return problems_; }

    // The atlas over the default Emmentaler font; built on first use. Needs
    // a QGuiApplication.
    static const GlyphAtlas& Default();

private:
    const PictureGlyphs* Glyphs() const;

    std::map<int, GlyphPicture> pictures_;
    QStringList problems_;
    mutable std::unique_ptr<PictureGlyphs> glyphs_;
    mutable bool glyphsTried_ = false;
};
