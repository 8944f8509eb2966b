// Refusals change nothing: after a refused key, character, command or click
// the figures, the cursor and the mark are as before, and exactly one beep of
// the stated tone was made.
#include <gtest/gtest.h>

#include "support/EditHarness.h"

namespace {

struct RefusalCase {
    const char* name;
    const char* score;
    int cursor;
    const char* setup;  // steps before the refusal
    const char* step;
    int hz, ms;
};

class Refusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, ChangeNothingAndBeepOnce) {
    const RefusalCase& c = GetParam();
    Editor e(c.score, c.cursor);
    e.Run(c.setup);
    const std::string figures = e.Figures();
    const int cursor = e.doc.cursorIndex, mark = e.doc.markIndex, row = e.view.lyricRow;
    const bool modified = e.doc.IsModified();
    e.host.events.clear();
    e.Run(c.step);
    EXPECT_EQ(e.Figures(), figures);
    EXPECT_EQ(e.doc.cursorIndex, cursor);
    EXPECT_EQ(e.doc.markIndex, mark);
    EXPECT_EQ(e.view.lyricRow, row);
    EXPECT_EQ(e.doc.IsModified(), modified);
    EXPECT_EQ(e.Beeps(), Beeps(1, c.ms, c.hz));
}

constexpr const char* kScore = "N10/2 R2 B0 N12/7 T0 A5 B3";

const RefusalCase kRefusals[] = {
    // Keys.
    {"LeftAtTheStart", kScore, 0, "@32930 @Left", "@Left", 440, 50},
    {"RightAtTheEnd", kScore, -1, "", "@Right", 440, 50},
    {"UpOnTheFirstStaff", kScore, 3, "", "@Up", 440, 50},
    {"DownOnTheLastStaff", kScore, 3, "", "@Down", 440, 50},
    {"DeleteAtTheEnd", kScore, -1, "@32930", "@Delete", 440, 100},
    {"PageUpOutsideLyrics", kScore, 2, "", "@PageUp", 440, 100},
    {"PageDownWithoutCarriers", "B0 T0", 1, "", "@PageDown", 440, 100},
    // Characters.
    {"DigitAfterABarline", kScore, 3, "", "4", 440, 100},
    {"ThreeAfterANote", kScore, 1, "", "3", 440, 100},
    {"GraceValueForARest", kScore, 2, "", "0", 440, 100},
    {"DotAfterAGraceNote", kScore, 4, "", ".", 440, 100},
    {"ShortAfterATie", kScore, 5, "", "_", 440, 100},
    {"KomaAfterANatural", kScore, 6, "", "7", 440, 100},
    {"ColonAfterASingleBarline", kScore, 3, "", ":", 440, 100},
    {"UnknownCharacter", kScore, 1, "", "~", 440, 100},
    // Commands.
    {"DotAfterARest", kScore, 2, "", "@32798", 440, 100},
    {"TripletAfterATieStart", kScore, 5, "", "@32828", 440, 100},
    {"LongAfterAGraceNote", kScore, 4, "", "@32800", 440, 100},
    {"NewValueAfterAnAccidental", kScore, 6, "", "@32921", 440, 100},
    {"KomaWithoutAccidental", kScore, 1, "", "@32857", 440, 100},
    {"DeleteRightAtTheEnd", kScore, -1, "", "@32844", 440, 100},
    {"VoltaDialogCancelled", kScore, 2, "", "@32826", 440, 100},
    {"SectionDialogCancelled", kScore, 2, "", "@32842", 440, 100},
    // Clicks that move nothing.
    {"ClickRightOfTheLine", kScore, 2, "", "@left:1000:200 @up:1000:200", 440, 100},
    {"RepitchOnARest", kScore, 2, "@press:32924", "@left:110:174 @up:110:174", 440, 100},
    {"RepitchOnAnEmptyScore", "", 0, "@press:32924", "@left:100:200 @up:100:200", 240, 100},
    // Lyrics mode.
    {"SixthLyricRow", kScore, 1, "@PageDown @PageDown @PageDown @PageDown @PageDown", "@PageDown",
     440, 100},
    {"LyricLeftAtTheFirstCarrier", kScore, 1, "@PageDown", "@Left", 440, 50},
    {"LyricRightAtTheLastCarrier", kScore, 2, "@PageDown", "@Right", 440, 50},
    {"LyricControlCharacter", kScore, 1, "@PageDown", "@x07", 440, 100},
};

INSTANTIATE_TEST_SUITE_P(Editing, Refusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
