// The printing path: page p of the last screen pass, drawn with printer units.
// The staves and the figures on each are those the screen pass found, so that
// paper shows exactly what the screen showed; every staff is justified anew
// for the printer's units, the staff that holds the cursor included.
#include <algorithm>

#include "model/CRuvenkDoc.h"
#include "platform/Surface.h"
#include "platform/ViewHost.h"
#include "view/CRuvenkView.h"
#include "view/Metrics.h"

void CRuvenkView::OnPrint(Surface& surface, int pageWidth, int pageNumber) {
    printer_ = PrinterMetrics(pageWidth, doc_.sizeFactor);
    printPage_ = std::clamp(pageNumber, 1, std::max(1, page_));
    OnDraw(surface);
}

void CRuvenkView::OnEndPrinting() {
    printer_.reset();
    host_.Invalidate();
}

void CRuvenkView::PrintPass(Surface& surface) {
    const Metrics& m = pass_.metrics;
    const int u = m.stepUnit;
    const auto& figures = doc_.figures;
    const int n = static_cast<int>(figures.size());
    const int p = printPage_;
    const int firstOfPage = pageStart[static_cast<std::size_t>(p)];

    int rangeEnd = 0;
    for (const Staff& staff : staves_)
        if (staff.page == p) rangeEnd = std::min(staff.end, n);

    int y = 5 * u + m.headerHeight;
    if (p == 1)
        DrawFirstPageHeader(surface);
    else
        DrawPageHeader(y, surface);

    forcedStaves_ = true;
    bool firstStaff = true;
    for (const Staff& staff : staves_) {
        if (staff.page != p) continue;
        if (!firstStaff) y += StaffDistance() * u;
        firstStaff = false;
        // A new-staff barline at the seam of two pages belongs to neither.
        int first = std::max(staff.first, firstOfPage);
        int end = std::min(staff.end, rangeEnd);

        double x = firstX;
        int sy = y;
        fixedAdvanceSum = 0;
        for (int i = first; i < end; ++i)
            PlaceFigure(x, sy, *figures[static_cast<std::size_t>(i)], surface, i, 1.0);
        double stretch = Stretch(x);

        x = firstX;
        for (int i = first; i < end; ++i) {
            fixedAdvanceSum = 0;
            PlaceFigure(x, y, *figures[static_cast<std::size_t>(i)], surface, i, stretch);
            DrawFigure(i, rangeEnd, surface);
        }
        DrawStaff(y, surface);
    }
    forcedStaves_ = false;
}
