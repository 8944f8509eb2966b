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
#include <algorithm>

#include "app/ErrorListWindow.h"
#include "app/KeyInput.h"
#include "app/MainFrame.h"
#include "app/MidiWindow.h"
#include "app/Printing.h"
#include "audio/FluidSequencer.h"
#include "check/CheckCommands.h"
#include "model/ProcessState.h"
#include "perform/MidiDialog.h"
#include "perform/PerformCommands.h"
#include "qt/QtSurface.h"

namespace {

// The width of a full-screen window: the layout units follow it.
int FullScreenWidth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry().width() : 1280;
}

}  // namespace

ScoreWindow::ScoreWindow(MainFrame& frame, std::shared_ptr<ScoreDocument> document)
    : frame_(frame),
      document_(std::move(document)),
      view_(document_->doc, *this),
      windows_(this, frame.Tones()),
      dialogs_(view_, *this, windows_) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    setObjectName(QStringLiteral("scoreWindow"));
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setFrameShape(QFrame::NoFrame);
    document_->windows.push_back(this);
    errorList_ = new ErrorListWindow(&frame, frame.Tones(), [this] {
        frame_.Activate(this);
        setFocus();
        viewport()->update();
    });
    view_.OnInitialUpdate(FullScreenWidth());
    document_->doc.lastCursorIndex = document_->doc.cursorIndex;
    UpdateTitle();
}

ScoreWindow::~ScoreWindow() {
    auto& windows = document_->windows;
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
        title += QStringLiteral(":%1").arg(static_cast<int>(it - windows.begin()) + 1);
    }
    if (document_->doc.IsModified()) title += QStringLiteral("[*]");
    return title;
}

void ScoreWindow::UpdateTitle() {
    setWindowTitle(Title());
    setWindowModified(document_->doc.IsModified());
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->setWindowTitle(Title());
        sub->setWindowModified(document_->doc.IsModified());
    }
    frame_.UpdateCaption();
}

// --- ViewHost ---

int ScoreWindow::ScrollY() const {
    return verticalScrollBar()->value();
}
int ScoreWindow::ScrollX() const {
    return horizontalScrollBar()->value();
}
int ScoreWindow::ClientHeight() const {
    return viewport()->height();
}

void ScoreWindow::SetScrollSize(int width, int height) {
    if (width == scrollWidth_ && height == scrollHeight_) return;
    scrollWidth_ = width;
    scrollHeight_ = height;
    // Scroll bars that appear or go resize the viewport: never inside a paint.
    if (painting_) {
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
    const int step = std::max(1, g_metrics.stepUnit);
    horizontalScrollBar()->setRange(0, std::max(0, scrollWidth_ - area.width()));
    horizontalScrollBar()->setPageStep(area.width());
    horizontalScrollBar()->setSingleStep(4 * step);
    verticalScrollBar()->setRange(0, std::max(0, scrollHeight_ - area.height()));
    verticalScrollBar()->setPageStep(area.height());
    verticalScrollBar()->setSingleStep(4 * step);
}

void ScoreWindow::ScrollToY(int y) {
    verticalScrollBar()->setValue(y);
}

void ScoreWindow::Invalidate() {
    for (ScoreWindow* w : document_->windows) {
        w->viewport()->update();
        if (w->windowTitle() != w->Title()) w->UpdateTitle();
    }
}

void ScoreWindow::RunNewScoreCommand() {
    // Asked for by the drawing pass: the dialogs open once the paint is over.
    QTimer::singleShot(0, this, [this] { dialogs_.NewScoreCommand(); });
}

void ScoreWindow::CheckFigureButton(int command, bool pressed) {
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
    painter.fillRect(viewport()->rect(), Qt::white);
    CRuvenkDoc& doc = document_->doc;
    // The read error is reported before the score is drawn, outside the paint.
    if (doc.loadError > 0 && doc.pendingAction < 0) {
        ReportLoadErrorLater();
        return;
    }
    painter.translate(-ScrollX(), -ScrollY());
    painting_ = true;
    {
        QtSurface surface(painter, false);
        view_.OnDraw(surface);
    }
    painting_ = false;
    painter.end();
    if (!painted_) {
        painted_ = true;
        frame_.ScorePainted();
    }
}

void ScoreWindow::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    ApplyScrollSize();
}

void ScoreWindow::scrollContentsBy(int, int) {
    viewport()->update();
}

void ScoreWindow::keyPressEvent(QKeyEvent* event) {
    frame_.UpdateLockIndicators(event);
    const KeyInput in = TranslateKey(event->key(), event->text());
    if (in.key) {
        view_.OnKeyDown(*in.key);
    } else if (!in.chars.empty() || in.unsupported > 0) {
        for (char c : in.chars) view_.OnChar(static_cast<unsigned char>(c));
        for (int i = 0; i < in.unsupported; ++i) Beep(440, 100);
    } else {
        event->ignore();
        return;
    }
    event->accept();
    UpdateTitle();
}

void ScoreWindow::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::RightButton)
        view_.OnRButtonDown(p.x(), p.y());
    else if (event->button() == Qt::LeftButton)
        view_.OnLButtonDown(p.x(), p.y());
    UpdateTitle();
}

void ScoreWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    view_.OnMouseMove(p.x(), p.y());
}

void ScoreWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    view_.OnLButtonUp(p.x(), p.y());
    UpdateTitle();
}

void ScoreWindow::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    document_->doc.SetPorts(this, this);
    viewport()->update();
}

bool ScoreWindow::focusNextPrevChild(bool) {
    return false;  // Tab is a character of the score
}

void ScoreWindow::closeEvent(QCloseEvent* event) {
    ScoreDocument& d = *document_;
    if (d.windows.size() == 1 && !d.closing) {
        QtScorePathChooser chooser(this);
        if (!MayCloseScore(d.doc, d.title, *this, chooser)) {
            event->ignore();
            return;
        }
    }
    errorList_->hide();
    event->accept();
}

// --- commands ---

bool ScoreWindow::Save() {
    QtScorePathChooser chooser(this);
    if (!SaveScore(document_->doc, document_->title, *this, chooser)) {
        UpdateTitle();
        return false;
    }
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
    if (!findings.empty()) errorList_->ShowFindings(document_->doc, findings, frame_.Area());
}

void ScoreWindow::Listen() {
    FluidSequencer sequencer;
    QtStopWindow stop(this);
    PlaybackPorts ports{sequencer, stop};
    SequencerStatus status;
    CommandResult result =
        ListenCommand(document_->doc, *this, ports, &status, StoredMidiTuning());
    if (result.status == CommandResult::Findings) ShowFindings(result.findings);
    if (!status.Ok() && status.code != -1)
        frame_.ShowStatusMessage(Q("Çalınamadı: " + status.message));
}

void ScoreWindow::MakeMidi() {
    FluidSequencer sequencer;
    QtStopWindow stop(this);
    PlaybackPorts ports{sequencer, stop};
    QtFileChooser chooser(this);
    CommandResult result = MidiYapCommand(document_->doc, *this, [&](MidiDialog& dialog) {
        RunMidiWindow(this, dialog, *this, ports, chooser);
    });
    if (result.status == CommandResult::Findings) ShowFindings(result.findings);
}

bool ScoreWindow::OnCommand(int command) {
    CRuvenkDoc& doc = document_->doc;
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
        case MainFrame::ID_FILE_SAVE:
            Save();
            break;
        case MainFrame::ID_FILE_SAVE_AS:
            SaveAs();
            break;
        case MainFrame::ID_FILE_PRINT:
        case MainFrame::ID_FILE_PRINT_DIRECT: {
            std::string error;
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
            PrintPreview(this, view_, frame_.Printer());
            break;
        default:
            handled = dialogs_.OnCommand(command) || view_.OnCommand(command);
            break;
    }
    if (handled) {
        UpdateTitle();
        if (!hasFocus() && isVisible()) setFocus();
    }
    return handled;
}
