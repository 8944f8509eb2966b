#include "pdf/PdfSurface.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "figures/GlyphTable.h"
#include "figures/PictureFont.h"
#include "pdf/ArcCurves.h"
#include "pdf/PdfDocument.h"
#include "pdf/PdfNumber.h"
#include "pdf/TextFaces.h"
#include "pdf/TrueTypeFont.h"

namespace {

// Decimals of path coordinates: a thousandth of a device unit.
constexpr int kCoordinateDecimals = 3;

// The box of a figure whose right and bottom edges are excluded, as the path
// its one-unit outline follows (through the centres of the edge pixels).
struct Box {
    double left, top, width, height;
};
Box OutlineBox(int left, int top, int right, int bottom, double offset) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    return {left + offset, top + offset, static_cast<double>(std::max(0, right - left - 1)),
            static_cast<double>(std::max(0, bottom - top - 1))};
}

// Half a unit for odd pen widths (through pixel centres), none for even.
double PenOffset(const Pen& pen) {
    return std::max(1, pen.width) % 2 == 1 ? 0.5 : 0.0;
}

}  // namespace

PdfSurface::PdfSurface(PdfDocument& document, TextFaces& faces,
                       std::shared_ptr<const TrueTypeFont> pictures)
    : document_(&document), faces_(faces), pictures_(std::move(pictures)) {
    const PdfPageSize& paper = document.Paper();
    // Device units to points, y downward from the top; the graphics state of
    // every page (stroke adjustment as the painted pages had it); mitred
    // joins cut at twice the line width.
    content_ = "/G gs ";
    const double scale = 72.0 / paper.dpi;
    Num(scale);
    content_ += "0 0 ";
    Num(-scale);
    content_ += "0 ";
    Num(paper.heightPoints);
    content_ += "cm 2 M\n";
}

PdfSurface::~PdfSurface() {
    if (document_ != nullptr) EndPage();
}

void PdfSurface::EndPage() {
    if (document_ == nullptr) return;
    EndText();
    document_->AddPage(content_);
    document_ = nullptr;
}

// --- writing operators ---------------------------------------------------------

void PdfSurface::Num(double value) {
    AppendPdfNumber(content_, value, 4);
    content_ += ' ';
}

void PdfSurface::Point2(double x, double y) {
    AppendPdfNumber(content_, x, kCoordinateDecimals);
    content_ += ' ';
    AppendPdfNumber(content_, y, kCoordinateDecimals);
    content_ += ' ';
}

void PdfSurface::EndText() {
    if (!inText_) return;
    content_ += "ET\n";
    inText_ = false;
}

void PdfSurface::BeginText() {
    if (inText_) return;
    content_ += "BT\n";
    inText_ = true;
}

namespace {

void AppendCode(std::string& out, std::uint16_t code) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kDigits[(code >> shift) & 0xf]);
}

void AppendColor(std::string& out, Color color) {
    for (int shift = 0; shift <= 16; shift += 8) {
        AppendPdfNumber(out, ((color >> shift) & 0xffu) / 255.0, 4);
        out += ' ';
    }
}

}  // namespace

void PdfSurface::FillColor(Color color) {
    if (color == fill_) return;
    fill_ = color;
    AppendColor(content_, color);
    content_ += "rg\n";
}

void PdfSurface::StrokeColor(Color color) {
    if (color == stroke_) return;
    stroke_ = color;
    AppendColor(content_, color);
    content_ += "RG\n";
}

void PdfSurface::Line(const LineStyle& style) {
    if (style.width != line_.width) {
        Num(style.width);
        content_ += "w\n";
    }
    if (style.cap != line_.cap) {
        AppendPdfInt(content_, style.cap);
        content_ += " J\n";
    }
    if (style.join != line_.join) {
        AppendPdfInt(content_, style.join);
        content_ += " j\n";
    }
    line_ = style;
}

PdfSurface::LineStyle PdfSurface::PenStyle() const {
    const int width = std::max(1, pen_.width);
    const int round = width > 1 ? 1 : 0;
    return {static_cast<double>(width), round, round};
}

void PdfSurface::UseFont(int number, int size) {
    if (number == fontNumber_ && size == fontSize_) return;
    fontNumber_ = number;
    fontSize_ = size;
    content_ += "/F";
    AppendPdfInt(content_, number);
    content_ += ' ';
    AppendPdfInt(content_, size);
    content_ += " Tf\n";
}

void PdfSurface::RenderMode(int mode) {
    if (mode == renderMode_) return;
    renderMode_ = mode;
    AppendPdfInt(content_, mode);
    content_ += " Tr\n";
}

// --- lines and shapes ------------------------------------------------------------

void PdfSurface::MoveTo(int x, int y) {
    current_ = {x, y};
}

void PdfSurface::LineTo(int x, int y) {
    const double o = PenOffset(pen_);
    double ax = current_.x + o, ay = current_.y + o;
    double bx = x + o, by = y + o;
    current_ = {x, y};
    const double dx = bx - ax, dy = by - ay;
    const double length = std::hypot(dx, dy);
    if (length == 0) return;
    if (std::max(1, pen_.width) == 1) {
        // From the first pixel's near edge to the last pixel's near edge:
        // the last pixel stays blank.
        const double hx = dx / length * 0.5, hy = dy / length * 0.5;
        ax -= hx;
        ay -= hy;
        bx -= hx;
        by -= hy;
    }
    EndText();
    StrokeColor(pen_.color);
    Line(PenStyle());
    Point2(ax, ay);
    content_ += "m ";
    Point2(bx, by);
    content_ += "l S\n";
}

void PdfSurface::Polygon(std::span<const Point> points) {
    if (points.empty()) return;
    const double o = PenOffset(pen_);
    EndText();
    StrokeColor(pen_.color);
    FillColor(brush_.color);
    Line(PenStyle());
    const char* op = "m ";
    for (const Point& p : points) {
        Point2(p.x + o, p.y + o);
        content_ += op;
        op = "l ";
    }
    content_ += "h B*\n";
}

void PdfSurface::Curves(const CurvePoint& start, const std::vector<CurvePoint>& points) {
    Point2(start.x, start.y);
    content_ += "m\n";
    for (std::size_t k = 0; k + 2 < points.size(); k += 3) {
        for (std::size_t i = k; i < k + 3; ++i) Point2(points[i].x, points[i].y);
        content_ += "c\n";
    }
}

void PdfSurface::Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
    const Box box = OutlineBox(left, top, right, bottom, PenOffset(pen_));
    const double rx = box.width / 2, ry = box.height / 2;
    if (rx <= 0 || ry <= 0) return;
    const double cx = box.left + rx, cy = box.top + ry;
    // The rays are taken from the box's centre and mapped onto the circle
    // the ellipse is stretched from; angles grow counter-clockwise as seen
    // on the page.
    auto angle = [&](int x, int y) {
        return std::atan2(-(y - cy) / ry, (x - cx) / rx) * (180 / std::numbers::pi);
    };
    const double start = angle(x1, y1);
    double sweep = angle(x2, y2) - start;
    while (sweep <= 0) sweep += 360;  // equal rays: the whole ellipse
    CurvePoint first;
    const std::vector<CurvePoint> curves =
        ArcCurves(box.left, box.top, box.width, box.height, start, sweep, first);
    if (curves.empty()) return;
    EndText();
    StrokeColor(pen_.color);
    Line(PenStyle());
    Curves(first, curves);
    content_ += "S\n";
}

void PdfSurface::Ellipse(int left, int top, int right, int bottom) {
    const Box box = OutlineBox(left, top, right, bottom, PenOffset(pen_));
    if (box.width == 0 && box.height == 0) return;  // no outline to follow
    EndText();
    StrokeColor(pen_.color);
    FillColor(brush_.color);
    Line(PenStyle());
    CurvePoint first;
    const std::vector<CurvePoint> curves =
        EllipseCurves(box.left, box.top, box.width, box.height, first);
    Curves(first, curves);
    content_ += "h B*\n";
}

void PdfSurface::Rectangle(int left, int top, int right, int bottom) {
    // Filled inside, then the outline as a filled frame: exact to the pixel,
    // corners included, whatever the pen's width.
    const Box line = OutlineBox(left, top, right, bottom, PenOffset(pen_));
    const double half = std::max(1, pen_.width) / 2.0;
    const Box outer{line.left - half, line.top - half, line.width + 2 * half,
                    line.height + 2 * half};
    const Box inner{line.left + half, line.top + half, line.width - 2 * half,
                    line.height - 2 * half};
    const bool hasInside = inner.width > 0 && inner.height > 0;
    EndText();
    auto rect = [this](const Box& b) {
        Point2(b.left, b.top);
        Point2(b.width, b.height);
        content_ += "re ";
    };
    if (hasInside) {
        FillColor(brush_.color);
        rect(inner);
        content_ += "f\n";
    }
    FillColor(pen_.color);
    rect(outer);
    if (hasInside) rect(inner);
    content_ += "f*\n";
}

// --- text and glyphs ---------------------------------------------------------------

void PdfSurface::TextOut(int x, int y, std::string_view text) {
    if (text.empty()) return;
    const ShapedText shaped = faces_.Shape(font_, text);
    if (shaped.font == nullptr) textLost_ = true;  // no face of the program could be read
    if (shaped.glyphs.empty() || shaped.font == nullptr) return;
    PdfFonts& fonts = document_->Fonts();
    const int size = shaped.pixelSize;
    BeginText();
    FillColor(textColor_);
    RenderMode(0);
    // The text's matrix turns y upward again (glyphs stand upright). Each
    // glyph is moved to its own pen position, in sixty-fourths of a unit:
    // sums of such numbers are exact, so a reader places every glyph exactly
    // where the layout has it (a reader that rounds glyph positions to part
    // of a pixel then rounds them as it rounds the painted page's).
    content_ += "1 0 0 -1 0 0 Tm\n";
    std::int64_t pen = 0;  // a very long text goes far past 2^31 sixty-fourths
    for (std::size_t k = 0; k < shaped.glyphs.size(); ++k) {
        const ShapedText::Glyph& g = shaped.glyphs[k];
        // A character the font lacks comes from another face of the program.
        const std::size_t face = static_cast<std::size_t>(g.face);
        const bool other =
            face > 0 && face <= shaped.fallbacks.size() && shaped.fallbacks[face - 1] != nullptr;
        const int number = fonts.Use(other ? shaped.fallbacks[face - 1] : shaped.font);
        UseFont(number, size);
        const std::uint16_t code = fonts.Code(number, g.id, g.chars);
        if (k == 0) {
            AppendPdfNumber(content_, x + static_cast<double>(g.x64) / 64.0, 6);
            content_ += ' ';
            AppendPdfInt(content_, -(y + shaped.ascent));
        } else {
            AppendPdfNumber(content_, static_cast<double>(g.x64 - pen) / 64.0, 6);
            content_ += " 0";
        }
        pen = g.x64;
        content_ += " Td<";
        AppendCode(content_, code);
        content_ += ">Tj\n";
    }
}

TextSize PdfSurface::GetTextExtent(std::string_view text) {
    return faces_.Measure(font_, text);
}

Color PdfSurface::SetTextColor(Color color) {
    return std::exchange(textColor_, color);
}

Color PdfSurface::SetBkColor(Color color) {
    return std::exchange(bkColor_, color);
}

Pen PdfSurface::SelectPen(const Pen& pen) {
    return std::exchange(pen_, pen);
}

Brush PdfSurface::SelectBrush(const Brush& brush) {
    return std::exchange(brush_, brush);
}

Font PdfSurface::SelectFont(const Font& font) {
    return std::exchange(font_, font);
}

void PdfSurface::DrawBitmap(int id, int x, int y, int w, int h) {
    if (w <= 0 || h <= 0 || pictures_ == nullptr) return;
    const GlyphInfo* info = FindGlyph(id);
    if (info == nullptr) return;
    const double sx = static_cast<double>(w) / info->width;
    const double sy = static_cast<double>(h) / info->height;
    const double scale = std::min(sx, sy);
    PdfFonts& fonts = document_->Fonts();
    const int number = fonts.Use(pictures_);
    const int index = PictureGlyphIndex(*info);
    const std::u32string character(1, PICTURE_FIRST_CHARACTER + static_cast<char32_t>(index - 1));
    const std::uint16_t code = fonts.Code(number, static_cast<std::uint16_t>(index), character);
    BeginText();
    FillColor(COLOR_BLACK);
    if (scale < 0.5) {
        // Shrunk far below its design size, a picture's hairlines would fade
        // to grey between two pixels: a thin outline keeps them black.
        StrokeColor(COLOR_BLACK);
        Line({0.8 * (1.0 - scale), line_.cap, 2});
        RenderMode(2);
    } else {
        RenderMode(0);
    }
    UseFont(number, PICTURE_PIXEL_SIZE);
    // One glyph pixel to the text unit, scaled into the box; the picture
    // lies below its baseline, y downward like the page.
    Num(sx);
    content_ += "0 0 ";
    Num(-sy);
    AppendPdfInt(content_, x);
    content_ += ' ';
    AppendPdfInt(content_, y);
    content_ += " Tm<";
    AppendCode(content_, code);
    content_ += ">Tj\n";
}
