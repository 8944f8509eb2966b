// Mark, select all, copy, cut and paste through the shared clipboard, and the
// inverted rectangles of the selection.
#include <gtest/gtest.h>

#include <sstream>

#include "support/EditHarness.h"
#include "view/Clipboard.h"
#include "view/CommandTable.h"
#include "view/TraceSurface.h"

namespace {

class Selection : public ::testing::Test {
protected:
    void SetUp() override { Clipboard::Clear(); }
    void TearDown() override { Clipboard::Clear(); }

    // The "invert" lines of one screen pass.
    static std::vector<std::string> Inverts(Editor& e) {
        std::ostringstream log;
        ApproximateTextMeasurer measurer;
        TraceSurface surface(&log, measurer);
        e.view.OnDraw(surface);
        std::vector<std::string> lines;
        std::istringstream in(log.str());
        for (std::string line; std::getline(in, line);)
            if (line.rfind("invert ", 0) == 0) lines.push_back(line);
        return lines;
    }
};

constexpr const char* kFive = "N4/2 N5/2 N6/2 N7/2 N8/2";

TEST_F(Selection, MarkStartsWithTheFigureAfterTheCursor) {
    Editor e(kFive, 1);
    e.Run("@32930");
    EXPECT_EQ(e.doc.cursorIndex, 2);
    EXPECT_EQ(e.doc.markIndex, 2);
    e.Run("@End @57634");  // copy
    EXPECT_EQ(e.doc.markIndex, -1);
    EXPECT_EQ(Clipboard::Count(), 4);
    e.Run("@Home @57637");  // paste at the start
    EXPECT_EQ(e.Figures(), "N5/2 N6/2 N7/2 N8/2 N4/2 N5/2 N6/2 N7/2 N8/2");
    EXPECT_EQ(e.doc.cursorIndex, 4);
    EXPECT_TRUE(e.Beeps().empty());
}

TEST_F(Selection, MarkAtTheEndAndTakingTheMarkAway) {
    Editor e(kFive);
    e.Run("@32930");
    EXPECT_EQ(e.doc.markIndex, 5);
    EXPECT_EQ(e.doc.cursorIndex, 5);
    e.Run("@32930");
    EXPECT_EQ(e.doc.markIndex, -1);
    Editor empty;
    empty.Run("@32930 @32932");
    EXPECT_EQ(empty.doc.markIndex, -1);
}

TEST_F(Selection, SelectAllThenCutEmptiesTheScore) {
    Editor e(kFive, 2);
    e.Run("@32932");
    EXPECT_EQ(e.doc.cursorIndex, 5);
    EXPECT_EQ(e.doc.markIndex, 1);
    e.Run("@57635");
    EXPECT_EQ(e.Figures(), "");
    EXPECT_EQ(e.doc.cursorIndex, 0);
    EXPECT_EQ(e.doc.markIndex, -1);
    EXPECT_TRUE(e.doc.IsModified());
    EXPECT_EQ(Clipboard::Count(), 5);
}

TEST_F(Selection, CutLeavesTheCursorWhereTheSelectionBegan) {
    Editor e(kFive, 1);
    e.Run("@32930 @Right @57635");  // figures 1 and 2
    EXPECT_EQ(e.Figures(), "N4/2 N7/2 N8/2");
    EXPECT_EQ(e.doc.cursorIndex, 1);
}

TEST_F(Selection, PasteTwiceAndIntoAnotherScore) {
    Editor a("N4/2 B0");
    a.Run("@32932 @57634");
    Editor b("R2", 0);
    b.Run("@57637 @57637");
    EXPECT_EQ(b.Figures(), "N4/2 B0 N4/2 B0 R2");
    EXPECT_EQ(b.doc.cursorIndex, 4);
    EXPECT_TRUE(b.doc.IsModified());
    // The copies are deep: changing a pasted note leaves the clipboard alone.
    b.At<sNota>(0).staffPos = 12;
    b.Run("@57637");
    EXPECT_EQ(b.Figures(), "N12/2 B0 N4/2 B0 N4/2 B0 R2");
}

TEST_F(Selection, ClipboardCommandsWithoutMarkDoNothing) {
    Editor e(kFive);
    e.Run("@57634 @57635 @57637");
    EXPECT_EQ(e.Figures(), kFive);
    EXPECT_TRUE(e.Beeps().empty());
    EXPECT_FALSE(e.doc.IsModified());
}

TEST_F(Selection, LyricsAndTextsTravelWithTheFigures) {
    Editor a("N4/2 V1.");
    a.At<sNota>(0).lyrics[0] = "gül";
    a.Run("@32932 @57634");
    Editor b;
    b.Run("@57637");
    EXPECT_EQ(b.At<sNota>(0).lyrics[0], "gül");
    EXPECT_EQ(b.Figures(), "N4/2 V1.^0");
}

TEST_F(Selection, MarkStaysInsideTheScoreWhenFiguresGo) {
    Editor e(kFive, 4);
    e.Run("@32930");  // mark 5
    e.Run("@Backspace @Backspace");
    EXPECT_EQ(e.doc.markIndex, 3);
    e.Run("@Home @Delete @Delete @Delete");
    EXPECT_EQ(e.doc.markIndex, -1);  // nothing left to mark
    EXPECT_TRUE(Inverts(e).empty());
}

TEST_F(Selection, NoDotIsLeftBeforeEveryNote) {
    // The score file cannot hold a dot with no note before it; it goes with its note.
    Editor e("N4/2 . N6/2 .", 1);
    e.Run("@Backspace");
    EXPECT_EQ(e.Figures(), "N6/2 .");
    EXPECT_EQ(e.doc.cursorIndex, 0);
    Editor f("N4/2 . B0 N6/2", 1);
    f.Run("@32930 @Right @57634 @End @57637");  // ". B0" copied, pasted behind the last note
    EXPECT_EQ(f.Figures(), "N4/2 . B0 N6/2 . B0");
    Editor g;
    g.Run("@57637");  // pasted at the start: the dot has no note
    EXPECT_EQ(g.Figures(), "B0");
    EXPECT_EQ(g.doc.cursorIndex, 1);
}

TEST_F(Selection, ANotesDotsGoWithItWhenItIsDeletedCutOrMoved) {
    // A dotted note in the second measure; left behind, its dot would stand
    // at the barline after it.
    struct Case {
        int cursor;
        const char* steps;
        const char* after;
    };
    const Case cases[] = {
        {3, "@Backspace", "N4/2 B0 B0 N7/2"},
        {3, "@32838", "N4/2 B0 B0 N7/2"},
        {2, "@Delete", "N4/2 B0 B0 N7/2"},
        {2, "@32844", "N4/2 B0 B0 N7/2"},
        {2, "@32930 @57635", "N4/2 B0 B0 N7/2"},                     // marked alone, cut
        {2, "@32930 @57635 @End @57637", "N4/2 B0 B0 N7/2 N5/2 ."},  // moved to the end
        {1, "@32930 @Right @57634 @End @57637", "N4/2 B0 N5/2 . B0 N7/2 B0 N5/2 ."},
        {4, "@Backspace", "N4/2 B0 N5/2 B0 N7/2"},  // the dot alone goes alone
    };
    for (const Case& c : cases) {
        Clipboard::Clear();
        Editor e("N4/2 B0 N5/2 . B0 N7/2", c.cursor);
        const std::string before = e.Figures();
        e.Run(c.steps);
        EXPECT_EQ(e.Figures(), c.after) << c.steps;
        std::string error;
        while (e.script.History().CanUndo()) ASSERT_TRUE(e.script.RunLine("undo", error)) << error;
        EXPECT_EQ(e.Figures(), before) << c.steps;
    }
}

TEST_F(Selection, ANoteDraggedToAnotherPitchTakesItsDotAlong) {
    // The drawing of figure 1 (the dot) of a score, cursor after the note.
    auto dotDrawing = [](Editor& e) {
        e.doc.cursorIndex = 1;
        std::ostringstream log;
        ApproximateTextMeasurer measurer;
        TraceSurface surface(&log, measurer);
        e.view.OnDraw(surface);
        const std::string all = log.str();
        const std::size_t from = all.find("figure 1 ");
        return all.substr(from, all.find("figure 2 ") - from);
    };
    Editor e("N4/2 . B0 N7/2");
    const sFigur& note = e.At(0);
    const int u = e.view.ScreenMetrics().stepUnit;
    const std::string x = std::to_string(note.x + u);
    const std::string y = std::to_string(note.y - (4 + 1) * u);
    const std::string up = std::to_string(note.y - (6 + 1) * u);
    e.Run("@press:32924 @left:" + x + ":" + y + " @move:" + x + ":" + up + " @up:" + x + ":" + up);
    ASSERT_EQ(e.Figures(), "N6/2 . B0 N7/2");
    Editor typed("N6/2 . B0 N7/2");
    EXPECT_EQ(dotDrawing(e), dotDrawing(typed));
    std::string error;
    ASSERT_TRUE(e.script.RunLine("undo", error)) << error;
    Editor original("N4/2 . B0 N7/2");
    EXPECT_EQ(dotDrawing(e), dotDrawing(original));
}

TEST_F(Selection, OneStaffInvertsOneRectangle) {
    Editor e(kFive, 1);
    e.Run("@32930 @End");
    // From the second figure (x 93) to the end of the last (153 + 30 + 30);
    // from one staff distance (144) above the staff's y down to it.
    EXPECT_EQ(Inverts(e), (std::vector<std::string>{"invert 93 96 213 240"}));
}

TEST_F(Selection, ThreeStavesInvertThreeRectangles) {
    Editor e("N10/2 N10/2 B7 N10/2 N10/2 B7 N10/2 N10/2", 1);
    e.Run("@32930");
    e.doc.cursorIndex = e.doc.FigureCount();
    EXPECT_EQ(Inverts(e), (std::vector<std::string>{"invert 93 96 912 240", "invert 6 384 129 528",
                                                    "invert 6 240 912 384"}));
    EXPECT_EQ(e.doc.markIndex, 2);
}

TEST_F(Selection, NothingInvertedOnPaper) {
    Editor e(kFive, 1);
    e.Run("@32930 @End");
    std::ostringstream log;
    ApproximateTextMeasurer measurer;
    TraceSurface paper(&log, measurer, true);
    e.view.DrawSelection(paper);
    EXPECT_EQ(log.str(), "");
}

}  // namespace

namespace {

// A paste that would take the score beyond the largest one is refused whole,
// with a message.
TEST_F(Selection, PasteStopsAtTheLargestScore) {
    Editor e(kFive, 0);
    e.Run("@32932 @57634");  // select all, copy: five figures
    e.doc.markIndex = -1;
    auto& figures = e.doc.figures;
    figures.reserve(MAX_FIGURES);
    while (e.doc.FigureCount() < MAX_FIGURES - 4) figures.push_back(std::make_unique<sNota>(10, 2));
    e.doc.cursorIndex = 0;
    e.TakeEvents();
    e.commands.OnCommand(cmd::PASTE);
    EXPECT_EQ(e.doc.FigureCount(), MAX_FIGURES - 4);
    const std::vector<std::string> events = e.TakeEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_NE(events.back().find(TOO_LARGE_MESSAGE), std::string::npos) << events.back();
    figures.pop_back();  // now five fit exactly
    e.commands.OnCommand(cmd::PASTE);
    EXPECT_EQ(e.doc.FigureCount(), MAX_FIGURES);
}

}  // namespace
