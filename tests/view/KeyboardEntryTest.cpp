// Keyboard entry: characters typed into small scores, then the figures, the
// cursor and the beeps compared; the navigation keys on a three-staff score.
#include <gtest/gtest.h>

#include "support/EditHarness.h"
#include "view/CommandTable.h"

namespace {

struct TypingCase {
    const char* name;
    const char* score;  // ScoreBuilder text; the cursor at its end unless given
    int cursor;
    const char* steps;
    const char* figures;
    int cursorAfter;
    int beeps;  // of 440 Hz, 100 ms
};

class Typing : public ::testing::TestWithParam<TypingCase> {};

TEST_P(Typing, GivesFiguresCursorAndBeeps) {
    const TypingCase& c = GetParam();
    Editor e(c.score, c.cursor);
    e.Run(c.steps);
    EXPECT_EQ(e.Figures(), c.figures);
    EXPECT_EQ(e.doc.cursorIndex, c.cursorAfter);
    EXPECT_EQ(e.Beeps(), Beeps(c.beeps));
}

const TypingCase kTyping[] = {
    // Notes and rests take the value of the nearest note or rest before the cursor.
    {"LetterOnEmptyScoreIsAQuarterNote", "", -1, "D", "N4/2", 1, 0},
    {"DigitSetsValueAndNextNoteFollows", "", -1, "D8r", "N4/3 N12/3", 2, 0},
    {"LettersAreCaseSensitive", "", -1, "QqXx", "N0/2 N21/2 N1/2 N22/2", 4, 0},
    {"GraceNotesDoNotSetTheValue", "N10/3 N10/7", -1, "T", "N10/3 N10/7 N10/3", 3, 0},
    {"RestSetsTheValue", "R4 B0", -1, "T?", "R4 B0 N10/4 R4", 4, 0},
    {"ValueComesFromBeforeTheCursor", "N10/0 N10/4", 1, "T", "N10/0 N10/0 N10/4", 2, 0},
    // Digits change the note or rest before the cursor.
    {"DigitChangesARest", "R0", -1, "4", "R2", 1, 0},
    {"DigitAfterABarlineBeeps", "B0", -1, "4", "B0", 1, 1},
    {"ThreeIsNoValue", "N10/2", -1, "3", "N10/2", 1, 1},
    {"GraceNoteTakesNoDotOrArticulation", "N10/2", -1, "0._'", "N10/7", 1, 3},
    {"RestHasNoGraceValue", "R2", -1, "0", "R2", 1, 1},
    // Accidentals.
    {"AccidentalTakesTheFollowingNotesPosition", "N12/2", 0, "#", "A40:2@12 N12/2", 1, 0},
    {"AccidentalAtTheEndHasNoPosition", "", -1, "#", "A40:2@-1", 1, 0},
    {"AccidentalAfterAccidentalChangesIt", "", -1, "#$", "A80:0@-1", 1, 0},
    {"KomaDigitKeepsTheSign", "", -1, "b3", "A-30:8@-1", 1, 0},
    {"KomaDigitKeepsAFittingSign", "", -1, "$5", "A50:0@-1", 1, 0},
    {"KomaDigitAfterNaturalBeeps", "", -1, "=5", "A0:5@-1", 1, 1},
    // Barlines, repeats, dots, articulations.
    {"BarlineKeys", "", -1, "/|{}!, @sp @cr @deg ;", "B0 B1 B2 B3 B4 B5 B6 B7 B9 B10", 10, 0},
    {"ColonMakesTheDoubleRepeat", "", -1, "}:", "B8", 1, 0},
    {"ColonElsewhereBeeps", "B0", -1, ":", "B0", 1, 1},
    {"DotAfterANote", "N8/2", -1, ".", "N8/2 .", 2, 0},
    {"DotAfterARestBeeps", "R2", -1, ".", "R2", 1, 1},
    {"ShortAndLong", "N10/2", -1, "_", "N10/2a2", 1, 0},
    {"LongKeepsTheAccent", "N10/2a6", -1, "'", "N10/2a5", 1, 0},
    // Ties, hairpins, segno marks: pending figures completed by the next character.
    {"TieEndThenThreeIsATriplet", "", -1, "()3", "T0 T2", 2, 0},
    {"CrescendoStart", "", -1, "<1", "C1", 1, 0},
    {"DecrescendoEnd", "", -1, ">2", "C5", 1, 0},
    {"PendingHairpinSwallowsOtherCharacters", "", -1, "<x9", "C0", 1, 0},
    {"SegnoMarkSwallowsANoteLetter", "", -1, "\\D", "S0", 1, 0},
    {"SegnoMarkBecomesSegno", "", -1, "\\s", "S1", 1, 0},
    {"SegnoMarkBecomesCoda", "", -1, "\\O", "S2", 1, 0},
    {"SegnoMarkBecomesSegno2", "", -1, "\\x", "S3", 1, 0},
    {"SegnoMarkThenAccent", "N10/2", -1, "\\>", "N10/2a4", 1, 0},
    {"SegnoMarkThenAccentWithoutNoteBeeps", "B0", -1, "\\>", "B0", 1, 1},
    {"SegnoMarkThenSectionCancelled", "", -1, "\\h", "", 0, 1},
    // Voltas and remarks: the dialogs are cancelled here.
    {"VoltaEnd", "", -1, "]", "V", 1, 0},
    {"VoltaStartCancelledIsSilent", "", -1, "[", "", 0, 0},
    {"RemarkCancelledIsSilent", "", -1, "\"", "", 0, 0},
    // Everything else beeps.
    {"UnknownCharacters", "N10/2", -1, "9 @at ~", "N10/2", 1, 3},
};

INSTANTIATE_TEST_SUITE_P(Keyboard, Typing, ::testing::ValuesIn(kTyping),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Keyboard, ControlCharactersBeep) {
    Editor e("N10/2");
    for (const char* c : {"\\x08", "\\x1B", "\\x01"}) {
        std::string error;
        ASSERT_TRUE(e.script.RunLine(std::string("char ") + c, error)) << error;
    }
    EXPECT_EQ(e.Figures(), "N10/2");
    EXPECT_EQ(e.Beeps(), Beeps(3));
}

TEST(Keyboard, NoteValueSetsTheAdvance) {
    struct Case {
        const char* keys;
        int advance;
    } cases[] = {{"D1", 9}, {"D2", 7}, {"D4", 5}, {"D8", 5},
                 {"r8", 4}, {"r0", 4}, {"x6", 5}, {"M7", 4}};
    for (const Case& c : cases) {
        Editor e;
        e.Run(c.keys);
        EXPECT_EQ(e.At(0).advance, c.advance) << c.keys;
        EXPECT_TRUE(e.doc.IsModified());
    }
}

TEST(Keyboard, AccidentalFollowsTheFigureAfterIt) {
    // Rauf Yekta stores one koma less before a note on the middle line; the
    // accidental lets go of the note's position as soon as the note goes.
    Editor e;
    e.doc.accidentalSystem = SYSTEM_RAUF_YEKTA;
    e.Run("# T");
    EXPECT_EQ(e.Figures(), "A30:2@10 N10/2");
    e.Run("@Backspace");
    EXPECT_EQ(e.Figures(), "A40:2@-1");
    e.Run("r");
    EXPECT_EQ(e.Figures(), "A40:2@12 N12/2");
    e.Run("@Left @Delete");
    EXPECT_EQ(e.Figures(), "A40:2@-1");
    e.Run("T");
    EXPECT_EQ(e.Figures(), "A30:2@10 N10/2");
}

TEST(Keyboard, DoubleRepeatIsWider) {
    Editor e;
    e.Run("}:");
    EXPECT_EQ(e.At(0).advance, 8);
}

TEST(Keyboard, ChangesInPlaceMarkTheScoreModified) {
    // Every change must be offered for saving, also those that insert nothing.
    const char* cases[][2] = {
        {"N10/2", "8"}, {"N10/2", "_"}, {"B3", ":"}, {"T1", "3"},
        {"A4", "5"},    {"A4", "$"},    {"S0", "s"}, {"C0", "1"},
    };
    for (auto& c : cases) {
        Editor e(c[0]);
        e.Run(c[1]);
        EXPECT_TRUE(e.doc.IsModified()) << c[0] << " " << c[1];
    }
}

// A score longer than ten pages still takes every character: there is no
// page limit to run into.
TEST(Keyboard, LongScoreTakesCharactersAndDeletes) {
    Editor e("120*B7");
    ASSERT_GT(e.view.PageCount(), 10);
    const int n = e.doc.FigureCount();
    e.host.events.clear();
    e.Run("T");
    EXPECT_EQ(e.doc.FigureCount(), n + 1);
    EXPECT_GT(e.doc.FigureAt(-1)->y, 10 * 1554);  // laid out beyond the tenth page
    e.Run("@Backspace @Backspace");
    EXPECT_EQ(e.doc.FigureCount(), n - 1);
}

TEST(Keyboard, BackspaceAndDelete) {
    Editor e("N10/2 N12/2 N14/2", 2);
    e.Run("@Backspace");
    EXPECT_EQ(e.Figures(), "N10/2 N14/2");
    EXPECT_EQ(e.doc.cursorIndex, 1);
    e.Run("@Delete");
    EXPECT_EQ(e.Figures(), "N10/2");
    EXPECT_EQ(e.doc.cursorIndex, 1);
    EXPECT_TRUE(e.Beeps().empty());
    e.Run("@Delete");  // nothing after the cursor
    EXPECT_EQ(e.Beeps(), Beeps(1));
    e.host.events.clear();
    e.Run("@Home @Backspace");  // nothing before it: silent
    EXPECT_EQ(e.Figures(), "N10/2");
    EXPECT_TRUE(e.Beeps().empty());
}

// Staves forced by new-staff barlines: figures 0-2 on the first staff, 3-6 on
// the second (the barline first), 7-8 on the third.
constexpr const char* kThreeStaves = "N10/2 N10/2 N10/2 B7 N10/2 N10/2 N10/2 B7 N10/2";

struct MoveCase {
    const char* name;
    int cursor;
    const char* keys;
    int cursorAfter;
    int arrowBeeps;  // of 440 Hz, 50 ms
};

class Moving : public ::testing::TestWithParam<MoveCase> {};

TEST_P(Moving, MovesTheCursor) {
    const MoveCase& c = GetParam();
    Editor e(kThreeStaves, c.cursor);
    e.Run(c.keys);
    EXPECT_EQ(e.doc.cursorIndex, c.cursorAfter);
    EXPECT_EQ(e.Beeps(), Beeps(c.arrowBeeps, 50));
}

const MoveCase kMoves[] = {
    {"LeftAndRight", 4, "@Left @Left @Right", 3, 0},
    {"LeftAtTheStart", 0, "@Left", 0, 1},
    {"RightAtTheEnd", 9, "@Right", 9, 1},
    {"HomeOnTheFirstStaff", 2, "@Home", 0, 0},
    {"HomeAtTheStart", 0, "@Home", 0, 0},
    {"HomeGoesAfterTheStaffsFirstFigure", 6, "@Home", 4, 0},
    {"HomeOnTheStaffsFirstFigure", 4, "@Home", 4, 0},
    {"EndGoesBehindTheStaffsLastFigure", 4, "@End", 7, 0},
    {"EndAtTheStartUsesTheNextFigure", 0, "@End", 3, 0},
    {"UpToTheFigureAtOrLeftOfX", 6, "@Up", 2, 0},
    {"UpOnTheFirstStaff", 2, "@Up", 2, 1},
    {"UpAtTheStart", 0, "@Up", 0, 1},
    {"DownToTheFigureAtOrRightOfX", 2, "@Down", 6, 0},
    {"DownRunsOffTheEnd", 6, "@Down", 9, 0},
    {"DownOnTheLastStaff", 8, "@Down", 8, 1},
};

INSTANTIATE_TEST_SUITE_P(Keyboard, Moving, ::testing::ValuesIn(kMoves),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Keyboard, DownStepsBackFromAThirdStaff) {
    // The second staff ends left of the cursor's x: the cursor goes behind its
    // last figure.
    Editor e("N10/2 N10/2 N10/2 N10/2 B7 N10/2 B7 N10/2", 4);
    e.Run("@Down");
    EXPECT_EQ(e.doc.cursorIndex, 6);
}

TEST(Keyboard, EmptyScoreKeys) {
    Editor e;
    e.Run("@Home @End @Backspace");
    EXPECT_TRUE(e.Beeps().empty());
    e.Run("@Down @Up @Left @Right");
    EXPECT_EQ(e.Beeps(), Beeps(4, 50));
    e.host.events.clear();
    e.Run("@Delete");
    EXPECT_EQ(e.Beeps(), Beeps(1));
    EXPECT_EQ(e.doc.cursorIndex, 0);
}

TEST(Keyboard, DefaultValueAndSetNoteValue) {
    Editor e("N10/7 R5 N10/7", 3);
    EXPECT_EQ(e.commands.DefaultValue(), 5);
    e.doc.cursorIndex = 1;
    EXPECT_EQ(e.commands.DefaultValue(), 2);
    e.doc.cursorIndex = 2;
    e.commands.SetNoteValue(1);
    EXPECT_EQ(e.Figures(), "N10/7 R1 N10/7");
}

}  // namespace
