// The view's framework-free core: the drawing pass that lays the whole score
// out on staves and pages on every repaint and asks every figure to draw
// itself, the page tables, the cursor, and the printing path.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "figures/sGrup.h"
#include "model/DrawContext.h"

class CRuvenkDoc;
struct Metrics;
class Surface;
class ViewHost;
class sFigur;
class sNota;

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

    // Lyric row being typed (1..5), 0 when lyrics mode is off.
    int lyricRow = 0;

    // --- editing: keyboard, commands, mouse, selection, lyrics ---
    // Every step changes the figure array, the cursor or the mark and asks the
    // host for a repaint; hit tests read the positions of the last pass.

    // The keys the view acts on before the text they produce.
    enum class Key { Backspace, Delete, Left, Right, Home, End, Up, Down, PageDown, PageUp, Escape };

    // One typed character, in code page 1254.
    void OnChar(unsigned char ch);
    void OnKeyDown(Key key);
    // A tool-bar, menu or accelerator command; false when the view has no
    // command of that number.
    bool OnCommand(int command);
    // Mouse events at client coordinates; the scroll position is added.
    void OnRButtonDown(int x, int y);
    void OnLButtonDown(int x, int y);
    void OnMouseMove(int x, int y);
    void OnLButtonUp(int x, int y);

    // The second figure bar shows only the accidental buttons of the
    // document's accidental system (when the view is first shown and after
    // the system changes).
    void ShowAccidentalButtons();
    // Duration code of the nearest note or rest before the cursor (grace
    // notes skipped); a quarter when there is none.
    int DefaultValue() const;
    // Gives the note or rest before the cursor the duration code `value`;
    // refused (beep) before anything else.
    void SetNoteValue(int value);
    // Where a click at document coordinates puts the cursor: before the first
    // figure of the clicked staff whose centre is at or right of the click.
    int FindByPosition(int x, int y) const;
    // The staff position under y on the staff at staffY.
    int PitchFromY(int staffY, int y) const;
    // A window point of a mouse event in document coordinates (scroll added),
    // held to the laid-out score and a margin around it, so that a point far
    // outside the window cannot overflow the arithmetic that follows.
    void ToDocument(int& x, int& y) const;
    // Inverts the marked stretch (screen only; called at the end of the pass).
    void DrawSelection(Surface& surface);
    // The figure being played, framed in blue on screen; -1 for none.
    int playingIndex = -1;
    void DrawPlayingMark(Surface& surface);
    // Scrolls so that the figure being played is in sight.
    void FollowPlayingFigure();
    // The note being moved by the mouse, or null.
    sNota* DragNote() const;
    // The note whose head is at the document point (any part of it), or -1.
    int NoteHeadAt(int x, int y) const;

    // Mouse entry's preview: where a left click at the mouse would put a
    // note, drawn faintly while the mouse moves over the score.
    struct HoverNote {
        bool shown = false;
        int x = 0;        // the mouse
        int staffY = 0;   // the staff the note would go on
        int staffPos = 0;
        int insertX = 0;  // where the cursor would stand
    };
    const HoverNote& Hover() const { return hover_; }
    // The mouse at client coordinates without a button held; false when
    // the preview stays as it was.
    bool OnHover(int x, int y);
    void ClearHover();
    void DrawHover(Surface& surface);

    // Whether the figure bars were visible when lyrics mode began.
    bool figureBarsWereShown = false;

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
    void DrawPageHeader(int staffY, Surface& surface);
    void DrawCursor(Surface& surface);
    int RunWidth(int index) const;

    // Beam-group hand-off.
    int EndsGroupAfter(int index, int rangeEnd) const;
    void FinishGroup(int index, int groupFirstX, Surface& surface);
    void MarkBrokenGroup(int staffY, Surface& surface);
    void CloseSpilledGroup(int index, Surface& surface);

    int StaffDistance() const;

    // Editing.
    enum class Move { Refused, Moved, RanOff };
    void StartEditing();
    void Repaint();
    void Refuse(int milliseconds = 100);
    void Backspace();
    void DeleteForward();
    void AfterRemoval();
    bool MoveHome();
    void MoveEnd();
    Move MoveUp();
    Move MoveDown();
    void ArrowKey(Key key);
    void ApplyAccidental(int code);
    void ApplyKomaAmount(int komas);
    void ApplyArticulation(int articulation);
    void ApplyAccent();
    void InsertDot();
    void MakeTriplet();
    void InsertVoltaStart(bool beepOnCancel);
    void InsertRemark();
    void InsertSection();
    void Mark();
    void SelectAll();
    bool CopySelection();
    void Cut();
    void Paste();
    bool SelectionRange(int& first, int& last) const;
    void LyricsChar(unsigned char ch);
    void LyricsKey(Key key);
    void LyricsPageDown();
    void LyricsPageUp();
    void LyricsEscape();
    void LyricsClick(int x, int y);
    void DeleteLyricLevel();
    bool NextCarrier(int offset);
    bool PrevCarrier(int offset);
    void SetLyricStaffDistance();
    void RunSizesDialog();

    sNota* dragNote_ = nullptr;
    HoverNote hover_;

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
