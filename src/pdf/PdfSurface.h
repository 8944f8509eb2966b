// The drawing surface of a PDF page: every call becomes PDF operators in the
// page's content stream. It keeps the drawing rules of the painting surface
// (see src/qt/QtSurface.h), so that a page prints exactly as the painted
// one:
//
// - a pixel (x, y) is the unit square right of and below (x, y): odd-width
//   pens run through pixel centres (half a unit in), even ones along edges;
// - a one-unit line leaves out its last pixel; wider pens have round ends
//   and joins, one-unit pens flat ends and mitred joins;
// - rectangles are their inside filled with the brush and their outline as a
//   filled frame; ellipses and arcs leave out their right and bottom edges;
// - arcs run counter-clockwise; polygons are filled by the even-odd rule and
//   outlined;
// - text is placed by the top-left corner of its cell, glyphs at the
//   positions the text faces lay them out at;
// - glyph pictures are glyphs of the picture font (src/figures/PictureFont.h);
// - inverting does nothing on paper.
//
// The graphics state is set only when it changes: the page starts with one
// transformation from device units to points, and colours, line width, ends
// and joins are written when a drawing needs other ones than in force.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pdf/ArcCurves.h"
#include "platform/Surface.h"

class PdfDocument;
class TextFaces;
class TrueTypeFont;

class PdfSurface : public Surface {
public:
    // A new page of `document`, drawn with the text faces and the picture
    // font given (both outlive the surface).
    PdfSurface(PdfDocument& document, TextFaces& faces,
               std::shared_ptr<const TrueTypeFont> pictures);
    // Ends the page if EndPage has not.
    ~PdfSurface() override;
    PdfSurface(const PdfSurface&) = delete;
    PdfSurface& operator=(const PdfSurface&) = delete;

    // Adds the page to the document; later drawing is lost.
    void EndPage();
    // Whether some text could not be drawn because no text face could be read.
    bool TextLost() const { return textLost_; }

    bool IsPrinting() const override { return true; }
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Polygon(std::span<const Point> points) override;
    void Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void InvertRect(int, int, int, int) override {}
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
    // How lines are drawn: width, ends and joins as the pen asks.
    struct LineStyle {
        double width = 1;
        int cap = 0;
        int join = 0;
        bool operator==(const LineStyle&) const = default;
    };

    void Point2(double x, double y);
    // A path of cubic curves from `start`, three points a curve.
    void Curves(const CurvePoint& start, const std::vector<CurvePoint>& points);
    void Num(double value);
    void EndText();
    void BeginText();
    void FillColor(Color color);
    void StrokeColor(Color color);
    void Line(const LineStyle& style);
    // The line style of the current pen.
    LineStyle PenStyle() const;
    void UseFont(int number, int size);
    void RenderMode(int mode);

    PdfDocument* document_;
    TextFaces& faces_;
    bool textLost_ = false;
    std::shared_ptr<const TrueTypeFont> pictures_;
    std::string content_;
    bool inText_ = false;
    Color fill_ = COLOR_BLACK;
    Color stroke_ = COLOR_BLACK;
    LineStyle line_{};
    int fontNumber_ = 0;
    int fontSize_ = 0;
    int renderMode_ = 0;

    Point current_{};
    Pen pen_{};
    Brush brush_{};
    Font font_{};
    Color textColor_ = COLOR_BLACK;
    Color bkColor_ = COLOR_WHITE;
};
