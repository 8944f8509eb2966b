// The selection and navigation habits of desktop editors: Shift with the
// arrows, Home and End or a click stretches the selection over exactly the
// figures passed; Escape takes it away; Ctrl+Home and Ctrl+End go to the
// start and end of the score. None of these is a step of the history.
#include <gtest/gtest.h>

#include <string>

#include "support/EditHarness.h"

namespace {

constexpr const char* kFive = "N4/2 N5/2 N6/2 N7/2 N8/2";

// The selected figures as "first-last", or "none".
std::string Selected(const Editor& e) {
    int first = 0, last = 0;
    if (!e.view.SelectionRange(first, last)) return "none";
    return std::to_string(first) + "-" + std::to_string(last);
}

TEST(DesktopKeys, ShiftStretchesTheSelectionOverTheFiguresPassed) {
    struct Case {
        const char* steps;  // from the cursor between figures 1 and 2
        const char* selected;
        int cursor;
    };
    const Case cases[] = {
        {"@Shift+Right", "2-2", 3},
        {"@Shift+Right @Shift+Right", "2-3", 4},
        {"@Shift+Left", "1-1", 2},
        {"@Shift+Left @Shift+Left", "0-1", 1},
        {"@Shift+Right @Shift+Left", "none", 2},
        {"@Shift+Left @Shift+Right", "none", 2},
        {"@Shift+Right @Shift+Right @Shift+Left @Shift+Left @Shift+Left", "1-1", 2},
        {"@Shift+End", "2-4", 5},
        {"@Shift+Home", "0-1", 1},
        {"@Shift+Home @Shift+End", "2-4", 5},
        {"@Ctrl+Shift+End", "2-4", 5},
        // A mark set with Isaretle stretches the same way.
        {"@32930 @Shift+Right", "2-3", 4},
        {"@Shift+Right @Shift+Right @Escape", "none", 4},
        {"@Shift+Right @Right", "2-3", 4},  // a plain arrow moves the cursor as ever
    };
    for (const Case& c : cases) {
        Editor e(kFive, 2);
        e.Run(c.steps);
        EXPECT_EQ(Selected(e), c.selected) << c.steps;
        EXPECT_EQ(e.doc.cursorIndex, c.cursor) << c.steps;
        EXPECT_EQ(e.Figures(), kFive) << c.steps;
        EXPECT_EQ(e.script.History().StepCount(), 0u) << c.steps;
        EXPECT_TRUE(e.Beeps().empty()) << c.steps;
    }
}

TEST(DesktopKeys, ShiftAtTheEdgeOfTheScoreIsRefused) {
    Editor e(kFive, 0);
    e.Run("@Shift+Left");
    EXPECT_EQ(e.Beeps(), Beeps(1, 50));
    EXPECT_EQ(Selected(e), "none");
    e.TakeEvents();
    e.Run("@Ctrl+End @Shift+Right");
    EXPECT_EQ(e.Beeps(), Beeps(1, 50));
    EXPECT_EQ(Selected(e), "none");
}

TEST(DesktopKeys, ShiftClickStretchesTheSelectionAndEntersNothing) {
    Editor e(kFive, 1);
    const sFigur& last = e.At(4);
    const int u = e.view.ScreenMetrics().stepUnit;
    const std::string right =
        std::to_string(last.x + 6 * u) + ":" + std::to_string(last.y - 10 * u);
    e.Run("@shift-left:" + right + " @up:" + right);
    EXPECT_EQ(Selected(e), "1-4");
    EXPECT_EQ(e.Figures(), kFive);
    // Back before the first figure: the selection turns round its anchor.
    const sFigur& first = e.At(0);
    const std::string left = std::to_string(first.x - u) + ":" + std::to_string(first.y - 10 * u);
    e.Run("@shift-left:" + left + " @up:" + left);
    EXPECT_EQ(Selected(e), "0-0");
    EXPECT_EQ(e.Figures(), kFive);
    EXPECT_EQ(e.script.History().StepCount(), 0u);
}

TEST(DesktopKeys, EscapeInLyricsModeLeavesItAndKeepsTheMark) {
    Editor e(kFive, 2);
    e.Run("@Shift+Right @PageDown @Escape");
    EXPECT_EQ(e.view.lyricRow, 0);
    EXPECT_NE(Selected(e), "none");
}

TEST(DesktopKeys, CtrlHomeAndCtrlEndGoToTheStartAndEndOfTheScore) {
    // Three staves of quarter notes.
    std::string score;
    for (int i = 0; i < 60; ++i) score += "N10/2 ";
    Editor e(score, 0);
    const int n = e.doc.FigureCount();
    e.Run("@End");
    const int staffEnd = e.doc.cursorIndex;
    ASSERT_LT(staffEnd, n);  // End stays on the staff
    e.Run("@Ctrl+End");
    EXPECT_EQ(e.doc.cursorIndex, n);
    e.Run("@Home");
    EXPECT_GT(e.doc.cursorIndex, 0);
    e.Run("@Ctrl+Home");
    EXPECT_EQ(e.doc.cursorIndex, 0);
    EXPECT_EQ(e.script.History().StepCount(), 0u);
}

}  // namespace
