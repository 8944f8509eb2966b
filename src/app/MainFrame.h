// The main window: the score windows in its client area, the menus (one set
// with no score open, one with a score), the standard tool bar, the two figure
// bars, the status bar with its message pane and the Caps Lock, Num Lock and
// Scroll Lock indicators, the recent-file list, dropped files and the about
// box. Commands go to the active score window; the application's own (new,
// open, printer set-up, windows, help, about, quit) are handled here.
#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPrinter>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/FigureBars.h"
#include "interchange/MusicXmlExport.h"
#include "interchange/SymbTrImport.h"
#include "model/RecoveryStore.h"

class Beeper;
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class ScoreWindow;
struct ImportNamesDialog;
struct ScoreDocument;

class MainFrame : public QMainWindow {
public:
    // The framework's command numbers.
    enum : int {
        ID_FILE_NEW = 57600,
        ID_FILE_OPEN = 57601,
        ID_FILE_CLOSE = 57602,
        ID_FILE_SAVE = 57603,
        ID_FILE_SAVE_AS = 57604,
        ID_FILE_PRINT_SETUP = 57606,
        ID_FILE_PRINT = 57607,
        ID_FILE_PRINT_DIRECT = 57608,
        ID_FILE_PRINT_PREVIEW = 57609,
        ID_FILE_MRU_FIRST = 57616,
        ID_EDIT_UNDO = 57643,
        ID_EDIT_REDO = 57644,
        ID_WINDOW_NEW = 57648,
        ID_WINDOW_ARRANGE = 57649,
        ID_WINDOW_CASCADE = 57650,
        ID_WINDOW_TILE_HORZ = 57651,
        ID_APP_ABOUT = 57664,
        ID_APP_EXIT = 57665,
        ID_HELP_FINDER = 57667,
        ID_CONTEXT_HELP = 57669,
        ID_NEXT_PANE = 57680,
        ID_PREV_PANE = 57681,
        ID_VIEW_TOOLBAR = 59392,
        ID_VIEW_STATUS_BAR = 59393,
        // SymbTr import and MusicXML export.
        ID_FILE_IMPORT = 33101,
        ID_FILE_EXPORT = 33102,
        // The picture's scale.
        ID_VIEW_ZOOM_IN = 33110,
        ID_VIEW_ZOOM_OUT = 33111,
        ID_VIEW_ZOOM_RESET = 33112,
        ID_VIEW_FIT_WIDTH = 33113,
    };
    static constexpr int RECENT_FILES = 6;
    static constexpr const char* ORGANISATION = "Local AppWizard-Generated Applications";
    static constexpr const char* APPLICATION = "Ruvenk";
    static constexpr const char* APP_TITLE = "Ruvenk";

    explicit MainFrame(Beeper& tones);
    ~MainFrame() override;

    // --- scores ---
    // "&Yeni": a new empty score in a new window.
    ScoreWindow* NewScore();
    // A score file in a new window, or the window that shows it already;
    // null (after a message) when it cannot be read.
    ScoreWindow* OpenScore(const QString& path);
    // A SymbTr text score in a new, unsaved window ("İçe aktar..."); null
    // (after a message) when it cannot be imported.
    ScoreWindow* ImportScore(const QString& path, const ImportOptions& options = {});
    // The same with the names of the import dialog in place of those of the
    // file name.
    ScoreWindow* ImportScore(const QString& path, const ImportNamesDialog& names,
                             const ImportOptions& options = {});
    // The score as MusicXML ("Dışa aktar..."); false after a message.
    bool ExportScore(ScoreWindow& score, const QString& path,
                     const MusicXmlOptions& options = {});
    // Another window on an open score ("&Yeni Pencere").
    ScoreWindow* NewWindow(const std::shared_ptr<ScoreDocument>& document);
    ScoreWindow* ActiveScore() const;
    // The open scores, each once however many windows show it, the active one first.
    std::vector<std::shared_ptr<ScoreDocument>> Documents() const;
    std::vector<ScoreWindow*> ScoreWindows() const;
    void Activate(ScoreWindow* window);
    // "Ka&pa": every window of the score, after the save question.
    void CloseDocument(ScoreDocument& document);

    // A command by number, as a menu item, button or key sends it.
    void Dispatch(int command);
    QAction* Action(int command) const;

    // --- what the score windows use ---
    FigureBars& Bars() { return *bars_; }
    Beeper& Tones() { return tones_; }
    QPrinter& Printer() { return printer_; }
    QMdiArea* Area() const { return area_; }
    void ScoreSaved(ScoreDocument& document);
    void UpdateCaption();
    // "Geri Al" and "Yinele" name the steps of the active score.
    void UpdateUndoActions();
    void ScorePainted();
    // The status bar's panes of the active score: the zoom, the mark of a
    // score read from a damaged file and, `withPlace` (after a layout), the
    // cursor's page, staff and measure.
    void UpdateScorePanes(bool withPlace = false);
    void ShowStatusMessage(const QString& text);
    void UpdateLockIndicators(const QKeyEvent* event);

    // --- recovery copies ---
    // Keeps a copy of every changed score in `folder` (in the user's data),
    // written once the score has gone `idleMilliseconds` without a change, and
    // at least every `intervalMilliseconds` while changes go on; false (and
    // no copies) when the folder cannot be used.
    bool EnableRecovery(const QString& folder, int idleMilliseconds = 2000,
                        int intervalMilliseconds = 20000);
    RecoveryStore* Recovery() const { return recovery_.get(); }
    // Writes the copies that are due (all changed ones with `now`), and
    // removes those of scores back at their saved state.
    void KeepRecoveryCopies(bool now = false);
    // Offers the copies left by a run that ended without saving them: open,
    // keep for later or discard.
    void OfferRecoveredScores();
    // A left copy in a new window, modified, saving to the score's own file.
    ScoreWindow* OpenRecovered(const RecoveredScore& copy);
    // The last window of a score has closed: its copy is not needed.
    void ScoreClosed(ScoreDocument& document);

    // --- recent files ---
    QStringList RecentFiles() const;
    void AddRecentFile(const QString& path);

    // Shown maximised on the screen (also without a window manager).
    void ShowOnScreen();
    // Runs once, after the first score window has painted itself.
    std::function<void()> onFirstPaint;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Menus, tool bar and status bar (MainMenus.cpp).
    QAction* MakeAction(int command, const QString& text, const QString& prompt);
    void BuildActions();
    void BuildMenus();
    void BuildStandardBar();
    void BuildStatusBar();
    void FillRecentMenu();
    void FillWindowMenu();
    void UpdateUi();
    void ShowAbout();
    void ShowHelp();
    void OpenWithDialog();
    void ImportWithDialog();
    void ExportWithDialog();
    void ArrangeIcons();
    bool MayQuit();
    void PlaceNewWindow(QMdiSubWindow* sub);
    int CascadeStep() const;
    void Cascade();

    ScoreWindow* AddWindow(const std::shared_ptr<ScoreDocument>& document);
    ScoreWindow* Import(const QString& path, const ImportNamesDialog* names,
                        const ImportOptions& options);

    Beeper& tones_;
    QPrinter printer_;
    std::unique_ptr<RecoveryStore> recovery_;
    QTimer* recoveryTimer_ = nullptr;
    QElapsedTimer clock_;
    int recoveryIdle_ = 2000;
    int recoveryInterval_ = 20000;
    bool recoveryFailureTold_ = false;
    QMdiArea* area_ = nullptr;
    std::unique_ptr<FigureBars> bars_;
    QToolBar* standardBar_ = nullptr;
    std::map<int, QAction*> actions_;
    std::vector<QAction*> recentActions_;
    std::vector<QMenu*> noScoreMenus_;
    std::vector<QMenu*> scoreMenus_;
    QMenu* windowMenu_ = nullptr;
    bool scoreMenusShown_ = false;
    QLabel* damaged_ = nullptr;
    QLabel* cursorPlace_ = nullptr;
    QLabel* zoom_ = nullptr;
    QLabel* capsLock_ = nullptr;
    QLabel* numLock_ = nullptr;
    QLabel* scrollLock_ = nullptr;
    bool scrollLockOn_ = false;
    bool painted_ = false;
    bool destroying_ = false;
    int newScores_ = 0;
};
