// Beam groups, ties and accidentals through a whole screen pass: the
// reference group and tie of the figure tests at their places on the first
// staff, the end of a group, the final stems and the ties redrawn after it,
// sub-group splits, and the marks of a run cut by the staff break.
#include <gtest/gtest.h>

#include <sstream>

#include "model/CRuvenkDoc.h"
#include "model/sNota.h"
#include "support/FakeViewHost.h"
#include "support/ScoreBuilder.h"
#include "view/CRuvenkView.h"
#include "view/TraceSurface.h"

namespace {

class EngravingPass : public ::testing::Test {
protected:
    EngravingPass() : view(doc, host) {}
    void SetUp() override {
        CRuvenkDoc::ResetNewDocumentCount();
        doc.OnNewDocument();
        doc.EnsureMiddleLineEntry();  // first x 63, first staff y 240
        view.OnInitialUpdate(1280);   // step unit 6, base unit 3
    }
    std::string Draw(bool printing = false) {
        std::ostringstream log;
        TraceSurface surface(&log, measurer, printing);
        if (printing)
            view.OnPrint(surface, 4800, 1);
        else
            view.OnDraw(surface);
        return log.str();
    }
    static int Count(const std::string& log, const std::string& what) {
        int n = 0;
        for (std::size_t p = log.find(what); p != std::string::npos; p = log.find(what, p + 1)) ++n;
        return n;
    }
    const sNota& Note(int i) const { return static_cast<const sNota&>(*doc.figures[i]); }

    CRuvenkDoc doc;
    FakeViewHost host;
    ApproximateTextMeasurer measurer;
    CRuvenkView view;
};

TEST_F(EngravingPass, ThreeEighthsAtTheirPlace) {
    // The notes of BeamGroup.ThreeEighthsToThePixel (x 100, 124, 148 on y 500)
    // lie here at 63, 87, 111 on y 240: every point moves by (−37, −260).
    AddFigures(doc, "N7/3 N9/3 N11/3");
    const std::string log = Draw();
    ASSERT_EQ(doc.figures[0]->x, 63);
    ASSERT_EQ(doc.figures[0]->y, 240);
    EXPECT_NE(log.find("brush 000000\nbitmap 168 69 186 14 11\n"
                       "polygon 4 83 192 82 192 82 150 83 149\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("polygon 4 81 156 81 150 106 138 106 144\n"), std::string::npos) << log;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Note(i).stemDir, 2) << i;
}

TEST_F(EngravingPass, TieAtItsPlace) {
    // Notes 48 apart as in TieDraw.TieOverTwoNotesToThePixel: a half note and a gap mark of one
    // step, then a quarter. They stand at 69 and 117: every point moves by (−31, −260).
    AddFigures(doc, "T0 N7/1 B5 N7/2 T1");
    const std::string log = Draw();
    ASSERT_EQ(doc.figures[1]->x, 69);
    ASSERT_EQ(doc.figures[3]->x, 117);
    EXPECT_NE(log.find("pen 1 000000\narc 71 148 138 214 81 204 129 204\n"
                       "arc 73 151 136 214 81 204 129 204\narc 72 149 137 214 81 204 129 204\n"),
              std::string::npos)
        << log;
}

TEST_F(EngravingPass, TiesInsideAGroupFollowTheFinalStems) {
    AddFigures(doc, "N12/3 T0 N12/3 N12/3 T1 N12/3 R2");
    const std::string log = Draw();
    for (int i : {0, 2, 3, 5}) EXPECT_EQ(Note(i).stemDir, -2) << i;
    // Both marks draw nothing while the group is open; once it is drawn they
    // draw again, the end mark with an arc above the downward stems.
    const std::size_t lastBeam = log.rfind("polygon 4 ");
    const std::size_t arc = log.find("arc ");
    ASSERT_NE(arc, std::string::npos) << log;
    EXPECT_GT(arc, log.rfind("bitmap 168 "));
    EXPECT_LT(lastBeam, arc);
    EXPECT_EQ(Count(log, "figure 1 60 "), 2);
    EXPECT_EQ(Count(log, "figure 4 60 "), 2);
    EXPECT_EQ(Count(log, "arc "), 3);
}

TEST_F(EngravingPass, GroupsEndAtBarlinesRestsAndLongerNotes) {
    // Runs of two: after each, a barline, a rest, a quarter note.
    AddFigures(doc, "N10/3 N10/3 B0 N10/3 N10/3 R3 N10/3 N10/3 N10/2 N10/3 A2 N10/3 . N10/3");
    const std::string log = Draw();
    // Three beamed pairs and a run of three over an accidental and a dot:
    // nine stems, five beams, and the barline's bar.
    EXPECT_EQ(Count(log, "bitmap 168 "), 9);
    EXPECT_EQ(Count(log, "polygon 4 "), 9 + 3 + 2 + 1);
}

TEST_F(EngravingPass, SubgroupSplitThroughThePass) {
    AddFigures(doc, "N10/4 N10/4 N10/4 N10/4");
    const int whole = Count(Draw(), "polygon 4 ");
    doc.ClearFigures();
    AddFigures(doc, "N10/4 N10/4 B10 N10/4 N10/4");
    const int split = Count(Draw(), "polygon 4 ");
    EXPECT_EQ(whole, 4 + 3 * 2);
    EXPECT_EQ(split, 4 + 2 + 1 + 2);  // only the main beam crosses the split
}

TEST_F(EngravingPass, ARunCutByTheStaffBreakIsMarkedOnScreen) {
    AddFigures(doc, "40*N9/3");
    std::string log = Draw();
    ASSERT_GT(doc.figures[39]->y, 240);
    const std::string marks =
        "font \"\" 27 700 0\ntextcolor 0000ff\ntext 888 90 \"?\"\ntext 63 270 \"?\"\n";
    EXPECT_NE(log.find(marks), std::string::npos) << log;
    EXPECT_EQ(Count(log, "\"?\""), 2);
    EXPECT_EQ(Count(Draw(true), "\"?\""), 0);
}

TEST_F(EngravingPass, ARunThatSpillsOntoTheNextStaffIsClosedAsACutRun) {
    // Notes above the staff take 5 steps; the end-of-group test looks 4 steps
    // ahead, so on the unjustified staff of the cursor the next note can start
    // the next staff although the test let the run go on. The run is then
    // closed as a cut one: its ties are drawn, its stems are final.
    AddFigures(doc, "Kx Kx Kx Kx N17/3 T0 N17/3 T1 25*N17/3");
    doc.cursorIndex = 1;
    const std::string log = Draw();
    const int y0 = doc.figures[4]->y;
    int firstOnNext = 0;
    while (doc.figures[firstOnNext]->y == y0) ++firstOnNext;
    ASSERT_LT(firstOnNext, doc.FigureCount());
    for (int i = 4; i < doc.FigureCount(); ++i) {
        if (const auto* n = As<sNota>(doc.figures[i].get())) {
            EXPECT_EQ(n->stemDir, -2) << i;
        }
    }
    EXPECT_EQ(Count(log, "arc "), 3);
    EXPECT_EQ(Count(log, "\"?\""), 2);
    EXPECT_NE(log.find("text 888 " + std::to_string(y0 - 150) + " \"?\""), std::string::npos);
}

TEST_F(EngravingPass, AccidentalsDrawBeforeTheirNotes) {
    AddFigures(doc, "A2 N9/2 A8");
    const std::string log = Draw();
    EXPECT_NE(log.find("figure 0 30 63 240\nbitmap 349 69 164 10 31\n"), std::string::npos) << log;
    // The last one has no note: red box, sign on the middle line.
    EXPECT_NE(log.find("pen 2 0000ff\nrect "), std::string::npos) << log;
}

}  // namespace
