#include "qt/GlyphAtlas.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QTransform>
#include <algorithm>
#include <atomic>
#include <cstdint>

#include "figures/GlyphTable.h"
#include "figures/PictureFont.h"
#include "qt/EmmentalerFont.h"
#include "qt/FontTables.h"
#include "qt/GlyphBook.h"
#include "qt/OutlineFont.h"

// The pictures as the glyphs of a font registered with the application. The
// font stays registered for the life of the process: removing it could run
// after Qt's own font caches are gone, at exit.
struct PictureGlyphs {
    QRawFont font;
    bool fromFile = false;
};

namespace {

// The application font `fontId` of family `family`, at one painter unit to
// the glyph pixel; null when it cannot be had.
std::unique_ptr<PictureGlyphs> Registered(int fontId, const QString& family) {
    if (fontId < 0) return nullptr;
    QFont font(family);
    font.setPixelSize(PICTURE_PIXEL_SIZE);
    font.setHintingPreference(QFont::PreferNoHinting);
    auto glyphs = std::make_unique<PictureGlyphs>();
    glyphs->font = QRawFont::fromFont(font);
    // A font database that cannot take the font answers with another one.
    if (!glyphs->font.isValid() || glyphs->font.familyName() != family) return nullptr;
    return glyphs;
}

}  // namespace

QRectF GlyphPicture::InkBounds() const {
    QRectF bounds;
    for (const QPainterPath& part : parts) bounds = bounds.united(part.boundingRect());
    return bounds;
}

// --- the workbench ---------------------------------------------------------

const EmmentalerFont& GlyphBook::Font() {
    if (loaded_ == nullptr) {
        loaded_ = &font_();
        if (!loaded_->IsLoaded()) {
            problems_.prepend(QStringLiteral("Emmentaler font unavailable (%1; looked at %2): "
                                             "engraved glyphs are drawn by hand")
                                  .arg(loaded_->Problem(), loaded_->Source()));
        }
    }
    return *loaded_;
}

QPainterPath GlyphBook::Shape(const QString& name) {
    const EmmentalerFont& font = Font();
    if (std::optional<QPainterPath> glyph = font.Glyph(name)) return *glyph;
    if (current_ != nullptr) current_->fellBack = true;
    if (font.IsLoaded()) {
        QString problem = QStringLiteral("Emmentaler has no glyph '%1': drawn by hand").arg(name);
        if (!problems_.contains(problem)) problems_ << problem;
    }
    return StandInShape(name);
}

GlyphPicture GlyphBook::Build(const std::function<void(GlyphBook&)>& builder) {
    GlyphPicture picture;
    current_ = &picture;
    builder(*this);
    current_ = nullptr;
    return picture;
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

GlyphAtlas::GlyphAtlas(const EmmentalerFont& font) : GlyphAtlas(font, QString()) {}

GlyphAtlas::GlyphAtlas(const EmmentalerFont& font, const QString& pictureFont)
    : GlyphAtlas([&font]() -> const EmmentalerFont& { return font; }, pictureFont) {}

GlyphAtlas::GlyphAtlas(std::function<const EmmentalerFont&()> font, const QString& pictureFont)
    : book_(std::make_unique<GlyphBook>(std::move(font))),
      builders_(std::make_unique<PictureSet>()),
      pictureFont_(pictureFont) {
    AddEngravedPictures(*builders_);
    AddAccidentalPictures(*builders_);
    AddCalligraphicPictures(*builders_);
}

GlyphAtlas::~GlyphAtlas() = default;

const GlyphPicture* GlyphAtlas::Picture(int id) const {
    if (auto it = pictures_.find(id); it != pictures_.end()) return it->second.get();
    const GlyphInfo* info = FindGlyph(id);
    if (info == nullptr) return nullptr;
    std::unique_ptr<GlyphPicture> picture;
    if (const PictureSet::Builder* builder = builders_->Find(id)) {
        picture = std::make_unique<GlyphPicture>(book_->Build(*builder));
        if (picture->parts.isEmpty()) picture.reset();
    }
    if (picture == nullptr) {
        book_->Problems() << QStringLiteral("no picture for glyph %1").arg(id);
    } else {
        // Ink never leaves the picture's own grid.
        const QRectF grid(0, 0, info->width, info->height);
        for (QPainterPath& part : picture->parts) {
            if (!grid.contains(part.boundingRect())) {
                QPainterPath clip;
                clip.addRect(grid);
                part = part.intersected(clip);
            }
        }
    }
    return (pictures_[id] = std::move(picture)).get();
}

void GlyphAtlas::BuildAll() const {
    for (const GlyphInfo& info : AllGlyphs()) Picture(info.id);
}

int GlyphAtlas::PictureCount() const {
    BuildAll();
    return static_cast<int>(
        std::count_if(pictures_.begin(), pictures_.end(),
                      [](const auto& entry) { return entry.second != nullptr; }));
}

const QStringList& GlyphAtlas::Problems() const {
    BuildAll();
    problems_ = book_->Problems();
    return problems_;
}

void GlyphAtlas::Draw(QPainter& painter, int id, const QRectF& box) const {
    const GlyphInfo* info = FindGlyph(id);
    if (info == nullptr || box.isEmpty()) return;
    // Shrunk far below its design size (the screen, about a fifth), a
    // picture's hairlines and stems would fade to grey between two pixels: a
    // thin outline keeps them black, as a shrunk black-on-white bitmap keeps
    // its black pixels. On paper (half the design size and more) a stem is
    // several dots wide, and outlining every picture would only cost time.
    const double scale = std::min(box.width() / info->width, box.height() / info->height);
    QTransform t;
    t.translate(box.x(), box.y());
    t.scale(box.width() / info->width, box.height() / info->height);
    if (scale >= 0.5 && painter.paintEngine() != nullptr &&
        painter.paintEngine()->type() == QPaintEngine::Pdf) {
        // On paper a picture is a glyph of the atlas's own font: the file
        // stores its outline once, however often it is drawn, and the picture
        // itself need not be built.
        if (const QGlyphRun glyph = PictureGlyph(id); !glyph.isEmpty()) {
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setTransform(t, true);
            painter.setPen(Qt::black);
            painter.drawGlyphRun(QPointF(0, 0), glyph);
            painter.restore();
            return;
        }
    }
    const GlyphPicture* picture = Picture(id);
    if (picture == nullptr) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setTransform(t, true);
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

QByteArray GlyphAtlas::PictureFontFile(const QString& family) const {
    // Coordinates must fit the font's 16-bit range.
    for (const GlyphInfo& info : AllGlyphs())
        if (std::max(info.width, info.height) * PICTURE_UNITS_PER_PIXEL > 32000) return {};
    std::vector<OutlineFontGlyph> outlines;
    for (const GlyphInfo& info : AllGlyphs()) {
        const GlyphPicture* picture = Picture(info.id);
        outlines.push_back({picture != nullptr ? UnionOutline(picture->parts) : QPainterPath(),
                            static_cast<double>(info.width)});
    }
    const std::string stamp = PictureTableStamp();
    return EncodeOutlineFont(family, outlines, PICTURE_UNITS_PER_PIXEL, PICTURE_UNITS_PER_EM,
                             QByteArray(stamp.data(), static_cast<qsizetype>(stamp.size())));
}

std::unique_ptr<PictureGlyphs> GlyphAtlas::OpenPictureFont() const {
    // A file written for another glyph table would show the wrong pictures:
    // it is not even registered.
    QFile file(pictureFont_);
    if (!file.open(QIODevice::ReadOnly) || ReadFontTable(file, PICTURE_STAMP_TABLE) !=
                                          QByteArray::fromStdString(PictureTableStamp()))
        return nullptr;
    file.close();
    std::unique_ptr<PictureGlyphs> glyphs = Registered(
        QFontDatabase::addApplicationFont(pictureFont_), QString::fromLatin1(kPictureFontFamily));
    if (glyphs == nullptr) return nullptr;
    glyphs->fromFile = true;
    return glyphs;
}

std::unique_ptr<PictureGlyphs> GlyphAtlas::MakePictureFont() const {
    // Every atlas made in memory has a family of its own: the application's
    // fonts are shared by the whole process.
    static std::atomic<int> serial{0};
    const QString family = QStringLiteral("%1 %2").arg(kPictureFontFamily).arg(++serial);
    const QByteArray data = PictureFontFile(family);
    if (data.isEmpty()) return nullptr;
    return Registered(QFontDatabase::addApplicationFontFromData(data), family);
}

const PictureGlyphs* GlyphAtlas::Glyphs() const {
    if (glyphsTried_) return glyphs_.get();
    glyphsTried_ = true;
    if (!pictureFont_.isEmpty()) glyphs_ = OpenPictureFont();
    if (glyphs_ == nullptr) glyphs_ = MakePictureFont();
    return glyphs_.get();
}

bool GlyphAtlas::PictureFontFromFile() const {
    const PictureGlyphs* glyphs = Glyphs();
    return glyphs != nullptr && glyphs->fromFile;
}

QGlyphRun GlyphAtlas::PictureGlyph(int id) const {
    const GlyphInfo* info = FindGlyph(id);
    const PictureGlyphs* glyphs = info != nullptr ? Glyphs() : nullptr;
    if (glyphs == nullptr) return {};
    QGlyphRun run;
    run.setRawFont(glyphs->font);
    run.setGlyphIndexes({static_cast<quint32>(PictureGlyphIndex(*info))});
    run.setPositions({QPointF(0, 0)});
    return run;
}

const GlyphAtlas& GlyphAtlas::Default() {
    // The music font is looked for only when a picture is first built.
    static const GlyphAtlas atlas(
        []() -> const EmmentalerFont& { return EmmentalerFont::Default(); },
        QCoreApplication::applicationDirPath() + QLatin1Char('/') +
            QLatin1String(kPictureFontFileName));
    return atlas;
}
