// Mouse entry on a screen laid out at 1280 pixels: baseUnit 3, stepUnit 6,
// the first staff at y 240 (its middle line at 174), firstX 63, lineEnd 906;
// quarter notes 30 units apart.
#include <gtest/gtest.h>

#include <limits>

#include "support/EditHarness.h"

namespace {

TEST(Mouse, FindByPositionAndPitchFromY) {
    Editor e("N10/2 N10/2 N10/2 B7 N10/2");
    struct Case {
        int x, y, index;
    } cases[] = {
        {60, 200, 0},                 // left of the first centre
        {78, 200, 0},                 // at the first centre
        {79, 200, 1},                 // just right of it
        {300, 200, 3},                // behind the staff's last figure
        {60, 300, 3},                 // the second staff: before its first figure
        {80, 384, 4},  {10, 400, 5},  // below every staff
    };
    for (const Case& c : cases)
        EXPECT_EQ(e.view.FindByPosition(c.x, c.y), c.index) << c.x << " " << c.y;
    EXPECT_EQ(e.view.PitchFromY(240, 174), 10);
    EXPECT_EQ(e.view.PitchFromY(240, 175), 9);
    EXPECT_EQ(e.view.PitchFromY(240, 240), -1);
}

struct ClickCase {
    const char* name;
    const char* score;
    int cursor;
    const char* steps;
    const char* figures;
    int cursorAfter;
    std::vector<std::string> beeps;
};

class Clicking : public ::testing::TestWithParam<ClickCase> {};

TEST_P(Clicking, EntersMovesOrRefuses) {
    const ClickCase& c = GetParam();
    Editor e(c.score, c.cursor);
    e.Run(c.steps);
    EXPECT_EQ(e.Figures(), c.figures);
    EXPECT_EQ(e.doc.cursorIndex, c.cursorAfter);
    EXPECT_EQ(e.Beeps(), c.beeps);
    EXPECT_FALSE(e.host.captured);
    EXPECT_EQ(e.commands.DragNote(), nullptr);
}

// clang-format off
const ClickCase kClicks[] = {
    {"RightButtonPlacesTheCursor", "N10/2 N10/2 N10/2", 0,
     "@right:110:200", "N10/2 N10/2 N10/2", 2, {}},
    {"MiddleLineAfterANote", "N8/2", -1,
     "@left:200:174 @up:200:174", "N8/2 N10/2", 2, {}},
    {"EmptyScoreMeasuresTheFirstStaff", "", -1,
     "@left:100:162 @up:100:162", "N12/2", 1, {}},
    {"PressedValueButton", "N8/2", -1,
     "@press:32787 @left:200:174 @up:200:174", "N8/2 N10/5", 2, {}},
    {"GraceButton", "", -1,
     "@press:32802 @left:200:174 @up:200:174", "N10/7", 1, {}},
    {"DragToANewHeight", "N8/2", -1,
     "@left:200:174 @move:0:162 @up:0:162", "N8/2 N12/2", 2, {}},
    {"DragStopsBelowPosition22", "", -1,
     "@left:200:174 @move:0:108 @move:0:102 @up:0:0", "N21/2", 1, {}},
    {"RightOfTheLineEnd", "N8/2", -1, "@left:907:174", "N8/2", 1, Beeps(1)},
    {"AboveTheScore", "N8/2", -1, "@left:200:89", "N8/2", 1, Beeps(1)},
    {"BelowTheLastStaff", "N8/2", -1, "@left:200:241", "N8/2", 1, Beeps(1)},
    {"TooHighMovesTheCursorAndBeeps", "N8/2 N8/2", 0,
     "@left:200:90 @up:200:90", "N8/2 N8/2", 2, Beeps(1)},
    {"LeftOfAStaffsFirstFigureMeasuresThePreviousStaff", "N10/2 N10/2 B7 N10/2", 0,
     "@left:60:318 @up:60:318", "N10/2 N10/2 B7 N10/2", 2, Beeps(1)},
    // Re-pitch mode: the note before the click is picked at its head.
    {"RepitchTheNoteAtItsHead", "N10/2 R2", 0,
     "@press:32924 @left:84:174 @move:0:162 @up:0:162", "N12/2 R2", 1, {}},
    {"RepitchOnARest", "N10/2 R2", 0,
     "@press:32924 @left:110:174 @up:110:174", "N10/2 R2", 0, Beeps(1)},
    {"RepitchAtAnotherHeight", "N10/2 R2", 0,
     "@press:32924 @left:84:162 @up:84:162", "N10/2 R2", 0, Beeps(1)},
    {"RepitchRightOfTheHead", "N10/2 R2", 0,
     "@press:32924 @left:88:174 @up:88:174", "N10/2 R2", 0, Beeps(1)},
    // Any part of the head picks the note up, its left half too.
    {"RepitchAtTheLeftOfTheHead", "N10/2 R2", 0,
     "@press:32924 @left:64:174 @move:0:162 @up:0:162", "N12/2 R2", 1, {}},
    {"RepitchBeforeTheFirstFigure", "N10/2", 1,
     "@press:32924 @left:58:174 @up:58:174", "N10/2", 0, Beeps(1)},
    {"RepitchOnAnEmptyScore", "", -1,
     "@press:32924 @left:100:200 @up:100:200", "", 0, Beeps(1, 100, 240)},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Mouse, Clicking, ::testing::ValuesIn(kClicks),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Mouse, CaptureLastsWhileTheButtonIsDown) {
    Editor e("N8/2");
    e.Run("@left:200:174");
    EXPECT_TRUE(e.host.captured);
    EXPECT_NE(e.commands.DragNote(), nullptr);
    e.Run("@up:200:174");
    EXPECT_FALSE(e.host.captured);
}

TEST(Mouse, GraceEntryIsOneShot) {
    Editor e;
    e.Run("@press:32802 @left:200:174 @up:200:174");
    EXPECT_FALSE(e.host.bars.IsChecked(32802));
    e.Run("@left:200:174 @up:200:174");
    EXPECT_EQ(e.Figures(), "N10/7 N10/2");
}

TEST(Mouse, DraggingFollowsTheNotesWidthAndMarksTheScore) {
    Editor e("N10/3");
    e.Run("@press:32924 @left:80:174 @move:0:216");
    EXPECT_EQ(e.Figures(), "N3/3");
    EXPECT_EQ(e.At(0).advance, 5);  // a short note outside the staff, as typed
    EXPECT_TRUE(e.doc.IsModified());
    e.Run("@up:0:216");
}

TEST(Mouse, DeletingTheDraggedNoteEndsTheDrag) {
    Editor e;
    e.Run("@left:200:174 @Backspace @move:0:162 @up:0:162");
    EXPECT_EQ(e.Figures(), "");
    EXPECT_EQ(e.commands.DragNote(), nullptr);
}

TEST(Mouse, ScrollPositionIsAdded) {
    struct ScrolledHost : ScriptHost {
        int ScrollY() const override { return 100; }
    } host;
    CRuvenkDoc doc;
    doc.OnNewDocument();
    AddFigures(doc, "N10/2 N10/2");
    CRuvenkView view(doc, host);
    view.OnInitialUpdate(1280);
    EditScript script(view, host);
    script.Editor().Commands().StartEditing();
    script.Repaint();
    script.Editor().Commands().OnRButtonDown(70, 100);  // document y 200; no key signature: firstX 48
    EXPECT_EQ(doc.cursorIndex, 1);
}

}  // namespace

namespace {

// Points far outside the window are held to the view before any arithmetic:
// without that the pitch and position computations overflow (the sanitizers
// stop the test).
TEST(Mouse, PointsFarOutsideTheWindowAreHeldToTheView) {
    Editor e("N8/2 N8/2");
    const int far[] = {std::numeric_limits<int>::min(), -3000000, 3000000,
                       std::numeric_limits<int>::max()};
    for (int x : far)
        for (int y : far) {
            e.commands.OnRButtonDown(x, y);
            e.commands.OnLButtonDown(x, y);
            e.commands.OnMouseMove(x, y);
            e.commands.OnLButtonUp(x, y);
        }
    EXPECT_EQ(e.Figures(), "N8/2 N8/2");
    // The preview of the note a click would enter, far to either side of a
    // point on the staff: held to the view on the left, none past the line
    // end, and drawn without overflow.
    for (int x : far) {
        e.commands.OnHover(x, 170);
        e.script.Repaint();
        EXPECT_EQ(e.view.Hover().shown, x < 0) << x;
        if (x < 0) {
            EXPECT_EQ(e.view.Hover().x, -1000) << x;
        }
    }
    // A drag far above and far below leaves the note where it was.
    Editor d("N8/2");
    d.Run("@left:200:174");
    d.commands.OnMouseMove(0, std::numeric_limits<int>::min());
    d.commands.OnMouseMove(0, std::numeric_limits<int>::max());
    d.Run("@up:0:0");
    EXPECT_EQ(d.Figures(), "N8/2 N10/2");
}

}  // namespace
