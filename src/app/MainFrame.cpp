/*
 * The main window holds an MDI area of score windows, plus the standard, status and figure bars.
 * It keeps a recent-file list in QSettings. Scores enter through AddWindow, called from NewScore,
 * OpenScore, NewWindow and the imports. Each sub-window deletes itself when closed, and its
 * destruction refreshes the UI. The caption and status panes follow the active score. Quitting
 * first asks about every modified document, then closes the windows. The destructor deletes the
 * remaining sub-windows itself, with destroying_ set so that late signals change nothing.
 */
#include "app/MainFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QUrl>
#include <algorithm>

#include "app/ButtonPictures.h"
#include "app/QtPorts.h"
#include "app/ScoreWindow.h"
#include "dialogs/SaveCommands.h"
#include "model/ScoreFile.h"
#include "platform/Beeper.h"
#include "view/CommandTable.h"
#include "view/FigurePlace.h"

MainFrame::MainFrame(Beeper& tones) : tones_(tones), printer_(QPrinter::HighResolution) {
    setObjectName(QStringLiteral("mainFrame"));
    setWindowTitle(QString::fromUtf8(APP_TITLE));
    setWindowIcon(ApplicationIcon());
    setAcceptDrops(true);

    area_ = new QMdiArea(this);
    area_->setObjectName(QStringLiteral("clientArea"));
    area_->setBackground(QColor(128, 128, 128));
    setCentralWidget(area_);
    // Any activation change, including the change to no window, refreshes the UI.
    connect(area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) { UpdateUi(); });

    BuildActions();
    BuildStandardBar();
    BuildStatusBar();
    // Every figure-bar button press reaches Dispatch with its command number.
    bars_ = std::make_unique<FigureBars>(*this, [this](int command) { Dispatch(command); });
    // Mouse entry starts with quarter notes.
    bars_->CheckFigureButton(cmd::NOTE_QUARTER, true);
    BuildMenus();
    UpdateUi();
}

MainFrame::~MainFrame() {
    // The score windows go first, while the bars and menus they use still exist.
    // Closed ones may still wait for their deferred deletion.
    destroying_ = true;
    // Cutting the area's and each sub-window's signals first keeps their activation and
    // destruction signals from calling back into a frame that is being torn down.
    disconnect(area_, nullptr, this, nullptr);
    for (QMdiSubWindow* sub : area_->findChildren<QMdiSubWindow*>()) {
        disconnect(sub, nullptr, this, nullptr);
        delete sub;
    }
}

// --- scores ---

ScoreWindow* MainFrame::AddWindow(const std::shared_ptr<ScoreDocument>& document) {
    auto* window = new ScoreWindow(*this, document);
    QMdiSubWindow* sub = area_->addSubWindow(window);
    // Closing the sub-window deletes it together with its ScoreWindow, which fires the destroyed
    // signal connected below.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(ApplicationIcon());
    PlaceNewWindow(sub);
    connect(sub, &QObject::destroyed, this, [this] {
        if (!destroying_) UpdateUi();
    });
    window->UpdateTitle();
    sub->show();
    window->setFocus();
    UpdateUi();
    return window;
}

// A new score window takes 8/9 of the width and 7/9 of the height of the
// screen's work area, but never more than the client area shows, and stands
// one title bar below and right of the active window; where that would reach
// past the client area it starts again at the top left.
void MainFrame::PlaceNewWindow(QMdiSubWindow* sub) {
    // Used only when there is no primary screen.
    QSize size(800, 600);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect work = screen->availableGeometry();
        // For example, a 1920×1080 work area gives 1706×840, since integer division drops the
        // fraction.
        size = QSize(work.width() * 8 / 9, work.height() * 7 / 9);
    }
    const QSize area = area_->viewport()->size();
    // A viewport of 100 pixels or less in either direction does not limit the size.
    if (area.width() > 100 && area.height() > 100) size = size.boundedTo(area);
    QPoint at(0, 0);
    QMdiSubWindow* active = area_->activeSubWindow();
    // A maximised, minimised or missing active window, or the new window itself, leaves the new
    // one at the top left.
    if (active != nullptr && active != sub && !active->isMaximized() && !active->isMinimized()) {
        const int step = CascadeStep();
        at = active->pos() + QPoint(step, step);
        // For example, with the active window at (0,0) and a step of 26, the new one goes to
        // (26,26). If it would then pass the viewport's right or bottom edge, it goes back to
        // (0,0).
        if (at.x() + size.width() > area.width() || at.y() + size.height() > area.height())
            at = QPoint(0, 0);
    }
    sub->setGeometry(QRect(at, size));
}

int MainFrame::CascadeStep() const {
    return style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4;
}

// "&Basamak": the windows one title bar apart, each as large as the client
// area leaves room for, but never smaller than two thirds of it.
void MainFrame::Cascade() {
    std::vector<QMdiSubWindow*> windows;
    // StackingOrder lists the topmost window last. Raising the windows in this order keeps their
    // stacking.
    for (QMdiSubWindow* sub : area_->subWindowList(QMdiArea::StackingOrder))
        if (!sub->isMinimized()) windows.push_back(sub);
    if (windows.empty()) return;
    const QSize area = area_->viewport()->size();
    const int step = CascadeStep();
    // `fit` is the number of steps that fit in a third of the shorter proportion, plus one, and
    // never less than 1. For a 1200×900 viewport with a step of 26: min(400/26, 300/26) + 1 =
    // min(15, 11) + 1 = 12. Three windows then each get 1148×848. A 13th window wraps back to
    // (0,0), because k = i % fit.
    const int fit = std::max(1, std::min((area.width() / 3) / step, (area.height() / 3) / step) + 1);
    const int shown = std::min(static_cast<int>(windows.size()), fit);
    const QSize size(area.width() - (shown - 1) * step, area.height() - (shown - 1) * step);
    int i = 0;
    for (QMdiSubWindow* sub : windows) {
        // A maximised window is restored first, so that the geometry set next takes effect.
        if (sub->isMaximized()) sub->showNormal();
        const int k = i++ % fit;
        sub->setGeometry(QRect(QPoint(k * step, k * step), size));
        sub->raise();
    }
    // The active window is raised last, so it stays on top.
    if (QMdiSubWindow* active = area_->activeSubWindow()) active->raise();
}

ScoreWindow* MainFrame::NewScore() {
    auto document = std::make_shared<ScoreDocument>();
    // The new score starts unmodified and with an empty undo history.
    document->doc.OnNewDocument();
    document->doc.SetModifiedFlag(false);
    document->history.Reset();
    // The counter is raised before use, so the first new score is "Yeni1".
    document->title = "Yeni" + std::to_string(++newScores_);
    return AddWindow(document);
}

ScoreWindow* MainFrame::OpenScore(const QString& path) {
    // Absolute paths are compared. A file that is already open is only brought forward, not read
    // again.
    const QString canonical = QFileInfo(path).absoluteFilePath();
    for (ScoreWindow* w : ScoreWindows()) {
        if (!w->Document().doc.pathName.empty() &&
            QFileInfo(Q(w->Document().doc.pathName)).absoluteFilePath() == canonical) {
            Activate(w);
            return w;
        }
    }
    std::string bytes, error;
    if (!ReadFileBytes(U(canonical), bytes, error)) {
        QtPrompter(this).MessageBox(APP_TITLE, "Dosya açılamadı:\n" + U(canonical) + "\n\n" + error,
                                    MessageIcon::Error, MessageButtons::Ok);
        return nullptr;
    }
    auto document = std::make_shared<ScoreDocument>();
    // A damaged file still opens. Its loadError shows the damaged pane in UpdateScorePanes and
    // keeps the file off the recent list.
    document->doc.ReadFrom(bytes);
    document->doc.pathName = U(canonical);
    document->history.Reset();
    document->title = FileTitle(document->doc.pathName);
    CRuvenkDoc::CountOpenedDocument();
    // A damaged file is no score to come back to from the recent list.
    if (document->doc.loadError == 0) AddRecentFile(canonical);
    return AddWindow(document);
}

ScoreWindow* MainFrame::NewWindow(const std::shared_ptr<ScoreDocument>& document) {
    ScoreWindow* window = AddWindow(document);
    // AddWindow has titled only the new window. This also redoes the titles of the document's
    // older windows.
    for (ScoreWindow* w : document->windows) w->UpdateTitle();
    return window;
}

ScoreWindow* MainFrame::ActiveScore() const {
    QMdiSubWindow* sub = area_->activeSubWindow();
    // activeSubWindow can be null while the application is inactive. currentSubWindow still names
    // the last-used window then.
    if (sub == nullptr) sub = area_->currentSubWindow();
    // A sub-window whose widget is not a ScoreWindow gives null.
    return sub != nullptr ? dynamic_cast<ScoreWindow*>(sub->widget()) : nullptr;
}

std::vector<ScoreWindow*> MainFrame::ScoreWindows() const {
    std::vector<ScoreWindow*> windows;
    for (QMdiSubWindow* sub : area_->subWindowList())
        if (auto* w = dynamic_cast<ScoreWindow*>(sub->widget())) windows.push_back(w);
    return windows;
}

void MainFrame::Activate(ScoreWindow* window) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        area_->setActiveSubWindow(sub);
}

void MainFrame::CloseDocument(ScoreDocument& document) {
    if (document.windows.empty()) return;
    ScoreWindow* first = document.windows.front();
    QtScorePathChooser chooser(first);
    // If the question is cancelled or a save fails, every window of the document stays open.
    if (!MayCloseScore(document.doc, document.title, *first, chooser)) return;
    document.closing = true;
    // The loop walks a copy, so it does not depend on document.windows staying unchanged while the
    // windows close.
    const std::vector<ScoreWindow*> windows = document.windows;
    for (ScoreWindow* w : windows)
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
}

void MainFrame::ScoreSaved(ScoreDocument& document) {
    document.history.MarkSaved();
    ScoreClosed(document);  // the file holds it all: no recovery copy is needed
    document.title = FileTitle(document.doc.pathName);
    // Saving puts the file at the head of the recent list.
    AddRecentFile(Q(document.doc.pathName));
    for (ScoreWindow* w : document.windows) w->UpdateTitle();
}

void MainFrame::UpdateCaption() {
    if (destroying_) return;
    UpdateUndoActions();
    ScoreWindow* active = ActiveScore();
    // "[*]" shows as the platform's modified mark ("*") while the score is modified.
    setWindowTitle(active != nullptr
                       ? QString::fromUtf8(APP_TITLE) + QStringLiteral(" - ") + active->Title()
                       : QString::fromUtf8(APP_TITLE));
    setWindowModified(active != nullptr && active->Document().doc.IsModified());
    UpdateScorePanes();
}

void MainFrame::UpdateScorePanes(bool withPlace) {
    // Returns early while the status-bar panes do not exist yet.
    if (destroying_ || cursorPlace_ == nullptr) return;
    ScoreWindow* active = ActiveScore();
    const bool damaged = active != nullptr && active->Document().doc.loadError != 0;
    damaged_->setVisible(damaged);
    // The place is read from the last layout: only after a paint.
    if (active == nullptr)
        cursorPlace_->clear();
    else if (withPlace)
        cursorPlace_->setText(Q(PlaceText(PlaceOfCursor(active->View()))));
    // arg replaces the %1, leaving the percent sign in front: a zoom of 150 shows "%150".
    zoom_->setText(active != nullptr ? QStringLiteral("%%1").arg(active->Zoom()) : QString());
}

void MainFrame::ScorePainted() {
    // onFirstPaint runs once in the frame's life, on the first paint of any score.
    if (painted_) return;
    painted_ = true;
    if (onFirstPaint) onFirstPaint();
}

void MainFrame::ShowStatusMessage(const QString& text) {
    // The message clears itself after 5000 ms.
    statusBar()->showMessage(text, 5000);
}

void MainFrame::UpdateLockIndicators(const QKeyEvent* event) {
    // Scroll Lock is tracked by the frame's own flag, which starts off and flips on each Scroll
    // Lock press.
    if (event->key() == Qt::Key_ScrollLock) scrollLockOn_ = !scrollLockOn_;
    // On X11 the native modifiers carry the lock states: Lock and Mod2 (Num Lock).
    const quint32 native = event->nativeModifiers();
    bool caps = (native & 0x02) != 0;
    bool num = (native & 0x10) != 0;
    // The native bits are taken as the state before this key, so a Caps Lock or Num Lock press
    // flips its own bit.
    if (event->key() == Qt::Key_CapsLock) caps = !caps;
    if (event->key() == Qt::Key_NumLock) num = !num;
    capsLock_->setText(caps ? QStringLiteral("CAP") : QString());
    numLock_->setText(num ? QStringLiteral("NUM") : QString());
    scrollLock_->setText(scrollLockOn_ ? QStringLiteral("SCRL") : QString());
}

// --- recent files ---

QStringList MainFrame::RecentFiles() const {
    QSettings settings(QString::fromUtf8(ORGANISATION), QString::fromUtf8(APPLICATION));
    settings.beginGroup(QStringLiteral("Recent File List"));
    QStringList files;
    // Keys run from File1 to File<RECENT_FILES>. Empty values are skipped, so gaps do not count.
    for (int i = 1; i <= RECENT_FILES; ++i) {
        const QString f = settings.value(QStringLiteral("File%1").arg(i)).toString();
        if (!f.isEmpty()) files << f;
    }
    return files;
}

void MainFrame::AddRecentFile(const QString& path) {
    QStringList files = RecentFiles();
    // The path moves to the front without duplicates. For example, adding B to [A, B, C] gives [B,
    // A, C]. The list is then cut to RECENT_FILES, and keys past its end are removed.
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > RECENT_FILES) files.removeLast();
    QSettings settings(QString::fromUtf8(ORGANISATION), QString::fromUtf8(APPLICATION));
    settings.beginGroup(QStringLiteral("Recent File List"));
    for (int i = 1; i <= RECENT_FILES; ++i) {
        const QString key = QStringLiteral("File%1").arg(i);
        if (i <= files.size())
            settings.setValue(key, files[i - 1]);
        else
            settings.remove(key);
    }
    settings.endGroup();
    // The settings are written at once, and the menu is refilled from them.
    settings.sync();
    FillRecentMenu();
}

// --- the window ---

void MainFrame::ShowOnScreen() {
    // The work area becomes the frame's normal geometry before maximising.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    showMaximized();
}

// Quitting asks once for every modified score, whatever number of windows
// show it, before any window closes; "İptal" (or a save that fails) at any
// question leaves every window open.
std::vector<std::shared_ptr<ScoreDocument>> MainFrame::Documents() const {
    std::vector<std::shared_ptr<ScoreDocument>> documents;
    // The active score's document comes first, so it gets the first question. Each shared document
    // appears once, compared by pointer.
    if (ScoreWindow* active = ActiveScore()) documents.push_back(active->SharedDocument());
    for (ScoreWindow* w : ScoreWindows())
        if (std::find(documents.begin(), documents.end(), w->SharedDocument()) == documents.end())
            documents.push_back(w->SharedDocument());
    return documents;
}

bool MainFrame::MayQuit() {
    for (const auto& document : Documents()) {
        // Documents with no window, or with nothing modified, need no question.
        if (document->windows.empty() || !document->doc.IsModified()) continue;
        ScoreWindow* first = document->windows.front();
        Activate(first);  // the question is asked over the score it names
        QtScorePathChooser chooser(first);
        if (!MayCloseScore(document->doc, document->title, *first, chooser)) return false;
        // A document no longer modified after the question was saved. ScoreSaved marks its history
        // and updates its titles and the recent list.
        if (!document->doc.IsModified()) ScoreSaved(*document);
    }
    return true;
}

void MainFrame::closeEvent(QCloseEvent* event) {
    if (!MayQuit()) {
        event->ignore();
        return;
    }
    std::vector<std::shared_ptr<ScoreDocument>> documents;
    for (ScoreWindow* w : ScoreWindows()) {
        // Every document is marked as closing before closeAllSubWindows runs.
        w->Document().closing = true;
        documents.push_back(w->SharedDocument());
    }
    area_->closeAllSubWindows();
    // If any sub-window refused to close, the closing flags are cleared again and the quit is
    // cancelled. The shared pointers keep even the closed documents alive for this.
    if (!area_->subWindowList().isEmpty()) {
        for (const auto& d : documents) d->closing = false;
        event->ignore();
        return;
    }
    event->accept();
}

void MainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // Any drag carrying URLs is accepted. Files that are not local are filtered out at the drop.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainFrame::dropEvent(QDropEvent* event) {
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) OpenScore(url.toLocalFile());
    event->acceptProposedAction();
    activateWindow();
}
