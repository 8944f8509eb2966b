#include "qt/QtSurface.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>
#include <algorithm>
#include <cmath>

#include "qt/GlyphAtlas.h"

// --- fonts ----------------------------------------------------------------------

QString ResolveFace(std::string_view face) {
    const QString name = QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size()));
    if (name.isEmpty()) return QStringLiteral("Liberation Sans");
    if (name.compare(QLatin1String("Arial Narrow"), Qt::CaseInsensitive) == 0) {
        return QStringLiteral("Liberation Sans Narrow");
    }
    if (name.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0) {
        return QStringLiteral("Liberation Serif");
    }
    if (name.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0) {
        return QStringLiteral("Liberation Sans");
    }
    return name;
}

namespace {

// The default cell height, for a font selected without one.
constexpr int kDefaultCellHeight = 16;

QFont BaseFont(const Font& font) {
    QFont f(ResolveFace(font.face));
    f.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight, 1, 1000)));
    f.setItalic(font.italic);
    f.setStyleStrategy(QFont::PreferOutline);
    // Hinting would make widths depend on the device; measuring and painting
    // must agree on every device.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Cell height (ascent + descent) per pixel of em size, per face and style.
double CellPerEm(const QFont& base) {
    static QHash<QString, double> cache;
    const QString key = base.key();
    auto it = cache.constFind(key);
    if (it != cache.constEnd()) return *it;
    QFont big(base);
    big.setPixelSize(1000);
    QFontMetricsF m(big);
    double ratio = (m.ascent() + m.descent()) / 1000.0;
    if (ratio <= 0) ratio = 1.15;
    cache.insert(key, ratio);
    return ratio;
}

}  // namespace

QFont ToQFont(const Font& font) {
    QFont f = BaseFont(font);
    int pixels = 0;
    if (font.height < 0) {
        pixels = -font.height;  // a negative height is the em size itself
    } else {
        int cell = font.height == 0 ? kDefaultCellHeight : font.height;
        pixels = static_cast<int>(std::lround(cell / CellPerEm(f)));
    }
    f.setPixelSize(std::max(1, pixels));
    return f;
}

TextSize MeasureText(const QFont& font, std::string_view text) {
    QFontMetrics m(font);
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return {m.horizontalAdvance(s), m.ascent() + m.descent()};
}

QColor ToQColor(Color color) {
    return QColor(static_cast<int>(color & 0xff), static_cast<int>((color >> 8) & 0xff),
                  static_cast<int>((color >> 16) & 0xff));
}

TextSize QtTextMeasurer::Measure(const Font& font, std::string_view text) {
    return MeasureText(ToQFont(font), text);
}

// --- the surface ------------------------------------------------------------------

QtSurface::QtSurface(QPainter& painter, bool printing, const GlyphAtlas* atlas)
    : painter_(painter), atlas_(atlas), printing_(printing) {
    Prepare();
}

QtSurface::QtSurface(QPaintDevice& device, bool printing, const GlyphAtlas* atlas)
    : ownPainter_(std::make_unique<QPainter>(&device)),
      painter_(*ownPainter_),
      atlas_(atlas),
      printing_(printing) {
    Prepare();
}

QtSurface::~QtSurface() {
    if (ownPainter_ && ownPainter_->isActive()) ownPainter_->end();
}

void QtSurface::Prepare() {
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    QPaintEngine* engine = painter_.paintEngine();
    // Only pixel devices invert; a PDF engine claims the feature and ignores it.
    canInvert_ = engine != nullptr && engine->type() == QPaintEngine::Raster &&
                 engine->hasFeature(QPaintEngine::RasterOpModes);
    qfont_ = ToQFont(font_);
}

double QtSurface::PenOffset() const {
    return std::max(1, pen_.width) % 2 == 1 ? 0.5 : 0.0;
}

void QtSurface::UsePen() {
    const int width = std::max(1, pen_.width);
    QPen pen(ToQColor(pen_.color), width, Qt::SolidLine, width > 1 ? Qt::RoundCap : Qt::FlatCap,
             width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
    painter_.setPen(pen);
}

void QtSurface::UseBrush() {
    painter_.setBrush(ToQColor(brush_.color));
}

void QtSurface::MoveTo(int x, int y) {
    current_ = {x, y};
}

void QtSurface::LineTo(int x, int y) {
    const double o = PenOffset();
    QPointF a(current_.x + o, current_.y + o);
    QPointF b(x + o, y + o);
    current_ = {x, y};
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    if (length == 0) return;
    if (std::max(1, pen_.width) == 1) {
        // From the first pixel's near edge to the last pixel's near edge:
        // the last pixel stays blank.
        const QPointF half = d / length * 0.5;
        a -= half;
        b -= half;
    }
    UsePen();
    painter_.drawLine(a, b);
}

void QtSurface::Polygon(std::span<const Point> points) {
    if (points.empty()) return;
    const double o = PenOffset();
    QPolygonF polygon;
    for (const Point& p : points) polygon << QPointF(p.x + o, p.y + o);
    UsePen();
    UseBrush();
    painter_.drawPolygon(polygon, Qt::OddEvenFill);
}

namespace {

// The box of a figure whose right and bottom edges are excluded, as the
// path its one-unit outline follows (through the centres of the edge pixels).
QRectF OutlineRect(int left, int top, int right, int bottom, double offset) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    return QRectF(left + offset, top + offset, std::max(0, right - left - 1),
                  std::max(0, bottom - top - 1));
}

}  // namespace

void QtSurface::Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
    const QRectF box = OutlineRect(left, top, right, bottom, PenOffset());
    const double rx = box.width() / 2;
    const double ry = box.height() / 2;
    if (rx <= 0 || ry <= 0) return;
    const QPointF c = box.center();
    // The rays are taken from the box's centre; Qt measures an ellipse's
    // angles on the circle it was stretched from, so the rays are mapped onto
    // that circle first. Angles grow counter-clockwise as seen on the page.
    auto angle = [&](int x, int y) {
        return qRadiansToDegrees(std::atan2(-(y - c.y()) / ry, (x - c.x()) / rx));
    };
    const double start = angle(x1, y1);
    double sweep = angle(x2, y2) - start;
    while (sweep <= 0) sweep += 360;  // equal rays: the whole ellipse
    QPainterPath path;
    path.arcMoveTo(box, start);
    path.arcTo(box, start, sweep);
    UsePen();
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPath(path);
}

void QtSurface::Ellipse(int left, int top, int right, int bottom) {
    UsePen();
    UseBrush();
    painter_.drawEllipse(OutlineRect(left, top, right, bottom, PenOffset()));
}

void QtSurface::Rectangle(int left, int top, int right, int bottom) {
    // Filled inside, then the outline as a filled frame: exact to the pixel,
    // corners included, whatever the pen's width.
    const QRectF line = OutlineRect(left, top, right, bottom, PenOffset());
    const double half = std::max(1, pen_.width) / 2.0;
    const QRectF outer = line.adjusted(-half, -half, half, half);
    const QRectF inner = line.adjusted(half, half, -half, -half);
    if (inner.isValid()) painter_.fillRect(inner, ToQColor(brush_.color));
    QPainterPath frame;
    frame.setFillRule(Qt::OddEvenFill);
    frame.addRect(outer);
    if (inner.isValid()) frame.addRect(inner);
    painter_.fillPath(frame, ToQColor(pen_.color));
}

void QtSurface::InvertRect(int left, int top, int right, int bottom) {
    if (printing_ || !canInvert_) return;
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter_.fillRect(QRect(left, top, right - left, bottom - top), Qt::black);
    painter_.restore();
}

void QtSurface::TextOut(int x, int y, std::string_view text) {
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    QFontMetrics m(qfont_);
    painter_.setFont(qfont_);
    painter_.setPen(ToQColor(textColor_));
    painter_.drawText(QPointF(x, y + m.ascent()), s);
}

TextSize QtSurface::GetTextExtent(std::string_view text) {
    return MeasureText(qfont_, text);
}

Color QtSurface::SetTextColor(Color color) {
    return std::exchange(textColor_, color);
}

Color QtSurface::SetBkColor(Color color) {
    return std::exchange(bkColor_, color);
}

Pen QtSurface::SelectPen(const Pen& pen) {
    return std::exchange(pen_, pen);
}

Brush QtSurface::SelectBrush(const Brush& brush) {
    return std::exchange(brush_, brush);
}

Font QtSurface::SelectFont(const Font& font) {
    if (!(font == font_)) qfont_ = ToQFont(font);
    return std::exchange(font_, font);
}

void QtSurface::DrawBitmap(int id, int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    const GlyphAtlas& atlas = atlas_ != nullptr ? *atlas_ : GlyphAtlas::Default();
    atlas.Draw(painter_, id, QRectF(x, y, w, h));
}
