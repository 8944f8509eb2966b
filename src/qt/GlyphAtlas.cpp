#include "qt/GlyphAtlas.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QTransform>
#include <algorithm>
#include <atomic>

#include "figures/GlyphTable.h"
#include "qt/EmmentalerFont.h"
#include "qt/GlyphBook.h"
#include "qt/OutlineFont.h"

// The pictures as the glyphs of a font registered with the application. The
// font stays registered for the life of the process: removing it could run
// after Qt's own font caches are gone, at exit.
struct PictureGlyphs {
    QRawFont font;
    std::map<int, quint32> indexById;
};

namespace {

// Font units per glyph pixel and per em: one glyph pixel is one unit of the
// painter at a pixel size of kUnitsPerEm / kUnitsPerPixel.
constexpr int kUnitsPerPixel = 16;
constexpr int kUnitsPerEm = 2048;

}  // namespace

QRectF GlyphPicture::InkBounds() const {
    QRectF bounds;
    for (const QPainterPath& part : parts) bounds = bounds.united(part.boundingRect());
    return bounds;
}

// --- the workbench ---------------------------------------------------------

bool GlyphBook::FontLoaded() const {
    return font_.IsLoaded();
}

QPainterPath GlyphBook::Shape(const QString& name) {
    if (std::optional<QPainterPath> glyph = font_.Glyph(name)) return *glyph;
    if (current_ != nullptr) current_->fellBack = true;
    if (font_.IsLoaded()) {
        QString problem = QStringLiteral("Emmentaler has no glyph '%1': drawn by hand").arg(name);
        if (!problems_.contains(problem)) problems_ << problem;
    }
    return StandInShape(name);
}

void GlyphBook::Begin(int id) {
    pictures_[id] = GlyphPicture{};
    current_ = &pictures_[id];
}

void GlyphBook::Add(const QPainterPath& part) {
    if (current_ != nullptr) current_->parts << part;
}

QPainterPath FitTo(const QPainterPath& shape, const QRectF& ink) {
    QRectF b = shape.boundingRect();
    if (b.width() <= 0 || b.height() <= 0) return shape;
    QTransform t;
    t.translate(ink.left(), ink.top());
    t.scale(ink.width() / b.width(), ink.height() / b.height());
    t.translate(-b.left(), -b.top());
    return t.map(shape);
}

QPainterPath FitInside(const QPainterPath& shape, const QRectF& area) {
    QRectF b = shape.boundingRect();
    if (b.width() <= 0 || b.height() <= 0) return shape;
    double s = std::min(area.width() / b.width(), area.height() / b.height());
    QTransform t;
    t.translate(area.center().x(), area.center().y());
    t.scale(s, s);
    t.translate(-b.center().x(), -b.center().y());
    return t.map(shape);
}

QPainterPath Scaled(const QPainterPath& shape, double sx, double sy, double dx, double dy) {
    QTransform t;
    t.translate(dx, dy);
    t.scale(sx, sy);
    return t.map(shape);
}

QPainterPath Mirrored(const QPainterPath& shape) {
    QRectF b = shape.boundingRect();
    QTransform t;
    t.translate(b.left() + b.right(), 0);
    t.scale(-1, 1);
    return t.map(shape);
}

QPainterPath BoxPath(double c0, double c1, double r0, double r1) {
    QPainterPath p;
    p.addRect(InkBox(c0, c1, r0, r1));
    return p;
}

QPainterPath PlaceOnLine(const QPainterPath& shape, double w, double h, double anchorRow,
                         double margin, double maxStretch) {
    QRectF b = shape.boundingRect();
    if (b.width() <= 0 || b.height() <= 0) return shape;
    double sx = (w - 2 * margin) / b.width();
    double up = -b.top();      // ink above the line
    double down = b.bottom();  // ink below the line
    double sy = 1e9;
    if (up > 0) sy = std::min(sy, (anchorRow - margin) / up);
    if (down > 0) sy = std::min(sy, (h - margin - anchorRow) / down);
    sx = std::min(sx, sy * maxStretch);
    sy = std::min(sy, sx * maxStretch);
    QTransform t;
    t.translate(w / 2, anchorRow);
    t.scale(sx, sy);
    t.translate(-b.center().x(), 0);
    return t.map(shape);
}

// --- the atlas ---------------------------------------------------------------

GlyphAtlas::GlyphAtlas(const EmmentalerFont& font) {
    GlyphBook book(font);
    if (!font.IsLoaded()) {
        book.Problems() << QStringLiteral(
                               "Emmentaler font unavailable (%1; looked at %2): "
                               "engraved glyphs are drawn by hand")
                               .arg(font.Problem(), font.Source());
    }
    AddEngravedPictures(book);
    AddAccidentalPictures(book);
    AddCalligraphicPictures(book);

    for (const GlyphInfo& info : AllGlyphs()) {
        auto it = book.Pictures().find(info.id);
        if (it == book.Pictures().end() || it->second.parts.isEmpty()) {
            book.Problems() << QStringLiteral("no picture for glyph %1").arg(info.id);
            continue;
        }
        // Ink never leaves the picture's own grid.
        QRectF grid(0, 0, info.width, info.height);
        GlyphPicture& picture = it->second;
        for (QPainterPath& part : picture.parts) {
            if (!grid.contains(part.boundingRect())) {
                QPainterPath clip;
                clip.addRect(grid);
                part = part.intersected(clip);
            }
        }
        pictures_[info.id] = picture;
    }
    problems_ = book.Problems();
}

const GlyphPicture* GlyphAtlas::Picture(int id) const {
    auto it = pictures_.find(id);
    return it == pictures_.end() ? nullptr : &it->second;
}

void GlyphAtlas::Draw(QPainter& painter, int id, const QRectF& box) const {
    const GlyphInfo* info = FindGlyph(id);
    const GlyphPicture* picture = Picture(id);
    if (info == nullptr || picture == nullptr || box.isEmpty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QTransform t;
    t.translate(box.x(), box.y());
    t.scale(box.width() / info->width, box.height() / info->height);
    painter.setTransform(t, true);
    // Shrunk far below its design size (the screen, about a fifth), a
    // picture's hairlines and stems would fade to grey between two pixels: a
    // thin outline keeps them black, as a shrunk black-on-white bitmap keeps
    // its black pixels. On paper (half the design size and more) a stem is
    // several dots wide, and outlining every picture would only cost time.
    const double scale = std::min(box.width() / info->width, box.height() / info->height);
    if (scale >= 0.5 && painter.paintEngine() != nullptr &&
        painter.paintEngine()->type() == QPaintEngine::Pdf) {
        // On paper a picture is a glyph of the atlas's own font: the file
        // stores its outline once, however often it is drawn.
        if (const QGlyphRun glyph = PictureGlyph(id); !glyph.isEmpty()) {
            painter.setPen(Qt::black);
            painter.drawGlyphRun(QPointF(0, 0), glyph);
            painter.restore();
            return;
        }
    }
    if (scale < 0.5) {
        QPen outline(Qt::black, 0.8 * (1.0 - scale));
        outline.setCosmetic(true);
        painter.setPen(outline);
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.setBrush(Qt::black);
    for (const QPainterPath& part : picture->parts) painter.drawPath(part);
    painter.restore();
}

GlyphAtlas::~GlyphAtlas() = default;

const PictureGlyphs* GlyphAtlas::Glyphs() const {
    if (glyphsTried_) return glyphs_.get();
    glyphsTried_ = true;
    // Coordinates must fit the font's 16-bit range.
    for (const GlyphInfo& info : AllGlyphs())
        if (std::max(info.width, info.height) * kUnitsPerPixel > 32000) return nullptr;
    auto glyphs = std::make_unique<PictureGlyphs>();
    std::vector<OutlineFontGlyph> outlines;
    for (const auto& [id, picture] : pictures_) {
        const GlyphInfo* info = FindGlyph(id);
        outlines.push_back({UnionOutline(picture.parts), info != nullptr ? double(info->width) : 0.0});
        glyphs->indexById[id] = static_cast<quint32>(outlines.size());
    }
    // Every atlas has a family of its own: the application's fonts are
    // shared by the whole process.
    static std::atomic<int> serial{0};
    const QString family = QStringLiteral("Ruvenk Pictures %1").arg(++serial);
    if (QFontDatabase::addApplicationFontFromData(
            EncodeOutlineFont(family, outlines, kUnitsPerPixel, kUnitsPerEm)) < 0)
        return nullptr;
    QFont font(family);
    font.setPixelSize(kUnitsPerEm / kUnitsPerPixel);
    font.setHintingPreference(QFont::PreferNoHinting);
    glyphs->font = QRawFont::fromFont(font);
    // A font database that cannot take the font answers with another one.
    if (!glyphs->font.isValid() || glyphs->font.familyName() != family) return nullptr;
    glyphs_ = std::move(glyphs);
    return glyphs_.get();
}

QGlyphRun GlyphAtlas::PictureGlyph(int id) const {
    const PictureGlyphs* glyphs = Glyphs();
    if (glyphs == nullptr) return {};
    auto it = glyphs->indexById.find(id);
    if (it == glyphs->indexById.end()) return {};
    QGlyphRun run;
    run.setRawFont(glyphs->font);
    run.setGlyphIndexes({it->second});
    run.setPositions({QPointF(0, 0)});
    return run;
}

const GlyphAtlas& GlyphAtlas::Default() {
    static const GlyphAtlas atlas(EmmentalerFont::Default());
    return atlas;
}
