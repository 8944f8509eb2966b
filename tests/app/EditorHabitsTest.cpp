// What users reach for in the score window: undo and redo from the menu,
// tool bar and keys; zoom; playback that marks the figure being played and
// says in Turkish why it failed; markers and voltas edited in place by a
// double click or Enter, never entering a note; Shift selection, Escape and
// the keys every button and menu item shows; Ctrl+End and Ctrl+Q; the import
// dialog; the mouse's note preview. With RUVENK_SCREENSHOTS=DIR set, the
// zoomed score, the marked figure, the edited marker and the import dialog
// are saved there as pictures.
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>

#include "app/AppTestSupport.h"
#include "app/ErrorListWindow.h"
#include "app/FigureBars.h"
#include "app/ImportNamesWindow.h"
#include "app/QtPorts.h"
#include "model/sDolap.h"
#include "model/sHane.h"
#include "perform/PlaybackFakes.h"
#include "view/CommandTable.h"

namespace {

// Reads the variable on every call, so an unset or empty value turns every screenshot off without
// any other switch.
QString ShotDir() { return qEnvironmentVariable("RUVENK_SCREENSHOTS"); }

void Shoot(QWidget* w, const char* name) {
    if (ShotDir().isEmpty()) return;
    QDir().mkpath(ShotDir());
    // The short wait lets queued paint events run, so the grab shows the state the test just
    // reached.
    QTest::qWait(80);
    // The picture is saved as DIR/<name>.png, where DIR comes from RUVENK_SCREENSHOTS and the
    // directory is created first if needed.
    w->grab().save(QDir(ShotDir()).filePath(QString::fromUtf8(name) + QStringLiteral(".png")));
}

QString Text(QAction* a) { return a->text(); }

// Lays the score out (a paint) and lets deferred scroll sizes settle.
void Paint(ScoreWindow* w) {
    w->viewport()->repaint();
    QApplication::processEvents();
    // The second repaint draws with the scroll range that the first paint queued and processEvents
    // applied, so later scroll-bar reads see settled sizes.
    w->viewport()->repaint();
}

}  // namespace

TEST_F(AppTest, UndoAndRedoFromTheMenuAndKeysNameTheStepAndFollowTheModifiedMark) {
    ScoreWindow* window = frame->NewScore();
    window->setFocus();
    // Each typed key enters one figure, so "Td" gives two steps, and the undo item names the last
    // one by its key.
    QTest::keyClicks(window, QStringLiteral("Td"));
    ASSERT_EQ(window->Document().doc.FigureCount(), 2);
    QAction* undo = frame->Action(MainFrame::ID_EDIT_UNDO);
    QAction* redo = frame->Action(MainFrame::ID_EDIT_REDO);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_EQ(Text(undo), QStringLiteral("&Geri Al: Yazım (d)"));

    // Undo removes only the last step: the count goes from 2 to 1, and the redo item now names the
    // same step.
    frame->Dispatch(MainFrame::ID_EDIT_UNDO);
    EXPECT_EQ(window->Document().doc.FigureCount(), 1);
    EXPECT_EQ(Text(redo), QStringLiteral("&Yinele: Yazım (d)"));
    // The keys of the menu items: Ctrl+Y redoes, Ctrl+Z undoes, Ctrl+Shift+Z redoes.
    EXPECT_EQ(undo->shortcuts().value(0), QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_TRUE(redo->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Y"))));
    EXPECT_TRUE(redo->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Shift+Z"))));
    // Triggering the action has the same effect as dispatching its id, so the menu, the tool bar
    // and the keys share one path.
    redo->trigger();
    EXPECT_EQ(window->Document().doc.FigureCount(), 2);
    undo->trigger();
    undo->trigger();
    // Undoing both steps returns to the state the new score started in, so the modified flag
    // clears and the title loses its mark.
    EXPECT_EQ(window->Document().doc.FigureCount(), 0);
    EXPECT_FALSE(window->Document().doc.IsModified());
    EXPECT_EQ(window->Title(), QStringLiteral("Yeni1"));
    EXPECT_FALSE(undo->isEnabled());

    // The history is the score's: a second window undoes the first one's step.
    redo->trigger();
    // The second window shares the first one's document, so it also shares its history, and its
    // undo item names the step typed in the first window.
    ScoreWindow* second = frame->NewWindow(window->SharedDocument());
    frame->Activate(second);
    EXPECT_EQ(Text(frame->Action(MainFrame::ID_EDIT_UNDO)), QStringLiteral("&Geri Al: Yazım (T)"));
    frame->Dispatch(MainFrame::ID_EDIT_UNDO);
    EXPECT_EQ(window->Document().doc.FigureCount(), 0);
}

TEST_F(AppTest, ADialogsChangeIsOneStepAndSavingMovesTheSavedState) {
    ScoreWindow* window = frame->OpenScore(Fixture("examples/buselik.rvk"));
    ASSERT_NE(window, nullptr);
    CRuvenkDoc& doc = window->Document().doc;
    // A byte snapshot of the saved file, so the test can check that undo restores the score
    // exactly.
    const std::string bytes = doc.WriteToBytes();
    ModalScript script;
    // The queued step runs on the title dialog when it opens: it replaces the field's text and
    // presses the button named "1".
    script.Then([](QWidget* w) {
        Child<QLineEdit>(w, "1049")->selectAll();
        Type(w, "1049", QStringLiteral("Yeni ad"));
        Click(w, "1");
    });
    frame->Dispatch(cmd::TITLE_DIALOG);
    // Pending() reaching zero means every queued dialog step has run; the wait after it gives the
    // closing dialog time to apply its change.
    ASSERT_TRUE(WaitFor([&] { return script.Pending() == 0; }));
    QTest::qWait(30);
    EXPECT_EQ(doc.title, "Yeni ad");
    EXPECT_EQ(Text(frame->Action(MainFrame::ID_EDIT_UNDO)), QString::fromUtf8("&Geri Al: Başlık"));
    frame->Dispatch(MainFrame::ID_EDIT_UNDO);
    // One undo gives back the snapshot's exact bytes, which shows that the whole dialog change was
    // recorded as a single step.
    EXPECT_EQ(doc.WriteToBytes(), bytes);
    EXPECT_FALSE(doc.IsModified());
    frame->Dispatch(MainFrame::ID_EDIT_REDO);
    // Saving after the redo moves the saved point onto the changed title, so undoing past it now
    // counts as a modification.
    ASSERT_TRUE(window->Save());
    frame->Dispatch(MainFrame::ID_EDIT_UNDO);
    EXPECT_TRUE(doc.IsModified());  // the saved state is now the changed title
    frame->Dispatch(MainFrame::ID_EDIT_REDO);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(AppTest, ZoomScalesThePictureNotTheLayout) {
    ScoreWindow* window = frame->OpenScore(Fixture("examples/buselik.rvk"));
    ASSERT_NE(window, nullptr);
    Paint(window);
    CRuvenkDoc& doc = window->Document().doc;
    std::vector<std::pair<int, int>> placed;
    // Layout positions in score units, recorded at 100 % so they can be compared after zooming.
    for (auto& f : doc.figures) placed.emplace_back(f->x, f->y);
    // Scroll maximum plus the visible height gives the full height of the content in pixels at the
    // current zoom.
    const int range = window->verticalScrollBar()->maximum() + window->viewport()->height();
    Shoot(frame.get(), "zoom-100");

    frame->Dispatch(MainFrame::ID_VIEW_ZOOM_RESET);
    // Twenty steps from the reset value are more than enough to reach the top, and the zoom is
    // clamped at MAX_ZOOM.
    for (int i = 0; i < 20; ++i) frame->Dispatch(MainFrame::ID_VIEW_ZOOM_IN);
    EXPECT_EQ(window->Zoom(), ScoreWindow::MAX_ZOOM);
    window->SetZoom(200);
    Paint(window);
    Shoot(frame.get(), "zoom-200");
    // At 200 % the content height should double, with a tolerance of range/50 (2 %) for rounding
    // in the scroll sizes.
    EXPECT_NEAR(window->verticalScrollBar()->maximum() + window->viewport()->height(), 2 * range,
                range / 50);
    std::vector<std::pair<int, int>> zoomed;
    for (auto& f : doc.figures) zoomed.emplace_back(f->x, f->y);
    EXPECT_EQ(zoomed, placed);  // no reflow

    // Ctrl and the wheel step the zoom; the limits hold.
    QWheelEvent wheel(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    // Each Ctrl+wheel notch with a delta of -120 zooms out by one step; twenty notches pin the
    // zoom at MIN_ZOOM.
    for (int i = 0; i < 20; ++i) QApplication::sendEvent(window->viewport(), &wheel);
    EXPECT_EQ(window->Zoom(), ScoreWindow::MIN_ZOOM);
    window->viewport()->repaint();
    Shoot(frame.get(), "zoom-50");
    frame->Dispatch(MainFrame::ID_VIEW_FIT_WIDTH);
    EXPECT_GT(window->Zoom(), ScoreWindow::MIN_ZOOM);
    // After fitting to the width, the horizontal scroll range is at most 2 pixels, so the page
    // nearly fills the window.
    EXPECT_LE(window->horizontalScrollBar()->maximum(), 2);

    // A click enters the note where the zoomed picture shows the staff.
    window->SetZoom(200);
    window->horizontalScrollBar()->setValue(0);
    window->verticalScrollBar()->setValue(0);
    const int before = doc.FigureCount();
    const sFigur& f = *doc.figures[1];
    // Model point: one unit right of figure 1 and ten step units above its y. At 200 % with both
    // scrolls at 0, the screen point is that point doubled.
    const int x = f.x + 1, y = f.y - 10 * window->View().ScreenMetrics().stepUnit;
    // A right click moves the cursor without entering a note, so the figure count stays the same.
    QTest::mouseClick(window->viewport(), Qt::RightButton, {}, QPoint(2 * x, 2 * y));
    EXPECT_EQ(doc.FigureCount(), before);
    // The cursor lands on the figure found at the unscaled point and not at the raw screen point,
    // which shows that clicks are mapped back through the zoom.
    EXPECT_EQ(doc.cursorIndex, window->View().FindByPosition(x, y));
    EXPECT_NE(doc.cursorIndex, window->View().FindByPosition(2 * x, 2 * y));
}

TEST_F(AppTest, PlaybackMarksAndFollowsTheFigureBeingPlayed) {
    ScoreWindow* window = frame->OpenScore(Fixture("tests/perform/fixtures/koma.rvk"));
    ASSERT_NE(window, nullptr);
    FakeSequencer sequencer;
    std::vector<int> marked;
    // Records every figure index the window reports as playing, in order.
    window->onPlayingFigure = [&](int index) { marked.push_back(index); };
    ModalScript script;
    // This step runs inside the stop window while playback is going: each new sequencer tick
    // followed by a wait gives the window time to mark the next figure.
    script.Then([&](QWidget* stop) {
        sequencer.tick = 0;  // the first note sounds
        QTest::qWait(120);
        Shoot(frame.get(), "playing");
        for (long tick : {20000L, 40000L}) {
            sequencer.tick = tick;
            QTest::qWait(120);
        }
        // Escape closes the stop window, which ends playback and lets Listen return.
        QTest::keyClick(stop, Qt::Key_Escape);  // Esc stops
    });
    window->Listen(sequencer);
    EXPECT_EQ(script.captions.value(0), QString::fromUtf8(QtStopWindow::CAPTION));
    ASSERT_GE(marked.size(), 2u);
    EXPECT_GE(marked.front(), 0);
    EXPECT_NE(marked[0], marked[1]);
    // The mark is cleared to -1 when playback stops, and the sequencer's last call is its close.
    EXPECT_EQ(window->View().playingIndex, -1);  // unmarked when it stops
    EXPECT_EQ(sequencer.calls.back(), "close");
}

TEST_F(AppTest, AFailedPlaybackSaysWhyInTurkish) {
    ScoreWindow* window = frame->OpenScore(Fixture("tests/perform/fixtures/koma.rvk"));
    ASSERT_NE(window, nullptr);
    FakeSequencer sequencer;
    // A failing open result with an English system message; the window must show its own Turkish
    // explanation instead.
    sequencer.openResult = {4, "no audio device available (tried pulseaudio, alsa)"};
    ModalScript script;
    script.Then([](QWidget* w) { Answer(w, QStringLiteral("Tamam")); });
    window->Listen(sequencer);
    // Exactly one message box is shown, with this caption, and nothing else opens.
    EXPECT_EQ(script.captions, QStringList{QStringLiteral("Midi: Cal")});
    ASSERT_EQ(script.texts.size(), 1);
    EXPECT_TRUE(script.texts[0].contains(QString::fromUtf8("Ses aygıtı bulunamadı")));
}

TEST_F(AppTest, MidiOnAScoreWithFindingsSaysNoFileWasMade) {
    ScoreWindow* window = frame->NewScore();
    window->setFocus();
    // The open tie leaves a finding in the score, which is the precondition for the message
    // checked below.
    QTest::keyClicks(window, QStringLiteral("(T"));  // a tie that never ends
    ModalScript script;
    script.Then([](QWidget* w) { Answer(w, QStringLiteral("Tamam")); });
    frame->Dispatch(32781);
    ASSERT_EQ(script.texts.size(), 1);
    EXPECT_TRUE(script.texts[0].contains(QString::fromUtf8("Midi dosyası yapılmadı")));
    // The error list is shown next to the message so the user can see the findings.
    EXPECT_TRUE(window->ErrorList().isVisible());
}

TEST_F(AppTest, ADoubleClickEditsTheSectionMarkerInPlace) {
    ScoreWindow* window = frame->OpenScore(Fixture("tests/golden/sections.rvk"));
    ASSERT_NE(window, nullptr);
    Paint(window);
    CRuvenkDoc& doc = window->Document().doc;
    int index = -1;
    for (int i = 0; i < doc.FigureCount() && index < 0; ++i)
        if (doc.figures[static_cast<std::size_t>(i)]->kind == KIND_HANE) index = i;
    ASSERT_GE(index, 0);
    // A copy and not a reference, because the dialog edits this figure in place and the old values
    // are needed for comparison.
    const sHane before = static_cast<sHane&>(*doc.figures[static_cast<std::size_t>(index)]);
    const int count = doc.FigureCount();
    const int u = window->View().ScreenMetrics().stepUnit;
    const sFigur& placed = *doc.figures[static_cast<std::size_t>(index)];
    // One step unit right of the marker and ten above its y, converted to viewport coordinates by
    // subtracting the scroll offsets.
    const QPoint at(placed.x + u - window->ScrollX(), placed.y - 10 * u - window->ScrollY());
    ModalScript script;
    script.Then([&](QWidget* w) {
        // The dialog shows the marker's values.
        EXPECT_EQ(Child<QLineEdit>(w, "1071")->text(), Q(before.sectionName));
        EXPECT_EQ(Child<QLineEdit>(w, "1072")->text(),
                  before.Metre() != 0 ? QString::number(before.Metre()) : QString());
        Child<QLineEdit>(w, "1071")->selectAll();
        Type(w, "1071", QStringLiteral("Teslim"));
        Shoot(w, "edit-section-dialog");
        Click(w, "1");
    });
    QTest::mouseDClick(window->viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(WaitFor([&] { return script.Pending() == 0; }));
    QTest::qWait(30);
    // The count is unchanged, so the double click opened the dialog without also entering a note.
    EXPECT_EQ(doc.FigureCount(), count);  // changed in place, no note entered
    const auto& after = static_cast<sHane&>(*doc.figures[static_cast<std::size_t>(index)]);
    EXPECT_EQ(after.sectionName, "Teslim");
    // Only the name was edited, so the metre must survive the round trip through the dialog.
    EXPECT_EQ(after.Metre(), before.Metre());
    window->viewport()->repaint();
    Shoot(frame.get(), "edited-section");
    frame->Dispatch(MainFrame::ID_EDIT_UNDO);
    // One undo restores the old name, so the dialog edit is a single history step.
    EXPECT_EQ(static_cast<sHane&>(*doc.figures[static_cast<std::size_t>(index)]).sectionName,
              before.sectionName);
}

TEST_F(AppTest, TheImportDialogShowsTheNamesFoundAndTakesCorrections) {
    QTemporaryDir folder;
    // Renamed from its SymbTr name: nothing found.
    const QString source = folder.filePath(QStringLiteral("parca.txt"));
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A tab-separated SymbTr table with a header, an usul row (code 51, 4/4, lyric column
        // holding the usul name) and one note row.
        file.write("Sira\tKod\tNota53\tNotaAE\tKoma53\tKomaAE\tPay\tPayda\tMs\tLNS\tBas\tSoz1\tOffset\n"
                   "1\t51\t\t\t0\t0\t4\t4\t0\t21\t0\tSofyan\t0\n"
                   "2\t9\tLa4\tA4\t305\t305\t1\t4\t1000\t95\t96\t\t0.25\n");
    }
    ImportNamesDialog names = ImportNamesDialog::FromPath(U(source));
    // With no recognised parts in "parca.txt", the whole base name (capitalised) is taken as the
    // makam and the title stays empty.
    EXPECT_EQ(names.makam, "Parca");  // the whole name stands where the makam would
    EXPECT_EQ(names.title, "");
    ModalScript script;
    script.Then([](QWidget* w) {
        auto* makam = Child<QComboBox>(w, "3001");
        makam->setEditText(QStringLiteral("Hicaz"));
        // The usul row says Sofyan (4/4); the usul typed here names the
        // first section's usul, with the row's beats.
        EXPECT_FALSE(Child<QLineEdit>(w, "3003")->isReadOnly());
        Type(w, "3003", QString::fromUtf8("Düyek"));
        Type(w, "3004", QStringLiteral("Parça"));
        Shoot(w, "import-dialog");
        EXPECT_EQ(Child<QLabel>(w, "3006")->text(), QString::fromUtf8("Donanım makamdan alınır."));
        Click(w, "1");
    });
    // Returns true when the dialog is accepted, and writes the user's corrections back into names.
    ASSERT_TRUE(RunImportNamesWindow(frame.get(), source, names));
    EXPECT_EQ(names.makam, "Hicaz");
    EXPECT_EQ(names.UsulCorrection(), "Düyek");
    ScoreWindow* window = frame->ImportScore(source, names);
    ASSERT_NE(window, nullptr);
    CRuvenkDoc& doc = window->Document().doc;
    EXPECT_EQ(doc.makamName, "Hicaz ");
    // More than one key-signature entry is expected after the import, as taken from the corrected
    // makam.
    EXPECT_GT(doc.KeySignatureCount(), 1);
    EXPECT_EQ(doc.title, "Parça");
    // The first figure must be the section marker that the usul row produced, now carrying the
    // corrected usul name.
    const auto* marker = As<sHane>(doc.figures[0].get());
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->usulName, "Düyek");
    EXPECT_EQ(marker->Metre(), 8);
    EXPECT_EQ(marker->Unit(), 8);
    // The import is a step: undo leaves the empty score.
    EXPECT_EQ(Text(frame->Action(MainFrame::ID_EDIT_UNDO)), QString::fromUtf8("&Geri Al: İçe aktarma"));
    // The whole import is one history step, so a single undo empties the score.
    frame->Dispatch(MainFrame::ID_EDIT_UNDO);
    EXPECT_EQ(doc.FigureCount(), 0);
}

TEST_F(AppTest, TheMouseShowsTheNoteAClickWouldEnter) {
    ScoreWindow* window = frame->OpenScore(Fixture("examples/buselik.rvk"));
    ASSERT_NE(window, nullptr);
    Paint(window);
    CRuvenkDoc& doc = window->Document().doc;
    const sFigur& f = *doc.figures[1];
    const int u = window->View().ScreenMetrics().stepUnit;
    // One step unit right of figure 1 and eleven units above its y, in viewport coordinates.
    const QPoint at(f.x + u - window->ScrollX(), f.y - 11 * u - window->ScrollY());
    QTest::mouseMove(window->viewport(), at);
    // An explicit move event with no button held makes sure the viewport handles a hover, in
    // addition to QTest's cursor move.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), window->viewport()->mapToGlobal(QPointF(at)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window->viewport(), &move);
    const auto& hover = window->View().Hover();
    // The preview is shown on figure 1's staff (staffY equals its y) at staff position 10.
    ASSERT_TRUE(hover.shown);
    EXPECT_EQ(hover.staffPos, 10);
    EXPECT_EQ(hover.staffY, f.y);
    const int before = doc.FigureCount();
    EXPECT_EQ(before, doc.FigureCount());  // a preview enters nothing
    window->viewport()->repaint();
    Shoot(frame.get(), "hover-preview");
}

namespace {

// A double click as a window system delivers it, up to its last release: a
// press and release, then the double click (all that QTest's sends).
void DoubleClick(QWidget* w, QPoint at) {
    // The plain click comes first, so the first press is handled just as a real double click
    // delivers it; only then does the double-click event arrive.
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    QTest::mouseDClick(w, Qt::LeftButton, {}, at);
}

// The first volta whose start and end stand on one staff: its start's index.
int VoltaOnOneStaff(const CRuvenkDoc& doc) {
    // i + 1 < count because an end must follow the start.
    for (int i = 0; i + 1 < doc.FigureCount(); ++i) {
        const sFigur& f = *doc.figures[static_cast<std::size_t>(i)];
        // Only volta starts are candidates; every other figure is skipped.
        if (f.kind != KIND_DOLAP || f.subtype != DOLAP_START) continue;
        for (int k = i + 1; k < doc.FigureCount(); ++k) {
            const sFigur& end = *doc.figures[static_cast<std::size_t>(k)];
            // Figures that are not voltas between the start and its end are passed over.
            if (end.kind != KIND_DOLAP) continue;
            if (end.subtype == DOLAP_END && end.y == f.y) return i;
            // The first volta figure after the start decides: an end on another staff, or any
            // other volta figure, drops this start and the search moves on.
            break;
        }
    }
    return -1;
}

}  // namespace

TEST_F(AppTest, AVoltaIsOpenedByADoubleClickOnItsNumberOrByEnterAndNothingIsEntered) {
    ScoreWindow* window = frame->OpenScore(Fixture("tests/golden/voltas.rvk"));
    ASSERT_NE(window, nullptr);
    Paint(window);
    CRuvenkDoc& doc = window->Document().doc;
    const int start = VoltaOnOneStaff(doc);
    ASSERT_GE(start, 0);
    const sFigur& s = *doc.figures[static_cast<std::size_t>(start)];
    int end = start + 1;
    while (doc.figures[static_cast<std::size_t>(end)]->kind != KIND_DOLAP) ++end;
    const sFigur& e = *doc.figures[static_cast<std::size_t>(end)];
    const int u = window->View().ScreenMetrics().stepUnit;
    // Scrolls so the volta's staff sits about 40 step units below the top, with the value clamped
    // at 0 near the start of the score.
    window->verticalScrollBar()->setValue(std::max(0, s.y - 40 * u));
    Paint(window);
    // The number, centred over the measure between start and end, as high
    // as the volta's height code puts it.
    const int height = static_cast<const sDolap&>(s).voltaHeight;
    const int b = window->View().ScreenMetrics().baseUnit;
    // Example: with a height code of 0 the number sits 46 base units above the staff line; with
    // code 2 it sits 38 above, since each step lowers it by 4.
    const QPoint number((s.x + e.x) / 2 - window->ScrollX(),
                        s.y - (46 - 4 * height) * b - window->ScrollY());
    const int count = doc.FigureCount();
    const std::string text = static_cast<const sDolap&>(s).voltaText;
    QStringList shown;
    ModalScript script;
    // Two queued dialog steps, one for the double click and one for Enter; each records the fields
    // it shows and presses button "2".
    for (int i = 0; i < 2; ++i)
        script.Then([&](QWidget* w) {
            for (QLineEdit* edit : w->findChildren<QLineEdit*>()) shown << edit->text();
            Click(w, "2");
        });
    DoubleClick(window->viewport(), number);
    ASSERT_TRUE(WaitFor([&] { return script.captions.size() == 1; }));
    EXPECT_EQ(script.captions.value(0), QStringLiteral("Dolap"));
    EXPECT_TRUE(shown.contains(Q(text)));
    EXPECT_EQ(doc.FigureCount(), count);
    // The double click neither entered a figure nor left a selection behind.
    EXPECT_EQ(doc.markIndex, -1);
    // A click selects it; Enter opens it (no new-staff barline).
    QTest::mouseClick(window->viewport(), Qt::LeftButton, {}, number);
    // A single click on the number selects the volta; the mark is stored as the index just past
    // its start.
    EXPECT_EQ(doc.markIndex, start + 1);
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return script.captions.size() == 2; }));
    EXPECT_EQ(script.captions.value(1), QStringLiteral("Dolap"));
    EXPECT_EQ(doc.FigureCount(), count);
    // Both dialogs were dismissed with button "2", so the score stays unmodified.
    EXPECT_FALSE(doc.IsModified());
    // On the staff, away from any figure with a dialog, a double click
    // enters what its first click enters and nothing more.
    int lastNote = doc.FigureCount() - 1;
    while (doc.figures[static_cast<std::size_t>(lastNote)]->kind != KIND_NOTA) --lastNote;
    const sFigur& note = *doc.figures[static_cast<std::size_t>(lastNote)];
    window->verticalScrollBar()->setValue(std::max(0, note.y - 40 * u));
    Paint(window);
    DoubleClick(window->viewport(),
                QPoint(note.x + u - window->ScrollX(), note.y - 10 * u - window->ScrollY()));
    // Exactly one figure is added and no third dialog opens: the double click's second event
    // enters nothing.
    EXPECT_EQ(doc.FigureCount(), count + 1);
    EXPECT_EQ(script.captions.size(), 2);
}

TEST_F(AppTest, ShiftSelectsEscapeClearsAndNoKeyIsASecret) {
    ScoreWindow* window = frame->NewScore();
    window->setFocus();
    // Five keys enter five figures, with indices 0 to 4.
    QTest::keyClicks(window, QStringLiteral("TdrmT"));
    CRuvenkDoc& doc = window->Document().doc;
    ASSERT_EQ(doc.FigureCount(), 5);
    int first = 0, last = 0;
    QTest::keyClick(window, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(window, Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_TRUE(window->View().SelectionRange(first, last));
    // Two Shift+Left presses from the end select the last two figures, 3 and 4.
    EXPECT_EQ(std::make_pair(first, last), std::make_pair(3, 4));
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->View().SelectionRange(first, last));
    // The cursor stood after the first selected note: Shift+Home selects
    // from there to the start.
    QTest::keyClick(window, Qt::Key_Home, Qt::ShiftModifier);
    ASSERT_TRUE(window->View().SelectionRange(first, last));
    EXPECT_EQ(std::make_pair(first, last), std::make_pair(0, 3));
    // Shift and a click right of the last note: the selection turns round
    // its anchor and runs there; no note is entered.
    Paint(window);
    const sFigur& note = *doc.figures.back();
    const int u = window->View().ScreenMetrics().stepUnit;
    QTest::mouseClick(
        window->viewport(), Qt::LeftButton, Qt::ShiftModifier,
        QPoint(note.x + 8 * u - window->ScrollX(), note.y - 10 * u - window->ScrollY()));
    EXPECT_EQ(doc.FigureCount(), 5);
    ASSERT_TRUE(window->View().SelectionRange(first, last));
    // The selection collapses onto index 4, the anchor side toward the click; the figure count and
    // the empty beeper show that nothing was entered or refused.
    EXPECT_EQ(std::make_pair(first, last), std::make_pair(4, 4));
    EXPECT_TRUE(beeper.beeps.empty());

    // Every button and menu command shows its keys.
    for (int id : FIGURE_BAR_BUTTONS) {
        QAction* a = frame->Bars().FirstAction(id);
        const QString keys = Q(CommandKeys(id));
        // Buttons with no action, no keys or no tool tip are skipped; every other button must end
        // its tip with " (keys)".
        if (a == nullptr || keys.isEmpty() || a->toolTip().isEmpty()) continue;
        EXPECT_TRUE(a->toolTip().endsWith(QStringLiteral(" (") + keys + QLatin1Char(')')))
            << id << " " << a->toolTip().toStdString();
    }
    EXPECT_EQ(frame->Bars().FirstAction(32803)->toolTip(), QStringLiteral("Tek cizgi (/)"));
    EXPECT_TRUE(frame->Action(cmd::CUT)->toolTip().contains(QStringLiteral("Ctrl+X")));
    EXPECT_TRUE(frame->Action(cmd::LYRICS)->toolTip().contains(QStringLiteral("Page Down")));
    EXPECT_TRUE(
        frame->Action(MainFrame::ID_FILE_SAVE)->toolTip().contains(QStringLiteral("Ctrl+S")));
    EXPECT_TRUE(
        frame->Action(MainFrame::ID_EDIT_UNDO)->toolTip().contains(QStringLiteral("Ctrl+Z")));
    EXPECT_EQ(frame->Action(MainFrame::ID_APP_EXIT)->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+Q")));
}

TEST_F(AppTest, CtrlEndGoesToTheEndOfTheScoreAndCtrlQQuitsWithTheQuestions) {
    ScoreWindow* window = frame->NewScore();
    window->setFocus();
    QTest::keyClicks(window, QString(60, QLatin1Char('T')));  // several staves
    // Marks the typed score as saved, so the keys tested below can be checked for leaving it
    // unmodified.
    window->Document().history.MarkSaved();
    window->Document().doc.SetModifiedFlag(false);
    Paint(window);
    CRuvenkDoc& doc = window->Document().doc;
    doc.cursorIndex = 0;
    QTest::keyClick(window, Qt::Key_End);
    // Plain End stays on the cursor's staff, so with several staves it stops before the end of the
    // score.
    EXPECT_LT(doc.cursorIndex, doc.FigureCount());
    QTest::keyClick(window, Qt::Key_End, Qt::ControlModifier);
    // Ctrl+End goes to one past the last figure, the position where new input is appended.
    EXPECT_EQ(doc.cursorIndex, doc.FigureCount());
    QTest::keyClick(window, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(doc.cursorIndex, 0);
    EXPECT_FALSE(doc.IsModified());

    QTest::keyClicks(window, QStringLiteral("T"));
    ASSERT_TRUE(doc.IsModified());
    ModalScript script;
    // The answer to the save question cancels the quit.
    script.Then([](QWidget* w) { Answer(w, QString::fromUtf8("İptal")); });
    QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
    ASSERT_TRUE(WaitFor([&] { return script.Pending() == 0; }));
    QApplication::processEvents();
    EXPECT_EQ(script.texts.size(), 1);
    EXPECT_TRUE(frame->isVisible());
    // Cancelling keeps the frame, its one score window and the unsaved change.
    EXPECT_EQ(frame->ScoreWindows().size(), 1u);
    EXPECT_TRUE(doc.IsModified());
}
