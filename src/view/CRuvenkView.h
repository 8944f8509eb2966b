// The view's framework-free core: the drawing pass that lays the whole score
// out on staves and pages on every repaint and asks every figure to draw
// itself, the page tables, the cursor, and the printing path.
#pragma once

#include <array>
#include <vector>

#include "figures/sGrup.h"

class CRuvenkDoc;
class Surface;
class ViewHost;
class sFigur;

class CRuvenkView {
public:
    // Pages the page tables hold; the screen pass never lays out more.
    static constexpr int MAX_PAGES = 10;

    CRuvenkView(CRuvenkDoc& doc, ViewHost& host);

    CRuvenkDoc& Document() const { return doc_; }

    // When the view is first shown: screen units, first x, scroll size.
    void OnInitialUpdate(int screenWidth);

    // The pass: the whole score on a screen surface, or the page `page` on a
    // printing surface.
    void OnDraw(Surface& surface);

    // Printing and preview: pages 1..PageCount() of the last screen pass.
    int PageCount() const { return page_; }
    // Prepares printer units for a page of the given drawing width and draws it.
    void OnPrint(Surface& surface, int pageWidth, int pageNumber);
    // Back to the screen units after printing or preview.
    void OnEndPrinting();

    // Layout state of the last pass.
    int firstX = 0;
    bool scoreFull = false;
    int staffCloseCount = 0;
    int fixedAdvanceSum = 0;
    // First figure and end (exclusive) of each page 1..MAX_PAGES of the last
    // screen pass; index 0 is unused.
    std::array<int, MAX_PAGES + 2> pageStart{};
    std::array<int, MAX_PAGES + 2> pageEnd{};

    // One staff of the last screen pass: its figures and page. Printing draws
    // the staves of a page from these, so that paper shows the screen's staves.
    struct Staff {
        int first;
        int end;
        int page;
    };
    const std::vector<Staff>& Staves() const { return staves_; }

    // Lyric row being typed (1..5), 0 when lyrics mode is off.
    int lyricRow = 0;

    // PlaceFigure's result: the figure stayed on the staff, started a new
    // staff, or (on screen) started a new page.
    enum Placement { PLACED = 0, NEW_STAFF = 1, NEW_PAGE = 2 };
    Placement PlaceFigure(double& x, int& y, sFigur& figure, Surface& surface, int index,
                          double stretch);
    void DrawStaff(int staffY, Surface& surface);

private:
    void ScreenPass(Surface& surface);
    void PrintPass(Surface& surface);
    void PrepareGeometry(Surface& surface);
    double MeasureStaff(int i, double x, int y, Surface& surface, int rangeEnd, bool keepUnjustified);
    double Stretch(double lastX) const;
    void DrawFigure(int i, int rangeEnd, Surface& surface);
    bool StartNewScreenPage(int y, Surface& surface);
    void DrawFirstPageHeader(Surface& surface);
    void DrawPageHeader(int staffY, Surface& surface);
    void DrawCursor(Surface& surface);
    int RunWidth(int index) const;

    // Beam-group hand-off.
    int EndsGroupAfter(int index, int rangeEnd) const;
    void FinishGroup(int index, int groupFirstX, Surface& surface);
    void MarkBrokenGroup(int staffY, Surface& surface);

    int StaffDistance() const;

    CRuvenkDoc& doc_;
    ViewHost& host_;
    sGrup group_;
    int page_ = 1;       // pages of the last screen pass
    int printPage_ = 1;  // the page being printed
    // While printing, the staves are those of the screen pass, so the break
    // test of PlaceFigure is off.
    bool forcedStaves_ = false;
    std::vector<Staff> staves_;
};
