/*
 * ScoreWindow is one MDI view of a shared ScoreDocument; several windows may show the same
 * document, each listed in document_->windows, and the first remaining one gets the document's
 * ports when another closes. As the view's host it converts between zoomed viewport pixels and
 * unscaled document units, sizes the scroll bars, and draws by running the view over a QtSurface
 * in paintEvent. Keys and mouse go to the ScoreEditor; menu commands arrive through OnCommand,
 * which wraps most of them in editor_.Change as one undo step. Work that must not happen inside a
 * paint, such as scroll-size changes, load-error reports and the new-score dialogs, is deferred
 * with zero-delay timers.
 */
#include "app/ScoreWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/ErrorListWindow.h"
#include "app/KeyInput.h"
#include "app/MainFrame.h"
#include "app/MidiWindow.h"
#include "app/Printing.h"
#include "app/TransposeWindow.h"
#include "audio/FluidSequencer.h"
#include "check/CheckCommands.h"
#include "commands/PlayCommands.h"
#include "dialogs/SaveCommands.h"
#include "model/sNota.h"
#include "perform/MidiDialog.h"
#include "qt/QtSurface.h"

namespace {

// The width of a full-screen window: the layout units follow it.
int FullScreenWidth() {
    // Falls back to 1280 pixels when Qt reports no primary screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry().width() : 1280;
}

}  // namespace

// view_, editor_, windows_ and dialogs_ are each built from members before them; C++ builds
// members in declaration order, not in the order of this list.
ScoreWindow::ScoreWindow(MainFrame& frame, std::shared_ptr<ScoreDocument> document)
    : frame_(frame),
      document_(std::move(document)),
      view_(document_->doc, *this),
      editor_(view_, document_->history),
      windows_(this, frame.Tones()),
      dialogs_(editor_.Commands(), *this, windows_) {
    // An accepted close deletes the window, so the destructor runs right after closeEvent.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    setObjectName(QStringLiteral("scoreWindow"));
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setFrameShape(QFrame::NoFrame);
    // Registered before UpdateTitle, so Title can find this window's position in the list.
    document_->windows.push_back(this);
    // The error list is parented to the frame but deleted by this window; its callback brings this
    // window forward and repaints it.
    errorList_ = new ErrorListWindow(&frame, frame.Tones(), [this] {
        frame_.Activate(this);
        setFocus();
        viewport()->update();
    });
    // The first layout is made for a full-screen width, whatever size the window opens with.
    view_.OnInitialUpdate(FullScreenWidth());
    editor_.Commands().StartEditing();
    document_->doc.lastCursorIndex = document_->doc.cursorIndex;
    UpdateTitle();
}

ScoreWindow::~ScoreWindow() {
    auto& windows = document_->windows;
    // Removing is harmless when closeEvent has already taken this window out of the list.
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
    // The score's reports go to a window that is still open.
    if (!windows.empty()) document_->doc.SetPorts(windows.front(), windows.front());
    for (ScoreWindow* w : windows) w->UpdateTitle();
    delete errorList_;
}

QString ScoreWindow::Title() const {
    QString title = Q(document_->title);
    const auto& windows = document_->windows;
    if (windows.size() > 1) {
        auto it = std::find(windows.begin(), windows.end(), this);
        // The 1-based position is added only when several windows show the score: the second of
        // two shows "Name:2".
        title += QStringLiteral(":%1").arg(static_cast<int>(it - windows.begin()) + 1);
    }
    // Until it is saved whole, a score read from a damaged file says so.
    if (document_->doc.loadError != 0) title += QString::fromUtf8(" (hasarlı)");
    // "[*]" is Qt's placeholder, shown as a mark only while windowModified is set.
    if (document_->doc.IsModified()) title += QStringLiteral("[*]");
    return title;
}

void ScoreWindow::UpdateTitle() {
    setWindowTitle(Title());
    setWindowModified(document_->doc.IsModified());
    // In an MDI area the sub-window frame carries the visible title, so it is updated too.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->setWindowTitle(Title());
        sub->setWindowModified(document_->doc.IsModified());
    }
    frame_.UpdateCaption();
}

// --- ViewHost ---

// The view works in unscaled document units; the scroll bars and the
// viewport in pixels of the zoomed picture.
int ScoreWindow::ScrollY() const {
    // Scroll values are zoomed pixels; at 150 % a scroll of 300 is 200 document units.
    return verticalScrollBar()->value() * 100 / zoom_;
}
int ScoreWindow::ScrollX() const {
    return horizontalScrollBar()->value() * 100 / zoom_;
}
int ScoreWindow::ClientHeight() const {
    return viewport()->height() * 100 / zoom_;
}

QPoint ScoreWindow::ToView(const QPointF& p) const {
    return QPoint(static_cast<int>(p.x() * 100.0 / zoom_), static_cast<int>(p.y() * 100.0 / zoom_));
}

namespace {
// Steps for zooming in and out; zooms set directly, such as by fit-to-width, may fall between
// them.
constexpr int kZoomLadder[] = {50, 67, 75, 90, 100, 110, 125, 150, 175, 200, 250, 300};
}

void ScoreWindow::SetZoom(int percent) {
    SetZoom(percent, QPoint(0, 0));
}

void ScoreWindow::SetZoom(int percent, QPoint fixed) {
    // Clamped first, so an unchanged zoom after clamping does nothing.
    percent = std::clamp(percent, MIN_ZOOM, MAX_ZOOM);
    if (percent == zoom_) return;
    // The document point under `fixed` (viewport pixels) stays where it is.
    const double x = (horizontalScrollBar()->value() + fixed.x()) * 100.0 / zoom_;
    const double y = (verticalScrollBar()->value() + fixed.y()) * 100.0 / zoom_;
    // With zoom going 100 → 200, scroll 100 and fixed.x 50: x is 150 units, the new scroll
    // 150*2−50 = 250, and that point still sits 50 pixels in.
    zoom_ = percent;
    // The ranges are set for the new zoom before the values, so the scroll bars accept the new
    // positions.
    ApplyScrollSize();
    horizontalScrollBar()->setValue(static_cast<int>(std::lround(x * zoom_ / 100 - fixed.x())));
    verticalScrollBar()->setValue(static_cast<int>(std::lround(y * zoom_ / 100 - fixed.y())));
    viewport()->update();
    frame_.ShowStatusMessage(QStringLiteral("Yakınlık: %%1").arg(zoom_));
    frame_.UpdateScorePanes();
}

void ScoreWindow::StepZoom(int direction, QPoint fixed) {
    // Moves to the next ladder value above or below; from 80 that is 90 up or 75 down, and past
    // either end nothing happens.
    if (direction > 0) {
        for (int z : kZoomLadder)
            if (z > zoom_) return SetZoom(z, fixed);
    } else {
        for (auto it = std::rbegin(kZoomLadder); it != std::rend(kZoomLadder); ++it)
            if (*it < zoom_) return SetZoom(*it, fixed);
    }
}

void ScoreWindow::FitToWidth() {
    if (scrollWidth_ <= 0) return;
    // Leaves room for a vertical scroll bar: viewport 900, bar 17, score 1200 units wide gives
    // 883*100/1200 = 73 %.
    const int width = viewport()->width() - verticalScrollBar()->sizeHint().width();
    SetZoom(width * 100 / scrollWidth_);
}

void ScoreWindow::SetScrollSize(int width, int height) {
    if (width == scrollWidth_ && height == scrollHeight_) return;
    scrollWidth_ = width;
    scrollHeight_ = height;
    // Scroll bars that appear or go resize the viewport: never inside a paint.
    if (painting_) {
        // The flag keeps several changes in one paint down to a single deferred call.
        if (!scrollSizePending_) {
            scrollSizePending_ = true;
            QTimer::singleShot(0, this, [this] { ApplyScrollSize(); });
        }
        return;
    }
    ApplyScrollSize();
}

void ScoreWindow::ApplyScrollSize() {
    scrollSizePending_ = false;
    const QSize area = viewport()->size();
    // Scroll steps follow the view's step unit at the current zoom, never below 1 pixel.
    const int step = std::max(1, view_.ScreenMetrics().stepUnit * zoom_ / 100);
    const int width = scrollWidth_ * zoom_ / 100;
    const int height = scrollHeight_ * zoom_ / 100;
    // The range is the zoomed size minus the visible area, never negative, so a score smaller than
    // the viewport does not scroll.
    horizontalScrollBar()->setRange(0, std::max(0, width - area.width()));
    horizontalScrollBar()->setPageStep(area.width());
    horizontalScrollBar()->setSingleStep(4 * step);
    verticalScrollBar()->setRange(0, std::max(0, height - area.height()));
    verticalScrollBar()->setPageStep(area.height());
    verticalScrollBar()->setSingleStep(4 * step);
}

void ScoreWindow::ScrollToY(int y) {
    // y is in document units and is converted to zoomed pixels.
    verticalScrollBar()->setValue(y * zoom_ / 100);
}

void ScoreWindow::Invalidate() {
    // Every window of the score repaints; a title is reset only when it no longer matches Title.
    for (ScoreWindow* w : document_->windows) {
        w->viewport()->update();
        if (w->windowTitle() != w->Title()) w->UpdateTitle();
    }
}

void ScoreWindow::RunNewScoreCommand() {
    // Asked for by the drawing pass: the dialogs open once the paint is over.
    QTimer::singleShot(0, this, [this] {
        // The dialogs run as one undo step named "Yeni Nota".
        editor_.Change("Yeni Nota", [this] { dialogs_.NewScoreCommand(); });
        UpdateTitle();
    });
}

void ScoreWindow::CheckFigureButton(int command, bool pressed) {
    // The figure-bar calls forward to the frame's shared tool bars.
    frame_.Bars().CheckFigureButton(command, pressed);
}
bool ScoreWindow::IsFigureButtonChecked(int command) const {
    return frame_.Bars().IsFigureButtonChecked(command);
}
void ScoreWindow::HideFigureBars(bool hide) {
    frame_.Bars().HideFigureBars(hide);
}
bool ScoreWindow::AreFigureBarsVisible() const {
    return frame_.Bars().AreFigureBarsVisible();
}
void ScoreWindow::ShowFigureBar2Button(int command, bool show) {
    frame_.Bars().ShowFigureBar2Button(command, show);
}

DialogResult ScoreWindow::RunDialog(DialogLogic& dialog) {
    const DialogResult result = dialogs_.Run(dialog);
    // Focus comes back to the score after any dialog.
    setFocus();
    return result;
}

void ScoreWindow::Beep(int frequency, int milliseconds) {
    frame_.Tones().Beep(frequency, milliseconds);
}

MessageAnswer ScoreWindow::MessageBox(const std::string& caption, const std::string& text,
                                      MessageIcon icon, MessageButtons buttons) {
    return QtPrompter(this).MessageBox(caption, text, icon, buttons);
}

// --- painting and input ---

void ScoreWindow::ReportLoadErrorLater() {
    // Only one report is queued at a time; the report runs after the paint, with this window as
    // the document's ports.
    if (reportPending_) return;
    reportPending_ = true;
    QTimer::singleShot(0, this, [this] {
        reportPending_ = false;
        document_->doc.SetPorts(this, this);
        document_->doc.ReportLoadError();
        viewport()->update();
    });
}

void ScoreWindow::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    // The viewport is marked opaque, so each paint fills the whole background itself.
    painter.fillRect(viewport()->rect(), Qt::white);
    CRuvenkDoc& doc = document_->doc;
    // The read error is reported before the score is drawn, outside the paint.
    if (doc.loadError > 0 && doc.pendingAction < 0) {
        ReportLoadErrorLater();
        return;
    }
    // The translation uses zoomed pixels and is applied before scaling, so the view draws in
    // document units.
    painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    if (zoom_ != 100) {
        painter.scale(zoom_ / 100.0, zoom_ / 100.0);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    // While set, SetScrollSize defers its work instead of resizing during the paint.
    painting_ = true;
    {
        QtSurface surface(painter, false);
        view_.OnDraw(surface);
    }
    painting_ = false;
    painter.end();
    // The layout is fresh: the status bar tells where the cursor now stands.
    if (frame_.ActiveScore() == this) frame_.UpdateScorePanes(true);
    // The frame is told only of this window's first paint.
    if (!painted_) {
        painted_ = true;
        frame_.ScorePainted();
    }
}

void ScoreWindow::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A new size changes the page steps and the scroll ranges.
    ApplyScrollSize();
}

void ScoreWindow::scrollContentsBy(int, int) {
    // The paint reads the scroll values itself, so the whole viewport is redrawn instead of moving
    // pixels.
    viewport()->update();
}

void ScoreWindow::keyPressEvent(QKeyEvent* event) {
    frame_.UpdateLockIndicators(event);
    const KeyInput in = TranslateKey(event->key(), event->text(), event->modifiers());
    // A key held with Ctrl, Alt or Meta is a shortcut or nothing: it never
    // types notation (Ctrl+M would give a carriage return, Ctrl+= a natural).
    // The editing keys keep their meaning.
    const bool chord =
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    if (chord && !in.key) {
        event->ignore();
        return;
    }
    if (in.key) {
        editor_.OnKeyDown(*in.key, in.modifiers);
    } else if (!in.chars.empty() || in.unsupported > 0) {
        // Bytes go to the editor as unsigned values, so UTF-8 bytes above 127 are not passed as
        // negative chars.
        for (char c : in.chars) editor_.OnChar(static_cast<unsigned char>(c));
        // One beep for each character TranslateKey could not map.
        for (int i = 0; i < in.unsupported; ++i) Beep(440, 100);
    } else {
        event->ignore();
        return;
    }
    event->accept();
    UpdateTitle();
}

void ScoreWindow::mousePressEvent(QMouseEvent* event) {
    const QPoint p = ToView(event->position());
    // Shift with the left button is tested before the plain left button; other buttons only
    // refresh the title.
    if (event->button() == Qt::RightButton)
        editor_.OnRButtonDown(p.x(), p.y());
    else if (event->button() == Qt::LeftButton && event->modifiers().testFlag(Qt::ShiftModifier))
        editor_.OnShiftLButtonDown(p.x(), p.y());
    else if (event->button() == Qt::LeftButton)
        editor_.OnLButtonDown(p.x(), p.y());
    UpdateTitle();
}

void ScoreWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = ToView(event->position());
    editor_.OnMouseMove(p.x(), p.y());
}

void ScoreWindow::mouseReleaseEvent(QMouseEvent* event) {
    // Only the left button's release goes to the editor.
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = ToView(event->position());
    editor_.OnLButtonUp(p.x(), p.y());
    UpdateTitle();
}

void ScoreWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = ToView(event->position());
    // The first click of the pair has done its work; the second only opens
    // the dialog of the figure there, if it has one, and enters nothing.
    editor_.OnLButtonDblClk(p.x(), p.y());
    UpdateTitle();
}

void ScoreWindow::leaveEvent(QEvent* event) {
    editor_.OnMouseLeave();
    QAbstractScrollArea::leaveEvent(event);
}

// Ctrl and the wheel zoom; the wheel alone scrolls.
void ScoreWindow::wheelEvent(QWheelEvent* event) {
    // Without Ctrl the scroll area handles the wheel as usual.
    if ((event->modifiers() & Qt::ControlModifier) == 0) return QAbstractScrollArea::wheelEvent(event);
    const int delta = event->angleDelta().y();
    // The point under the mouse stays under it.
    if (delta != 0) StepZoom(delta > 0 ? 1 : -1, event->position().toPoint());
    event->accept();
}

void ScoreWindow::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // The window with focus becomes the target of the document's reports.
    document_->doc.SetPorts(this, this);
    viewport()->update();
}

bool ScoreWindow::focusNextPrevChild(bool) {
    return false;  // Tab is a character of the score
}

void ScoreWindow::closeEvent(QCloseEvent* event) {
    ScoreDocument& d = *document_;
    // The last open window of a score asks; a closed window waiting for its
    // deletion no longer counts as one that still shows the score.
    if (d.windows.size() == 1 && !d.closing) {
        QtScorePathChooser chooser(this);
        // A refused close, such as a cancelled save prompt, keeps the window open.
        if (!MayCloseScore(d.doc, d.title, *this, chooser)) {
            event->ignore();
            return;
        }
    }
    auto& windows = d.windows;
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
    if (!windows.empty()) d.doc.SetPorts(windows.front(), windows.front());
    for (ScoreWindow* w : windows) w->UpdateTitle();
    // Saved, or its changes given up: the score's recovery copy goes.
    if (windows.empty()) frame_.ScoreClosed(d);
    // Hidden here; the error list is deleted in the destructor.
    errorList_->hide();
    event->accept();
}

// --- commands ---

bool ScoreWindow::Save() {
    // A failed save still refreshes the title, since the document may have changed during it.
    QtScorePathChooser chooser(this);
    if (!SaveScore(document_->doc, document_->title, *this, chooser)) {
        UpdateTitle();
        return false;
    }
    // The frame is told only after a successful save.
    frame_.ScoreSaved(*document_);
    return true;
}

bool ScoreWindow::SaveAs() {
    QtScorePathChooser chooser(this);
    if (!SaveScoreAs(document_->doc, document_->title, *this, chooser)) return false;
    frame_.ScoreSaved(*document_);
    return true;
}

void ScoreWindow::ShowFindings(const std::vector<Finding>& findings) {
    if (findings.empty()) return;
    // The places come from a layout of the score as it is now.
    viewport()->repaint();
    errorList_->ShowFindings(document_->doc, findings, frame_.Area(), &view_);
}

void ScoreWindow::TransposeCommand() {
    CRuvenkDoc& doc = document_->doc;
    TransposeRequest request;
    // The range defaults to the whole score; a selection narrows it and is copied into the
    // request.
    int first = 0, last = doc.FigureCount() - 1;
    const bool stretch = view_.SelectionRange(first, last);
    if (stretch) {
        request.first = first;
        request.last = last;
    }
    int karar = -1;
    // karar becomes the staff position of the last non-grace note in the range, or stays −1 when
    // there is none.
    for (int i = first; i <= last && i < doc.FigureCount(); ++i)
        if (const auto* n = As<sNota>(doc.figures[static_cast<std::size_t>(i)].get());
            n != nullptr && !n->IsGrace())
            karar = n->staffPos;
    const std::string scope = stretch ? "İşaretli bölüm göçürülecek; donanım değişmez."
                                      : "Bütün nota göçürülecek; donanım da göçürülür.";
    if (!AskTransposition(this, karar, scope, request)) return;
    TransposeReport report;
    // The transposition is a single undo step named "Göçür".
    editor_.Change("Göçür", [&] { report = Transpose(doc, request); });
    Invalidate();
    MessageBox(TRANSPOSE_CAPTION, TransposeReportText(report),
               report.done ? MessageIcon::Information : MessageIcon::Warning, MessageButtons::Ok);
}

void ScoreWindow::Listen() {
    FluidSequencer sequencer;
    Listen(sequencer);
}

// The stop window's callback turns the sequencer's tick into a figure index through the listing
// and redraws only when that index changes.
void ScoreWindow::Listen(Sequencer& sequencer) {
    QtStopWindow stop(this);
    PlaybackPorts ports{sequencer, stop};
    SequencerStatus status;
    // The figure sounding is framed, and the window follows it.
    std::vector<PerformedNote> listing;
    stop.whilePlaying = [this, &listing](Sequencer& playing) {
        const int index = PlayedFigureAt(listing, playing.CurrentTick());
        if (index == view_.playingIndex) return;
        view_.playingIndex = index;
        view_.FollowPlayingFigure();
        viewport()->update();
        if (onPlayingFigure) onPlayingFigure(index);
    };
    CommandResult result = ListenCommand(document_->doc, *this, ports, &status, &listing,
                                         StoredMidiTuning());
    // The playing mark is cleared once playback ends.
    view_.playingIndex = -1;
    viewport()->update();
    if (result.status == CommandResult::Findings) ShowFindings(result.findings);
    // A file that could not be written has been reported already.
    if (!status.Ok() && status.code != -1)
        MessageBox("Midi: Cal", FluidSequencer::FailureText(status), MessageIcon::Error,
                   MessageButtons::Ok);
}

void ScoreWindow::MakeMidi() {
    FluidSequencer sequencer;
    QtStopWindow stop(this);
    PlaybackPorts ports{sequencer, stop};
    // The MIDI file is offered next to the score, under its name, with the "mid" extension.
    QtFileChooser chooser(this, SuggestedPath(document_->doc, document_->title, "mid"));
    // The MIDI window runs inside MidiYapCommand and uses this window as prompter and the shared
    // ports for listening.
    CommandResult result = MidiYapCommand(document_->doc, *this, [&](MidiDialog& dialog) {
        RunMidiWindow(this, dialog, *this, ports, chooser);
    });
    if (result.status == CommandResult::Findings) {
        MessageBox("Midi Yap",
                   "Notada hatalar bulundu: Midi dosyası yapılmadı.\nHatalar listede "
                   "gösteriliyor; bir satıra tıklayınca imleç hatalı figüre gider.",
                   MessageIcon::Warning, MessageButtons::Ok);
        ShowFindings(result.findings);
    }
}

void ScoreWindow::PrepareDocumentName() {
    QPrinter& printer = frame_.Printer();
    const CRuvenkDoc& doc = document_->doc;
    // The PDF's title is the score's; a PDF file is offered the score's name
    // and folder.
    printer.setDocName(Q(!doc.title.empty() ? doc.title : document_->title));
    // Only PDF output gets a file name, so printer output keeps none.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        printer.setOutputFileName(Q(SuggestedPath(doc, document_->title, "pdf")));
}

bool ScoreWindow::OnCommand(int command) {
    CRuvenkDoc& doc = document_->doc;
    // Reports from any command go to this window.
    doc.SetPorts(this, this);
    bool handled = true;
    switch (command) {
        case menu::FORMAL_CHECK:
            ShowFindings(FormalCheckCommand(doc, *this));
            break;
        case menu::GENERAL_CHECK:
            ShowFindings(GeneralCheckCommand(doc, *this));
            break;
        case menu::LISTEN:
            Listen();
            break;
        case menu::MIDI:
            MakeMidi();
            break;
        case menu::TRANSPOSE:
            TransposeCommand();
            break;
        case MainFrame::ID_FILE_SAVE:
            Save();
            break;
        case MainFrame::ID_FILE_SAVE_AS:
            SaveAs();
            break;
        case MainFrame::ID_FILE_PRINT:
        case MainFrame::ID_FILE_PRINT_DIRECT: {
            std::string error;
            PrepareDocumentName();
            if (command == MainFrame::ID_FILE_PRINT)
                PrintWithDialog(this, view_, frame_.Printer(), &error);
            else
                PrintAll(view_, frame_.Printer(), &error);
            if (!error.empty())
                MessageBox(MainFrame::APP_TITLE, "Yazdırılamadı:\n" + error, MessageIcon::Error,
                           MessageButtons::Ok);
            break;
        }
        case MainFrame::ID_FILE_PRINT_PREVIEW:
            PrepareDocumentName();
            PrintPreview(this, view_, frame_.Printer());
            break;
        case MainFrame::ID_VIEW_ZOOM_IN:
            StepZoom(1);
            break;
        case MainFrame::ID_VIEW_ZOOM_OUT:
            StepZoom(-1);
            break;
        case MainFrame::ID_VIEW_ZOOM_RESET:
            SetZoom(100);
            break;
        case MainFrame::ID_VIEW_FIT_WIDTH:
            FitToWidth();
            break;
        case ScoreEditor::UNDO:
        case ScoreEditor::REDO:
            handled = editor_.OnCommand(command);
            // After undo, the undone step is the next redo, so its name is taken from RedoName;
            // after redo, from UndoName.
            frame_.ShowStatusMessage(
                Q((command == ScoreEditor::UNDO ? "Geri Al: " : "Yinele: ") +
                  (command == ScoreEditor::UNDO ? document_->history.RedoName()
                                                : document_->history.UndoName())));
            break;
        default:
            // Every other command, its dialogs included, is one step.
            editor_.Change(ScoreEditor::StepName(command), [&] {
                // Dialog commands are tried before editor commands, and both run inside one
                // Change.
                handled = dialogs_.OnCommand(command) || editor_.OnCommand(command);
            });
            break;
    }
    if (handled) {
        UpdateTitle();
        // Focus returns only when the window is visible and does not already have it.
        if (!hasFocus() && isVisible()) setFocus();
    }
    return handled;
}
