// The main window's commands: the actions with their texts, prompts and keys,
// the two menu sets, the standard tool bar, the status bar, and the commands
// the application handles itself.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWhatsThis>

#include "app/ButtonPictures.h"
#include "app/FigureBars.h"
#include "app/MainFrame.h"
#include "app/Printing.h"
#include "app/ScoreWindow.h"
#include "view/CommandTable.h"

namespace {

// One row of the action table below: BuildActions turns each row into a QAction, whose number,
// texts and keys are kept under that number in actions_.
struct ActionText {
    // The command number: the key in actions_, the action's data and object name, and what
    // Dispatch receives when the action is triggered.
    int id;
    const char* text;    // menu item ("&" before the access key), or the button's name
    const char* prompt;  // status-bar text
    const char* keys;    // shortcuts, ", "-separated
};

// clang-format off
constexpr ActionText kActions[] = {
    {MainFrame::ID_FILE_NEW, "&Yeni", "Yeni bir nota açar", "Ctrl+N"},
    {MainFrame::ID_FILE_OPEN, "&Ac...", "Kayıtlı bir notayı açar", "Ctrl+O"},
    {MainFrame::ID_FILE_IMPORT, "İçe &aktar...", "SymbTr metin dosyasındaki bir notayı yeni bir pencerede açar", ""},
    {MainFrame::ID_FILE_EXPORT, "&Dışa aktar...", "Etkin notayı MusicXML dosyası olarak yazar", ""},
    {MainFrame::ID_FILE_CLOSE, "Ka&pa", "Etkin notayı kapatır", ""},
    {MainFrame::ID_FILE_SAVE, "&Kaydet", "Etkin notayı kaydeder", "Ctrl+S"},
    {MainFrame::ID_FILE_SAVE_AS, "&Farklı Kaydet...", "Etkin notayı yeni bir adla kaydeder", ""},
    {MainFrame::ID_FILE_PRINT, "Ba&s...", "Etkin notayı yazdırır", "Ctrl+P"},
    {MainFrame::ID_FILE_PRINT_PREVIEW, "&Baskı Önizleme", "Sayfaları basılacakları gibi gösterir", ""},
    {MainFrame::ID_FILE_PRINT_SETUP, "Yazı&cı", "Yazıcıyı ve kağıdı seçer", ""},
    {MainFrame::ID_APP_EXIT, "&Kapat", "Programdan çıkar; notaları kaydetmeyi sorar", "Ctrl+Q"},
    {MainFrame::ID_EDIT_UNDO, "&Geri Al", "Son değişikliği geri alır", "Ctrl+Z, Alt+Backspace"},
    {MainFrame::ID_EDIT_REDO, "&Yinele", "Geri alınan değişikliği yeniden yapar", "Ctrl+Y, Ctrl+Shift+Z"},
    {MainFrame::ID_WINDOW_NEW, "&Yeni Pencere", "Etkin nota için bir pencere daha açar", ""},
    {MainFrame::ID_WINDOW_CASCADE, "&Basamak", "Pencereleri üst üste kaydırarak dizer", ""},
    {MainFrame::ID_WINDOW_TILE_HORZ, "&Alt alta", "Pencereleri birbirine değmeden dizer", ""},
    {MainFrame::ID_WINDOW_ARRANGE, "&Kücükleri Düzenle", "Küçültülmüş pencereleri alta dizer", ""},
    {MainFrame::ID_HELP_FINDER, "&Yardım konuları", "Yardım konularını gösterir", "F1"},
    {MainFrame::ID_CONTEXT_HELP, "Bağlam yardımı", "Tıklanan düğme ya da menü için yardım", "Shift+F1"},
    {MainFrame::ID_APP_ABOUT, "&Program Hakkinda...", "Program bilgisini ve sürümünü gösterir", ""},
    {MainFrame::ID_NEXT_PANE, "Sonraki bölme", "", "F6"},
    {MainFrame::ID_PREV_PANE, "Önceki bölme", "", "Shift+F6"},
    {MainFrame::ID_VIEW_TOOLBAR, "&Arac Cubugu", "Araç çubuğunu gösterir ya da gizler", ""},
    {MainFrame::ID_VIEW_STATUS_BAR, "&Durum Cubugu", "Durum çubuğunu gösterir ya da gizler", ""},
    {cmd::FIGURE_BARS, "&Figürler Cubugu", "Figür çubuklarını gösterir ya da gizler", ""},
    {MainFrame::ID_VIEW_ZOOM_IN, "&Yakınlaştır", "Notayı büyütür", "Ctrl++, Ctrl+="},
    {MainFrame::ID_VIEW_ZOOM_OUT, "&Uzaklaştır", "Notayı küçültür", "Ctrl+-"},
    {MainFrame::ID_VIEW_ZOOM_RESET, "&Gerçek Boyut", "Notayı %100 gösterir", "Ctrl+0"},
    {MainFrame::ID_VIEW_FIT_WIDTH, "&Sayfa genişliğine sığdır", "Sayfanın genişliği pencereyi doldurur", ""},
    // Score commands of the menus.
    {32771, "&Sistem...", "Yazım stili, arizalar sistemi, biçimle ilgili veriler...", ""},
    {32772, "&Donanim...", "Tüm nota icin gecerli donanim", ""},
    {32773, "&Başlık...", "Başlık, makam, tür, bestekâr, güftekâr", ""},
    {32774, "&B&oyutlar...", "Porteye sığacak nota sayısı ve porte-güfte arasındaki  mesafeler", ""},
    {32775, "&Hane - Usul...", "Notanin basindaki ölcü (ve usûl), hane adı, metronom", ""},
    {32776, "&Yeni Nota...", "Baslık... - Donanım... - Usul ve Ölcü...", ""},
    {32960, "&Göçür...", "Notayı ya da işaretli bölümü koma koma başka bir perdeye göçürür", ""},
    {32778, "&Bicimsel Denetim", "Bicimsel hatalar icin statik denetim", ""},
    {32779, "&GenelDenetim", "Bicimsel denetim ve ölcülerdeki hatalar icin dinamik denetim.", ""},
    {32780, "&Dinle", "Icra ederek denetle", ""},
    {32781, "&Midi Yap", "Notayı denetler, Midi olarak dinletir ya da kaydeder", ""},
    // Standard tool-bar buttons without a menu item of their own.
    {cmd::TITLE_DIALOG, "Başlık", "Başlık, makam, tür, bestekâr, güftekâr", ""},
    {cmd::KEY_SIGNATURE_DIALOG, "Donanım", "Tüm nota icin gecerli donanim", ""},
};
// clang-format on

// The accelerators of the editing commands, from the command table.
QList<QKeySequence> KeysOf(std::string_view keys) {
    // Splits the text at commas, dropping empty pieces and trimming blanks. For example, "Ctrl+Z,
    // Alt+Backspace" gives two sequences, and "" gives an empty list, so the action gets no
    // shortcut.
    QList<QKeySequence> list;
    // The string_view need not end in a zero byte, so its size is passed along with its data.
    for (const QString& k : QString::fromUtf8(keys.data(), static_cast<qsizetype>(keys.size()))
                                .split(QLatin1Char(','), Qt::SkipEmptyParts))
        list << QKeySequence(k.trimmed());
    return list;
}

// The keys of an action as its tool tip shows them: its shortcuts, or for an
// editing command the keys typed in the score that do the same.
QString KeysText(const QAction& action, int command) {
    // Actions with shortcuts list them in the platform's own notation. Actions without any, such
    // as the lyrics button, fall back to the keys that CommandKeys gives for the command.
    QStringList keys;
    for (const QKeySequence& k : action.shortcuts()) keys << k.toString(QKeySequence::NativeText);
    return keys.isEmpty() ? Q(CommandKeys(command)) : keys.join(QStringLiteral(", "));
}

}  // namespace

// Every numbered action is made here. The prompt serves as both status tip and What's This text,
// so context help shows the same words as the status bar. The number is stored as data so that
// UpdateUndoActions can recover it from the action. A second call with the same number replaces
// the map entry, but the earlier action stays on the frame.
QAction* MainFrame::MakeAction(int command, const QString& text, const QString& prompt) {
    auto* action = new QAction(text, this);
    action->setObjectName(QString::number(command));
    action->setData(command);
    action->setStatusTip(prompt);
    action->setWhatsThis(prompt);
    action->setIconVisibleInMenu(false);
    connect(action, &QAction::triggered, this, [this, command] { Dispatch(command); });
    addAction(action);  // its keys work whichever menus are shown
    actions_[command] = action;
    return action;
}

// Must run before BuildStandardBar and BuildMenus, which look actions up with actions_.at() and
// would throw on a number that has no action yet.
void MainFrame::BuildActions() {
    for (const ActionText& a : kActions) {
        QAction* action = MakeAction(a.id, QString::fromUtf8(a.text), QString::fromUtf8(a.prompt));
        action->setShortcuts(KeysOf(a.keys));
    }
    // The selection and clipboard commands of the "&Isle" menu.
    for (int id : {cmd::MARK, cmd::SELECT_ALL, cmd::CUT, cmd::COPY, cmd::PASTE}) {
        const CommandText* t = FindCommandText(id);
        QString text = Q(t->menuText);
        // The table's menu text carries its keys after a tab. Keeping only the part before the tab
        // leaves the bare item text, e.g. "Text\tCtrl+X" becomes "Text". With no tab, indexOf
        // gives -1 and left(-1) keeps the whole string.
        text = text.left(text.indexOf(QLatin1Char('\t')));
        QAction* action = MakeAction(id, text, Q(t->prompt));
        // These actions take their shortcuts from the command table's accelerators, not from
        // kActions.
        action->setShortcuts(KeysOf(t->accelerators));
    }
    // The lyrics-mode button of the standard bar.
    const CommandText* lyrics = FindCommandText(cmd::LYRICS);
    // The lyrics action is named by its tool tip and gets no shortcut, so its button tip shows the
    // keys from CommandKeys.
    MakeAction(cmd::LYRICS, Q(lyrics->tooltip), Q(lyrics->prompt));

    actions_[ID_NEXT_PANE]->setEnabled(false);  // a score window has one pane
    actions_[ID_PREV_PANE]->setEnabled(false);
    // These three become checkable so the View menu shows a tick. Their toggled signals, connected
    // in BuildStandardBar and BuildStatusBar, show or hide the bars. The figure-bars action is not
    // connected that way and goes through Dispatch.
    for (int id : {static_cast<int>(ID_VIEW_TOOLBAR), static_cast<int>(ID_VIEW_STATUS_BAR),
                   cmd::FIGURE_BARS})
        actions_[id]->setCheckable(true);

    // RECENT_FILES slots, made once and never put in actions_. FillRecentMenu sets their text,
    // data and visibility. A trigger opens the path held in the action's data.
    for (int i = 0; i < RECENT_FILES; ++i) {
        auto* recent = new QAction(this);
        recent->setObjectName(QStringLiteral("recent%1").arg(i + 1));
        recent->setStatusTip(QString::fromUtf8("Bu notayı açar"));
        connect(recent, &QAction::triggered, this,
                [this, recent] { OpenScore(recent->data().toString()); });
        recentActions_.push_back(recent);
    }
}

void MainFrame::BuildStandardBar() {
    standardBar_ = new QToolBar(QString::fromUtf8("Araç Çubuğu"), this);
    standardBar_->setObjectName(QStringLiteral("StandardBar"));
    standardBar_->setIconSize(STANDARD_BUTTON_SIZE);
    // Only the standard bar docks, on any side.
    standardBar_->setAllowedAreas(Qt::AllToolBarAreas);
    // Tool-bar order; a 0 stands for a separator. Every other number must already have an action,
    // or at() throws.
    const int buttons[] = {ID_FILE_NEW,
                           ID_FILE_OPEN,
                           ID_FILE_SAVE,
                           0,
                           ID_EDIT_UNDO,
                           ID_EDIT_REDO,
                           0,
                           cmd::MARK,
                           cmd::SELECT_ALL,
                           cmd::CUT,
                           cmd::COPY,
                           cmd::PASTE,
                           0,
                           ID_FILE_PRINT,
                           32780,
                           32781,
                           32771,
                           32774,
                           cmd::TITLE_DIALOG,
                           cmd::LYRICS,
                           cmd::KEY_SIGNATURE_DIALOG,
                           0,
                           ID_HELP_FINDER,
                           ID_CONTEXT_HELP};
    for (int id : buttons) {
        if (id == 0) {
            standardBar_->addSeparator();
            continue;
        }
        QAction* action = actions_.at(id);
        action->setIcon(StandardButtonIcon(id));
        // The tip is the menu text without access-key marks and without a trailing "...". For
        // example, "Ba&s..." becomes "Bas", to which TipWithKeys adds "Ctrl+P".
        QString tip = action->text();
        tip.remove(QLatin1Char('&'));
        if (tip.endsWith(QStringLiteral("..."))) tip.chop(3);
        action->setToolTip(TipWithKeys(tip, KeysText(*action, id)));
        standardBar_->addAction(action);
    }
    addToolBar(Qt::TopToolBarArea, standardBar_);
    // The check mark drives visibility. The View menu re-syncs the mark before it opens, so a bar
    // hidden some other way is not shown again by a stale mark.
    connect(actions_[ID_VIEW_TOOLBAR], &QAction::toggled, standardBar_, &QToolBar::setVisible);
}

void MainFrame::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    // Makes one sunken, centred pane on the right of the status bar. Its minimum width is the
    // width of "SCRL" plus 10 pixels, so the lock indicators and the zoom and cursor panes all
    // start at least that wide.
    auto pane = [&](const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromUtf8(name));
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 10);
        label->setAlignment(Qt::AlignCenter);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bar->addPermanentWidget(label);
        return label;
    };
    // A score read from a damaged file says so as long as it is open.
    damaged_ = new QLabel(
        QString::fromUtf8(" Hasarlı dosyadan açıldı: kaydederken yeni ad önerilir "), this);
    damaged_->setObjectName(QStringLiteral("damagedFile"));
    damaged_->setStyleSheet(QStringLiteral("QLabel { color: white; background: #b00000; }"));
    // Starts hidden; permanent widgets are laid out in the order added, so this mark sits left of
    // the cursor, zoom and lock panes.
    damaged_->hide();
    bar->addPermanentWidget(damaged_);
    cursorPlace_ = pane("cursorPlace");
    cursorPlace_->setToolTip(QString::fromUtf8("İmlecin sayfası, portesi ve ölçüsü"));
    zoom_ = pane("zoom");
    zoom_->setToolTip(QString::fromUtf8("Yakınlık (Ctrl ve tekerlek, Ctrl++, Ctrl+-, Ctrl+0)"));
    capsLock_ = pane("capsLock");
    numLock_ = pane("numLock");
    scrollLock_ = pane("scrollLock");
    // "Hazır" is the resting message.
    bar->showMessage(QString::fromUtf8("Hazır"));
    // When a status tip or temporary message clears, the bar reports empty text, and the handler
    // puts "Hazır" back. The non-empty text that call emits does not trigger another call.
    connect(bar, &QStatusBar::messageChanged, bar, [bar](const QString& text) {
        if (text.isEmpty()) bar->showMessage(QString::fromUtf8("Hazır"));
    });
    connect(actions_[ID_VIEW_STATUS_BAR], &QAction::toggled, bar, &QStatusBar::setVisible);
}

// Builds both menu sets once. UpdateUi later swaps them in and out of the menu bar. Every menu is
// parented to the frame, so it survives being removed from the bar.
void MainFrame::BuildMenus() {
    // Builds a titled menu from action numbers, where 0 adds a separator. An unknown number throws
    // from at().
    auto menu = [this](const char* title, std::initializer_list<int> items) {
        auto* m = new QMenu(QString::fromUtf8(title), this);
        for (int id : items) {
            if (id == 0)
                m->addSeparator();
            else
                m->addAction(actions_.at(id));
        }
        return m;
    };
    // The View menu for scores also has the zoom commands. Each of the two View menus syncs the
    // three check marks with the real state of the bars just before it opens.
    auto viewMenu = [&](bool score) {
        QMenu* m = score ? menu("&Görünüm", {cmd::FIGURE_BARS, ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR,
                                             0, ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_OUT,
                                             ID_VIEW_ZOOM_RESET, ID_VIEW_FIT_WIDTH})
                         : menu("&Görünüm", {cmd::FIGURE_BARS, ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR});
        connect(m, &QMenu::aboutToShow, this, [this] {
            actions_[cmd::FIGURE_BARS]->setChecked(bars_->AreFigureBarsVisible());
            actions_[ID_VIEW_TOOLBAR]->setChecked(!standardBar_->isHidden());
            actions_[ID_VIEW_STATUS_BAR]->setChecked(!statusBar()->isHidden());
        });
        return m;
    };
    // The same recent-file actions go into both File menus. An action can sit in several menus, so
    // one FillRecentMenu call updates both.
    auto recentPart = [this](QMenu* m) {
        for (QAction* a : recentActions_) m->addAction(a);
        m->addSeparator();
    };

    // With no score open.
    QMenu* file0 = menu("&Dosya", {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_IMPORT});
    // A separate item, not in actions_, that borrows the printer set-up action's status tip and
    // sends the same command through Dispatch.
    QAction* setup0 = file0->addAction(QStringLiteral("Yazi&ci..."));
    setup0->setStatusTip(actions_[ID_FILE_PRINT_SETUP]->statusTip());
    connect(setup0, &QAction::triggered, this, [this] { Dispatch(ID_FILE_PRINT_SETUP); });
    file0->addSeparator();
    recentPart(file0);
    // The menu shows the key of the quit action, which the frame holds.
    QAction* quit0 =
        file0->addAction(QStringLiteral("&Tamam\t") +
                         actions_[ID_APP_EXIT]->shortcut().toString(QKeySequence::NativeText));
    // The item itself has no shortcut. Ctrl+Q reaches the frame's quit action, which addAction
    // keeps active whichever menus are shown.
    quit0->setStatusTip(actions_[ID_APP_EXIT]->statusTip());
    connect(quit0, &QAction::triggered, this, [this] { Dispatch(ID_APP_EXIT); });
    QMenu* help0 = new QMenu(QStringLiteral("&Yardim"), this);
    QAction* about0 = help0->addAction(QStringLiteral("&Ruvenk Hakkinda..."));
    about0->setStatusTip(actions_[ID_APP_ABOUT]->statusTip());
    connect(about0, &QAction::triggered, this, [this] { Dispatch(ID_APP_ABOUT); });
    // The no-score set: File, a View menu without zoom, and a Help menu with only the about box.
    noScoreMenus_ = {file0, viewMenu(false), help0};

    // With a score open.
    QMenu* file =
        menu("&Dosya", {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_SAVE_AS, 0,
                        ID_FILE_IMPORT, ID_FILE_EXPORT, 0,
                        ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP, 0, 32781, 0});
    recentPart(file);
    file->addAction(actions_[ID_APP_EXIT]);
    // The Window menu holds four fixed items. The list of open windows is rebuilt below them every
    // time the menu opens.
    windowMenu_ = menu("&Pencere",
                       {ID_WINDOW_NEW, ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_ARRANGE});
    connect(windowMenu_, &QMenu::aboutToShow, this, [this] { FillWindowMenu(); });
    scoreMenus_ = {
        file,
        menu("&Isle", {ID_EDIT_UNDO, ID_EDIT_REDO, 0, cmd::MARK, cmd::SELECT_ALL, cmd::CUT,
                       cmd::COPY, cmd::PASTE}),
        viewMenu(true),
        menu("&Veriler", {32776, 32773, 32772, 32775, 32774, 32771, 0, 32960}),
        menu("D&enetim", {32778, 32779, 32780}),
        windowMenu_,
        menu("&Yardım", {ID_HELP_FINDER, ID_APP_ABOUT}),
    };
    // Gives the recent-file slots their first texts, or hides them if the list is short.
    FillRecentMenu();
}

// Slot i shows the i-th recent file, up to RECENT_FILES; slots with no file are hidden. Ampersands
// in a path are doubled so they show as they are and do not mark an access key. For example, a
// first entry "a&b.rvk" becomes "&1 a&&b.rvk", and with one file the other five slots are hidden.
void MainFrame::FillRecentMenu() {
    const QStringList files = RecentFiles();
    for (int i = 0; i < RECENT_FILES; ++i) {
        QAction* a = recentActions_[static_cast<std::size_t>(i)];
        const bool used = i < files.size();
        a->setVisible(used);
        if (!used) continue;
        QString shown = files[i];
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        a->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        a->setData(files[i]);
    }
}

// Items from the last fill carry the "windowItem" property and are removed first, the separator
// included. deleteLater defers their deletion until control returns to the event loop. The loop
// walks a copy of the action list, so removal does not disturb it.
void MainFrame::FillWindowMenu() {
    for (QAction* a : windowMenu_->actions())
        if (a->property("windowItem").toBool()) {
            windowMenu_->removeAction(a);
            a->deleteLater();
        }
    const std::vector<ScoreWindow*> windows = ScoreWindows();
    // With no score window open, only the four fixed items stay.
    if (windows.empty()) return;
    QAction* separator = windowMenu_->addSeparator();
    separator->setProperty("windowItem", true);
    int n = 0;
    for (ScoreWindow* w : windows) {
        QAction* a = windowMenu_->addAction(
            QStringLiteral("&%1 %2").arg(++n).arg(w->Title().remove(QStringLiteral("[*]"))));
        a->setProperty("windowItem", true);
        a->setCheckable(true);
        // Only the active window's item is ticked; choosing any item activates that window.
        a->setChecked(w == ActiveScore());
        connect(a, &QAction::triggered, this, [this, w] { Activate(w); });
    }
}

// Swaps the menu set only when the bar is empty (the first call) or when the presence of a score
// has changed, so repeated calls do not rebuild the bar. Undo and redo are left to
// UpdateUndoActions.
void MainFrame::UpdateUi() {
    const bool hasScore = ActiveScore() != nullptr;
    if (menuBar()->actions().isEmpty() || hasScore != scoreMenusShown_) {
        scoreMenusShown_ = hasScore;
        menuBar()->clear();
        for (QMenu* m : hasScore ? scoreMenus_ : noScoreMenus_) menuBar()->addMenu(m);
    }
    const std::initializer_list<int> scoreCommands = {ID_FILE_CLOSE,
                                                      ID_VIEW_ZOOM_IN,
                                                      ID_VIEW_ZOOM_OUT,
                                                      ID_VIEW_ZOOM_RESET,
                                                      ID_VIEW_FIT_WIDTH,
                                                      ID_FILE_EXPORT,
                                                      ID_FILE_SAVE,
                                                      ID_FILE_SAVE_AS,
                                                      ID_FILE_PRINT,
                                                      ID_FILE_PRINT_PREVIEW,
                                                      ID_WINDOW_NEW,
                                                      ID_WINDOW_CASCADE,
                                                      ID_WINDOW_TILE_HORZ,
                                                      ID_WINDOW_ARRANGE,
                                                      32771,
                                                      32772,
                                                      32774,
                                                      32775,
                                                      32776,
                                                      32778,
                                                      32779,
                                                      32780,
                                                      32781,
                                                      cmd::MARK,
                                                      cmd::SELECT_ALL,
                                                      cmd::CUT,
                                                      cmd::COPY,
                                                      cmd::PASTE,
                                                      cmd::TITLE_DIALOG,
                                                      cmd::LYRICS,
                                                      cmd::KEY_SIGNATURE_DIALOG};
    // Score-only commands follow whether a score is active, and so do the figure bars. at() throws
    // if a listed number has no action.
    for (int id : scoreCommands) actions_.at(id)->setEnabled(hasScore);
    bars_->SetEnabled(hasScore);
    UpdateCaption();
}

// Texts come from the active editor, or the plain defaults with no score. The enabled state and
// the status tip follow the score's edit history, and the status tip names the step. The tool tips
// are then rebuilt from the new texts.
void MainFrame::UpdateUndoActions() {
    ScoreWindow* score = ActiveScore();
    QAction* undo = actions_.at(ID_EDIT_UNDO);
    QAction* redo = actions_.at(ID_EDIT_REDO);
    const ScoreEditor* editor = score != nullptr ? &score->Editor() : nullptr;
    const EditHistory* history = editor != nullptr ? &score->Document().history : nullptr;
    undo->setEnabled(history != nullptr && history->CanUndo());
    redo->setEnabled(history != nullptr && history->CanRedo());
    undo->setText(Q(editor != nullptr ? editor->UndoText() : "&Geri Al"));
    redo->setText(Q(editor != nullptr ? editor->RedoText() : "&Yinele"));
    undo->setStatusTip(history != nullptr && history->CanUndo()
                           ? Q("Geri alır: " + history->UndoName())
                           : QString::fromUtf8("Son değişikliği geri alır"));
    redo->setStatusTip(history != nullptr && history->CanRedo()
                           ? Q("Yeniden yapar: " + history->RedoName())
                           : QString::fromUtf8("Geri alınan değişikliği yeniden yapar"));
    for (QAction* a : {undo, redo}) {
        QString tip = a->text();
        tip.remove(QLatin1Char('&'));
        // The action's data holds its command number, set in MakeAction, so KeysText can look up
        // the command's keys.
        a->setToolTip(TipWithKeys(tip, KeysText(*a, a->data().toInt())));
    }
}

// Commands that need no score are handled in the first switch. Everything else needs an active
// score window.
void MainFrame::Dispatch(int command) {
    switch (command) {
        case ID_FILE_NEW:
            NewScore();
            return;
        case ID_FILE_OPEN:
            OpenWithDialog();
            return;
        case ID_FILE_IMPORT:
            ImportWithDialog();
            return;
        case ID_FILE_EXPORT:
            ExportWithDialog();
            return;
        case ID_FILE_PRINT_SETUP:
            PrinterSetup(this, printer_);
            return;
        case ID_APP_EXIT:
            close();
            return;
        case ID_APP_ABOUT:
            ShowAbout();
            return;
        case ID_HELP_FINDER:
            ShowHelp();
            return;
        case ID_CONTEXT_HELP:
            QWhatsThis::enterWhatsThisMode();
            return;
        case ID_WINDOW_CASCADE:
            Cascade();
            return;
        case ID_WINDOW_TILE_HORZ:
            area_->tileSubWindows();
            return;
        case ID_WINDOW_ARRANGE:
            ArrangeIcons();
            return;
        case ID_VIEW_TOOLBAR:
        case ID_VIEW_STATUS_BAR:
            // For a checkable action, toggled has already fired before triggered, so the connected
            // bar has changed by the time this runs.
            return;  // the actions toggle the bars themselves
        default:
            break;
    }
    ScoreWindow* score = ActiveScore();
    // With no score, the frame handles the figure-bars command itself, from the bars' current
    // visibility. With a score, the command goes to the window along with the rest.
    if (command == cmd::FIGURE_BARS && score == nullptr) {
        bars_->HideFigureBars(bars_->AreFigureBarsVisible());
        return;
    }
    // Any other command is ignored when no score window is active.
    if (score == nullptr) return;
    switch (command) {
        case ID_WINDOW_NEW:
            NewWindow(score->SharedDocument());
            return;
        case ID_FILE_CLOSE:
            CloseDocument(score->Document());
            return;
        default:
            // Score commands, undo, redo and zoom included, are handled by the active window.
            score->OnCommand(command);
            return;
    }
}

QAction* MainFrame::Action(int command) const {
    // Unlike the internal at() lookups, an unknown number gives null here instead of throwing.
    auto it = actions_.find(command);
    return it == actions_.end() ? nullptr : it->second;
}

void MainFrame::OpenWithDialog() {
    const QStringList files = QFileDialog::getOpenFileNames(
        this, QString::fromUtf8("Aç"), QString(),
        QString::fromUtf8("Ruvenk Dosyaları (*.rvk);;Tüm Dosyalar (*)"));
    // Several files may be chosen; each is opened in turn. A cancelled dialog gives an empty list
    // and opens nothing.
    for (const QString& f : files) OpenScore(f);
}

// Minimised windows in a row along the bottom of the client area.
void MainFrame::ArrangeIcons() {
    // Each minimised window sits on the bottom edge, right after the one before. For example, two
    // 160-pixel-wide, 30-pixel-high windows in a 600-pixel-high viewport go to (0,570) and
    // (160,570). Windows that are not minimised are not moved.
    int x = 0;
    const int bottom = area_->viewport()->height();
    for (QMdiSubWindow* sub : area_->subWindowList()) {
        if (!sub->isMinimized()) continue;
        sub->move(x, bottom - sub->height());
        x += sub->width();
    }
}

void MainFrame::ShowAbout() {
    // A modal dialog on the stack; the icon, text, button and layouts are its children and go with
    // it when it returns.
    QDialog about(this);
    about.setObjectName(QStringLiteral("aboutBox"));
    about.setWindowTitle(QStringLiteral("Ruvenk 2.2  hakkinda"));
    auto* icon = new QLabel(&about);
    icon->setPixmap(ApplicationIcon().pixmap(32, 32));
    auto* text = new QLabel(QString::fromUtf8("Ruvenk - Sürüm: 2.2"), &about);
    auto* ok = new QPushButton(QStringLiteral("OK"), &about);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, &about, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addWidget(text, 1);
    row->addWidget(ok);
    auto* layout = new QVBoxLayout(&about);
    layout->addLayout(row);
    // Blocks until OK is pressed or the dialog is closed.
    about.exec();
}

void MainFrame::ShowHelp() {
    QMessageBox help(this);
    help.setWindowTitle(QString::fromUtf8("Ruvenk - Yardım"));
    // Rich text, so the literal "&", "<" and ">" in the key summary are written as entities.
    help.setTextFormat(Qt::RichText);
    help.setText(QString::fromUtf8(
        "<b>Nota yazmak</b><br>"
        "Perdeler: Q X Y Z D R M F S L T d r m f s l t u v w q x (aşağıdan yukarı)<br>"
        "Süreler (önceki notaya): 1 2 4 8 7 5 6, süslemeli nota: 0<br>"
        "Arızalar: $ * # % + = - &amp; b B, koma sayısı: arızadan sonra 1..8<br>"
        "Es: ?  Nokta: .  Ölçü çizgileri: / | { } ! , boşluk Enter °  ;<br>"
        "Bağ: ( )  Üçleme: ) sonra 3  Kresendo: &lt; ya da &gt; sonra 1 / 2<br>"
        "Not: \"  Dolap: [ ]  Senyo, koda: \\ sonra s, o, x, h<br><br>"
        "<b>Güfte</b>: Page Down ile güfte kipine geçilir, Esc ile çıkılır.<br>"
        "<b>Fare</b>: sol tuş nota girer, sağ tuş imleci taşır; hane, dolap, not ve "
        "başlık çift tıklamayla (ya da seçiliyken Enter ile) düzenlenir.<br>"
        "<b>Seçim</b>: Shift ile oklar, Home, End ya da tıklama seçimi uzatır; Esc "
        "seçimi kaldırır. Ctrl+Home / Ctrl+End: notanın başı / sonu.<br>"
        "Her düğmenin ve menü komutunun tuşu ipucunda ve menüde yazılıdır."));
    // A single accept button; exec returns once it is pressed.
    help.addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole);
    help.exec();
}
