// A score window: one view of a score in the main window's client area. It
// hosts the core view (drawing pass, editing) and gives it what it needs from
// a window: scrolling, repaint, mouse capture, message boxes, modal dialogs,
// the figure bars and tones. It repaints whenever it gains the focus, so that
// the published settings are those of the score being edited. Several windows
// may show one score ("&Yeni Pencere"); the score lives until the last closes.
#pragma once

#include <QAbstractScrollArea>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/DialogWindowsQt.h"
#include "app/QtPorts.h"
#include "dialogs/ScoreDialogs.h"
#include "model/CRuvenkDoc.h"
#include "platform/ViewHost.h"
#include "view/CRuvenkView.h"
#include "view/EditHistory.h"
#include "view/ScoreEditor.h"
#include "walk/sIcra.h"

class ErrorListWindow;
class MainFrame;
class ScoreWindow;

// One open score and the windows that show it.
struct ScoreDocument {
    CRuvenkDoc doc;
    EditHistory history{doc};  // shared by all the score's windows
    std::string title;  // "Yeni1", or the file's name
    std::vector<ScoreWindow*> windows;
    bool closing = false;  // the save question has been answered for every window
    // Its recovery copy: the slot (0: none), the history's revision last
    // copied and last seen, and when (milliseconds of the frame's clock).
    struct Recovery {
        int slot = 0;
        std::size_t copiedRevision = 0;
        std::size_t seenRevision = 0;
        long long seenAt = 0;
        long long copiedAt = -1;
    } recovery;
};

class ScoreWindow : public QAbstractScrollArea, public ViewHost {
public:
    ScoreWindow(MainFrame& frame, std::shared_ptr<ScoreDocument> document);
    ~ScoreWindow() override;

    ScoreDocument& Document() { return *document_; }
    const std::shared_ptr<ScoreDocument>& SharedDocument() const { return document_; }
    CRuvenkView& View() { return view_; }
    ScoreEditor& Editor() { return editor_; }
    ScoreDialogs& Dialogs() { return dialogs_; }
    ErrorListWindow& ErrorList() { return *errorList_; }

    // The window's title: the score's, numbered when several windows show it.
    QString Title() const;
    void UpdateTitle();

    // A command of the menus or tool bars; false when the window has none of
    // that number.
    bool OnCommand(int command);

    // The picture's scale in per cent (50..300); the layout stays that of
    // 100 %, so the pages never reflow.
    static constexpr int MIN_ZOOM = 50;
    static constexpr int MAX_ZOOM = 300;
    int Zoom() const { return zoom_; }
    void SetZoom(int percent);
    // The same keeping the picture's point at `fixed` (viewport pixels) still.
    void SetZoom(int percent, QPoint fixed);
    // One step of the zoom ladder up (+1) or down (-1), around `fixed`.
    void StepZoom(int direction, QPoint fixed = QPoint(0, 0));
    // "Sayfa genişliğine sığdır": the page's width fills the window.
    void FitToWidth();

    // "&Kaydet" and "&Farklı Kaydet...": true when the score was written.
    bool Save();
    bool SaveAs();

    // --- ViewHost ---
    int ScrollY() const override;
    int ScrollX() const override;
    int ClientHeight() const override;
    void SetScrollSize(int width, int height) override;
    void ScrollToY(int y) override;
    void Invalidate() override;
    void RunNewScoreCommand() override;
    void CaptureMouse() override { captured_ = true; }
    void ReleaseMouse() override { captured_ = false; }
    void CheckFigureButton(int command, bool pressed) override;
    bool IsFigureButtonChecked(int command) const override;
    void HideFigureBars(bool hide) override;
    bool AreFigureBarsVisible() const override;
    void ShowFigureBar2Button(int command, bool show) override;
    DialogResult RunDialog(DialogLogic& dialog) override;
    void Beep(int frequency, int milliseconds) override;
    MessageAnswer MessageBox(const std::string& caption, const std::string& text, MessageIcon icon,
                             MessageButtons buttons) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void ApplyScrollSize();
    // Client coordinates of the window as unscaled client coordinates of the view.
    QPoint ToView(const QPointF& p) const;
    void ShowFindings(const std::vector<Finding>& findings);
    void Listen();
    void MakeMidi();
    // "&Göçür...": the whole score, or the marked stretch, as one step.
    void TransposeCommand();

public:
    // "&Dinle" through the given sequencer (a test double in tests).
    void Listen(Sequencer& sequencer);
    // Told the figure being played whenever it changes (-1 at the end).
    std::function<void(int)> onPlayingFigure;

private:
    void ReportLoadErrorLater();
    // Before printing: the printer's document name and PDF file name from the score.
    void PrepareDocumentName();

    MainFrame& frame_;
    std::shared_ptr<ScoreDocument> document_;
    CRuvenkView view_;
    ScoreEditor editor_;
    QtDialogWindows windows_;
    ScoreDialogs dialogs_;
    ErrorListWindow* errorList_;
    int scrollWidth_ = 0;
    int scrollHeight_ = 0;
    bool painting_ = false;
    bool scrollSizePending_ = false;
    bool captured_ = false;
    bool painted_ = false;
    bool reportPending_ = false;
    int zoom_ = 100;
};
