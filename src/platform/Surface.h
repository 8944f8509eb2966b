// Port: the drawing surface every figure draws on. Device units, origin at
// the top-left, y downward; one logical unit is one device unit. Adapters:
// the Qt painter surface (window, image, printer, PDF, SVG) and the trace
// surface that writes one text line per call.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Colours in the 0x00BBGGRR form.
using Color = std::uint32_t;
inline constexpr Color COLOR_BLACK = 0x000000;
inline constexpr Color COLOR_WHITE = 0xffffff;
inline constexpr Color COLOR_BLUE = 0xff0000;
inline constexpr Color COLOR_RED = 0x0000ff;

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// All pens are solid.
struct Pen {
    int width = 1;
    Color color = COLOR_BLACK;
    bool operator==(const Pen&) const = default;
};

// All brushes are solid.
struct Brush {
    Color color = COLOR_WHITE;
    bool operator==(const Brush&) const = default;
};

// A font by face name, height in device units, weight (400 normal, 700 bold,
// 800 extra bold) and slant; an empty face is the device's default face.
struct Font {
    std::string face;
    int height = 0;
    int weight = 400;
    bool italic = false;
    bool operator==(const Font&) const = default;
};

struct TextSize {
    int width = 0;
    int height = 0;
    bool operator==(const TextSize&) const = default;
};

class Surface {
public:
    virtual ~Surface() = default;

    // True when drawing to a printer, a print preview or a printed file:
    // screen-only marks are then skipped.
    virtual bool IsPrinting() const = 0;

    virtual void MoveTo(int x, int y) = 0;
    // A line in the current pen from the current position to (x, y).
    virtual void LineTo(int x, int y) = 0;
    // Closed polygon outlined with the pen and filled with the brush.
    virtual void Polygon(std::span<const Point> points) = 0;
    // Arc of the ellipse inscribed in the box, counter-clockwise from the ray
    // through (x1, y1) to the ray through (x2, y2).
    virtual void Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) = 0;
    // Outlined with the pen and filled with the brush; right and bottom are
    // excluded, as on the original device.
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    // Inverts every pixel inside the rectangle (the selection).
    virtual void InvertRect(int left, int top, int right, int bottom) = 0;
    // UTF-8 text in the current font and text colour, top-left at (x, y). Only
    // the letters are inked: what lies beneath stays visible. The background
    // colour is part of the state a drawing sets and restores, not painted.
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    virtual TextSize GetTextExtent(std::string_view text) = 0;

    // Each setter and selector returns what was in force before.
    virtual Color SetTextColor(Color color) = 0;
    virtual Color GetTextColor() const = 0;
    virtual Color SetBkColor(Color color) = 0;
    virtual Color GetBkColor() const = 0;
    virtual Pen SelectPen(const Pen& pen) = 0;
    virtual Brush SelectBrush(const Brush& brush) = 0;
    virtual Font SelectFont(const Font& font) = 0;

    // Draws the ink of glyph `id` of the glyph atlas into the box with top-left
    // (x, y) and size w × h; the rest of the box stays as it was.
    virtual void DrawBitmap(int id, int x, int y, int w, int h) = 0;

    // Told by the drawing pass just before a figure draws, so that a log can
    // tie each drawing to its figure. Painting surfaces ignore it.
    virtual void BeginFigure(int /*index*/, int /*kind*/, int /*x*/, int /*y*/) {}
};

// Selects a pen, brush or font for the lifetime of the object and puts the
// previous one back at its end.
class ScopedPen {
public:
    ScopedPen(Surface& s, const Pen& pen) : s_(s), old_(s.SelectPen(pen)) {}
    ~ScopedPen() { s_.SelectPen(old_); }
    ScopedPen(const ScopedPen&) = delete;
    ScopedPen& operator=(const ScopedPen&) = delete;

private:
    Surface& s_;
    Pen old_;
};

class ScopedBrush {
public:
    ScopedBrush(Surface& s, const Brush& brush) : s_(s), old_(s.SelectBrush(brush)) {}
    ~ScopedBrush() { s_.SelectBrush(old_); }
    ScopedBrush(const ScopedBrush&) = delete;
    ScopedBrush& operator=(const ScopedBrush&) = delete;

private:
    Surface& s_;
    Brush old_;
};

class ScopedFont {
public:
    ScopedFont(Surface& s, const Font& font) : s_(s), old_(s.SelectFont(font)) {}
    ~ScopedFont() { s_.SelectFont(old_); }
    ScopedFont(const ScopedFont&) = delete;
    ScopedFont& operator=(const ScopedFont&) = delete;

private:
    Surface& s_;
    Font old_;
};

// Measures text in a font; the trace surface uses the same metrics as the
// painting surface so that logged positions equal drawn ones.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual TextSize Measure(const Font& font, std::string_view text) = 0;
};
