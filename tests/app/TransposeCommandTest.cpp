// "Göçür...": the dialog of the Veriler menu moves the score as one undo step
// and shows the report; a marked stretch moves alone.
#include <QSpinBox>

#include "app/AppTestSupport.h"
#include "model/sNota.h"
#include "view/CommandTable.h"

namespace {

std::vector<int> NotePositions(const CRuvenkDoc& doc) {
    std::vector<int> out;
    for (const auto& f : doc.figures)
        if (const auto* n = As<sNota>(f.get())) out.push_back(n->staffPos);
    return out;
}

// Moves by `komas` through the dialog; the report box that follows is
// closed by the script.
void RunTranspose(MainFrame& frame, ModalScript& script, int komas) {
    script.Then([komas](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Göçür"));
        if (auto* spin = Child<QSpinBox>(w, "komas")) spin->setValue(komas);
        Click(w, "1");
    });
    frame.Dispatch(32960);
}

TEST_F(AppTest, TransposeMovesTheScoreAsOneUndoStep) {
    ScoreWindow* window = frame->NewScore();
    window->setFocus();
    QTest::keyClicks(window, QStringLiteral("TdL"));
    CRuvenkDoc& doc = window->Document().doc;
    const std::vector<int> before = NotePositions(doc);
    ASSERT_EQ(before, (std::vector<int>{10, 11, 9}));
    const std::size_t steps = window->Document().history.Position();

    ModalScript script;
    RunTranspose(*frame, script, 9);  // a whole tone up: each note one step higher
    EXPECT_EQ(NotePositions(doc), (std::vector<int>{11, 12, 10}));
    ASSERT_EQ(script.texts.size(), 1);
    EXPECT_TRUE(script.texts[0].contains(QString::fromUtf8("9 koma yukarı")))
        << script.texts[0].toStdString();
    EXPECT_EQ(window->Document().history.Position(), steps + 1);
    EXPECT_EQ(window->Document().history.UndoName(), "Göçür");

    frame->Dispatch(MainFrame::ID_EDIT_UNDO);
    EXPECT_EQ(NotePositions(doc), before);

    // A marked stretch, the last two notes: the first stays.
    doc.cursorIndex = doc.FigureCount();
    doc.markIndex = doc.FigureCount() - 1;
    RunTranspose(*frame, script, -9);
    EXPECT_EQ(NotePositions(doc), (std::vector<int>{10, 10, 8}));
    ASSERT_EQ(script.texts.size(), 2);
    EXPECT_TRUE(script.texts[1].contains(QString::fromUtf8("2 nota 9 koma aşağı")))
        << script.texts[1].toStdString();
}

}  // namespace
