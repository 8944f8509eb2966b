// The drawing surface on a QPainter: windows, images, printers, PDF and SVG
// files. It keeps the original device's rules so that a drawing looks the
// same everywhere:
//
// - coordinates are whole device units; a pixel (x, y) is the unit square
//   right of and below the point (x, y), so one-unit lines are drawn through
//   pixel centres and stay crisp with antialiasing on;
// - a one-unit line leaves out its last pixel; wider pens have round ends;
// - rectangles and ellipses leave out their right and bottom edges;
// - an arc runs counter-clockwise from the ray through its start point to the
//   ray through its end point;
// - text is placed by the top-left corner of its cell;
// - glyphs and texts put down their ink only: nothing drawn later erases what
//   lies beneath it (the background colour is kept for the draw log's sake but
//   paints nothing);
// - inverting is done on pixel devices only (a PDF or SVG file cannot invert,
//   and a printed page never shows the selection anyway).
//
// Fonts: the face names of the score are resolved to metric-compatible
// faces; a font's height is the height of its character cell.
#pragma once

#include <QFont>
#include <QString>
#include <memory>
#include <string_view>

#include "platform/Surface.h"

class GlyphAtlas;
class QPaintDevice;
class QPainter;

// The face that stands in for a face name of the score ("Arial Narrow",
// "Times New Roman"; empty for the device's default face).
QString ResolveFace(std::string_view face);
// The Qt font for a font of the score: resolved face, the pixel size that
// gives the requested cell height, weight and slant.
QFont ToQFont(const Font& font);
// Width of the text and height of the font's cell, in device units.
TextSize MeasureText(const QFont& font, std::string_view text);

// A 0x00BBGGRR colour as a QColor.
QColor ToQColor(Color color);

// Measures text with the same fonts and metrics as QtSurface draws it, so
// that a draw log's positions equal the painted ones.
class QtTextMeasurer : public TextMeasurer {
public:
    TextSize Measure(const Font& font, std::string_view text) override;
};

class QtSurface : public Surface {
public:
    // Draws with an active painter owned by the caller (a widget's paint
    // event, a printer run). `atlas` null: the default glyph atlas.
    QtSurface(QPainter& painter, bool printing, const GlyphAtlas* atlas = nullptr);
    // Begins a painter of its own on the device and ends it when destroyed.
    QtSurface(QPaintDevice& device, bool printing, const GlyphAtlas* atlas = nullptr);
    ~QtSurface() override;
    QtSurface(const QtSurface&) = delete;
    QtSurface& operator=(const QtSurface&) = delete;

    QPainter& Painter() { return painter_; }
    // False on devices that cannot invert pixels (PDF, SVG, printers).
    bool CanInvert() const { return canInvert_; }

    bool IsPrinting() const override { return printing_; }
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Polygon(std::span<const Point> points) override;
    void Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void InvertRect(int left, int top, int right, int bottom) override;
    void TextOut(int x, int y, std::string_view text) override;
    TextSize GetTextExtent(std::string_view text) override;
    Color SetTextColor(Color color) override;
    Color GetTextColor() const override { return textColor_; }
    Color SetBkColor(Color color) override;
    Color GetBkColor() const override { return bkColor_; }
    Pen SelectPen(const Pen& pen) override;
    Brush SelectBrush(const Brush& brush) override;
    Font SelectFont(const Font& font) override;
    void DrawBitmap(int id, int x, int y, int w, int h) override;

private:
    void Prepare();
    void UsePen();
    void UseBrush();
    // Half a unit for odd pen widths (through pixel centres), none for even.
    double PenOffset() const;

    std::unique_ptr<QPainter> ownPainter_;
    QPainter& painter_;
    const GlyphAtlas* atlas_;
    bool printing_;
    bool canInvert_ = false;
    Point current_{};
    Pen pen_{};
    Brush brush_{};
    Font font_{};
    QFont qfont_;
    Color textColor_ = COLOR_BLACK;
    Color bkColor_ = COLOR_WHITE;
};
