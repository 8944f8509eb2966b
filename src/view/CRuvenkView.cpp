#include "view/CRuvenkView.h"

#include <algorithm>

#include "model/CRuvenkDoc.h"
#include "model/sAyirgac.h"
#include "model/sNota.h"
#include "platform/Surface.h"
#include "platform/ViewHost.h"
#include "view/Metrics.h"

namespace {

bool IsBarline(const sFigur& f, int subtype) { return f.kind == KIND_AYIRGAC && f.subtype == subtype; }

// How far a closing barline may stand past the line end, in step units.
int BarlineOverhang(const sFigur& f) {
    if (f.kind != KIND_AYIRGAC) return 0;
    switch (f.subtype) {
        case BAR_SINGLE:
        case BAR_DOUBLE:
        case BAR_DASHED: return 6;
        case BAR_REPEAT_START:
        case BAR_FINAL: return 8;
        case BAR_REPEAT_END: return 5;
        default: return 0;
    }
}

}  // namespace

// Where the first figure of every staff stands: seven steps after the clef
// and five base units per key-signature entry, but never closer than about
// three base units to the last sign. The signs stand six base units apart and
// the calligraphic ones are wider and further right than the Barok ones, so a
// long signature needs more than the five units per entry.
int FirstFigureX(const Metrics& m, int keySignatureCount, int drawingStyle) {
    const int b = m.baseUnit;
    const int n = keySignatureCount;
    const int usual = 5 * b * n + m.lineStart + 7 * m.stepUnit;
    if (n == 0) return usual;
    const int clear = m.lineStart + 6 * b * n + (drawingStyle == 0 ? 11 : 13) * b;
    return std::max(usual, clear);
}

namespace {

// Figures whose advance is never stretched: one-unit marks and barlines.
bool IsUnstretched(const sFigur& f) { return f.advance == 1 || f.kind == KIND_AYIRGAC; }

// Figures a double click or Enter opens in a dialog, and volta ends, which
// draw the bracket and number of their start.
bool HasDialogInk(const sFigur& f) {
    return f.kind == KIND_HANE || f.kind == KIND_KAYIT || f.kind == KIND_DOLAP;
}

}  // namespace

CRuvenkView::CRuvenkView(CRuvenkDoc& doc, ViewHost& host) : doc_(doc), host_(host) {
    doc_.SetPorts(&host_, &host_);
}

void CRuvenkView::OnInitialUpdate(int screenWidth) {
    InitScreenUnits(screen_, screenWidth);
    ComputeScreenGeometry(screen_, doc_.sizeFactor);
    firstX = screen_.lineStart;
    lyricRow = 0;
    host_.SetScrollSize(220, 2550 * screen_.stepUnit);
}

int CRuvenkView::StaffDistance() const {
    // A staff distance below one step (lyrics mode can drive it there from a
    // file's negative spare gap) would stack staves on each other or upward.
    return std::max(1, doc_.staffDistance);
}

// A new context for the pass: the screen's units, or the printer's while
// printing, and the document's settings.
void CRuvenkView::PrepareGeometry(Surface& surface) {
    if (surface.IsPrinting()) {
        pass_.metrics = printer_ ? *printer_ : screen_;
    } else {
        ComputeScreenGeometry(screen_, doc_.sizeFactor);
        pass_.metrics = screen_;
    }
    pass_.settings = doc_.DrawingSettings();
    const Metrics& m = pass_.metrics;
    firstX = FirstFigureX(m, doc_.KeySignatureCount(), doc_.drawingStyle);
    pass_.firstX = firstX;
    doc_.layoutStepUnit = m.stepUnit;
    staffCloseCount = 0;
    group_.Clear();
    pass_.activeGroup = &group_;
}

void CRuvenkView::OnDraw(Surface& surface) {
    doc_.ReportLoadError();
    PrepareGeometry(surface);
    if (surface.IsPrinting())
        PrintPass(surface);
    else
        ScreenPass(surface);
}

int CRuvenkView::RunWidth(int index) const {
    const auto& figures = doc_.figures;
    int n = static_cast<int>(figures.size());
    int sum = 0;
    for (int k = index; k < n; ++k) {
        const sFigur& f = *figures[static_cast<std::size_t>(k)];
        sum += f.advance;
        bool hasNext = k + 1 < n;
        if (!hasNext) break;
        const sFigur& next = *figures[static_cast<std::size_t>(k + 1)];
        if (const auto* note = As<sNota>(&f)) {
            if (note->IsGrace() || next.kind == KIND_NOKTA) continue;
            break;
        }
        if (f.kind == KIND_ARIZA) continue;
        break;
    }
    return sum;
}

CRuvenkView::Placement CRuvenkView::PlaceFigure(double& x, int& y, sFigur& f, Surface& surface,
                                                int index, double stretch) {
    const Metrics& m = pass_.metrics;
    const int u = m.stepUnit;
    bool barline = f.kind == KIND_AYIRGAC;
    Placement result = PLACED;

    if (!forcedStaves_) {
        // Near the line end an accidental, its note and the note's dot (or a
        // grace note and its note) move to the next staff together.
        double w = x + 20 * u <= m.lineEnd ? static_cast<double>(u * f.advance)
                                           : static_cast<double>(u * RunWidth(index));
        double right = f.advance == 1 || barline ? x + w : x + w * stretch;
        if (m.lineEnd + BarlineOverhang(f) * u <= right || IsBarline(f, BAR_NEW_STAFF)) {
            int t = m.pageBottom - y;
            DrawStaff(y, surface);
            int n = StavesPerPage(doc_.sizeFactor, StaffDistance());
            bool pageBreak = (staffCloseCount / 2) % n == 0;
            y += StaffDistance() * u;
            x = firstX;
            result = NEW_STAFF;
            if (pageBreak && !surface.IsPrinting()) {
                y += 35 * u + t;
                result = NEW_PAGE;
            }
        }
    }

    f.x = static_cast<int>(x);
    f.y = y;
    if (IsUnstretched(f)) {
        fixedAdvanceSum += f.advance;
        x += u * f.advance;
    } else {
        x += u * f.advance * stretch;
    }
    return result;
}

// Places the rest of the staff that starts at figure i on scratch values to
// find how much it must be stretched to end at the line end. The staff that
// holds the cursor stays unjustified on screen.
double CRuvenkView::MeasureStaff(int i, double x, int y, Surface& surface, int rangeEnd,
                                 bool keepUnjustified) {
    const auto& figures = doc_.figures;
    fixedAdvanceSum = 0;
    double sx = x;
    int sy = y;
    double lastX = sx;
    int j = i;
    bool broke = false;
    for (; j < rangeEnd; ++j) {
        lastX = sx;
        int fixedBefore = fixedAdvanceSum;
        if (PlaceFigure(sx, sy, *figures[static_cast<std::size_t>(j)], surface, j, 1.0) != PLACED) {
            // The figure that broke the staff stands on the next one: it
            // counts neither in the staff's width nor in its fixed advances.
            fixedAdvanceSum = fixedBefore;
            broke = true;
            break;
        }
    }
    int e = broke ? j + 1 : rangeEnd;
    if (!broke) lastX = sx;  // the staff ends with the last figure

    if (keepUnjustified && doc_.cursorIndex >= i + 1 && doc_.cursorIndex <= e) return 1.0;
    return Stretch(lastX);
}

// The factor that brings a staff measured to lastX (with fixedAdvanceSum
// unstretched units) to the line end.
double CRuvenkView::Stretch(double lastX) const {
    const Metrics& m = pass_.metrics;
    double fixed = static_cast<double>(fixedAdvanceSum) * m.stepUnit;
    double room = lastX - fixed - firstX;
    if (room <= 0) return 1.0;
    double stretch = (m.lineEnd - fixed - firstX) / room - 0.01;
    // A staff far from full is not spread.
    return stretch > 1.9 ? 1.0 : stretch;
}

void CRuvenkView::DrawFigure(int i, int rangeEnd, Surface& surface) {
    auto& figures = doc_.figures;
    sFigur& f = *figures[static_cast<std::size_t>(i)];
    FigureSpan range(figures.data(), static_cast<std::size_t>(rangeEnd));
    if (const auto* note = As<sNota>(&f);
        note && note->value >= 3 && note->value <= 6 && !group_.IsEmpty() && f.y > group_.groupY)
        CloseSpilledGroup(i, surface);
    surface.BeginFigure(i, f.kind, f.x, f.y);
    // The kind is asked first: most figures are drawn without a look at the
    // surface, and straight onto it.
    if (HasDialogInk(f) && !surface.IsPrinting())
        DrawNotingInk(f, range, i, pass_, surface, dialogInk_);
    else
        f.Draw(range, i, pass_, surface);

    if (group_.IsEmpty()) return;
    if (const auto* note = As<sNota>(&f); note && note->value > 2) {
        int end = EndsGroupAfter(i, rangeEnd);
        if (end != 0) {
            group_.Flush(pass_, surface);
            FinishGroup(i, group_.FirstX(), surface);
            if (end == 2 && !surface.IsPrinting()) MarkBrokenGroup(f.y, surface);
        }
    } else if (IsBarline(f, BAR_SUBGROUP_SPLIT)) {
        group_.MarkSubgroupBreak();
    }
}

void CRuvenkView::ScreenPass(Surface& surface) {
    const Metrics& m = pass_.metrics;
    const int u = m.stepUnit;
    auto& figures = doc_.figures;
    const int n = static_cast<int>(figures.size());
    const int visibleTop = host_.ScrollY();
    const int visibleBottom = visibleTop + host_.ClientHeight() + StaffDistance() * u;
    auto visible = [&](int y) { return visibleTop < y && y < visibleBottom; };

    double x = firstX;
    int y = 5 * u + m.headerHeight;
    int measuredY = 0;
    double stretch = 1.0;
    page_ = 1;
    pageStart.assign(2, 0);
    pageEnd.assign(2, n);
    staves_.assign(1, Staff{0, n, 1});
    forcedStaves_ = false;

    dialogInk_.clear();
    DrawFirstPageHeader(surface);
    for (int i = 0; i < n; ++i) {
        if (y > measuredY) {
            stretch = MeasureStaff(i, x, y, surface, n, true);
            measuredY = y;
        }
        fixedAdvanceSum = 0;
        Placement r = PlaceFigure(x, y, *figures[static_cast<std::size_t>(i)], surface, i, stretch);
        if (r != PLACED) {
            staves_.back().end = i;
            staves_.push_back(Staff{i, n, r == NEW_PAGE ? page_ + 1 : page_});
        }
        if (r == NEW_PAGE) {
            ++page_;
            pageStart.push_back(0);
            pageEnd.push_back(n);
            StartNewScreenPage(y, surface);
            if (IsBarline(*figures[static_cast<std::size_t>(i)], BAR_NEW_STAFF)) {
                pageEnd[static_cast<std::size_t>(page_ - 1)] = i;
                pageStart[static_cast<std::size_t>(page_)] = i + 1;
            } else {
                pageEnd[static_cast<std::size_t>(page_ - 1)] = i + 1;
                pageStart[static_cast<std::size_t>(page_)] = i;
            }
        }
        if (visible(y)) DrawFigure(i, n, surface);
    }
    if (visible(y)) DrawStaff(y, surface);

    DrawCursor(surface);
    pageEnd[static_cast<std::size_t>(page_)] = n;
    DrawSelection(surface);
    DrawPlayingMark(surface);
    DrawHover(surface);
    host_.SetScrollSize(m.lineEnd + m.lineStart, page_ * ScreenPageHeight(m, doc_.sizeFactor));

    if (doc_.pendingAction > 0) {
        doc_.pendingAction = 0;
        host_.RunNewScoreCommand();
    }
}

// A new page on screen: the page bottom moves down one page height and the
// page line is drawn above the page's first staff. There is no last page: a
// score of any length goes on page after page.
void CRuvenkView::StartNewScreenPage(int y, Surface& surface) {
    pass_.metrics.pageBottom += ScreenPageHeight(pass_.metrics, doc_.sizeFactor);
    DrawPageHeader(y, surface);
}
