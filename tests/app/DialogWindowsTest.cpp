// The dialog windows, opened through the menus and driven like a user would:
// their controls, enabled states, defaults and edge cases.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QRadioButton>
#include <QSettings>

#include "app/AppTestSupport.h"
#include "app/ErrorListWindow.h"
#include "app/MidiWindow.h"
#include "perform/MidiChoices.h"
#include "model/sAriza.h"
#include "model/sDolap.h"
#include "model/sHane.h"
#include "model/sKayit.h"
#include "model/sNota.h"
#include "view/CommandTable.h"

namespace {

// A missing control reads as unchecked here. Child has already recorded a failed expectation for
// it, so the test fails without dereferencing null.
bool Checked(QWidget* w, const char* name) {
    auto* b = Child<QAbstractButton>(w, name);
    return b != nullptr && b->isChecked();
}
bool Enabled(QWidget* w, const char* name) {
    auto* b = Child<QWidget>(w, name);
    return b != nullptr && b->isEnabled();
}
QString Text(QWidget* w, const char* name) {
    auto* e = Child<QLineEdit>(w, name);
    return e != nullptr ? e->text() : QString();
}

}  // namespace

// The script is queued before Dispatch because the dialog is modal. Dispatch returns only after
// the script's action has closed it, so the checks after it see the outcome.
TEST_F(AppTest, SystemDialogCouplesItsChoices) {
    ScoreWindow* window = frame->NewScore();
    ModalScript script;
    script.Then([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("  Sistem"));
        EXPECT_TRUE(Checked(w, "1022"));
        EXPECT_TRUE(Checked(w, "1011"));
        EXPECT_FALSE(Enabled(w, "1012"));  // "&Modern"
        EXPECT_FALSE(Enabled(w, "1015"));  // "&Ruvenk"
        EXPECT_FALSE(Enabled(w, "1068"));  // "Sabit &Mesafe"
        Click(w, "1013");                  // Hattat 1
        EXPECT_TRUE(Checked(w, "1023"));   // Rauf Yekta
        EXPECT_TRUE(Checked(w, "1066"));
        EXPECT_FALSE(Enabled(w, "1066"));
        Click(w, "1025");  // Sarisözen
        EXPECT_FALSE(Checked(w, "1067"));
        EXPECT_FALSE(Enabled(w, "1067"));
        // Cancelling must leave the document's system and style at their new-score values of 0.
        Click(w, "2");
    });
    frame->Dispatch(32771);
    CRuvenkDoc& doc = window->Document().doc;
    EXPECT_EQ(doc.accidentalSystem, 0);  // cancelled
    EXPECT_EQ(doc.drawingStyle, 0);

    // The same script serves the second dialog; this action is queued after the first one was
    // consumed.
    script.Then([](QWidget* w) {
        Click(w, "1014");  // Hattat 2: Töre-Karadeniz
        Click(w, "1");
    });
    frame->Dispatch(32771);
    EXPECT_EQ(doc.accidentalSystem, SYSTEM_TORE_KARADENIZ);
    EXPECT_EQ(doc.drawingStyle, 2);
    EXPECT_EQ(doc.fixedSlopes, 1);
    // The figure bar now shows Töre-Karadeniz's accidentals.
    EXPECT_FALSE(frame->Bars().FirstAction(32810)->isVisible());
    EXPECT_TRUE(frame->Bars().FirstAction(32888)->isVisible());
}

TEST_F(AppTest, KeySignatureDialogUndoesBadKeystrokes) {
    ScoreWindow* window = frame->NewScore();
    ModalScript script;
    // The lambda captures this to read the beeper. Of all the keystrokes typed here, exactly two
    // are refused with a beep of 500 Hz for 100 ms; each edit keeps only what was accepted.
    script.Then([this](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Donanim ve Ölcü"));
        Type(w, "1035", QStringLiteral("f#"));
        Type(w, "1038", QStringLiteral("FX"));  // F is f's note name, X no accidental
        EXPECT_EQ(Text(w, "1038"), QString());
        Type(w, "1038", QStringLiteral("m-9"));  // 9 komas do not exist
        EXPECT_EQ(Text(w, "1038"), QStringLiteral("m-"));
        EXPECT_EQ(Beeps(), (std::vector<std::pair<int, int>>{{500, 100}, {500, 100}}));
        auto* limit = Child<QLineEdit>(w, "1041");
        EXPECT_EQ(limit->maxLength(), 3);
        Click(w, "1");
    });
    frame->Dispatch(32772);
    CRuvenkDoc& doc = window->Document().doc;
    // The stored result has three entries: the first at STAFF_T holding a natural, and the last
    // with -10 koma tenths.
    ASSERT_EQ(doc.KeySignatureCount(), 3);
    EXPECT_EQ(doc.KeyEntry(0)->staffPos, STAFF_T);
    EXPECT_EQ(doc.KeyEntry(0)->symbols[0], KEY_NATURAL);
    EXPECT_EQ(doc.KeyEntry(1)->staffPos, 14);
    EXPECT_EQ(doc.KeyEntry(2)->staffPos, 13);
    EXPECT_EQ(doc.KeyEntry(2)->komaTenths, -10);
}

TEST_F(AppTest, TitleDialogInstallsTheChosenMakam) {
    ScoreWindow* window = frame->NewScore();
    ModalScript script;
    script.Then([](QWidget* w) {
        Type(w, "1049", QStringLiteral("Deneme"));
        auto* makams = Child<QComboBox>(w, "1099");
        const int rast = makams->findText(QStringLiteral("Rast "));
        ASSERT_GE(rast, 0);
        // setCurrentIndex alone does not emit activated, which Qt sends only for user choices. The
        // test emits it itself to run the dialog's reaction to a pick.
        makams->setCurrentIndex(rast);
        emit makams->activated(rast);
        Click(w, "1086");  // composer archived
        EXPECT_TRUE(Child<QComboBox>(w, "1100")->count() > 0);
        Click(w, "1");
    });
    frame->Dispatch(cmd::TITLE_DIALOG);
    CRuvenkDoc& doc = window->Document().doc;
    EXPECT_EQ(doc.title, "Deneme");
    EXPECT_EQ(doc.makamName, "Rast ");
    EXPECT_EQ(doc.hideComposer, 1);
    ASSERT_EQ(doc.KeySignatureCount(), 2);
    EXPECT_EQ(doc.KeyEntry(0)->staffPos, 10);
    EXPECT_EQ(doc.KeyEntry(1)->staffPos, 14);
    // Only the title dialog opened; choosing the makam raised no further modal window.
    EXPECT_EQ(script.captions, QStringList{QStringLiteral("Baslik")});
}

TEST_F(AppTest, SectionDialogListsTheUsulsOfTheMetre) {
    ScoreWindow* window = frame->NewScore();
    ModalScript script;
    script.Then([](QWidget* w) {
        // Typing the metre alone fills the usul list, before any usul is chosen.
        Type(w, "1072", QStringLiteral("9"));
        auto* usul = Child<QComboBox>(w, "1070");
        EXPECT_EQ(usul->count(), 8);  // seven nine-beat usuls and "(Usul yok)"
        EXPECT_EQ(usul->itemText(7), QStringLiteral("(Usul yok)"));
        EXPECT_EQ(usul->currentText(), QStringLiteral("(Listeden seciniz!)"));
        Type(w, "1073", QStringLiteral("8a"));  // a letter empties the edit
        EXPECT_EQ(Text(w, "1073"), QString());
        Type(w, "1073", QStringLiteral("8"));
        Type(w, "1074", QStringLiteral("120"));
        usul->setCurrentIndex(0);
        emit usul->activated(0);
        Click(w, "1");
    });
    frame->Dispatch(32775);
    CRuvenkDoc& doc = window->Document().doc;
    ASSERT_EQ(doc.FigureCount(), 1);
    auto* marker = dynamic_cast<sHane*>(doc.figures[0].get());
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->metre, 9);
    EXPECT_EQ(marker->unit, 8);
    EXPECT_EQ(marker->metronome, 120);
    // Row 0 of the list is stored as usul index 14, so the stored index is not the list row.
    EXPECT_EQ(marker->usulIndex, 14);

    // Only "&Yeni porte?" ticked and nothing filled in: nothing, and a beep;
    // the score starting with a marker refuses the command at once.
    beeper.beeps.clear();
    script.Then([](QWidget* w) {
        Click(w, "1076");
        Click(w, "1");
    });
    // No action is queued for the second Dispatch, so any dialog opening there would be rejected
    // by the script.
    frame->Dispatch(cmd::SECTION);
    EXPECT_EQ(doc.FigureCount(), 1);
    frame->Dispatch(32775);
    EXPECT_EQ(Beeps(), (std::vector<std::pair<int, int>>{{440, 100}, {440, 100}}));
}

TEST_F(AppTest, SizesDialogConvertsAndRefuses) {
    ScoreWindow* window = frame->NewScore();
    ModalScript script;
    // The two message boxes are answered by the actions queued after this one. The poll finds each
    // box while this action is still inside the click that opened it, because every action runs in
    // a single-shot timer of its own.
    script.Then([this](QWidget* w) {
        EXPECT_EQ(Text(w, "1049"), QStringLiteral("9"));
        EXPECT_EQ(Text(w, "1050"), QStringLiteral("En fazla: 11"));
        EXPECT_FALSE(Enabled(w, "1050"));
        EXPECT_TRUE(Checked(w, "1090"));  // "3 porte aralığı kadar"
        Click(w, "1084");                 // small signs
        EXPECT_EQ(Text(w, "1050"), QStringLiteral("En fazla: 16"));
        auto* staves = Child<QLineEdit>(w, "1049");
        staves->selectAll();
        // keyClicks types "2" and then "0". The edit ends at 16, the maximum set by the small
        // signs, with one 440 Hz beep.
        QTest::keyClicks(staves, QStringLiteral("20"));
        EXPECT_EQ(staves->text(), QStringLiteral("16"));
        EXPECT_EQ(Beeps(), (std::vector<std::pair<int, int>>{{440, 100}}));
        // Staves per page 0: refused with a message, the dialog stays.
        staves->selectAll();
        QTest::keyClicks(staves, QStringLiteral("0"));
        Click(w, "1");
        EXPECT_TRUE(w->isVisible());
        // Six lyric lines: refused likewise.
        staves->selectAll();
        QTest::keyClicks(staves, QStringLiteral("16"));
        auto* lines = Child<QLineEdit>(w, "1051");
        lines->selectAll();
        QTest::keyClicks(lines, QStringLiteral("6"));
        Click(w, "1");
        EXPECT_TRUE(w->isVisible());
        lines->selectAll();
        QTest::keyClicks(lines, QStringLiteral("1"));
        Click(w, "1");
    });
    script.Then([](QWidget* box) { Answer(box, QStringLiteral("Tamam")); });
    script.Then([](QWidget* box) { Answer(box, QStringLiteral("Tamam")); });
    frame->Dispatch(32774);
    EXPECT_EQ(script.texts,
              (QStringList{
                  QString::fromUtf8("Bir sayfadaki porte sayısı 1 ile 16 arasında olmalı."),
                  QString::fromUtf8("Porte başına güfte satırı sayısı 0 ile 5 arasında olmalı.")}));
    CRuvenkDoc& doc = window->Document().doc;
    EXPECT_EQ(doc.sizeFactor, 40);
    // Integer division: 335 / 16 truncates to 20.
    EXPECT_EQ(doc.staffDistance, 20);  // (370 - 35) / 16
    EXPECT_EQ(doc.lyricLineCount, 1);
    // With the staff distance of 20 checked above, the expression evaluates to -5.
    EXPECT_EQ(doc.spareGap, 20 - 3 - (-2) - 24);
}

TEST_F(AppTest, VoltaAndRemarkDialogs) {
    ScoreWindow* window = frame->NewScore();
    window->setFocus();
    ModalScript script;
    script.Then([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Dolap"));
        EXPECT_EQ(Child<QLabel>(w, "1081")->text(), QStringLiteral("Dolap No. / Dolap metni:"));
        EXPECT_TRUE(Checked(w, "1097"));  // "4 porte arası kadar" for a new score
        // The double quotes typed into the volta text are stored as pairs of single quotes.
        Type(w, "1079", QStringLiteral("1.\"son\""));
        Click(w, "1082");
        Click(w, "1");
    });
    // The second "[" opens the volta dialog again with the height picked last. Cancelling it adds
    // no figure, as the count of two below confirms.
    script.Then([](QWidget* w) {
        EXPECT_TRUE(Checked(w, "1082"));  // the height chosen last
        Click(w, "2");
    });
    script.Then([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Porte Notu"));
        EXPECT_TRUE(Checked(w, "1094"));
        Type(w, "1093", QString::fromUtf8("Ağır"));
        Click(w, "1095");
        Click(w, "1");
    });
    // keyClicks returns only after all three dialogs opened by these keys have been closed by the
    // script.
    QTest::keyClicks(window, QStringLiteral("[[\""));
    CRuvenkDoc& doc = window->Document().doc;
    ASSERT_EQ(doc.FigureCount(), 2);
    auto* volta = dynamic_cast<sDolap*>(doc.figures[0].get());
    ASSERT_NE(volta, nullptr);
    EXPECT_EQ(volta->voltaText, "1.''son''");
    EXPECT_EQ(volta->voltaHeight, 2);
    auto* remark = dynamic_cast<sKayit*>(doc.figures[1].get());
    ASSERT_NE(remark, nullptr);
    EXPECT_EQ(remark->noteText, "Ağır");
    EXPECT_EQ(remark->noteBelow, 1);
    EXPECT_TRUE(beeper.beeps.empty());  // "[" cancelled does not beep
}

TEST_F(AppTest, MidiDialogRefusesTempoZero) {
    // The score is opened from a scratch copy of the fixture, so nothing the dialog saves reaches
    // the source tree.
    ScoreWindow* window = frame->OpenScore(Fixture("tests/perform/fixtures/koma.rvk"));
    ASSERT_NE(window, nullptr);
    ModalScript script;
    script.Then([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Midi Yap"));
        EXPECT_EQ(Child<QComboBox>(w, "1087")->currentText(), QStringLiteral("Mansur"));
        EXPECT_EQ(Child<QComboBox>(w, "1088")->currentText(), QStringLiteral("Klasik gitar"));
        EXPECT_EQ(Child<QComboBox>(w, "1089")->currentText(),
                  QString::fromUtf8("Shakuhachi (Japon flütü)"));
        EXPECT_EQ(Text(w, "1050"), QStringLiteral("90"));
        auto* tempo = Child<QLineEdit>(w, "1049");
        tempo->selectAll();
        QTest::keyClicks(tempo, QStringLiteral("0"));
        // The refusal box opened here is answered by the next action. Any later box is rejected by
        // the script but still recorded, so the check reads the last text.
        Click(w, "1092");  // "&Kaydet": refused before any file is asked for
        Click(w, "1");
    });
    script.Then([](QWidget* box) { Answer(box, QStringLiteral("Tamam")); });
    frame->Dispatch(32781);
    ASSERT_GE(script.texts.size(), 1);
    EXPECT_EQ(
        script.texts.last(),
        QStringLiteral("Metronom: Dörtlük degeri 4 ile 60000000 arasinda bir tamsayi olmali."));
}

TEST_F(AppTest, MidiDialogRemembersTheTuningInTheSettings) {
    ScoreWindow* window = frame->OpenScore(Fixture("tests/perform/fixtures/koma.rvk"));
    ASSERT_NE(window, nullptr);
    // The settings folder is shared by every test in the process, so the tuning is set to the
    // model here and restored at the end.
    StoreMidiTuning(TUNING_MODEL);
    ModalScript script;
    script.Then([](QWidget* w) {
        auto* tuning = Child<QComboBox>(w, "1093");
        EXPECT_EQ(tuning->currentText(), QStringLiteral("Yarim koma"));  // the model by default
        // Row 1 is the exact tuning, as the text of the next dialog shows.
        tuning->setCurrentIndex(1);
        Click(w, "1");
    });
    // The next dialog opens with it.
    script.Then([](QWidget* w) {
        EXPECT_EQ(Child<QComboBox>(w, "1093")->currentText(), QStringLiteral("Tam 53 koma"));
        Click(w, "1");
    });
    frame->Dispatch(32781);
    EXPECT_EQ(StoredMidiTuning(), TUNING_EXACT);
    EXPECT_EQ(QSettings().value(QStringLiteral("Midi/Tuning")).toString(), QStringLiteral("exact"));
    frame->Dispatch(32781);
    // Both queued actions were used, so the second dialog did open.
    EXPECT_EQ(script.Pending(), 0);
    // A word the settings do not know reads as the model.
    QSettings().setValue(QStringLiteral("Midi/Tuning"), QStringLiteral("equal"));
    EXPECT_EQ(StoredMidiTuning(), TUNING_MODEL);
    StoreMidiTuning(TUNING_MODEL);
}

TEST_F(AppTest, ErrorListJumpsToTheFaultyFigure) {
    ScoreWindow* window = frame->NewScore();
    window->setFocus();
    // An accidental with no note after it: a formal error.
    QTest::keyClicks(window, QStringLiteral("TD#"));
    // Putting the cursor back at 0 lets the row selection below show a move to the faulty figure.
    window->Document().doc.cursorIndex = 0;
    frame->Dispatch(32778);
    ErrorListWindow& list = window->ErrorList();
    ASSERT_TRUE(list.isVisible());
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Bulunan hatalar"));
    ASSERT_GT(list.Lines()->count(), 0);
    list.Lines()->setCurrentRow(0);
    EXPECT_GT(window->Document().doc.cursorIndex, 0);
    // In the lower-left corner of the client area.
    const QPoint corner = frame->Area()->mapToGlobal(QPoint(0, frame->Area()->height()));
    EXPECT_EQ(list.frameGeometry().left(), corner.x());
    // QRect's bottom is top + height - 1. bottom() + 1 is therefore the pixel row just under the
    // frame, which must equal the area's lower edge.
    EXPECT_EQ(list.frameGeometry().bottom() + 1, corner.y());
    Click(&list, "2");
    EXPECT_FALSE(list.isVisible());
}

TEST_F(AppTest, AboutBox) {
    frame->NewScore();
    ModalScript script;
    script.Then([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Ruvenk 2.2  hakkinda"));
        bool found = false;
        for (QLabel* l : w->findChildren<QLabel*>())
            found = found || l->text() == QString::fromUtf8("Ruvenk - Sürüm: 2.2");
        EXPECT_TRUE(found);
        Click(w, "1");
    });
    // Pending 0 afterwards shows that the box opened and consumed its action instead of being
    // rejected.
    frame->Dispatch(MainFrame::ID_APP_ABOUT);
    EXPECT_EQ(script.Pending(), 0);
}
