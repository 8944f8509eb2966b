// Work is never lost on quitting, keys held with Ctrl or Alt type nothing,
// and new and cascaded windows stay fully visible.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/AppTestSupport.h"
#include "view/CommandTable.h"

namespace {

const QString kCancel = QString::fromUtf8("İptal");
const QString kNo = QString::fromUtf8("&Hayır");

QString Question(const char* title) {
    return QString::fromUtf8("\"") + QString::fromUtf8(title) +
           QString::fromUtf8("\" dosyasındaki değişiklikler kaydedilsin mi?");
}

QMdiSubWindow* Sub(ScoreWindow* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); }

void TypeInto(ScoreWindow* w, const QString& text) {
    w->setFocus();
    QTest::keyClicks(w, text);
}

}  // namespace

class QuitTest : public AppTest {
protected:
    // Two modified scores: "buselik.rvk" in two windows, "voltas.rvk" in one.
    void OpenTwoScores() {
        a1 = frame->OpenScore(Fixture("examples/buselik.rvk"));
        ASSERT_NE(a1, nullptr);
        TypeInto(a1, QStringLiteral("T"));
        a2 = frame->NewWindow(a1->SharedDocument());
        b = frame->OpenScore(Fixture("tests/golden/voltas.rvk"));
        ASSERT_NE(b, nullptr);
        TypeInto(b, QStringLiteral("R"));
        ASSERT_EQ(frame->ScoreWindows().size(), 3u);
    }
    ScoreWindow* a1 = nullptr;
    ScoreWindow* a2 = nullptr;
    ScoreWindow* b = nullptr;
};

TEST_F(QuitTest, QuittingAsksOncePerModifiedScoreAndCancelAtAnyQuestionKeepsEveryWindow) {
    OpenTwoScores();
    // Cancel at the first or at the second question: nothing closes, nothing is lost.
    for (int cancelAt : {0, 1}) {
        ModalScript script;
        for (int i = 0; i < cancelAt; ++i) script.Then([](QWidget* w) { Answer(w, kNo); });
        script.Then([](QWidget* w) { Answer(w, kCancel); });
        frame->Dispatch(MainFrame::ID_APP_EXIT);
        QApplication::processEvents();
        EXPECT_EQ(script.texts.size(), cancelAt + 1);
        EXPECT_EQ(frame->ScoreWindows().size(), 3u) << "cancel at question " << cancelAt;
        EXPECT_TRUE(frame->isVisible());
        EXPECT_TRUE(a1->Document().doc.IsModified());
        EXPECT_TRUE(b->Document().doc.IsModified());
        EXPECT_EQ(a1->Document().windows.size(), 2u);
    }
    // Answered for both: two questions for three windows, then everything closes.
    ModalScript script;
    script.Then([](QWidget* w) { Answer(w, kNo); });
    script.Then([](QWidget* w) { Answer(w, kNo); });
    b->setFocus();
    frame->Activate(b);
    frame->Dispatch(MainFrame::ID_APP_EXIT);
    QApplication::processEvents();
    // The active score is asked about first.
    EXPECT_EQ(script.texts, (QStringList{Question("voltas.rvk"), Question("buselik.rvk")}));
    EXPECT_TRUE(frame->ScoreWindows().empty());
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(QuitTest, AScoreInTwoWindowsIsNeverClosedWithoutTheQuestion) {
    OpenTwoScores();
    // "Ka&pa" closes both windows of the score after one question.
    {
        ModalScript script;
        script.Then([](QWidget* w) { Answer(w, kCancel); });
        frame->Activate(a2);
        frame->Dispatch(MainFrame::ID_FILE_CLOSE);
        QApplication::processEvents();
        EXPECT_EQ(script.texts, QStringList{Question("buselik.rvk")});
        EXPECT_EQ(frame->ScoreWindows().size(), 3u);
    }
    // Closing its windows one after the other, before the first is even
    // deleted: the last one asks.
    ModalScript script;
    script.Then([](QWidget* w) { Answer(w, kCancel); });
    Sub(a1)->close();
    Sub(a2)->close();
    QApplication::processEvents();
    EXPECT_EQ(script.texts, QStringList{Question("buselik.rvk")});
    ASSERT_EQ(frame->ScoreWindows().size(), 2u);
    EXPECT_TRUE(a2->Document().doc.IsModified());
    EXPECT_EQ(a2->Title(), QStringLiteral("buselik.rvk[*]"));
}

TEST_F(AppTest, KeysHeldWithCtrlOrAltTypeNothing) {
    ScoreWindow* window = frame->NewScore();
    window->setFocus();
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;  // what the platform reports the key to have typed
    };
    const Case cases[] = {
        {Qt::Key_Equal, Qt::ControlModifier, "="},       // a natural
        {Qt::Key_Q, Qt::AltModifier, "q"},               // a very high note
        {Qt::Key_M, Qt::ControlModifier, "\r"},          // a new-staff barline
        {Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier, "T"},
        {Qt::Key_Slash, Qt::AltModifier, "/"},
        {Qt::Key_4, Qt::MetaModifier, "4"},
        {Qt::Key_Return, Qt::ControlModifier, "\r"},
    };
    for (const Case& c : cases) {
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, QString::fromUtf8(c.text));
        QApplication::sendEvent(window, &press);
        EXPECT_EQ(window->Document().doc.FigureCount(), 0) << c.key;
    }
    EXPECT_TRUE(beeper.beeps.empty());
    EXPECT_FALSE(window->Document().doc.IsModified());
    // Shift alone types as ever.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_T, Qt::ShiftModifier, QStringLiteral("T"));
    QApplication::sendEvent(window, &press);
    EXPECT_EQ(window->Document().doc.FigureCount(), 1);
}

TEST_F(AppTest, TheFirstNewScoreAfterOpeningAFileRunsTheNewScoreDialogs) {
    CRuvenkDoc::ResetNewDocumentCount();
    ASSERT_NE(frame->OpenScore(Fixture("examples/buselik.rvk")), nullptr);
    ModalScript script;
    script.Then([](QWidget* w) { Click(w, "2"); });
    frame->Dispatch(MainFrame::ID_FILE_NEW);
    EXPECT_TRUE(WaitFor([&] { return script.Pending() == 0; }));
    QTest::qWait(50);
    // The title dialog, cancelled: no further dialog follows.
    EXPECT_EQ(script.captions, QStringList{QStringLiteral("Baslik")});
}

TEST_F(AppTest, NewAndCascadedWindowsStayInsideTheClientArea) {
    const QRect area(QPoint(0, 0), frame->Area()->viewport()->size());
    ASSERT_GT(area.width(), 200);
    std::vector<QRect> placed;
    for (int i = 0; i < 4; ++i) {
        ScoreWindow* w = frame->NewScore();
        const QRect r = Sub(w)->geometry();
        EXPECT_TRUE(area.contains(r)) << i << ": " << r.x() << "," << r.y() << " " << r.width()
                                      << "x" << r.height();
        placed.push_back(r);
    }
    // Each new window stands below and right of the one active before it.
    EXPECT_GT(placed[1].topLeft().x(), placed[0].topLeft().x());
    EXPECT_GT(placed[1].topLeft().y(), placed[0].topLeft().y());

    frame->Dispatch(MainFrame::ID_WINDOW_CASCADE);
    for (ScoreWindow* w : frame->ScoreWindows()) {
        const QRect r = Sub(w)->geometry();
        EXPECT_TRUE(area.contains(r));
        EXPECT_GE(r.width(), area.width() * 2 / 3);
        EXPECT_GE(r.height(), area.height() * 2 / 3);
    }
}
