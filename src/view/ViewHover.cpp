// The preview of the note a left click would enter, drawn faintly at the end
// of the pass.
#include <algorithm>

#include "platform/Surface.h"
#include "view/CRuvenkView.h"

void CRuvenkView::DrawHover(Surface& surface) {
    if (surface.IsPrinting() || !hover_.shown || noteDragged) return;
    const Metrics& m = pass_.metrics;
    const int u = m.stepUnit;
    const int b = m.baseUnit;
    const Color faint = 0xd0a060;  // a light blue, 0x00BBGGRR
    const Pen pen = surface.SelectPen({1, faint});
    const Brush brush = surface.SelectBrush({faint});
    // The head at the height the click names, with the ledger lines it needs.
    const int cy = hover_.staffY - (hover_.staffPos + 1) * u;
    surface.Ellipse(hover_.x - 2 * b, cy - b, hover_.x + 2 * b, cy + b);
    for (int p = 4; p >= hover_.staffPos; p -= 2) {
        const int ly = hover_.staffY - (p + 1) * u;
        surface.MoveTo(hover_.x - 3 * b, ly);
        surface.LineTo(hover_.x + 3 * b, ly);
    }
    for (int p = 16; p <= hover_.staffPos; p += 2) {
        const int ly = hover_.staffY - (p + 1) * u;
        surface.MoveTo(hover_.x - 3 * b, ly);
        surface.LineTo(hover_.x + 3 * b, ly);
    }
    // Where the note goes in the score.
    surface.MoveTo(hover_.insertX, hover_.staffY - 16 * u);
    surface.LineTo(hover_.insertX, hover_.staffY - 5 * u);
    surface.SelectBrush(brush);
    surface.SelectPen(pen);
}
