/*
 * Wraps another surface and forwards each call unchanged. Before forwarding, every line, shape,
 * text or bitmap call appends one box, tagged with the figure's index, to a list the caller owns.
 * MoveTo and SelectPen draw nothing. They only keep the current point and pen width that LineTo
 * needs.
 */
#include "view/InkRecorder.h"

#include <algorithm>

void DrawNotingInk(sFigur& figure, FigureSpan figures, int index, const DrawContext& dc,
                   Surface& surface, std::vector<InkBox>& boxes) {
    // The recorder lives only for this one Draw call, so every box it notes carries this index.
    InkRecorder ink(surface, boxes, index);
    figure.Draw(figures, index, dc, ink);
}

// Orders the corners, so callers may pass them either way round.
void InkRecorder::Note(int x1, int y1, int x2, int y2) {
    boxes_.push_back(
        InkBox{figure_, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
}

void InkRecorder::MoveTo(int x, int y) {
    current_ = {x, y};
    inner_.MoveTo(x, y);
}

// A line's box is widened by half its pen, so that a thick stroke is found
// along its whole width.
void InkRecorder::LineTo(int x, int y) {
    // With a pen of width 3, half is 1, and a line from (10,5) to (20,5) notes the box 9,4 to
    // 21,6. Width 1 adds nothing.
    const int half = penWidth_ / 2;
    Note(std::min(current_.x, x) - half, std::min(current_.y, y) - half,
         std::max(current_.x, x) + half, std::max(current_.y, y) + half);
    current_ = {x, y};
    inner_.LineTo(x, y);
}

void InkRecorder::Polygon(std::span<const Point> points) {
    // An empty polygon notes no box but is still forwarded.
    if (!points.empty()) {
        InkBox box{figure_, points[0].x, points[0].y, points[0].x, points[0].y};
        for (const Point& p : points) {
            box.left = std::min(box.left, p.x);
            box.top = std::min(box.top, p.y);
            box.right = std::max(box.right, p.x);
            box.bottom = std::max(box.bottom, p.y);
        }
        boxes_.push_back(box);
    }
    inner_.Polygon(points);
}

void InkRecorder::Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    Note(l, t, r, b);
    inner_.Arc(l, t, r, b, x1, y1, x2, y2);
}

void InkRecorder::Ellipse(int l, int t, int r, int b) {
    // Ellipse and Rectangle take an exclusive right and bottom, while InkBox includes them, hence
    // the minus one. Arc above notes its whole bounding rectangle unchanged.
    Note(l, t, r - 1, b - 1);
    inner_.Ellipse(l, t, r, b);
}

void InkRecorder::Rectangle(int l, int t, int r, int b) {
    Note(l, t, r - 1, b - 1);
    inner_.Rectangle(l, t, r, b);
}

void InkRecorder::TextOut(int x, int y, std::string_view text) {
    if (!text.empty()) {
        // Measured with whatever font the inner surface has selected. Empty text gets no box.
        const TextSize size = inner_.GetTextExtent(text);
        Note(x, y, x + std::max(0, size.width - 1), y + std::max(0, size.height - 1));
    }
    inner_.TextOut(x, y, text);
}

Pen InkRecorder::SelectPen(const Pen& pen) {
    penWidth_ = pen.width;
    return inner_.SelectPen(pen);
}

void InkRecorder::DrawBitmap(int id, int x, int y, int w, int h) {
    // A zero or negative size still notes the single point x,y.
    Note(x, y, x + std::max(0, w - 1), y + std::max(0, h - 1));
    inner_.DrawBitmap(id, x, y, w, h);
}
