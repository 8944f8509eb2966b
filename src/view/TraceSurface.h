// A surface that writes one text line per drawing call: the draw log that
// golden tests compare and `ruvenk-cli trace` prints.
//
//   pen W COLOR | brush COLOR | font "FACE" HEIGHT WEIGHT ITALIC | textcolor COLOR
//   bkcolor COLOR | line X1 Y1 X2 Y2 | polygon N X1 Y1 ... | arc L T R B X1 Y1 X2 Y2
//   ellipse L T R B | rect L T R B | invert L T R B | text X Y "TEXT"
//   bitmap ID X Y W H | figure INDEX KIND X Y
//
// Colours are six hex digits of 0x00BBGGRR. With names appended, bitmap lines
// end in " # FAMILY DESCRIPTION" of the glyph table ("# ?" for an unknown id)
// and figure lines in " # CLASS" of the figure kind (" # sNota"). Text is measured by the given
// measurer, which should be the painting surface's, so that logged positions
// equal drawn ones.
#pragma once

#include <ostream>
#include <string>

#include "platform/Surface.h"

class TraceSurface : public Surface {
public:
    // `out` null: nothing is written (for benchmarks), the state is still kept.
    TraceSurface(std::ostream* out, TextMeasurer& measurer, bool printing = false);

    // Appends glyph and figure-kind names to bitmap and figure lines, for
    // people reading a log; the plain lines are what golden logs hold.
    void AppendNames(bool on) { names_ = on; }

    bool IsPrinting() const override { return printing_; }
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Polygon(std::span<const Point> points) override;
    void Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) override;
    void Ellipse(int l, int t, int r, int b) override;
    void Rectangle(int l, int t, int r, int b) override;
    void InvertRect(int l, int t, int r, int b) override;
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
    void BeginFigure(int index, int kind, int x, int y) override;

private:
    void Emit(const std::string& line);

    std::ostream* out_;
    TextMeasurer& measurer_;
    bool printing_;
    bool names_ = false;
    Point current_;
    Pen pen_;
    Brush brush_;
    Font font_;
    Color textColor_ = COLOR_BLACK;
    Color bkColor_ = COLOR_WHITE;
};

// Text metrics without a font library: every character is half the font's
// height wide. For tests of the core; the tools use the real fonts' metrics.
class ApproximateTextMeasurer : public TextMeasurer {
public:
    TextSize Measure(const Font& font, std::string_view text) override;
};
