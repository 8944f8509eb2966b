// Lyrics mode: entering and leaving it row by row, typing syllables, moving
// between syllable carriers, deleting a lyric row.
#include <gtest/gtest.h>

#include <sstream>

#include "support/EditHarness.h"
#include "view/EditSupport.h"
#include "view/TraceSurface.h"

namespace {

std::string Syllable(Editor& e, int index, int row) {
    return (*LyricsOf(e.doc.figures.at(static_cast<std::size_t>(index))
                          .get()))[static_cast<std::size_t>(row - 1)];
}

struct EnterCase {
    const char* name;
    const char* score;
    int cursor;
    const char* steps;
    int cursorAfter;
    int lyricRow;
    int beeps;
};

class Entering : public ::testing::TestWithParam<EnterCase> {};

TEST_P(Entering, MovesToACarrier) {
    const EnterCase& c = GetParam();
    Editor e(c.score, c.cursor);
    e.Run(c.steps);
    EXPECT_EQ(e.doc.cursorIndex, c.cursorAfter);
    EXPECT_EQ(e.view.lyricRow, c.lyricRow);
    EXPECT_EQ(e.Beeps(), Beeps(c.beeps));
}

const EnterCase kEntering[] = {
    {"ForwardFromABarline", "N10/2 B0 N12/2 B0", 2, "@PageDown", 3, 1, 0},
    {"BackFromTheFinalBarline", "N10/2 B0 R2 B4", 4, "@PageDown", 3, 1, 0},
    {"StaysAfterACarrier", "N10/2 B0 N12/2", 1, "@PageDown", 1, 1, 0},
    {"GraceNotesCarryNoSyllable", "N10/7 B0", 0, "@PageDown", 0, 0, 1},
    {"NoCarrierBeeps", "B0 B0", 0, "@PageDown", 0, 0, 1},
    {"SixthRowBeeps", "N10/2", 1, "@PageDown @PageDown @PageDown @PageDown @PageDown @PageDown", 1,
     5, 1},
    {"CommandActsAsPageDown", "N10/2", 1, "@32839 @32839", 1, 2, 0},
    {"PageUpGoesBackARow", "N10/2", 1, "@PageDown @PageDown @PageUp", 1, 1, 0},
    {"PageUpOutsideBeeps", "N10/2", 1, "@PageUp", 1, 0, 1},
    {"EscapeEndsTheMode", "N10/2", 1, "@PageDown @PageDown @Escape", 1, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Lyrics, Entering, ::testing::ValuesIn(kEntering),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Lyrics, NewRowsWidenTheStaffDistanceAndOpenTheSizesDialog) {
    Editor e("N10/2");
    e.Run("@PageDown @PageDown @PageUp @PageDown");
    EXPECT_EQ(e.doc.lyricLineCount, 2);
    EXPECT_EQ(e.doc.staffDistance, 3 * 2 - 2 + 24 + 2);
    EXPECT_TRUE(e.doc.IsModified());
    int sizesDialogs = 0;
    for (const auto& ev : e.host.events) sizesDialogs += ev == "dialog \"Boyutlar\" cancel";
    EXPECT_EQ(sizesDialogs, 2);  // only when a row is added
}

TEST(Lyrics, TheCursorIsABoxAroundTheSyllable) {
    Editor e("N10/2");
    auto pass = [&] {
        std::ostringstream log;
        ApproximateTextMeasurer measurer;
        TraceSurface surface(&log, measurer);
        e.view.OnDraw(surface);
        return log.str();
    };
    e.Run("@PageDown");
    // Row 1 under the note at x 63 on the staff at 240, lyricGap -2: from
    // 240 - 2·6 to 240 + 1·6, as wide as the note's cell (5 steps).
    std::string log = pass();
    EXPECT_NE(
        log.find(
            "line 63 228 93 228\nline 93 228 93 246\nline 93 246 63 246\nline 63 246 63 228\n"),
        std::string::npos)
        << log;
    e.Run("@Escape");
    EXPECT_EQ(pass().find("line 63 228 93 228"), std::string::npos);
}

TEST(Lyrics, FigureBarsAreHiddenForTheWholeMode) {
    Editor e("N10/2");
    e.Run("@PageDown @PageDown");
    EXPECT_FALSE(e.host.bars.Visible());
    e.Run("@PageUp");
    EXPECT_FALSE(e.host.bars.Visible());
    e.Run("@PageUp");
    EXPECT_TRUE(e.host.bars.Visible());
    e.Run("@PageDown @Escape");
    EXPECT_TRUE(e.host.bars.Visible());
    // Bars the user hid stay hidden after the mode, and Escape outside it leaves them.
    e.Run("@32866 @PageDown @Escape @Escape");
    EXPECT_FALSE(e.host.bars.Visible());
}

TEST(Lyrics, TypingAndBackspace) {
    Editor e("N10/2 B0 R2", 3);
    e.Run("@PageDown abcd");
    EXPECT_EQ(Syllable(e, 2, 1), "abcd");
    EXPECT_EQ(e.Figures(), "N10/2 B0 R2");  // letters are text here
    e.Run("@Backspace @Backspace @Backspace @Backspace");
    EXPECT_EQ(Syllable(e, 2, 1), "");
    EXPECT_EQ(e.doc.cursorIndex, 3);
    e.Run("@Backspace");  // on to the previous carrier
    EXPECT_EQ(e.doc.cursorIndex, 1);
    e.Run("@Backspace");  // none before it
    EXPECT_EQ(e.doc.cursorIndex, 1);
    EXPECT_TRUE(e.Beeps().empty());
}

TEST(Lyrics, TurkishLettersAndControlCharacters) {
    Editor e("N10/2");
    e.Run("@PageDown @PageDown şİ \"?");
    EXPECT_EQ(e.Beeps(), Beeps(0));
    std::string error;
    ASSERT_TRUE(e.script.RunLine("char \\x09", error)) << error;
    EXPECT_EQ(e.Beeps(), Beeps(1));
    EXPECT_EQ(Syllable(e, 0, 2), "şİ\"?");
    e.Run("@Backspace @Backspace");
    EXPECT_EQ(Syllable(e, 0, 2), "şİ");
    e.Run("@Delete");
    EXPECT_EQ(Syllable(e, 0, 2), "");
}

TEST(Lyrics, SyllablesAreSavedAndMarkTheScore) {
    Editor e("N10/2 R2");
    e.Run("@PageDown gül");
    EXPECT_TRUE(e.doc.IsModified());
    CRuvenkDoc back;
    back.ReadFrom(e.doc.WriteToBytes());
    ASSERT_EQ(back.loadError, 0);
    EXPECT_EQ(static_cast<sEs&>(*back.figures[1]).lyrics[0], "gül");
}

struct LyricMoveCase {
    const char* name;
    int cursor;
    const char* keys;
    int cursorAfter;
    int arrowBeeps;
};

class LyricMoving : public ::testing::TestWithParam<LyricMoveCase> {};

// Staff 1: notes 0-2 at x 63, 93, 123. Staff 2: a new-staff barline and four
// barlines (x 63..141), then notes 8 and 9 (x 165, 195).
constexpr const char* kLyricStaves = "N10/2 N10/2 N10/2 B7 B0 B0 B0 B0 N10/2 N10/2";

TEST_P(LyricMoving, StaysOnCarriers) {
    const LyricMoveCase& c = GetParam();
    Editor e(kLyricStaves, c.cursor);
    e.Run("@PageDown");
    e.host.events.clear();
    e.Run(c.keys);
    EXPECT_EQ(e.doc.cursorIndex, c.cursorAfter);
    EXPECT_EQ(e.Beeps(), Beeps(c.arrowBeeps, 50));
}

const LyricMoveCase kLyricMoves[] = {
    {"LeftAndRight", 2, "@Left @Right @Right", 3, 0},
    {"LeftAtTheFirst", 1, "@Left", 1, 1},
    {"RightSkipsBarlines", 3, "@Right", 9, 0},
    {"RightAtTheLast", 10, "@Right", 10, 1},
    {"HomeOfTheSecondStaff", 10, "@Home", 9, 0},
    {"EndOfTheFirstStaff", 1, "@End", 3, 0},
    // Down stops at a barline at x 93 on the second staff; the carriers before
    // it are on the first staff, so the cursor goes on to the first carrier
    // after it, on the second staff.
    {"DownOnToTheNextStaffsCarrier", 2, "@Down", 9, 0},
    {"UpBackToTheFirstStaff", 10, "@Up", 3, 0},
    {"UpOnTheFirstStaff", 2, "@Up", 2, 1},
    {"DownOnTheLastStaff", 9, "@Down", 9, 1},
};

INSTANTIATE_TEST_SUITE_P(Lyrics, LyricMoving, ::testing::ValuesIn(kLyricMoves),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Lyrics, DownRunningOffTheEndIsRefused) {
    // The cursor's x lies right of every figure of the last staff.
    Editor e("N10/2 N10/2 N10/2 N10/2 B7 N10/2", 4);
    e.Run("@PageDown @Down");
    EXPECT_EQ(e.doc.cursorIndex, 4);
    EXPECT_EQ(e.Beeps(), Beeps(1, 50));
}

TEST(Lyrics, MouseGoesToACarrier) {
    Editor e("N10/2 B0 B0 N12/2", 1);
    e.Run("@PageDown @right:100:200");  // before the second barline
    EXPECT_EQ(e.doc.cursorIndex, 4);
    e.Run("@left:500:200");  // behind everything: back to the last carrier
    EXPECT_EQ(e.doc.cursorIndex, 4);
    EXPECT_EQ(e.Figures(), "N10/2 B0 B0 N12/2");  // no note entered
    EXPECT_TRUE(e.Beeps().empty());
}

class LyricRows : public ::testing::Test {
protected:
    // Three lyric rows; every carrier has "<index>.<row>" in each.
    LyricRows() : e("N10/2 R2 B0 N12/2") {
        e.doc.lyricLineCount = 3;
        e.doc.RecomputeSpareGap();
        for (int i : {0, 1, 3})
            for (int r = 1; r <= 3; ++r)
                (*LyricsOf(e.doc.figures[static_cast<std::size_t>(i)]
                               .get()))[static_cast<std::size_t>(r - 1)] =
                    std::to_string(i) + "." + std::to_string(r);
        e.doc.cursorIndex = 1;
        e.script.Repaint();
    }
    Editor e;
};

TEST_F(LyricRows, DeletingARowMovesTheRowsBelowUp) {
    e.Run("@PageDown @PageDown @yes #");
    ASSERT_FALSE(e.host.events.empty());
    EXPECT_EQ(e.host.events[0],
              "message \"Güfteyi Sil\" \"Bu düzeydeki güfteyi tümüyle silmek mi istiyorsunuz?\"");
    for (int i : {0, 1, 3}) {
        EXPECT_EQ(Syllable(e, i, 1), std::to_string(i) + ".1");
        EXPECT_EQ(Syllable(e, i, 2), std::to_string(i) + ".3");
        EXPECT_EQ(Syllable(e, i, 3), "");
    }
    EXPECT_EQ(e.view.lyricRow, 1);
    EXPECT_EQ(e.doc.lyricLineCount, 2);
    EXPECT_EQ(e.doc.staffDistance, 3 * 2 - 2 + 24 + e.doc.spareGap);
    EXPECT_TRUE(e.doc.IsModified());
}

TEST_F(LyricRows, AnsweringNoKeepsEverySyllable) {
    e.Run("@PageDown @PageDown @no #");
    EXPECT_EQ(Syllable(e, 3, 2), "3.2");
    EXPECT_EQ(e.view.lyricRow, 2);
    EXPECT_EQ(e.doc.lyricLineCount, 3);
}

TEST_F(LyricRows, ARowBelowTheShownRowsIsOnlyEmptied) {
    // The sizes dialog can take rows away while a lower row is being typed.
    e.Run("@PageDown @PageDown @PageDown");
    e.doc.lyricLineCount = 2;
    e.Run("@yes #");
    EXPECT_EQ(Syllable(e, 0, 2), "0.2");
    EXPECT_EQ(Syllable(e, 0, 3), "");
    EXPECT_EQ(e.doc.lyricLineCount, 2);
    EXPECT_EQ(e.view.lyricRow, 2);
}

TEST(Lyrics, StaffDistanceStaysPositive) {
    // A file's spare gap can be far below zero; the distance the score file
    // holds must stay at least 1 for the file to read back.
    Editor e("N10/2");
    e.doc.spareGap = -40;
    e.Run("@PageDown");
    EXPECT_EQ(e.doc.staffDistance, 1);
    CRuvenkDoc back;
    back.ReadFrom(e.doc.WriteToBytes());
    EXPECT_EQ(back.loadError, 0);
    EXPECT_EQ(back.lyricLineCount, 1);
}

}  // namespace
