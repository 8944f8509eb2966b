// The view's framework-free core: the drawing pass that lays the whole score
// out on staves and pages on every repaint and asks every figure to draw
// itself, the page tables, the cursor, and the printing path; and the hit
// tests on the positions of the last pass. The editing commands are apart,
// in EditCommands, and change the score through the document.
#pragma once

#include <optional>
#include <vector>

#include "figures/sGrup.h"
#include "model/DrawContext.h"
#include "view/InkBox.h"

class CRuvenkDoc;
struct Metrics;
class Surface;
class ViewHost;
class sFigur;

// The x of the first figure of every staff, after the clef and the key
// signature of `keySignatureCount` entries drawn in `drawingStyle`.
int FirstFigureX(const Metrics& m, int keySignatureCount, int drawingStyle);

class CRuvenkView {
public:
    CRuvenkView(CRuvenkDoc& doc, ViewHost& host);

    CRuvenkDoc& Document() const { return doc_; }
    ViewHost& Host() const { return host_; }

    // When the view is first shown: screen units, first x, scroll size.
    void OnInitialUpdate(int screenWidth);
    // The screen's layout units and geometry, which editing and the dialogs'
    // previews measure with.
    const Metrics& ScreenMetrics() const { return screen_; }
    // The context of the pass being drawn, or of the last one.
    const DrawContext& PassContext() const { return pass_; }

    // The pass: the whole score on a screen surface, or the page `page` on a
    // printing surface.
    void OnDraw(Surface& surface);

    // Printing and preview: pages 1..PageCount() of the last screen pass.
    int PageCount() const { return page_; }
    // Draws a page with printer units for the given drawing width; the screen's
    // units stay as they are.
    void OnPrint(Surface& surface, int pageWidth, int pageNumber);
    // After printing or preview: the screen is drawn again.
    void OnEndPrinting();

    // Layout state of the last pass.
    int firstX = 0;
    int staffCloseCount = 0;
    int fixedAdvanceSum = 0;
    // First figure and end (exclusive) of each page 1..PageCount() of the
    // last screen pass; index 0 is unused. The tables grow with the score:
    // a score of any length is laid out, printed and scrolled through whole.
    std::vector<int> pageStart{0, 0};
    std::vector<int> pageEnd{0, 0};

    // One staff of the last screen pass: its figures and page. Printing draws
    // the staves of a page from these, so that paper shows the screen's staves.
    struct Staff {
        int first;
        int end;
        int page;
    };
    const std::vector<Staff>& Staves() const { return staves_; }

    // --- what the pass draws of the editing state and the hit tests editing
    // asks of the last pass ---

    // Lyric row being typed (1..5), 0 when lyrics mode is off: the cursor is
    // then a box around the syllable.
    int lyricRow = 0;

    // Where a click at document coordinates puts the cursor: before the first
    // figure of the clicked staff whose centre is at or right of the click.
    int FindByPosition(int x, int y) const;
    // The staff position under y on the staff at staffY.
    int PitchFromY(int staffY, int y) const;
    // A window point of a mouse event in document coordinates (scroll added),
    // held to the laid-out score and a margin around it, so that a point far
    // outside the window cannot overflow the arithmetic that follows.
    void ToDocument(int& x, int& y) const;
    // The note whose head is at the document point (any part of it), or -1.
    int NoteHeadAt(int x, int y) const;
    // Where the last screen pass drew the figures that open a dialog (section
    // markers, voltas, remarks) and the texts of the title block (figure -1),
    // in drawing order; only what was in sight is there.
    const std::vector<InkBox>& DialogInk() const { return dialogInk_; }
    // The selected figures, first to last inclusive; false when nothing is
    // marked.
    bool SelectionRange(int& first, int& last) const;

    // Inverts the marked stretch (screen only; called at the end of the pass).
    void DrawSelection(Surface& surface);
    // The figure being played, framed in blue on screen; -1 for none.
    int playingIndex = -1;
    void DrawPlayingMark(Surface& surface);
    // Scrolls so that the figure being played is in sight.
    void FollowPlayingFigure();

    // Mouse entry's preview: where a left click at the mouse would put a
    // note, drawn faintly while the mouse moves over the score; the editor
    // sets it.
    struct HoverNote {
        bool shown = false;
        int x = 0;        // the mouse
        int staffY = 0;   // the staff the note would go on
        int staffPos = 0;
        int insertX = 0;  // where the cursor would stand
    };
    const HoverNote& Hover() const { return hover_; }
    void SetHover(const HoverNote& hover) { hover_ = hover; }
    // A note is being dragged by the mouse: the preview is not drawn.
    bool noteDragged = false;
    void DrawHover(Surface& surface);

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
    void StartNewScreenPage(int y, Surface& surface);
    void DrawFirstPageHeader(Surface& surface);
    void DrawHeaderTexts(Surface& surface);
    void DrawPageHeader(int staffY, Surface& surface);
    void DrawCursor(Surface& surface);
    int RunWidth(int index) const;

    // Beam-group hand-off.
    int EndsGroupAfter(int index, int rangeEnd) const;
    void FinishGroup(int index, int groupFirstX, Surface& surface);
    void MarkBrokenGroup(int staffY, Surface& surface);
    void CloseSpilledGroup(int index, Surface& surface);

    int StaffDistance() const;

    HoverNote hover_;
    std::vector<InkBox> dialogInk_;

    CRuvenkDoc& doc_;
    ViewHost& host_;
    sGrup group_;
    Metrics screen_;
    // The units of the pages being printed, from OnPrint to OnEndPrinting.
    std::optional<Metrics> printer_;
    // Made afresh at the start of every pass and handed to every figure.
    DrawContext pass_;
    int page_ = 1;       // pages of the last screen pass
    int printPage_ = 1;  // the page being printed
    // While printing, the staves are those of the screen pass, so the break
    // test of PlaceFigure is off.
    bool forcedStaves_ = false;
    std::vector<Staff> staves_;
};
