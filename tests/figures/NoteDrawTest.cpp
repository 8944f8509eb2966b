// Notes and dots: heads, stems, ledger lines and strokes in every style,
// grace notes, articulations, syllables, the beam-group hand-off and the stem
// direction written while drawing.
#include <algorithm>

#include "figures/DrawTestSupport.h"
#include "figures/sGrup.h"
#include "model/sEs.h"
#include "model/sNokta.h"
#include "model/sNota.h"

namespace {

// Ledger and accent groups end with this entry, which puts the one-pixel black pen back.
const std::string kPenRestored = "pen 1 000000";
// Hattat strokes are filled polygons, so the brush turns black before them and white again after
// them.
const std::string kBlackBrush = "brush 000000";
const std::string kBrushRestored = "brush ffffff";

// One row draws one note: style goes to dc.settings.drawingStyle, pos and value go to the sNota
// constructor in that order, and articulation is set on the note before drawing.
struct NoteCase {
    const char* name;
    int style, value, pos, articulation;
    bool printing;
    std::string expected;
};

class NoteDraw : public DrawTest {
protected:
    // Clearing the figures first makes the note the only figure, at index 0 and x 100, so each
    // row's log holds that note alone.
    std::string DrawNote(const NoteCase& c) {
        dc.settings.drawingStyle = c.style;
        figures.clear();
        sNota& n = Add(std::make_unique<sNota>(c.pos, c.value), 100);
        n.articulation = c.articulation;
        // printing selects the paper rendering; pen widths, fonts and screen-only marks differ
        // between the two.
        return Draw(0, c.printing);
    }
};

// Ledger rows sit 12 pixels apart, one for every second position beyond the staff: position 18
// takes rows 198 and 186, position 2 takes rows 270 and 282.
TEST_F(NoteDraw, HeadsStemsAndLedgers) {
    const NoteCase cases[] = {
        // Barok
        {"whole on the middle line", 0, 0, 10, 0, false, Lines({"bitmap 139 103 228 18 12"})},
        {"half below the middle line, stem up", 0, 1, 9, 0, false,
         Lines({"bitmap 144 103 190 15 56"})},
        {"quarter on the middle line, stem down", 0, 2, 10, 0, false,
         Lines({"bitmap 142 106 228 15 56"})},
        {"quarter high: two ledgers and the down extension", 0, 2, 18, 0, false,
         Lines({"bitmap 142 106 180 15 56", "pen 4 000000", "line 103 198 124 198",
                "line 103 186 124 186", kPenRestored, "bitmap 146 106 201 15 39"})},
        {"quarter low: one ledger, shortened right, and the up extension", 0, 2, 3, 0, false,
         Lines({"bitmap 145 103 226 15 56", "pen 4 000000", "line 100 270 121 270", kPenRestored,
                "bitmap 147 103 226 15 42"})},
        {"whole low: full-width ledgers, no extension", 0, 0, 2, 0, false,
         Lines({"bitmap 139 103 276 18 12", "pen 4 000000", "line 100 270 124 270",
                "line 100 282 124 282", kPenRestored})},
        {"printed ledgers are a third of a step thick", 0, 2, 18, 0, true,
         Lines({"bitmap 142 106 180 15 56", "pen 2 000000", "line 103 198 124 198",
                "line 103 186 124 186", kPenRestored, "bitmap 146 106 201 15 39"})},
        {"Modern draws as Barok", 3, 2, 3, 0, false,
         Lines({"bitmap 145 103 226 15 56", "pen 4 000000", "line 100 270 121 270", kPenRestored,
                "bitmap 147 103 226 15 42"})},
        {"an unknown style draws as Barok", 9, 1, 9, 0, false, Lines({"bitmap 144 103 190 15 56"})},
        // Hattat 1
        {"Hattat 1 quarter, stem down", 1, 2, 10, 0, false, Lines({"bitmap 131 100 228 13 28"})},
        {"Hattat 1 quarter, stem up", 1, 2, 9, 0, false, Lines({"bitmap 134 100 219 13 30"})},
        {"Hattat 1 high half: stem piece and two strokes", 1, 1, 19, 0, false,
         Lines({"bitmap 133 100 173 13 41", "bitmap 163 100 189 13 32", kBlackBrush,
                "polygon 4 97 198 97 198 115 197 116 195",
                "polygon 4 97 186 97 186 115 185 116 183", kBrushRestored})},
        {"Hattat 1 low whole: one stroke", 1, 0, 3, 0, false,
         Lines({"bitmap 132 100 269 13 28", kBlackBrush, "polygon 4 97 270 97 270 115 269 116 267",
                kBrushRestored})},
        // Hattat 2
        {"Hattat 2 quarter on a line", 2, 2, 10, 0, false,
         Lines({"bitmap 165 100 229 11 9", "bitmap 149 97 241 12 16"})},
        {"Hattat 2 quarter in a space", 2, 2, 7, 0, false,
         Lines({"bitmap 164 100 247 10 9", "bitmap 149 100 232 12 16"})},
        {"Hattat 2 half, stem down", 2, 1, 11, 0, false,
         Lines({"bitmap 132 100 221 13 28", "bitmap 149 100 237 12 16"})},
        {"Hattat 2 high half: stem piece and strokes", 2, 1, 20, 0, false,
         Lines({"bitmap 132 100 167 13 28", "bitmap 149 100 183 12 16", "bitmap 163 96 187 13 32",
                kBlackBrush, "polygon 4 97 198 97 198 115 197 116 195",
                "polygon 4 97 186 97 186 115 185 116 183",
                "polygon 4 97 174 97 174 115 173 116 171", kBrushRestored})},
        // Quarters outside the staff, both Hattat styles
        {"on ledger 16 a head on its stroke, joined to the stem piece", 1, 2, 16, 0, false,
         Lines({"bitmap 150 97 191 20 11", "bitmap 149 100 203 12 16", kBlackBrush,
                "polygon 4 107 198 108 198 108 203 107 203", kBrushRestored})},
        {"in space 17 one short stroke", 1, 2, 17, 0, false,
         Lines({"bitmap 156 100 185 12 37", kBlackBrush,
                "polygon 4 100 198 100 198 112 197 113 195", kBrushRestored})},
        {"in space 21 a stem piece and three strokes", 1, 2, 21, 0, false,
         Lines({"bitmap 156 100 161 12 37", "bitmap 162 100 195 12 24", kBlackBrush,
                "polygon 4 100 198 100 198 112 197 113 195",
                "polygon 4 100 186 100 186 112 185 113 183",
                "polygon 4 100 174 100 174 112 173 113 171", kBrushRestored})},
        {"in space 3 one stroke below", 2, 2, 3, 0, false,
         Lines({"bitmap 160 100 252 8 29", "bitmap 149 100 249 12 16", kBlackBrush,
                "polygon 4 100 270 100 270 112 269 113 267", kBrushRestored})},
        {"on ledger 4 a head on its stroke, joined to the stem piece", 2, 2, 4, 0, false,
         Lines({"bitmap 150 97 263 20 11", "bitmap 149 100 249 12 16", kBlackBrush,
                "polygon 4 107 265 108 265 108 270 107 270", kBrushRestored})},
    };
    // The row name is streamed into the failure message so a mismatch names its case.
    for (const auto& c : cases) EXPECT_EQ(DrawNote(c), c.expected) << c.name;
}

// Value 7 is drawn as a grace head with its own shorter ledgers (103 to 118). On paper those
// ledgers are 6 / 8 = 0.75 pixels wide, which truncates to pen 0.
TEST_F(NoteDraw, GraceNotes) {
    const NoteCase cases[] = {
        {"Barok grace note", 0, 7, 10, 0, false, Lines({"bitmap 419 106 207 18 40"})},
        {"Hattat grace note with screen ledgers", 2, 7, 2, 0, false,
         Lines({"bitmap 420 106 255 16 37", "pen 3 000000", "line 103 270 118 270",
                "line 103 282 118 282", kPenRestored})},
        {"printed grace ledgers are an eighth of a step thick", 1, 7, 18, 0, true,
         Lines({"bitmap 420 106 159 16 37", "pen 0 000000", "line 103 198 118 198",
                "line 103 186 118 186", kPenRestored})},
        {"no articulation on a grace note", 0, 7, 10, 5, false,
         Lines({"bitmap 419 106 207 18 40"})},
    };
    // The last row sets articulation 5, yet its log matches the plain grace row, so the mark is
    // dropped.
    for (const auto& c : cases) EXPECT_EQ(DrawNote(c), c.expected) << c.name;
}

// Rows read as follows: code 1 gives glyph 452; code 4 gives the two accent lines; code 5 gives
// both; code 6 gives an ellipse and the accent; code 3 gives nothing.
TEST_F(NoteDraw, Articulations) {
    const NoteCase cases[] = {
        {"fermata over a quarter on the middle line rises", 0, 2, 10, 1, false,
         Lines({"bitmap 142 106 228 15 56", "bitmap 452 106 174 21 13"})},
        {"Hattat staccato and accent over position 14", 1, 2, 14, 6, false,
         Lines({"bitmap 131 100 204 13 28", kBlackBrush, "ellipse 106 184 110 189", kBrushRestored,
                "pen 2 000000", "line 100 174 112 177", "line 112 177 100 180", kPenRestored})},
        {"whole note: no rise, no shift", 0, 0, 9, 5, false,
         Lines({"bitmap 139 103 234 18 12", "bitmap 452 103 192 21 13", "pen 2 000000",
                "line 106 186 118 189", "line 118 189 106 192", kPenRestored})},
        {"accent alone over a low half", 0, 1, 5, 4, false,
         Lines({"bitmap 144 103 214 15 56", "pen 2 000000", "line 109 186 121 189",
                "line 121 189 109 192", kPenRestored})},
        {"code 3 draws no mark", 0, 1, 5, 3, false, Lines({"bitmap 144 103 214 15 56"})},
    };
    for (const auto& c : cases) EXPECT_EQ(DrawNote(c), c.expected) << c.name;
}

// Whole notes get 0. The other values turn down from position 10 upward (10, 12, 14) and up below
// it (9, 3).
TEST_F(NoteDraw, StemDirection) {
    struct Case {
        int value, pos, stemDir;
    } cases[] = {{0, 10, 0},  {0, 2, 0}, {1, 10, -1}, {2, 9, 1},
                 {4, 14, -1}, {7, 3, 1}, {9, 12, -1}};  // an unknown value draws nothing but still
                                                        // gets a direction
    for (auto c : cases) {
        figures.clear();
        sNota& n = Add(std::make_unique<sNota>(c.pos, c.value), 100);
        // 2 is never an expected result, so each check proves that drawing wrote the direction.
        n.stemDir = 2;
        Draw(0);
        EXPECT_EQ(n.stemDir, c.stemDir) << c.value << "/" << c.pos;
    }
}

// Syllable rows are 18 pixels apart (288, 306). An empty syllable still writes an empty text. The
// font is 21 on screen and 18 on paper.
TEST_F(NoteDraw, SyllablesOnScreenAndOnPaper) {
    dc.settings.lyricLineCount = 2;
    sNota& n = Add(std::make_unique<sNota>(10, 2), 100);
    // With two lines shown, the third syllable is never written.
    n.lyrics = {"ya", "", "unused", "", ""};
    const std::string head = "bitmap 142 106 228 15 56";
    EXPECT_EQ(Draw(0), Lines({head, "font \"Arial Narrow\" 21 400 0", "text 103 288 \"ya\"",
                              "text 103 306 \"\"", "font \"\" 0 400 0"}));
    EXPECT_EQ(Draw(0, true), Lines({head, "font \"Arial Narrow\" 18 400 0", "text 103 288 \"ya\"",
                                    "text 103 306 \"\"", "font \"\" 0 400 0"}));

    dc.settings.lyricLineCount = 0;
    EXPECT_EQ(Draw(0), Lines({head}));
    dc.settings.lyricLineCount = 9;  // more than a note holds: all five lines
    const std::string all = Draw(0);
    // Every log entry ends in a newline, so the eight are the head, the font, five syllables and
    // the font reset.
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 1 + 1 + 5 + 1);
}

// A grace note (7) draws its head without the requested syllable, and value 8 writes nothing at
// all.
TEST_F(NoteDraw, GraceAndUnknownValuesWriteNoSyllables) {
    dc.settings.lyricLineCount = 1;
    Add(std::make_unique<sNota>(10, 7), 100);
    Add(std::make_unique<sNota>(10, 8), 120);
    EXPECT_EQ(Draw(0), Lines({"bitmap 419 106 207 18 40"}));
    EXPECT_EQ(Draw(1), "");
}

// A value-4 note writes only its syllable; its head is not drawn here.
TEST_F(NoteDraw, ShortNotesGoToTheBeamGroupAndKeepTheirSyllables) {
    dc.settings.lyricLineCount = 1;
    sNota& n = Add(std::make_unique<sNota>(12, 4), 100);
    n.articulation = 2;
    n.lyrics[0] = "la";
    const std::string syllable =
        Lines({"font \"Arial Narrow\" 21 400 0", "text 103 288 \"la\"", "font \"\" 0 400 0"});

    EXPECT_EQ(Draw(0), syllable);  // no group: nothing but the syllable

    sGrup group;
    // Once a group is active, the note's data is also handed to the group.
    dc.activeGroup = &group;
    EXPECT_EQ(Draw(0), syllable);
    // The first entry is read at index 1. heights[1] is position 12 times the 6-pixel step, 72,
    // and groupY is the staff y 300.
    ASSERT_EQ(group.Count(), 1);
    EXPECT_EQ(group.xs[1], 100);
    EXPECT_EQ(group.groupY, 300);
    EXPECT_EQ(group.heights[1], 12 * 6);
    EXPECT_EQ(group.lastValue, 4);
    EXPECT_EQ(group.articulations[1], 2);
}

// Dots need nothing beyond the shared fixture.
class DotDraw : public DrawTest {};

// The dot at index 1 follows a note, so it is drawn at 127, not at its own 130. The dot at index 3
// follows a rest, so it keeps its own x, 160.
TEST_F(DotDraw, PlacedAfterItsNoteOrAtItsOwnX) {
    Add(std::make_unique<sNota>(10, 2), 100);
    Add(std::make_unique<sNokta>(10), 130);
    Add(std::make_unique<sEs>(2), 150);
    Add(std::make_unique<sNokta>(7), 160);
    // On a line the dot drops into the space below; in a space it stays level.
    EXPECT_EQ(Draw(1), Lines({"bitmap 421 127 237 4 4"}));
    // Positions 10 and 7 are three steps (18 pixels) apart, but the dots are only 12 apart (237,
    // 249), because the dot on the line drops one step.
    EXPECT_EQ(Draw(3), Lines({"bitmap 421 160 249 4 4"}));

    // A dot with nothing before it is drawn at its own x, 40.
    figures.clear();
    Add(std::make_unique<sNokta>(7), 40);
    EXPECT_EQ(Draw(0), Lines({"bitmap 421 40 249 4 4"}));
}

}  // namespace
