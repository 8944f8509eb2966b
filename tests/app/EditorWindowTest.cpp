// The main window with score windows: opening, typing, the new-score
// dialogs, menus and bars, closing and saving.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QToolBar>
#include <QUrl>
#include <csignal>
#include <fstream>

#include "app/AppTestSupport.h"
#include "model/ScoreFile.h"
#include "model/sNota.h"
#include "view/CommandTable.h"

namespace {

// Reads the whole file into a string and drops the error text, so callers can compare contents
// only; a failed read is not reported here.
std::string Bytes(const QString& path) {
    std::string bytes, error;
    ReadFileBytes(path.toStdString(), bytes, error);
    return bytes;
}

// Dark pixels in a box of the window's picture.
int InkIn(const QImage& image, const QRect& box) {
    // Clamps the box to the image on every side, so a box partly off-screen counts only its
    // visible pixels and one wholly off yields 0. QRect's bottom() and right() are inclusive,
    // hence the <= bounds. A pixel is ink when its gray level (0 to 255) is below 100.
    int ink = 0;
    for (int y = std::max(0, box.top()); y <= std::min(image.height() - 1, box.bottom()); ++y)
        for (int x = std::max(0, box.left()); x <= std::min(image.width() - 1, box.right()); ++x)
            if (qGray(image.pixel(x, y)) < 100) ++ink;
    return ink;
}

// Collects the top-level menu titles in order, with their & accelerator markers, which the tests
// compare as they are.
QStringList MenuTitles(QMainWindow& frame) {
    QStringList titles;
    for (QAction* a : frame.menuBar()->actions()) titles << a->text();
    return titles;
}

}  // namespace

// The digit changes the value of the note before it instead of adding a figure, so the three keys
// T, 8, D give two notes.
TEST_F(AppTest, TypedNotesAppearInTheWindow) {
    ScoreWindow* window = frame->OpenScore(Fixture("examples/buselik.rvk"));
    ASSERT_NE(window, nullptr);
    window->setFocus();
    QApplication::processEvents();
    CRuvenkDoc& doc = window->Document().doc;
    // A cursorIndex equal to FigureCount puts the insertion point at the end, so the new notes
    // land at indices before and before + 1.
    doc.cursorIndex = doc.FigureCount();
    const int before = doc.FigureCount();

    QTest::keyClicks(window, QStringLiteral("T8D"));
    ASSERT_EQ(doc.FigureCount(), before + 2);
    auto* t = dynamic_cast<sNota*>(doc.figures[static_cast<std::size_t>(before)].get());
    auto* d = dynamic_cast<sNota*>(doc.figures[static_cast<std::size_t>(before + 1)].get());
    ASSERT_NE(t, nullptr);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(t->staffPos, 10);
    EXPECT_EQ(t->value, 3);  // "8" made the T an eighth
    EXPECT_EQ(d->staffPos, 4);
    EXPECT_EQ(d->value, 3);  // and the D follows it
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("buselik.rvk")));

    // The picture shows ink at both note heads.
    const QImage picture = window->viewport()->grab().toImage();
    // stepUnit is the on-screen height of one staff position, used to turn staffPos into a pixel
    // row.
    const int u = window->View().ScreenMetrics().stepUnit;
    for (const sNota* n : {t, d}) {
        // The head row is y less one step per staff position counted from staffPos + 1, minus the
        // scroll, which gives viewport coordinates. For example, with u = 4 and staffPos 10 the
        // head is 44 pixels above y.
        const int headY = n->y - (n->staffPos + 1) * u - window->ScrollY();
        const int x = n->x - window->ScrollX();
        // The box is 4u wide and 2u tall and centred on that row; a single dark pixel inside it
        // counts as a drawn head.
        EXPECT_GT(InkIn(picture, QRect(x, headY - u, 4 * u, 2 * u)), 0)
            << "no note head at position " << n->staffPos;
    }
    // No beep means every key was accepted.
    EXPECT_TRUE(beeper.beeps.empty());
}

TEST_F(AppTest, TurkishLettersAndTheDegreeSignReachTheView) {
    ScoreWindow* window = frame->NewScore();
    window->setFocus();
    CRuvenkDoc& doc = window->Document().doc;
    // The degree sign is a barline (subtype 9).
    TypeText(window, QString::fromUtf8("T°"));
    // T and the degree sign give two figures: the note, then the barline at index 1.
    ASSERT_EQ(doc.FigureCount(), 2);
    EXPECT_EQ(doc.figures[1]->kind, KIND_AYIRGAC);
    EXPECT_EQ(doc.figures[1]->subtype, BAR_DASHED);
    // A Turkish letter outside lyrics is refused like any other character;
    // one outside the code page too, and neither becomes a "?" rest.
    TypeText(window, QString::fromUtf8("ş") + QChar(0x0416));
    EXPECT_EQ(doc.FigureCount(), 2);
    // Each refused character beeps once at 440 Hz for 100 ms, so the two refusals give two equal
    // pairs.
    EXPECT_EQ(Beeps(), (std::vector<std::pair<int, int>>{{440, 100}, {440, 100}}));
    // Backspace deletes without the refusal of its control character.
    beeper.beeps.clear();
    QTest::keyClick(window, Qt::Key_Backspace);
    // Backspace removed the barline and left only the note.
    EXPECT_EQ(doc.FigureCount(), 1);
    EXPECT_TRUE(beeper.beeps.empty());
}

TEST_F(AppTest, TheStartUpScoreOpensNoDialogALaterNewOneDoes) {
    // Resetting the count makes untitled names start again at Yeni1, whatever earlier tests
    // created.
    CRuvenkDoc::ResetNewDocumentCount();
    ModalScript script;
    ScoreWindow* first = frame->NewScore();
    // The wait gives any queued dialog time to appear; the empty captions list then proves that
    // none opened.
    QTest::qWait(50);
    EXPECT_TRUE(script.captions.isEmpty());
    EXPECT_EQ(first->Title(), QStringLiteral("Yeni1"));

    // Title, then the key signature (the score has none), then the section
    // marker; a cancel would end the chain there.
    script.Then([](QWidget* w) { Click(w, "1"); });
    script.Then([](QWidget* w) { Click(w, "1"); });
    script.Then([](QWidget* w) {
        // The fields named 1072 and 1073 get 4 and 4 before the button named 1 is pressed.
        Type(w, "1072", QStringLiteral("4"));
        Type(w, "1073", QStringLiteral("4"));
        Click(w, "1");
    });
    ScoreWindow* second = frame->NewScore();
    // Pending counts the steps not yet used; 0 means all three dialogs were shown and answered.
    EXPECT_TRUE(WaitFor([&] { return script.Pending() == 0; }));
    QTest::qWait(50);
    EXPECT_EQ(script.captions,
              (QStringList{QStringLiteral("Baslik"), QString::fromUtf8("Donanim ve Ölcü"),
                           QStringLiteral("Hane - Usul ")}));
    // Qt replaces the [*] placeholder with the modified mark; removing it leaves the bare name.
    EXPECT_EQ(second->Title().remove(QStringLiteral("[*]")), QStringLiteral("Yeni2"));
    // The finished chain leaves the section marker as the only figure.
    ASSERT_EQ(second->Document().doc.FigureCount(), 1);
    EXPECT_EQ(second->Document().doc.figures[0]->kind, KIND_HANE);
}

TEST_F(AppTest, AReadErrorIsReportedOnceWhenTheScoreIsFirstDrawn) {
    // A figure section that breaks off: the score opens with what was read.
    std::string bytes = Bytes(SourcePath("examples/buselik.rvk"));
    const QString broken = scratch.filePath(QStringLiteral("broken.rvk"));
    {
        std::ofstream out(broken.toStdString(), std::ios::binary);
        out << bytes.substr(0, bytes.size() / 2);
    }
    ModalScript script;
    script.Then([](QWidget* w) { Answer(w, QStringLiteral("Tamam")); });
    ScoreWindow* window = frame->OpenScore(broken);
    ASSERT_NE(window, nullptr);
    // The report can come after OpenScore returns, when the window is first drawn, so the test
    // waits for it.
    ASSERT_TRUE(WaitFor([&] { return script.captions.size() == 1; }));
    EXPECT_EQ(script.captions[0], QStringLiteral("Dosyada hata"));
    EXPECT_TRUE(script.texts[0].contains(QStringLiteral("Dosyada, ")));
    EXPECT_TRUE(script.texts[0].contains(broken));
    // A forced repaint and a wait check that later paints do not show the report again.
    window->viewport()->repaint();
    QTest::qWait(50);
    EXPECT_EQ(script.captions.size(), 1);
}

TEST_F(AppTest, MenusFollowWhetherAScoreIsOpen) {
    EXPECT_EQ(MenuTitles(*frame),
              (QStringList{QStringLiteral("&Dosya"), QString::fromUtf8("&Görünüm"),
                           QStringLiteral("&Yardim")}));
    // CUT is disabled while no score is open.
    EXPECT_FALSE(frame->Action(cmd::CUT)->isEnabled());
    ScoreWindow* window = frame->NewScore();
    EXPECT_EQ(MenuTitles(*frame),
              (QStringList{QStringLiteral("&Dosya"), QStringLiteral("&Isle"),
                           QString::fromUtf8("&Görünüm"), QStringLiteral("&Veriler"),
                           QStringLiteral("D&enetim"), QStringLiteral("&Pencere"),
                           QString::fromUtf8("&Yardım")}));
    // Once a score is open, the edit commands are enabled.
    EXPECT_TRUE(frame->Action(cmd::CUT)->isEnabled());
    EXPECT_TRUE(frame->Action(32773)->isEnabled());  // "&Başlık..." edits the title block
    // The main title joins the program name and the active score's title.
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Ruvenk - Yeni1"));

    // Accelerators of the table.
    struct Key {
        int command;
        QKeySequence keys;
    };
    // Each command's action must carry the listed key among all its shortcuts, not only as its
    // first one.
    for (const Key& k :
         {Key{cmd::MARK, QKeySequence("Ctrl+M")}, Key{cmd::SELECT_ALL, QKeySequence("Ctrl+A")},
          Key{cmd::COPY, QKeySequence("Ctrl+Insert")},
          Key{cmd::PASTE, QKeySequence("Shift+Insert")},
          Key{cmd::CUT, QKeySequence("Shift+Delete")},
          Key{MainFrame::ID_FILE_SAVE, QKeySequence("Ctrl+S")},
          Key{MainFrame::ID_FILE_PRINT, QKeySequence("Ctrl+P")}})
        EXPECT_TRUE(frame->Action(k.command)->shortcuts().contains(k.keys)) << k.command;
    EXPECT_EQ(frame->Action(32771)->statusTip(),
              QString::fromUtf8("Yazım stili, arizalar sistemi, biçimle ilgili veriler..."));

    // Ctrl+M through the window marks the selection.
    window->setFocus();
    QTest::keyClicks(window, QStringLiteral("TD"));
    // After typing TD the end of the score is index 2, and Ctrl+M sets markIndex there.
    QTest::keyClick(window, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(window->Document().doc.markIndex, 2);

    // Clearing the modified flag lets the close go ahead without the save question, which would
    // otherwise wait on a modal.
    window->Document().doc.SetModifiedFlag(false);
    qobject_cast<QMdiSubWindow*>(window->parentWidget())->close();
    QApplication::processEvents();
    // Closing the last score brings the menu bar back to its three menus.
    EXPECT_EQ(MenuTitles(*frame).size(), 3);
}

TEST_F(AppTest, FigureBarsHoldEveryButtonInOrder) {
    FigureBars& bars = frame->Bars();
    // Turns a bar's actions into the command ids kept in their data, so they can be compared with
    // the button tables.
    auto ids = [](const std::vector<QAction*>& actions) {
        std::vector<int> out;
        for (QAction* a : actions) out.push_back(a->data().toInt());
        return out;
    };
    // Each bar must hold every id of its table, in the table's order.
    EXPECT_EQ(ids(bars.Actions(0)),
              std::vector<int>(FIGURE_BAR_BUTTONS.begin(), FIGURE_BAR_BUTTONS.end()));
    EXPECT_EQ(ids(bars.Actions(1)),
              std::vector<int>(FIGURE_BAR2_BUTTONS.begin(), FIGURE_BAR2_BUTTONS.end()));
    // The tooltip carries the key sequence that types the rest.
    EXPECT_EQ(bars.FirstAction(32789)->toolTip(), QStringLiteral("1'lik es (? 1)"));
    EXPECT_EQ(bars.FirstAction(32789)->statusTip(), QStringLiteral("Birlik Es"));
    // Button 0 of each bar is a check box, the note values one check group.
    EXPECT_TRUE(bars.Actions(0)[0]->isCheckable());
    EXPECT_TRUE(bars.Actions(1)[0]->isCheckable());
    EXPECT_FALSE(bars.Actions(0)[8]->isCheckable());

    ScoreWindow* window = frame->NewScore();
    // A new score starts with the quarter note chosen.
    EXPECT_TRUE(window->IsFigureButtonChecked(cmd::NOTE_QUARTER));
    bars.FirstAction(32786)->trigger();  // 16th
    EXPECT_TRUE(window->IsFigureButtonChecked(32786));
    // Choosing the 16th unchecks the quarter, because the group allows one choice at a time.
    EXPECT_FALSE(window->IsFigureButtonChecked(cmd::NOTE_QUARTER));
    bars.FirstAction(32786)->trigger();  // pressed again: stays down
    EXPECT_TRUE(window->IsFigureButtonChecked(32786));

    // A rest button inserts its rest; the figure-bar toggle hides both bars.
    bars.FirstAction(32791)->trigger();
    // The score was empty, so the rest becomes figure 0.
    ASSERT_EQ(window->Document().doc.FigureCount(), 1);
    EXPECT_EQ(window->Document().doc.figures[0]->kind, KIND_ES);
    // FIGURE_BARS toggles: the first dispatch hides both bars and the second shows them again.
    frame->Dispatch(cmd::FIGURE_BARS);
    EXPECT_TRUE(bars.Bar()->isHidden());
    EXPECT_TRUE(bars.Bar2()->isHidden());
    frame->Dispatch(cmd::FIGURE_BARS);
    EXPECT_FALSE(bars.Bar()->isHidden());
    // Only the accidentals of the score's system are shown.
    EXPECT_TRUE(bars.FirstAction(32810)->isVisible());
    EXPECT_FALSE(bars.Actions(1)[16]->isVisible());  // 32890, Rauf Yekta
}

TEST_F(AppTest, ClosingAModifiedScoreAsksAndCancelKeepsItOpen) {
    ScoreWindow* window = frame->NewScore();
    window->setFocus();
    // One typed note makes the score modified, so closing it asks first.
    QTest::keyClicks(window, QStringLiteral("T"));
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    {
        ModalScript script;
        script.Then([](QWidget* w) { Answer(w, QString::fromUtf8("İptal")); });
        sub->close();
        EXPECT_EQ(script.captions, QStringList{QStringLiteral("Ruvenk")});
        EXPECT_EQ(
            script.texts,
            QStringList{QString::fromUtf8("\"Yeni1\" dosyasındaki değişiklikler kaydedilsin mi?")});
    }
    // İptal cancelled the close, so the window is still there.
    ASSERT_EQ(frame->ScoreWindows().size(), 1u);
    {
        ModalScript script;
        script.Then([](QWidget* w) { Answer(w, QString::fromUtf8("&Hayır")); });
        sub->close();
        // &Hayır gives up the changes and lets the close go on; processEvents lets the window's
        // removal finish before the count.
        QApplication::processEvents();
    }
    EXPECT_TRUE(frame->ScoreWindows().empty());
}

TEST_F(AppTest, SavingWritesTheFileAndTheOldVersionAsksFirst) {
    const QString path = Fixture("tests/fuzz/corpus/score_reader/old-format.rvk", QStringLiteral("old.rvk"));
    ScoreWindow* window = frame->OpenScore(path);
    ASSERT_NE(window, nullptr);
    // A fileVersion below 20 is what makes the save ask first.
    ASSERT_LT(window->Document().doc.fileVersion, 20);
    const std::string oldBytes = Bytes(path);
    ModalScript script;
    script.Then([](QWidget* w) { Answer(w, QString::fromUtf8("&Hayır")); });  // keep the name
    frame->Dispatch(MainFrame::ID_FILE_SAVE);
    // The one question is captioned Kaydet; answering &Hayır keeps the name, so the file at path
    // is written over.
    EXPECT_EQ(script.captions, QStringList{QStringLiteral("Kaydet")});
    EXPECT_NE(Bytes(path), oldBytes);
    // After the save the document is at version 21, so the second save has nothing to ask.
    EXPECT_EQ(window->Document().doc.fileVersion, 21);
    // Saved once in the new format: no question the second time.
    frame->Dispatch(MainFrame::ID_FILE_SAVE);
    EXPECT_EQ(script.captions.size(), 1);
}

namespace {

// Runs with the rights of an ordinary user, so that a read-only folder is
// read-only also for a test run as root.
class AsOrdinaryUser {
public:
    AsOrdinaryUser() {
        // When running as root, the effective uid becomes 65534 so that permission bits apply.
        // switched_ records whether that worked, so the destructor restores root only in that
        // case.
        if (geteuid() == 0) switched_ = seteuid(65534) == 0;
    }
    ~AsOrdinaryUser() {
        if (switched_) {
            // The restore is asserted because a failure would leave later tests running without
            // root.
            EXPECT_EQ(seteuid(0), 0);
        }
    }

private:
    bool switched_ = false;
};

// Files written by this process may grow to `bytes` at most: a full disk.
class FullDisk {
public:
    // Lowers only the soft file-size limit, keeping the old hard limit. SIGXFSZ is ignored first
    // because by default it ends the process; while it is ignored, a write past the limit fails
    // with an error instead.
    explicit FullDisk(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() {
        // Puts back the old limit and the old SIGXFSZ handler, which ends the fault for the rest
        // of the test.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

}  // namespace

TEST_F(AppTest, AFailedSaveReportsAndLeavesTheOldFile) {
    struct Case {
        const char* name;
        // The fault lasts as long as the returned object. shared_ptr<void> can hold either guard
        // type and still runs that type's own destructor.
        std::function<std::shared_ptr<void>(const QString& folder)> fault;
    };
    const Case cases[] = {
        {"read-only folder",
         [](const QString& folder) -> std::shared_ptr<void> {
             // The folder loses every write bit, so no file can be created beside the score;
             // AsOrdinaryUser makes this hold for root too.
             QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                               QFile::ExeOther | QFile::ReadGroup |
                                               QFile::ExeGroup);
             return std::make_shared<AsOrdinaryUser>();
         }},
        {"full disk",
         [](const QString&) -> std::shared_ptr<void> { return std::make_shared<FullDisk>(64); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                 QFile::ExeOwner | QFile::ReadOther |
                                                 QFile::ExeOther | QFile::WriteOther);
        const QString path = folder.filePath(QStringLiteral("score.rvk"));
        ASSERT_TRUE(QFile::copy(SourcePath("tests/golden/lyrics.rvk"), path));
        // The score itself stays writable by every user, so in the read-only case the only thing
        // refused is creating a file in the folder.
        QFile::setPermissions(
            path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther);
        const std::string oldBytes = Bytes(path);
        ScoreWindow* window = frame->OpenScore(path);
        ASSERT_NE(window, nullptr);
        window->setFocus();
        // One typed note gives a change to save.
        QTest::keyClicks(window, QStringLiteral("T"));
        {
            ModalScript script;
            script.Then([](QWidget* w) { Answer(w, QStringLiteral("Tamam")); });
            // The fault starts just before the save and ends just after it, so the checks that
            // follow run without it.
            std::shared_ptr<void> fault = c.fault(folder.path());
            frame->Dispatch(MainFrame::ID_FILE_SAVE);
            fault.reset();
            // Exactly one message box opens: the error report.
            ASSERT_EQ(script.texts.size(), 1);
            EXPECT_TRUE(script.texts[0].startsWith(QStringLiteral("Dosya kaydedilemedi:")))
                << script.texts[0].toStdString();
        }
        // Owner write is given back so that QTemporaryDir can remove the folder at the end of the
        // iteration.
        QFile::setPermissions(folder.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The original bytes are untouched, and no file named path plus .tmp~ is left behind.
        EXPECT_EQ(Bytes(path), oldBytes);
        EXPECT_TRUE(window->Document().doc.IsModified());
        EXPECT_FALSE(QFile::exists(path + QStringLiteral(".tmp~")));
        // The flag is cleared so that the close asks nothing.
        window->Document().doc.SetModifiedFlag(false);
        qobject_cast<QMdiSubWindow*>(window->parentWidget())->close();
        QApplication::processEvents();
    }
}

TEST_F(AppTest, RecentFilesAreKeptInTheSettings) {
    QStringList opened;
    // Seven distinct copies are opened; prepend keeps the newest path first.
    for (int i = 1; i <= 7; ++i) {
        const QString path = Fixture("examples/buselik.rvk", QStringLiteral("score%1.rvk").arg(i));
        ASSERT_NE(frame->OpenScore(path), nullptr);
        opened.prepend(QFileInfo(path).absoluteFilePath());
    }
    // The list keeps six entries, so the first file opened drops off.
    const QStringList six = opened.mid(0, 6);
    EXPECT_EQ(frame->RecentFiles(), six);

    // A new start (a new main window) reads them back into the File menu.
    TearDown();
    frame = std::make_unique<MainFrame>(beeper);
    EXPECT_EQ(frame->RecentFiles(), six);
    QStringList shown;
    // Each recent slot has an action named recent1 onward; only the visible ones carry a file path
    // in their data.
    for (int i = 1; i <= MainFrame::RECENT_FILES; ++i) {
        auto* a = frame->findChild<QAction*>(QStringLiteral("recent%1").arg(i));
        ASSERT_NE(a, nullptr);
        if (a->isVisible()) shown << a->data().toString();
    }
    EXPECT_EQ(shown, six);
    // Reopening one moves it to the top.
    frame->findChild<QAction*>(QStringLiteral("recent3"))->trigger();
    EXPECT_EQ(frame->RecentFiles().front(), six[2]);
    EXPECT_EQ(frame->ScoreWindows().size(), 1u);
}

TEST_F(AppTest, ANewWindowShowsTheSameScore) {
    ScoreWindow* first = frame->OpenScore(Fixture("examples/buselik.rvk"));
    // ID_WINDOW_NEW opens a second view of the active document; both views share one Document
    // object.
    frame->Dispatch(MainFrame::ID_WINDOW_NEW);
    ASSERT_EQ(frame->ScoreWindows().size(), 2u);
    ScoreWindow* second = frame->ActiveScore();
    EXPECT_NE(second, first);
    EXPECT_EQ(&second->Document(), &first->Document());
    // Views of one document get :1 and :2 suffixes on the file name.
    EXPECT_EQ(first->Title(), QStringLiteral("buselik.rvk:1"));
    EXPECT_EQ(second->Title(), QStringLiteral("buselik.rvk:2"));
    // Closing one window of a modified score asks nothing; the last one asks.
    second->setFocus();
    QTest::keyClicks(second, QStringLiteral("T"));
    // The script has no steps, so any modal that opened would show up in captions.
    ModalScript script;
    qobject_cast<QMdiSubWindow*>(second->parentWidget())->close();
    QApplication::processEvents();
    EXPECT_TRUE(script.captions.isEmpty());
    // With one view left, its title loses the :1 suffix.
    EXPECT_EQ(first->Title().remove(QStringLiteral("[*]")), QStringLiteral("buselik.rvk"));
}

TEST_F(AppTest, DroppedFilesOpen) {
    const QString a = Fixture("examples/buselik.rvk");
    const QString b = Fixture("tests/golden/voltas.rvk");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame.get(), &enter);
    // The drag must be accepted on enter, or the drop would not count as accepted by the window.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame.get(), &drop);
    // Both URLs open, in the order they appear in the mime data.
    ASSERT_EQ(frame->ScoreWindows().size(), 2u);
    EXPECT_EQ(frame->ScoreWindows()[0]->Title(), QStringLiteral("buselik.rvk"));
    EXPECT_EQ(frame->ScoreWindows()[1]->Title(), QStringLiteral("voltas.rvk"));
}

// What is not a score file, given on the command line, dropped or from the
// recent files: a message with the path and the reason, no window, and the
// program goes on (a folder used to end it with an uncaught exception).
TEST_F(AppTest, AFolderAFifoOrADeviceIsNotOpened) {
    const QString fifo = scratch.filePath(QStringLiteral("fifo"));
    // mkfifo makes a named pipe in the scratch folder, readable and writable by the owner only.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const int windows = static_cast<int>(frame->ScoreWindows().size());
    // The scratch folder itself, the pipe and a character device each have to fail as scores.
    for (const QString& path : {scratch.path(), fifo, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(path.toStdString());
        ModalScript script;
        script.Then([](QWidget* w) { Answer(w, QStringLiteral("Tamam")); });
        EXPECT_EQ(frame->OpenScore(path), nullptr);
        ASSERT_TRUE(WaitFor([&] { return script.captions.size() == 1; }));
        // The message opens with the heading and the path, and carries the reader's own reason
        // after "cannot read <path>: ".
        EXPECT_TRUE(script.texts[0].startsWith(QString::fromUtf8("Dosya açılamadı:\n") + path));
        EXPECT_TRUE(script.texts[0].contains(QStringLiteral("cannot read ") + path + ": "));
    }
    EXPECT_EQ(static_cast<int>(frame->ScoreWindows().size()), windows);
}
