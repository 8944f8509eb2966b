/*
 * Implements the trace surface, where each drawing call formats its arguments with Ints, Hex and
 * Quoted into one line and passes it to Emit. The setters keep the pen position, colours, pen,
 * brush and font even when no stream is given. That keeps the getters, GetTextExtent and line
 * start points correct without any output. Bitmap and figure lines get glyph or kind names only
 * after AppendNames(true).
 */
#include "view/TraceSurface.h"

#include <cstdio>

#include "figures/GlyphTable.h"
#include "model/Cp1254.h"
#include "model/sFigur.h"

namespace {

std::string Hex(Color c) {
    char buf[8];
    // Masking to the low 24 bits keeps the output at six digits, which fits the buffer with its
    // terminator; 0x00ff0000 gives "ff0000".
    std::snprintf(buf, sizeof buf, "%06x", static_cast<unsigned>(c & 0xffffff));
    return buf;
}

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        // Only quotes and backslashes are escaped; every other character, a newline included, is
        // copied as it is.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Each value is preceded by a space, so the result appends directly to a keyword; {3, 4} gives " 3
// 4".
std::string Ints(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) {
        out += ' ';
        out += std::to_string(v);
    }
    return out;
}

}  // namespace

TraceSurface::TraceSurface(std::ostream* out, TextMeasurer& measurer, bool printing)
    : out_(out), measurer_(measurer), printing_(printing) {}

void TraceSurface::Emit(const std::string& line) {
    if (out_ != nullptr) *out_ << line << '\n';
}

// Moving writes nothing; it only sets the start point of the next LineTo.
void TraceSurface::MoveTo(int x, int y) { current_ = {x, y}; }

void TraceSurface::LineTo(int x, int y) {
    if (out_ != nullptr) Emit("line" + Ints({current_.x, current_.y, x, y}));
    current_ = {x, y};
}

void TraceSurface::Polygon(std::span<const Point> points) {
    if (out_ == nullptr) return;
    // The point count comes first, then each x y pair in order.
    std::string line = "polygon " + std::to_string(points.size());
    for (const Point& p : points) line += Ints({p.x, p.y});
    Emit(line);
}

void TraceSurface::Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    if (out_ != nullptr) Emit("arc" + Ints({l, t, r, b, x1, y1, x2, y2}));
}

void TraceSurface::Ellipse(int l, int t, int r, int b) {
    if (out_ != nullptr) Emit("ellipse" + Ints({l, t, r, b}));
}

void TraceSurface::Rectangle(int l, int t, int r, int b) {
    if (out_ != nullptr) Emit("rect" + Ints({l, t, r, b}));
}

void TraceSurface::InvertRect(int l, int t, int r, int b) {
    if (out_ != nullptr) Emit("invert" + Ints({l, t, r, b}));
}

void TraceSurface::TextOut(int x, int y, std::string_view text) {
    if (out_ != nullptr) Emit("text" + Ints({x, y}) + " " + Quoted(text));
}

// Uses the font last selected, with or without a stream, so measured widths match the surface that
// is traced.
TextSize TraceSurface::GetTextExtent(std::string_view text) { return measurer_.Measure(font_, text); }

Color TraceSurface::SetTextColor(Color color) {
    // Each setter returns the previous value so a caller can restore it.
    Color old = textColor_;
    textColor_ = color;
    if (out_ != nullptr) Emit("textcolor " + Hex(color));
    return old;
}

Color TraceSurface::SetBkColor(Color color) {
    Color old = bkColor_;
    bkColor_ = color;
    if (out_ != nullptr) Emit("bkcolor " + Hex(color));
    return old;
}

Pen TraceSurface::SelectPen(const Pen& pen) {
    Pen old = pen_;
    pen_ = pen;
    if (out_ != nullptr) Emit("pen " + std::to_string(pen.width) + " " + Hex(pen.color));
    return old;
}

Brush TraceSurface::SelectBrush(const Brush& brush) {
    Brush old = brush_;
    brush_ = brush;
    if (out_ != nullptr) Emit("brush " + Hex(brush.color));
    return old;
}

Font TraceSurface::SelectFont(const Font& font) {
    Font old = font_;
    font_ = font;
    if (out_ != nullptr)
        Emit("font " + Quoted(font.face) + Ints({font.height, font.weight, font.italic ? 1 : 0}));
    return old;
}

void TraceSurface::DrawBitmap(int id, int x, int y, int w, int h) {
    if (out_ == nullptr) return;
    std::string line = "bitmap" + Ints({id, x, y, w, h});
    // An id missing from the glyph table gives "# ?" instead of a name.
    if (names_) {
        const GlyphInfo* glyph = FindGlyph(id);
        line += " # ";
        if (glyph == nullptr) {
            line += '?';
        } else {
            line += glyph->family;
            line += ' ';
            line += glyph->name;
        }
    }
    Emit(line);
}

void TraceSurface::BeginFigure(int index, int kind, int x, int y) {
    if (out_ == nullptr) return;
    std::string line = "figure" + Ints({index, kind, x, y});
    if (names_) {
        line += " # ";
        line += KindName(kind);
    }
    Emit(line);
}

TextSize ApproximateTextMeasurer::Measure(const Font& font, std::string_view text) {
    // The multiplication comes before the division, so a length of 3 at height 9 gives 27 / 2 = 13
    // wide and 9 high.
    return {Utf8Length(text) * font.height / 2, font.height};
}
