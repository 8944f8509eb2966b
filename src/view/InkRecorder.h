// A surface that passes every call on to another one and notes, for one
// figure, the boxes its ink covers: one box per line, shape, text or glyph.
// The drawing pass draws the figures that open a dialog through it, so that a
// click finds them where they are drawn, not where they are guessed to be.
#pragma once

#include <vector>

#include "platform/Surface.h"
#include "view/InkBox.h"

class InkRecorder : public Surface {
public:
    InkRecorder(Surface& inner, std::vector<InkBox>& boxes, int figure)
        : inner_(inner), boxes_(boxes), figure_(figure) {}

    bool IsPrinting() const override { return inner_.IsPrinting(); }
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Polygon(std::span<const Point> points) override;
    void Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) override;
    void Ellipse(int l, int t, int r, int b) override;
    void Rectangle(int l, int t, int r, int b) override;
    void InvertRect(int l, int t, int r, int b) override { inner_.InvertRect(l, t, r, b); }
    void TextOut(int x, int y, std::string_view text) override;
    TextSize GetTextExtent(std::string_view text) override { return inner_.GetTextExtent(text); }
    Color SetTextColor(Color color) override { return inner_.SetTextColor(color); }
    Color GetTextColor() const override { return inner_.GetTextColor(); }
    Color SetBkColor(Color color) override { return inner_.SetBkColor(color); }
    Color GetBkColor() const override { return inner_.GetBkColor(); }
    Pen SelectPen(const Pen& pen) override;
    Brush SelectBrush(const Brush& brush) override { return inner_.SelectBrush(brush); }
    Font SelectFont(const Font& font) override { return inner_.SelectFont(font); }
    void DrawBitmap(int id, int x, int y, int w, int h) override;
    void BeginFigure(int index, int kind, int x, int y) override {
        inner_.BeginFigure(index, kind, x, y);
    }

private:
    void Note(int x1, int y1, int x2, int y2);

    Surface& inner_;
    std::vector<InkBox>& boxes_;
    int figure_;
    Point current_;
    int penWidth_ = 1;
};
