// Nothing of the user's work is lost: a score read from a damaged file is
// reported once and never silently saved over its original; changed scores
// are copied now and then, and the copies of an editor that was killed are
// offered, opened whole, at the next start.
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QWheelEvent>
#include <cstdio>

#include "app/AppTestSupport.h"
#include "model/ScoreFile.h"
#include "view/CommandTable.h"

namespace {

const QString kYes = QString::fromUtf8("&Evet");
const QString kCancel = QString::fromUtf8("İptal");

std::string Bytes(const QString& path) {
    std::string bytes, error;
    ReadFileBytes(path.toStdString(), bytes, error);
    return bytes;
}

void Paint(ScoreWindow* w) {
    w->viewport()->repaint();
    QApplication::processEvents();
    w->viewport()->repaint();
}

// The copy files a run keeps in its session folder.
int CopiesIn(const QString& folder) {
    int n = 0;
    for (const QFileInfo& session : QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        n += static_cast<int>(QDir(session.filePath()).entryList({QStringLiteral("*.rvk")}).size());
    return n;
}

}  // namespace

// Two stray characters in one line of a saved score: one report naming the
// file and the place; the window says it is damaged; a plain Ctrl+S asks,
// offers a new name and leaves the original as it was; the file does not join
// the recent list.
TEST_F(AppTest, ADamagedScoreIsToldOnceMarkedAndNeverSavedOverSilently) {
    const QString path = Fixture("examples/buselik.rvk", QStringLiteral("hasarli.rvk"));
    std::string damaged = Bytes(path);
    damaged.replace(damaged.find(">T4 /"), 5, ">@@T4 /");
    std::string error;
    ASSERT_TRUE(WriteFileBytes(path.toStdString(), damaged, error));
    const QStringList recentBefore = frame->RecentFiles();

    ModalScript script;
    script.Then([](QWidget* box) { Answer(box, QStringLiteral("Tamam")); });
    ScoreWindow* window = frame->OpenScore(path);
    ASSERT_NE(window, nullptr);
    for (int i = 0; i < 5; ++i) Paint(window);
    ASSERT_TRUE(
        WaitFor([&] { return script.texts.size() >= 1 && !QApplication::activeModalWidget(); }));
    QTest::qWait(50);
    Paint(window);
    ASSERT_EQ(script.texts.size(), 1) << "one report, however often the window paints";
    EXPECT_TRUE(script.texts[0].contains(path));
    EXPECT_TRUE(script.texts[0].contains(QString::fromUtf8("satır 12, sütun 4")));
    EXPECT_TRUE(window->Title().contains(QString::fromUtf8("hasarlı")));
    EXPECT_TRUE(frame->findChild<QLabel*>(QStringLiteral("damagedFile"))->isVisible());
    EXPECT_EQ(frame->RecentFiles(), recentBefore);

    // Ctrl+S: the question, whose default is a new name; the save dialog
    // offered that name is cancelled, then the question itself: the original
    // stays as it was.
    ModalScript save;
    QString offered;
    save.Then([](QWidget* box) { Answer(box, kYes); });
    save.Then([&](QWidget* dialog) {
        if (auto* files = qobject_cast<QFileDialog*>(dialog))
            offered = files->selectedFiles().value(0);
        qobject_cast<QDialog*>(dialog)->reject();
    });
    save.Then([](QWidget* box) { Answer(box, kCancel); });
    EXPECT_EQ(frame->Action(MainFrame::ID_FILE_SAVE)->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+S")));
    frame->Action(MainFrame::ID_FILE_SAVE)->trigger();
    ASSERT_TRUE(WaitFor([&] { return save.Pending() == 1; }));
    frame->Action(MainFrame::ID_FILE_SAVE)->trigger();
    ASSERT_TRUE(WaitFor([&] { return save.Pending() == 0; }));
    QApplication::processEvents();
    EXPECT_TRUE(save.texts.value(0).contains(QString::fromUtf8("hasarlı")));
    EXPECT_TRUE(offered.endsWith(QString::fromUtf8("hasarli (kurtarılan).rvk")))
        << offered.toStdString();
    EXPECT_EQ(Bytes(path), damaged);
    EXPECT_TRUE(window->Title().contains(QString::fromUtf8("hasarlı")));
}

// The status bar tells the cursor's page, staff and measure and the zoom;
// the main window's title carries the modified mark; Ctrl and the wheel zoom
// around the point under the mouse.
TEST_F(AppTest, StatusBarTitleAndZoomAroundTheMouse) {
    ScoreWindow* window = frame->OpenScore(Fixture("examples/buselik.rvk"));
    ASSERT_NE(window, nullptr);
    Paint(window);
    auto* place = frame->findChild<QLabel*>(QStringLiteral("cursorPlace"));
    auto* zoom = frame->findChild<QLabel*>(QStringLiteral("zoom"));
    ASSERT_NE(place, nullptr);
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(place->text(), QString::fromUtf8("Sayfa 1, porte 1, ölçü 1"));
    EXPECT_EQ(zoom->text(), QStringLiteral("%100"));
    EXPECT_FALSE(frame->isWindowModified());

    window->setFocus();
    QTest::keyClicks(window, QStringLiteral("T4/T4/"));
    Paint(window);
    EXPECT_EQ(place->text(), QString::fromUtf8("Sayfa 1, porte 1, ölçü 3"));
    EXPECT_TRUE(frame->isWindowModified());
    EXPECT_TRUE(frame->windowTitle().contains(QStringLiteral("[*]")));

    // The document point under the mouse stays under it.
    window->resize(800, 600);
    window->SetZoom(150);
    Paint(window);
    const QPointF mouse(300, 200);
    auto pointUnder = [&] {
        return QPointF(
            (window->horizontalScrollBar()->value() + mouse.x()) * 100.0 / window->Zoom(),
            (window->verticalScrollBar()->value() + mouse.y()) * 100.0 / window->Zoom());
    };
    const QPointF before = pointUnder();
    QWheelEvent wheel(mouse, mouse, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(window->viewport(), &wheel);
    EXPECT_EQ(window->Zoom(), 175);
    EXPECT_NEAR(pointUnder().x(), before.x(), 1.0);
    EXPECT_NEAR(pointUnder().y(), before.y(), 1.0);
    EXPECT_EQ(zoom->text(), QStringLiteral("%175"));
}

// Copies are written once a changed score rests, removed when it is saved or
// closed, and never made of an unchanged one.
TEST_F(AppTest, RecoveryCopiesFollowChangesSavesAndClosing) {
    QTemporaryDir data;
    const QString folder = data.filePath(QStringLiteral("recovery"));
    ASSERT_TRUE(frame->EnableRecovery(folder, 40, 100000));
    ScoreWindow* window = frame->OpenScore(Fixture("examples/buselik.rvk"));
    ASSERT_NE(window, nullptr);
    QTest::qWait(200);
    EXPECT_EQ(CopiesIn(folder), 0) << "an unchanged score has no copy";

    window->setFocus();
    QTest::keyClicks(window, QStringLiteral("TR"));
    ASSERT_TRUE(WaitFor([&] { return CopiesIn(folder) == 1; }));
    ASSERT_TRUE(window->Save());
    EXPECT_EQ(CopiesIn(folder), 0) << "saved: the file holds it all";

    window->setFocus();
    QTest::keyClicks(window, QStringLiteral("M"));
    ASSERT_TRUE(WaitFor([&] { return CopiesIn(folder) == 1; }));
    // Undone back to the saved state, the copy goes too.
    frame->Dispatch(MainFrame::ID_EDIT_UNDO);
    ASSERT_TRUE(WaitFor([&] { return CopiesIn(folder) == 0; }));

    window->setFocus();
    QTest::keyClicks(window, QStringLiteral("F"));
    ASSERT_TRUE(WaitFor([&] { return CopiesIn(folder) == 1; }));
    // Closed and the changes given up: the copy goes.
    ModalScript script;
    script.Then([](QWidget* box) { Answer(box, QString::fromUtf8("&Hayır")); });
    frame->CloseDocument(window->Document());
    ASSERT_TRUE(WaitFor([&] { return frame->ScoreWindows().empty(); }));
    EXPECT_EQ(CopiesIn(folder), 0);
}

// The editor as a process of its own: a new score typed in, and a line on
// standard output once its recovery copy holds every change (whose bytes go
// to `expected`); then it waits to be killed.
int RunRecoveryChild(const QString& folder, const QString& expected) {
    RecordingBeeper beeper;
    MainFrame frame(beeper);
    frame.ShowOnScreen();
    if (!frame.EnableRecovery(folder, 30, 100000)) return 3;
    ScoreWindow* window = frame.NewScore();
    window->setFocus();
    QTest::keyClicks(window, QStringLiteral("T4R8M8F2/Sl."));
    CRuvenkDoc& doc = window->Document().doc;
    const std::string bytes = WriteScore(doc);
    std::string error;
    if (!WriteFileBytes(expected.toStdString(), bytes, error)) return 4;
    // Ready once a copy with these very bytes is on the disk.
    const bool copied = WaitFor(
        [&] {
            for (const QFileInfo& session :
                 QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
                for (const QFileInfo& copy :
                     QDir(session.filePath()).entryInfoList({QStringLiteral("*.rvk")}))
                    if (Bytes(copy.filePath()) == bytes) return true;
            return false;
        },
        10000);
    if (!copied) return 5;
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) QTest::qWait(1000);
}

TEST_F(AppTest, AKilledEditorsChangesAreRecoveredAtTheNextStart) {
    QTemporaryDir data;
    const QString folder = data.filePath(QStringLiteral("recovery"));
    const QString expected = data.filePath(QStringLiteral("expected.rvk"));
    QProcess child;
    child.start(QApplication::applicationFilePath(),
                {QStringLiteral("--recovery-child"), folder, expected});
    ASSERT_TRUE(child.waitForStarted());
    ASSERT_TRUE(WaitFor(
        [&] { return child.canReadLine() || child.state() == QProcess::NotRunning; }, 60000));
    ASSERT_EQ(child.readLine().trimmed(), QByteArray("ready"))
        << child.readAllStandardError().toStdString();
    child.kill();  // SIGKILL: no chance to clean up
    ASSERT_TRUE(child.waitForFinished());
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    // The next start offers the copy; "Aç" opens it, whole and modified.
    ASSERT_TRUE(frame->EnableRecovery(folder));
    ModalScript script;
    QStringList offered;
    script.Then([&](QWidget* offer) {
        auto* list = Child<QListWidget>(offer, "copies");
        for (int i = 0; list != nullptr && i < list->count(); ++i) offered << list->item(i)->text();
        Click(offer, "open");
    });
    const std::size_t before = frame->ScoreWindows().size();
    frame->OfferRecoveredScores();
    ASSERT_EQ(offered.size(), 1);
    EXPECT_TRUE(offered[0].contains(QStringLiteral("Yeni1")));
    ASSERT_EQ(frame->ScoreWindows().size(), before + 1);
    ScoreWindow* recovered = frame->ActiveScore();
    ASSERT_NE(recovered, nullptr);
    EXPECT_EQ(WriteScore(recovered->Document().doc), Bytes(expected));
    EXPECT_TRUE(recovered->Document().doc.IsModified());
    EXPECT_TRUE(recovered->Document().doc.pathName.empty());
    // Taken over by this run: not offered again while it runs.
    EXPECT_TRUE(frame->Recovery()->Left().empty());
}

// "Sonra" keeps the copies for the next start; "Sil" (confirmed) deletes them.
TEST_F(AppTest, RecoveredScoresCanWaitOrBeDiscarded) {
    QTemporaryDir data;
    const QString folder = data.filePath(QStringLiteral("recovery"));
    QDir().mkpath(folder + QStringLiteral("/1-1"));
    std::string error;
    ASSERT_TRUE(WriteFileBytes((folder + QStringLiteral("/1-1/1.rvk")).toStdString(),
                               Bytes(SourcePath("examples/buselik.rvk")), error));
    ASSERT_TRUE(frame->EnableRecovery(folder));
    {
        ModalScript script;
        script.Then([](QWidget* offer) { Click(offer, "later"); });
        frame->OfferRecoveredScores();
        EXPECT_EQ(frame->Recovery()->Left().size(), 1u);
        EXPECT_TRUE(frame->ScoreWindows().empty());
    }
    {
        ModalScript script;
        script.Then([](QWidget* offer) { Click(offer, "discard"); });
        script.Then([](QWidget* box) { Answer(box, kYes); });
        frame->OfferRecoveredScores();
        EXPECT_TRUE(frame->Recovery()->Left().empty());
        EXPECT_TRUE(frame->ScoreWindows().empty());
    }
}

// Every button but the blank spacers says what it does; "&Başlık..." is
// enabled with a score open; the MIDI dialog has "İptal", which keeps the
// tuning chosen before, and a caption without leading spaces.
TEST_F(AppTest, ButtonsMenusAndTheMidiDialogAreComplete) {
    ScoreWindow* window = frame->OpenScore(Fixture("tests/perform/fixtures/koma.rvk"));
    ASSERT_NE(window, nullptr);
    for (const char* bar : {"FigureBar", "FigureBar2"}) {
        auto* toolBar = frame->findChild<QToolBar*>(QString::fromUtf8(bar));
        ASSERT_NE(toolBar, nullptr);
        for (QAction* a : toolBar->actions()) {
            const int command = a->data().toInt();
            if (command == 0 || IsBlankButton(command)) continue;
            EXPECT_FALSE(a->toolTip().trimmed().isEmpty()) << bar << " " << command;
        }
    }
    QAction* koma1 = frame->Bars().FirstAction(32863);
    ASSERT_NE(koma1, nullptr);
    EXPECT_EQ(koma1->toolTip(), QStringLiteral("1 koma (1)"));  // with the key that types it
    QAction* title = frame->Action(32773);
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isEnabled());

    ModalScript script;
    QString caption;
    bool hasCancel = false;
    script.Then([&](QWidget* dialog) {
        caption = dialog->windowTitle();
        hasCancel = dialog->findChild<QPushButton*>(QStringLiteral("2")) != nullptr;
        Click(dialog, "2");
    });
    frame->Dispatch(32781);
    EXPECT_EQ(caption, QStringLiteral("Midi Yap"));
    EXPECT_TRUE(hasCancel);
}
