#include "figures/TextsAbove.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "figures/FigureDrawing.h"
#include "figures/InkAbove.h"
#include "model/Cp1254.h"
#include "model/DrawContext.h"
#include "model/sHane.h"
#include "model/sKayit.h"
#include "platform/Surface.h"

namespace {

constexpr int NONE = 1 << 30;

const sFigur* At(FigureSpan figures, int i) {
    return figures[static_cast<std::size_t>(i)].get();
}

// A text's width from its letters: half its height each, a little more in
// bold; wide enough for the narrow face the texts above the staff use.
int EstimatedWidth(std::string_view text, int height, bool bold) {
    return Utf8Length(text) * height * (bold ? 6 : 5) / 10;
}

void Lift(TextBox& box, int by) {
    box.top -= by;
    box.bottom -= by;
}

// Raises the box until it lies `gap` above the ink of the notes under it.
void ClearInk(TextBox& box, FigureSpan figures, int index, int stepUnit, int gap) {
    if (index < 0) return;
    const int ink = InkTopAbove(figures, index, box.left, box.right, stepUnit, NONE);
    if (ink != NONE && box.bottom + gap > ink) Lift(box, box.bottom + gap - ink);
}

}  // namespace

std::vector<TextBox> SectionLines(const sHane& h, FigureSpan figures, int index, bool preview,
                                  const DrawContext& dc) {
    const int b = dc.metrics.baseUnit;
    const int s = dc.metrics.stepUnit;
    const int usulHeight = preview ? 6 * b : Trunc(5.5 * b);
    const int nameHeight = Trunc(7.0 * b);
    std::vector<TextBox> lines;
    // Each line three steps above the one below it (the first above the
    // metre), higher where ink is under it.
    int line = h.y - 31 * b;
    auto add = [&](int width, int height) {
        line -= 3 * s;
        TextBox box{h.x + s, line, h.x + s + width, line + height};
        ClearInk(box, figures, preview ? -1 : index, s, b);
        line = box.top;
        lines.push_back(box);
    };
    if (!h.usulName.empty() && h.usulName != "(Usul yok)")
        add(EstimatedWidth(h.usulName, usulHeight, false), usulHeight);
    // The metronome line: the note picture, then "= N" two steps further.
    if (h.metronome > 0)
        add(2 * s + EstimatedWidth("= " + std::to_string(h.metronome), usulHeight, false),
            Trunc(6.5 * b));
    if (!h.sectionName.empty()) add(EstimatedWidth(h.sectionName, nameHeight, true), nameHeight);
    return lines;
}

int RemarkTop(FigureSpan figures, int index, const DrawContext& dc, Surface& surface) {
    const int b = dc.metrics.baseUnit;
    const int s = dc.metrics.stepUnit;
    const int count = static_cast<int>(figures.size());
    const int staffY = At(figures, index)->y;
    int first = index, last = index;
    while (first > 0 && At(figures, first - 1)->y == staffY) --first;
    while (last + 1 < count && At(figures, last + 1)->y == staffY) ++last;

    // What already stands above this staff: every marker's lines, then the
    // remarks before this one, each placed as it was drawn.
    std::vector<TextBox> taken;
    for (int k = first; k <= last; ++k)
        if (const auto* h = As<sHane>(At(figures, k)))
            for (const TextBox& box : SectionLines(*h, figures, k, false, dc)) taken.push_back(box);
    int top = staffY - 43 * b;
    for (int k = first; k <= index; ++k) {
        const auto* r = As<sKayit>(At(figures, k));
        if (r == nullptr || r->noteBelow != 0) continue;
        const TextSize size = surface.GetTextExtent(r->noteText);
        TextBox box{r->x - b, r->y - 43 * b, r->x - b + size.width, r->y - 43 * b + size.height};
        // Another text must stay a word space away to read as another (a
        // generous one: the italic letters lean past their advance).
        const int space = size.height / 2;
        for (int before = box.top + 1; before != box.top;) {
            before = box.top;
            ClearInk(box, figures, k, s, b);
            for (const TextBox& t : taken)
                if (box.left - space < t.right && t.left < box.right + space &&
                    box.top - b < t.bottom && t.top < box.bottom + b)
                    Lift(box, box.bottom + b - t.top);
        }
        taken.push_back(box);
        top = box.top;
    }
    return top;
}
