// Section markers, voltas, segno and coda signs and staff remarks.
#include <sstream>

#include "figures/DrawTestSupport.h"
#include "model/sAyirgac.h"
#include "model/sDolap.h"
#include "model/sHane.h"
#include "model/sKayit.h"
#include "model/sNota.h"
#include "model/sSenyo.h"

namespace {

// Font entries give the face, size, weight and a last flag; every text block ends with
// kFontRestored.
const std::string kMetreFont = "font \"Times New Roman\" 30 800 0";
const std::string kUsulFont = "font \"Arial Narrow\" 16 400 0";
const std::string kNameFont = "font \"Arial Narrow\" 21 800 0";
const std::string kVoltaFont = "font \"Arial Narrow\" 19 700 0";
const std::string kFontRestored = "font \"\" 0 400 0";
// The log writes colours blue first, so ff0000 is blue and 0000ff is red.
const std::string kBlue = "pen 1 ff0000";
const std::string kRed = "pen 1 0000ff";
const std::string kPenRestored = "pen 1 000000";

class SectionDraw : public DrawTest {
protected:
    // Each call clears the figures and stores one marker at index 0, x 100. The returned reference
    // lets a test set fields such as endsPassage before drawing.
    sHane& Marker(int metre, int unit, std::string usul, int metronome, std::string name) {
        figures.clear();
        auto h = std::make_unique<sHane>();
        h->SetMetre(metre);
        h->SetUnit(unit);
        h->usulName = std::move(usul);
        h->SetMetronome(metronome);
        h->sectionName = std::move(name);
        return Add(std::move(h), 100);
    }
};

// The metre numbers sit at 207 and 231, and each further part stands 18 above the one below: usul
// at 189, metronome at 171, name at 153.
TEST_F(SectionDraw, MarkerStacksItsPartsUpward) {
    struct Case {
        const char* name;
        int metre, unit;
        const char* usul;
        int metronome;
        const char* section;
        std::string expected;
    } cases[] = {
        {"metre only", 4, 4, "", 0, "",
         Lines({kMetreFont, "text 106 207 \"4\"", "text 106 231 \"4\"", kFontRestored})},
        {"a shorter lower number moves right", 12, 8, "", 0, "",
         Lines({kMetreFont, "text 106 207 \"12\"", "text 112 231 \"8\"", kFontRestored})},
        {"metre without unit is not drawn", 9, 0, "", 0, "", ""},
        {"everything", 4, 4, "Sofyan", 60, "Zemin",
         Lines({kMetreFont, "text 106 207 \"4\"", "text 106 231 \"4\"", kFontRestored, kUsulFont,
                "text 106 189 \"Sofyan\"", kFontRestored, "bitmap 444 106 171 8 19", kUsulFont,
                "text 118 171 \"= 60\"", kFontRestored, kNameFont, "text 106 153 \"Zemin\"",
                kFontRestored})},
        {"no usul: the metronome sits right above the metre", 3, 2, "(Usul yok)", 80, "",
         Lines({kMetreFont, "text 106 207 \"3\"", "text 106 231 \"2\"", kFontRestored,
                "bitmap 446 106 189 8 19", kUsulFont, "text 118 189 \"= 80\"", kFontRestored})},
        {"parts rise even without a metre", 0, 0, "", 0, "Teslim",
         Lines({kNameFont, "text 106 189 \"Teslim\"", kFontRestored})},
    };
    // Every row is checked on screen and on paper against the same log.
    for (const auto& c : cases) {
        Marker(c.metre, c.unit, c.usul, c.metronome, c.section);
        EXPECT_EQ(Draw(0), c.expected) << c.name;
        EXPECT_EQ(Draw(0, true), c.expected) << c.name << " (the same in print)";
    }
}

// Unit 1 and 2 take glyph 446, 8 takes 443, 16 and 32 take 445, and 0, 4 and 64 take 444. With no
// usul the glyph sits on the usul's row, 189.
TEST_F(SectionDraw, MetronomeNoteFollowsTheUnit) {
    const struct {
        int unit, glyph;
    } cases[] = {{0, 444}, {1, 446}, {2, 446}, {4, 444}, {8, 443}, {16, 445}, {32, 445}, {64, 444}};
    for (auto c : cases) {
        Marker(0, c.unit, "", 60, "");
        const std::string log = Draw(0);
        EXPECT_NE(log.find("bitmap " + std::to_string(c.glyph) + " 106 189 "), std::string::npos)
            << c.unit << "\n"
            << log;
    }
}

// The cross is 12 pixels each way, centred on 103, 174, and is drawn in blue on screen only.
TEST_F(SectionDraw, PassageEndCrossOnScreenOnly) {
    sHane& h = Marker(0, 0, "", 0, "");
    h.endsPassage = 1;
    EXPECT_EQ(Draw(0), Lines({kBlue, "line 103 168 103 180", "line 97 174 109 174", kPenRestored}));
    EXPECT_EQ(Draw(0, true), "");
}

// The preview goes straight to its own TraceSurface, not through Draw. It writes a metre number
// even when its partner is 0, writes the usul in size 18, and draws no cross although endsPassage
// is set.
TEST_F(SectionDraw, PreviewShowsEachMetreNumberAloneAndNoCross) {
    struct Case {
        int metre, unit;
        const char* usul;
        std::string expected;
    } cases[] = {
        {9, 0, "", Lines({kMetreFont, "text 106 207 \"9\"", kFontRestored})},
        {0, 16, "", Lines({kMetreFont, "text 106 231 \"16\"", kFontRestored})},
        {12, 8, "Aksak",
         Lines({kMetreFont, "text 106 207 \"12\"", "text 112 231 \"8\"", kFontRestored,
                "font \"Arial Narrow\" 18 400 0", "text 106 189 \"Aksak\"", kFontRestored})},
    };
    for (const auto& c : cases) {
        sHane& h = Marker(c.metre, c.unit, c.usul, 0, "");
        h.endsPassage = 1;
        std::ostringstream out;
        ApproximateTextMeasurer measurer;
        TraceSurface surface(&out, measurer);
        h.DrawPreview(dc, surface);
        EXPECT_EQ(out.str(), c.expected) << c.metre << "/" << c.unit;
    }
}

// The helpers default to staff y 300 and the text "1.".
class VoltaDraw : public DrawTest {
protected:
    sDolap& Start(int x, int y = 300, std::string text = "1.") {
        return Add(std::make_unique<sDolap>(DOLAP_START, std::move(text)), x, y);
    }
    sDolap& End(int x, int y = 300) { return Add(std::make_unique<sDolap>(DOLAP_END), x, y); }
    void Bar(int subtype, int x, int y = 300) { Add(std::make_unique<sAyirgac>(subtype), x, y); }
    void Note(int x, int y = 300) { Add(std::make_unique<sNota>(10, 2), x, y); }

    // These are the screen-only blue hooks: the start hook rises from y − 126 to y − 132 and turns
    // 6 right, and the end hook mirrors it.
    static std::string Hooks(int xs, int ys, int xe, int ye) {
        auto pt = [](int x, int y) { return std::to_string(x) + " " + std::to_string(y); };
        return Lines({kBlue, "line " + pt(xs, ys - 126) + " " + pt(xs, ys - 132),
                      "line " + pt(xs, ys - 132) + " " + pt(xs + 6, ys - 132),
                      "line " + pt(xe - 6, ye - 132) + " " + pt(xe, ye - 132),
                      "line " + pt(xe, ye - 132) + " " + pt(xe, ye - 126), kPenRestored});
    }
};

// The bracket top is 144 above the staff y (156) and its legs reach down to 204. The text x is the
// bracket's middle less 6: (100 + 200) / 2 − 6 = 144.
TEST_F(VoltaDraw, BracketOnOneStaffByStyle) {
    Start(100);
    Note(150);
    sDolap& end = End(200);
    const std::string barok = Lines({"pen 1 000000", kVoltaFont, "text 144 156 \"1.\"",
                                     kFontRestored, "line 100 204 100 156", "line 100 156 200 156",
                                     "line 200 156 200 204", kPenRestored});
    EXPECT_EQ(Draw(2), Hooks(100, 300, 200, 300) + barok);
    EXPECT_EQ(Draw(2, true), barok);
    EXPECT_EQ(end.voltaText, "1.");  // the end shows its start's text

    // In style 1 the top drops 9 pixels to 165 and the legs slant in by 12.
    dc.settings.drawingStyle = 1;
    EXPECT_EQ(Draw(2, true), Lines({"pen 1 000000", "line 100 204 112 165", "line 112 165 188 165",
                                    "line 188 165 200 204", kVoltaFont, "text 144 156 \"1.\"",
                                    kFontRestored, kPenRestored}));
}

// Drawing the end (index 1) overwrites its voltaHeight with the start's 2. The top then sits at
// 189 and the text at 180.
TEST_F(VoltaDraw, EndTakesItsStartsHeight) {
    sDolap& start = Start(100, 300, "");
    start.voltaHeight = 2;
    sDolap& end = End(200);
    end.voltaHeight = 0;
    dc.settings.drawingStyle = 2;
    EXPECT_EQ(Draw(1, true), Lines({"pen 1 000000", "line 100 204 112 189", "line 112 189 188 189",
                                    "line 188 189 200 204", kVoltaFont, "text 150 180 \"\"",
                                    kFontRestored, kPenRestored}));
    EXPECT_EQ(end.voltaHeight, 2);
}

TEST_F(VoltaDraw, BracketSpansTheNeighbouringBarlines) {
    // A start just after a repeat start reaches back 7.3 base units (truncated
    // to 21), an end just before a repeat end reaches on 9 (27).
    Bar(BAR_REPEAT_START, 80);
    Start(100);
    End(200);
    Bar(BAR_REPEAT_END, 210);
    // The text again stands at the middle less 6: (79 + 227) / 2 − 6 = 147.
    EXPECT_EQ(Draw(2, true), Lines({"pen 1 000000", kVoltaFont, "text 147 156 \"1.\"",
                                    kFontRestored, "line 79 204 79 156", "line 79 156 227 156",
                                    "line 227 156 227 204", kPenRestored}));

    struct Case {
        int before, after, xs, xe;
    } cases[] = {
        {BAR_SINGLE, BAR_SINGLE, 88, 209},
        {BAR_DOUBLE, BAR_DOUBLE, 85, 212},
        {BAR_REPEAT_END, BAR_REPEAT_START, 88, 218},
        {BAR_FINAL, BAR_FINAL, 79, 212},
        {BAR_DOUBLE_REPEAT, BAR_DOUBLE_REPEAT, 85, 224},
        {BAR_DASHED, BAR_GAP, 100, 200},
    };
    // Each row gives the leg xs for one pair of barlines. A dashed bar before and a gap after
    // leave the legs at the marks' own 100 and 200.
    for (auto c : cases) {
        figures.clear();
        Bar(c.before, 80);
        Start(100);
        End(200);
        Bar(c.after, 210);
        const std::string log = Draw(2, true);
        const std::string leftLeg = "line " + std::to_string(c.xs) + " 204 ";
        const std::string rightLeg =
            "line " + std::to_string(c.xe) + " 156 " + std::to_string(c.xe) + " 204";
        EXPECT_NE(log.find(leftLeg), std::string::npos) << c.before << "\n" << log;
        EXPECT_NE(log.find(rightLeg), std::string::npos) << c.after << "\n" << log;
    }
}

// The first piece runs from the start to 906 on the start staff. The second runs from x 6 to the
// end on the end's staff, with its top at 444 − 144 = 300 and its leg down to 348.
TEST_F(VoltaDraw, BracketSplitOverTwoStaves) {
    Start(800);
    End(200, 444);  // exactly one staff distance lower
    EXPECT_EQ(Draw(1, true), Lines({"pen 1 000000", kVoltaFont, "text 847 156 \"1.\"",
                                    kFontRestored, "line 800 204 800 156", "line 800 156 906 156",
                                    "line 6 300 200 300", "line 200 300 200 348", kPenRestored}));
    dc.settings.drawingStyle = 3;
    EXPECT_EQ(Draw(1, true), Lines({"pen 1 000000", "line 800 204 812 165", "line 812 165 906 165",
                                    "line 6 309 188 309", "line 188 309 200 348", kVoltaFont,
                                    "text 847 156 \"1.\"", kFontRestored, kPenRestored}));
}

// The end at 588 is two staff distances below its start, so it does not pair. Its red hook runs
// from 588 − 138 = 450 up to 420, then 18 to the left.
TEST_F(VoltaDraw, UnmatchedEndsShowARedHookOnScreenOnly) {
    const std::string hook =
        Lines({kRed, "line 200 450 200 420", "line 200 420 182 420", kPenRestored});
    // Two staves below its start.
    Start(100);
    End(200, 588);
    EXPECT_EQ(Draw(1), hook);
    EXPECT_EQ(Draw(1, true), "");
    // An end after an end, and an end with nothing before it.
    figures.clear();
    // Both ends are red: the first has no start before it, and the second follows an end.
    End(100, 588);
    End(200, 588);
    EXPECT_EQ(Draw(0), Lines({kRed, "line 100 450 100 420", "line 100 420 82 420", kPenRestored}));
    EXPECT_EQ(Draw(1), hook);
}

// A start that draws its own mark puts the text at 103, 162 and a hook at 94, and only on screen.
TEST_F(VoltaDraw, StartMarksOnScreenOnly) {
    auto mark = [](const std::string& pen, const std::string& colour) {
        return Lines({pen, "textcolor " + colour, kVoltaFont, "text 103 162 \"1.\"", kFontRestored,
                      "line 94 162 94 132", "line 94 132 112 132", "textcolor 000000",
                      kPenRestored});
    };
    // Alone: blue.
    Start(100);
    EXPECT_EQ(Draw(0), mark(kBlue, "ff0000"));
    EXPECT_EQ(Draw(0, true), "");
    // Followed by its end: nothing, the end draws the volta.
    End(200);
    EXPECT_EQ(Draw(0), "");
    // Two starts in a row: both red.
    figures.clear();
    Start(100);
    Note(150);
    // The second start sits at the same x, so both marks match the same expected log and differ
    // only by their index.
    Start(100);
    EXPECT_EQ(Draw(0), mark(kRed, "0000ff"));
    EXPECT_EQ(Draw(2), mark(kRed, "0000ff"));
    EXPECT_EQ(Draw(2, true), "");
}

// SENYO_MARK is a 12 by 24 blue box shown only on screen. SENYO, KODA and SENYO2 draw glyphs 448,
// 451 and 450, and subtype 4 draws nothing.
TEST_F(SectionDraw, SegnoCodaAndJumpMark) {
    struct Case {
        int subtype;
        bool printing;
        std::string expected;
    } cases[] = {
        {SENYO_MARK, false,
         Lines({kBlue, "line 100 204 112 204", "line 112 204 112 180", "line 112 180 100 180",
                "line 100 180 100 204", kPenRestored})},
        {SENYO_MARK, true, ""},
        {SENYO, true, Lines({"bitmap 448 100 180 16 26"})},
        {KODA, false, Lines({"bitmap 451 100 180 20 22"})},
        {SENYO2, false, Lines({"bitmap 450 100 180 21 25"})},
        {4, false, ""},
    };
    for (const auto& c : cases) {
        figures.clear();
        Add(std::make_unique<sSenyo>(c.subtype), 100);
        EXPECT_EQ(Draw(0, c.printing), c.expected) << c.subtype;
    }
}

// A remark with 0 is set above at 171, with blue ticks at 100 and 103 on screen. A remark with 1
// is set below at 270; on paper it uses font 18 and has no ticks.
TEST_F(SectionDraw, StaffRemarkAboveOrBelow) {
    const std::string ticks =
        Lines({kBlue, "line 100 168 100 174", "line 103 168 103 174", kPenRestored});
    Add(std::make_unique<sKayit>("dolce", 0), 100);
    EXPECT_EQ(
        Draw(0),
        Lines({"font \"Arial Narrow\" 21 400 1", "text 97 171 \"dolce\"", kFontRestored}) + ticks);
    figures.clear();
    Add(std::make_unique<sKayit>("rit.", 1), 100);
    EXPECT_EQ(Draw(0, true),
              Lines({"font \"Arial Narrow\" 18 400 1", "text 97 270 \"rit.\"", kFontRestored}));
}

}  // namespace
