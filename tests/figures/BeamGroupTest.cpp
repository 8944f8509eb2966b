// The beam group: beams and stubs per segment, sub-group splits, the beam
// line's fit and placement, beamed notes, beams and single flagged notes in
// every style, and the fixed arrays.
#include <algorithm>
#include <vector>

#include "figures/DrawTestSupport.h"
#include "figures/sGrup.h"

namespace {

// Log lines of the trace surface: the black brush set before a group is drawn, and the brush and
// one-pixel pen put back after it.
const std::string kBlackBrush = "brush 000000";
const std::string kBrushRestored = "brush ffffff";
const std::string kPenRestored = "pen 1 000000";

// One note to add: x, staff position and value; articulation defaults to 0, so the three-number
// initialisers below add notes with no mark.
struct NoteIn {
    int x, pos, value, articulation = 0;
};

// Each test drives one sGrup with the DrawTest context and logs what it draws to a string, so
// whole draw logs can be compared line by line.
class BeamGroup : public DrawTest {
protected:
    // Adds the notes on a staff at y 500; returns the log of their adding.
    std::string AddNotes(const std::vector<NoteIn>& notes, std::vector<int> splitsAfter = {}) {
        // Adding can already draw, when a note closes the previous group, so the log of the adds
        // is returned too.
        std::ostringstream out;
        ApproximateTextMeasurer measurer;
        TraceSurface surface(&out, measurer);
        for (std::size_t i = 0; i < notes.size(); ++i) {
            // Every note lies on the staff at y 500; only x, position, value and articulation
            // vary.
            group.Add(notes[i].x, 500, notes[i].pos, notes[i].value, notes[i].articulation, dc,
                      surface);
            // splitsAfter counts notes from 1: {2} marks a break right after the second note is
            // added, before the third.
            if (std::find(splitsAfter.begin(), splitsAfter.end(), static_cast<int>(i) + 1) !=
                splitsAfter.end())
                group.MarkSubgroupBreak();
        }
        return out.str();
    }
    // Flush draws whatever the group still holds, on a fresh surface, so its log holds only that
    // drawing.
    std::string Flush(bool printing = false) {
        std::ostringstream out;
        ApproximateTextMeasurer measurer;
        // Printing mode changes what the surface writes, as the ledger-line test shows with pen 2
        // on paper where the screen gets pen 3.
        TraceSurface surface(&out, measurer, printing);
        group.Flush(dc, surface);
        return out.str();
    }
    std::string DrawGroup(const std::vector<NoteIn>& notes, bool printing = false) {
        // Clearing first keeps notes of an earlier case out; the log of the adds is dropped, so
        // only the flush's drawing is returned.
        group.Clear();
        AddNotes(notes);
        return Flush(printing);
    }
    // Per segment 1..count: shared beams, left stubs, right stubs.
    std::vector<std::array<int, 3>> Segments() const {
        std::vector<std::array<int, 3>> out;
        // The segment arrays are read from index 1 up to count inclusive, so index 0 never appears
        // in the triples.
        for (int i = 1; i <= group.count; ++i)
            out.push_back({group.sharedBeams[i], group.leftStubs[i], group.rightStubs[i]});
        return out;
    }
    // The group under test; each test gets a new fixture, and cases within one test call Clear
    // before refilling it.
    sGrup group;
};

TEST_F(BeamGroup, ThreeEighthsToThePixel) {
    AddNotes({{100, 7, 3}, {124, 9, 3}, {148, 11, 3}});
    group.FitBeamLine(dc);
    // Heights count 6 per step: positions 7, 9 and 11 give 42, 54 and 66 against x 100, 124 and
    // 148, so the slope is 12/24 = 0.5 and the intercept 42 - 0.5·100 = -8, with 54 as their mean.
    EXPECT_DOUBLE_EQ(group.slope, 0.5);
    EXPECT_DOUBLE_EQ(group.intercept, -8);
    EXPECT_DOUBLE_EQ(group.meanHeight, 54);
    group.PlaceBeamLine(dc);
    // The mean 54 lies below the middle line's 60, so the stems point up, and placement moves the
    // line from intercept -8 to 25.
    EXPECT_EQ(group.stemsUp, 1);
    EXPECT_DOUBLE_EQ(group.intercept, 25);

    // The same three notes are added again because Flush, with no fit or placement called here,
    // must reach the same stems-up drawing by itself.
    group.Clear();
    AddNotes({{100, 7, 3}, {124, 9, 3}, {148, 11, 3}});
    // Each note logs a head bitmap and a stem polygon, then one beam polygon per neighbouring pair
    // follows, 118 to 143 and 142 to 167, each rising 12 pixels over about 24 as the slope 0.5
    // says.
    EXPECT_EQ(
        Flush(),
        Lines({kBlackBrush, "bitmap 168 106 446 14 11", "polygon 4 120 452 119 452 119 410 120 409",
               "bitmap 168 130 434 14 11", "polygon 4 144 440 143 440 143 398 144 397",
               "bitmap 168 154 422 14 11", "polygon 4 168 428 167 428 167 386 168 385",
               "polygon 4 118 416 118 410 143 398 143 404",
               "polygon 4 142 404 142 398 167 386 167 392", kBrushRestored}));
    // Flushing empties the notes, while the first x and the stem direction stay readable.
    EXPECT_EQ(group.Count(), 0);
    EXPECT_EQ(group.FirstX(), 100);  // kept for the drawing pass
    EXPECT_EQ(group.stemsUp, 1);
}

// Values 3, 4 and 5 carry 1, 2 and 3 beams here: in the thirty-second-then-eighth case the first
// triple counts 3 shared and the second 1 shared plus 2 stubs.
TEST_F(BeamGroup, BeamsAndStubsPerSegment) {
    struct Case {
        const char* name;
        std::vector<int> values;
        std::vector<int> splitsAfter;
        std::vector<std::array<int, 3>> segments;  // shared, left stubs, right stubs
    } cases[] = {
        {"sixteenth then eighth: a stub on the left half", {4, 3}, {}, {{2, 0, 0}, {1, 0, 1}}},
        {"eighth, sixteenth, eighth: one stub next to the sixteenth",
         {3, 4, 3},
         {},
         {{1, 0, 0}, {1, 1, 0}, {1, 0, 0}}},
        {"eighth then two sixteenths: the second beam runs on",
         {3, 4, 4},
         {},
         {{1, 0, 0}, {1, 0, 0}, {2, 0, 0}}},
        {"thirty-second then eighth", {5, 3}, {}, {{3, 0, 0}, {1, 0, 2}}},
        {"four sixteenths split after note 2",
         {4, 4, 4, 4},
         {2},
         {{2, 0, 0}, {2, 0, 0}, {1, 0, 0}, {2, 0, 0}}},
        {"a split after note 1 changes nothing",
         {4, 4, 4, 4},
         {1},
         {{2, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 0, 0}}},
        {"a split after the last-but-one note changes nothing",
         {4, 4, 4, 4},
         {3},
         {{2, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 0, 0}}},
        {"a split keeps the further beams as stubs",
         {3, 4, 4, 3},
         {2},
         {{1, 0, 0}, {1, 1, 0}, {1, 0, 0}, {1, 0, 1}}},
    };
    for (const auto& c : cases) {
        group.Clear();
        std::vector<NoteIn> notes;
        for (std::size_t i = 0; i < c.values.size(); ++i)
            notes.push_back({100 + 24 * static_cast<int>(i), 10, c.values[i]});
        AddNotes(notes, c.splitsAfter);
        // Splits are applied by hand because the triples are read before any flush; four
        // sixteenths split after note 2 drop the third triple from 2 shared beams to 1.
        group.ApplySubgroupSplits();
        EXPECT_EQ(Segments(), c.segments) << c.name;
    }
}

// The raw slope is the height change per x: the level pair gives 0 yet expects 0.1, the slight
// fall gives -6/72, about -0.083, yet expects -0.1, and ten steps over 24 give 2.5, held at 0.5.
TEST_F(BeamGroup, SlopeOfTheBeamLine) {
    struct Case {
        const char* name;
        int style, fixedSlopes;
        std::vector<NoteIn> notes;
        double slope;
    } cases[] = {
        {"level run rises to the right", 0, 0, {{100, 7, 3}, {124, 7, 3}}, 0.1},
        {"a slight fall is made -0.1", 0, 0, {{100, 10, 3}, {172, 9, 3}}, -0.1},
        {"never steeper than 0.5", 0, 0, {{100, 5, 3}, {124, 15, 3}}, 0.5},
        {"nor than -0.5", 0, 0, {{100, 15, 3}, {124, 5, 3}}, -0.5},
        {"fixed slopes", 0, 1, {{100, 15, 3}, {124, 5, 3}}, 0.25},
        {"Hattat 1", 1, 0, {{100, 15, 3}, {124, 5, 3}}, 0.25},
        {"Hattat 2", 2, 0, {{100, 7, 3}, {124, 7, 3}}, 0.25},
        {"Modern", 3, 0, {{100, 7, 3}, {124, 7, 3}}, 0.25},
        {"a style no dialog offers fits as Barok", 4, 0, {{100, 7, 3}, {124, 7, 3}}, 0.1},
        {"notes sharing one x", 0, 0, {{100, 7, 3}, {100, 12, 3}}, 0.1},
    };
    // Style and fixed slopes stay set on the shared context from case to case, so every case sets
    // both before refilling the group.
    for (const auto& c : cases) {
        dc.settings.drawingStyle = c.style;
        dc.settings.fixedSlopes = c.fixedSlopes;
        group.Clear();
        AddNotes(c.notes);
        group.FitBeamLine(dc);
        EXPECT_DOUBLE_EQ(group.slope, c.slope) << c.name;
    }
}

TEST_F(BeamGroup, HeightsOutsideTheStaffAreClamped) {
    // Position 0 counts as 5 steps less 5 pixels, position 20 as 15 steps plus
    // 5: their mean lies exactly on the middle line, so the stems point down.
    AddNotes({{100, 0, 3}, {124, 20, 3}});
    group.FitBeamLine(dc);
    // The clamped heights 25 and 95 average to (25 + 95) / 2 = 60, the middle line's height.
    EXPECT_DOUBLE_EQ(group.meanHeight, 60);
    group.PlaceBeamLine(dc);
    EXPECT_EQ(group.stemsUp, 0);
}

TEST_F(BeamGroup, PlacementByStyleAndDirection) {
    struct Case {
        const char* name;
        int style, fixedSlopes;
        std::vector<NoteIn> notes;
        int stemsUp;
        double intercept;
    } cases[] = {
        // slope 0.5, intercept 4, no offsets: 6 steps below.
        {"Barok, stems down", 0, 0, {{100, 9, 3}, {124, 11, 3}}, 0, 4 - 36},
        // slope 0.25, intercept 32, offsets ±3: 5 steps below.
        {"Hattat 1, stems down", 1, 0, {{100, 9, 3}, {124, 11, 3}}, 0, 32 - 30},
        {"fixed slopes place as the other styles", 0, 1, {{100, 9, 3}, {124, 11, 3}}, 0, 2},
        // slope 0.1, intercept 30.8; three beams stack 2·1.667 steps deep:
        // 5 steps plus the stack, less 3 slope-steps.
        {"Barok thirty-seconds, stems up",
         0,
         0,
         {{100, 7, 5}, {124, 7, 5}},
         1,
         30.8 + 30 + (1.2 + 6 * 2 * 1.667) - 1.8},
        // slope 0.25, intercept 14, offsets ±3: 6 steps above.
        {"Hattat 2, stems up", 2, 0, {{100, 7, 3}, {124, 7, 3}}, 1, 14 + 36},
    };
    // Each case fits and then places, and the intercept checked is the placed one; the 1e-9
    // tolerance lets the thirty-second case's expected sum, computed in doubles, match.
    for (const auto& c : cases) {
        dc.settings.drawingStyle = c.style;
        dc.settings.fixedSlopes = c.fixedSlopes;
        group.Clear();
        AddNotes(c.notes);
        group.FitBeamLine(dc);
        group.PlaceBeamLine(dc);
        EXPECT_EQ(group.stemsUp, c.stemsUp) << c.name;
        EXPECT_NEAR(group.intercept, c.intercept, 1e-9) << c.name;
    }
}

// Each case draws two eighths in one style through DrawGroup; in the Hattat 1 case the beam
// polygon is 4 pixels thick at its left end and 5 at its right.
TEST_F(BeamGroup, BeamedNotesAndBeamsInEveryStyle) {
    struct Case {
        const char* name;
        int style;
        std::vector<NoteIn> notes;
        std::string expected;
    } cases[] = {
        {"Hattat 1, stems up: a tapering beam, stems short of it",
         1,
         {{100, 7, 3}, {124, 7, 3}},
         Lines({kBlackBrush, "bitmap 171 101 442 13 13",
                "polygon 4 112 442 111 442 112 428 112 428", "bitmap 171 125 442 13 13",
                "polygon 4 136 442 135 442 136 422 136 422",
                "polygon 4 111 423 111 419 138 411 136 416", kBrushRestored})},
        {"Hattat 2, stems down",
         2,
         {{100, 12, 3}, {124, 12, 3}},
         Lines({kBlackBrush, "bitmap 165 100 417 11 9", "polygon 4 105 426 106 426 106 452 105 452",
                "bitmap 165 124 417 11 9", "polygon 4 129 426 130 426 130 446 129 446",
                "polygon 4 104 460 104 457 133 448 131 454", kBrushRestored})},
    };
    // The style set here stays on the context only until the test ends, since every test starts
    // from SetUp's style 0.
    for (const auto& c : cases) {
        dc.settings.drawingStyle = c.style;
        EXPECT_EQ(DrawGroup(c.notes), c.expected) << c.name;
    }
}

TEST_F(BeamGroup, StubsContinueTheStack) {
    // Sixteenth then eighth, Barok, stems down: the shared beam, then the
    // sixteenth's stub on the left half, one stacking step nearer the heads.
    const std::string log = DrawGroup({{100, 10, 4}, {124, 10, 3}});
    // The three lines are searched as one string, so the stub must follow the shared beam directly
    // and be the last shape before the brush is put back; it spans x 107 to 119, half of the
    // beam's 107 to 131, and lies ten pixels higher.
    EXPECT_NE(log.find("polygon 4 107 477 107 471 131 469 131 475\n"
                       "polygon 4 107 467 107 461 119 460 119 466\n" +
                       kBrushRestored),
              std::string::npos)
        << log;
}

TEST_F(BeamGroup, LedgerLinesAndOutsideNotes) {
    // Barok: ledger lines only for notes outside the staff, 3 wide on screen.
    std::string log = DrawGroup({{100, 17, 3}, {124, 19, 3}});
    // Position 17 needs one ledger line at y 398 and position 19 two, 12 pixels apart at 398 and
    // 386; the pen goes back to width 1 after the first note's line.
    EXPECT_NE(log.find("pen 3 000000\nline 102 398 123 398\npen 1 000000\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find("pen 3 000000\nline 126 398 147 398\nline 126 386 147 386\n"),
              std::string::npos)
        << log;
    // On paper the same ledger line is drawn with pen 2 instead of pen 3.
    log = DrawGroup({{100, 17, 3}, {124, 19, 3}}, true);
    EXPECT_NE(log.find("pen 2 000000\nline 102 398 123 398\n"), std::string::npos) << log;

    // Hattat 1, stems down: the outside head, and a stem that starts at the
    // head (the beam lies toward the staff), not inside the staff.
    dc.settings.drawingStyle = 1;
    log = DrawGroup({{100, 17, 3}, {124, 19, 3}});
    EXPECT_NE(log.find("bitmap 156 104 385 12 37\n"), std::string::npos) << log;
    EXPECT_NE(log.find("polygon 4 112 392 111 392 "), std::string::npos) << log;
    // This find must fail: no stem of the first note starts at y 416.
    EXPECT_EQ(log.find("polygon 4 112 416 111 416 "), std::string::npos) << log;
    // Stems up: below the staff the stem starts at the head too; above it,
    // inside the staff, running past the head to the beam.
    log = DrawGroup({{100, 2, 3}, {124, 0, 3}});
    // The first note, at position 2 below the staff, has its stem starting at y 482.
    EXPECT_NE(log.find("polygon 4 112 482 111 482 "), std::string::npos) << log;
}

TEST_F(BeamGroup, MarksOfBeamedNotes) {
    // Stems up: above the beam, at most 17.2 steps above the staff y; the
    // fermata is never drawn.
    std::string log = DrawGroup({{100, 7, 3, 2}, {124, 9, 3, 1}, {148, 11, 3}});
    // The staccato dot of the first note is logged right after its stem and before the second
    // note's head, inside its own black brush.
    EXPECT_NE(log.find("bitmap 168 106 446 14 11\npolygon 4 120 452 119 452 119 410 120 409\n"
                       "brush 000000\nellipse 118 396 122 401\nbrush 000000\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("bitmap 452"), std::string::npos);

    // Stems down: four steps above the head, here raised to the limit too.
    log = DrawGroup({{100, 12, 3, 4}, {124, 12, 3}});
    // The accent of the first note, articulation 4, is two pen-2 strokes meeting at x 121, y 390.
    EXPECT_NE(log.find("pen 2 000000\nline 109 387 121 390\nline 121 390 109 393\n"),
              std::string::npos)
        << log;
}

TEST_F(BeamGroup, SingleNotesInEveryStyle) {
    struct Case {
        const char* name;
        int style;
        NoteIn note;
        std::string expected;
    } cases[] = {
        {"Barok eighth in the upper staff",
         0,
         {100, 12, 3},
         Lines({kBlackBrush, "bitmap 179 106 416 15 49", kBrushRestored})},
        {"Barok thirty-second: further flags downward",
         0,
         {100, 12, 5},
         Lines({kBlackBrush, "bitmap 179 106 416 15 49", "bitmap 180 106 449 15 34",
                "bitmap 180 106 466 15 34", kBrushRestored})},
        {"Barok sixteenth in the lower staff: further flag upward",
         0,
         {100, 7, 4},
         Lines({kBlackBrush, "bitmap 181 103 410 25 48", "bitmap 182 115 394 13 34",
                kBrushRestored})},
        {"Barok eighth above the staff: head, flag, stem, ledger line",
         0,
         {100, 17, 3},
         Lines({kBlackBrush, "bitmap 168 106 386 14 11", "bitmap 183 106 410 16 37",
                "polygon 4 107 392 108 392 108 446 107 446", "pen 4 000000", "line 102 398 123 398",
                kPenRestored, kBrushRestored})},
        {"Barok sixteenth below the staff",
         0,
         {100, 2, 4},
         Lines({kBlackBrush, "bitmap 168 103 476 14 11", "bitmap 184 103 422 25 36",
                "polygon 4 116 422 117 422 117 482 116 482", "bitmap 182 115 406 13 34",
                "pen 4 000000", "line 100 470 121 470", "line 100 482 121 482", kPenRestored,
                kBrushRestored})},
        {"Modern draws its single notes as Barok",
         3,
         {100, 12, 3},
         Lines({kBlackBrush, "bitmap 179 106 416 15 49", kBrushRestored})},
        {"Hattat 1 eighth, stem down",
         1,
         {100, 12, 3},
         Lines({kBlackBrush, "bitmap 131 100 416 13 28",
                "polygon 4 103 449 103 446 115 441 115 445", kBrushRestored})},
        {"Hattat 1 sixteenth, stem up: flags stack upward",
         1,
         {100, 7, 4},
         Lines({kBlackBrush, "bitmap 134 100 430 13 30",
                "polygon 4 103 432 103 428 115 424 115 427",
                "polygon 4 103 422 103 418 115 414 115 417", kBrushRestored})},
        {"Hattat 2 eighth in a space",
         2,
         {100, 9, 3},
         Lines({kBlackBrush, "bitmap 164 100 435 10 9", "bitmap 149 100 420 12 16",
                "polygon 4 103 420 103 416 115 412 115 415", kBrushRestored})},
        {"Hattat 2 eighth above the staff: outside head and stroke",
         2,
         {100, 18, 3},
         Lines({kBlackBrush, "bitmap 150 97 379 20 11", "bitmap 149 100 404 12 16", kBlackBrush,
                kBlackBrush, "polygon 4 107 386 108 386 108 404 107 404", kBlackBrush, kBlackBrush,
                "polygon 4 100 398 100 398 112 397 113 395", kBlackBrush, kBlackBrush,
                "polygon 4 103 427 103 424 115 419 115 423", kBrushRestored})},
    };
    // A group holding one note is drawn as a flagged single note: in Barok an eighth is the single
    // bitmap 179, and each further flag of a thirty-second lies 17 pixels lower, at 449 and 466.
    for (const auto& c : cases) {
        dc.settings.drawingStyle = c.style;
        EXPECT_EQ(DrawGroup({c.note}), c.expected) << c.name;
    }
}

TEST_F(BeamGroup, MarksOfSingleNotes) {
    struct Case {
        const char* name;
        NoteIn note;
        std::string mark;
    } cases[] = {
        {"staccato over a low sixteenth",
         {100, 7, 4, 2},
         Lines({kBlackBrush, "ellipse 115 376 119 380", kBlackBrush})},
        {"accent over a high eighth, held at 17.2 steps",
         {100, 12, 3, 4},
         Lines({"pen 2 000000", "line 109 387 121 390", "line 121 390 109 393", kPenRestored})},
        {"no fermata", {100, 12, 3, 1}, ""},
    };
    for (const auto& c : cases) {
        const std::string log = DrawGroup({c.note});
        // The mark is cut from the line after the note's last glyph up to the final brush restore;
        // a sixteenth's last glyph is its extra flag, bitmap 182, and an eighth's its bitmap 179.
        const std::size_t end = log.rfind(kBrushRestored);
        const std::size_t start = log.find(c.note.value == 4 ? "bitmap 182" : "bitmap 179");
        ASSERT_NE(start, std::string::npos) << c.name;
        // Adding 1 skips the newline, so the cut starts at the mark's first line; with no mark, as
        // for the fermata, after equals end and the cut is empty.
        const std::size_t after = log.find('\n', start) + 1;
        EXPECT_EQ(log.substr(after, end - after), c.mark) << c.name << "\n" << log;
    }
}

TEST_F(BeamGroup, ANoteOfALaterStaffClosesTheGroup) {
    std::ostringstream out;
    ApproximateTextMeasurer measurer;
    TraceSurface surface(&out, measurer);
    // Both eighths sit on the staff at y 500, so they are only collected.
    group.Add(100, 500, 12, 3, 0, dc, surface);
    group.Add(124, 500, 12, 3, 0, dc, surface);
    // Adds on the same staff draw nothing yet.
    EXPECT_EQ(out.str(), "");
    group.Add(70, 644, 9, 4, 0, dc, surface);
    // The third note, at y 644, makes the old group be drawn at once, its first head at x 106, y
    // 416.
    EXPECT_NE(out.str().find("bitmap 168 106 416"), std::string::npos) << out.str();
    // The later note is left as a group of its own, with its staff y, its x, stems up and its 2
    // sixteenth beams in the first segment.
    EXPECT_EQ(group.Count(), 1);
    EXPECT_EQ(group.groupY, 644);
    EXPECT_EQ(group.FirstX(), 70);
    EXPECT_EQ(group.stemsUp, 1);
    EXPECT_EQ(group.sharedBeams[1], 2);
}

TEST_F(BeamGroup, TheNinetyNinthNoteStartsANewGroup) {
    std::vector<NoteIn> notes;
    // One note more than MAX_NOTES, 4 apart on position 9, all sixteenths.
    for (int i = 0; i < sGrup::MAX_NOTES + 1; ++i) notes.push_back({10 + 4 * i, 9, 4});
    const std::string log = AddNotes(notes);
    // Heads are counted by their bitmap 168 lines, searching again from one past each hit.
    int heads = 0;
    for (std::size_t p = log.find("bitmap 168 "); p != std::string::npos;
         p = log.find("bitmap 168 ", p + 1))
        ++heads;
    // Only the first MAX_NOTES heads are drawn, when the extra note arrives.
    EXPECT_EQ(heads, sGrup::MAX_NOTES);
    EXPECT_EQ(group.Count(), 1);
    // The extra note stays alone in a fresh group at x 10 + 4·MAX_NOTES.
    EXPECT_EQ(group.FirstX(), 10 + 4 * sGrup::MAX_NOTES);
    EXPECT_EQ(group.sharedBeams[1], 2);
    EXPECT_NE(Flush().find("bitmap 181 "), std::string::npos);  // the last one, alone
}

}  // namespace
