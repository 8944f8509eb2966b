// Barlines: every subtype, near and far from the line end, in Barok and the
// calligraphic styles, and the screen-only control marks.
#include "figures/DrawTestSupport.h"
#include "model/sAyirgac.h"

namespace {

// A bar of the staff's height, y 210 to 258 with the staff at y 300.
std::string BarAt(int left, int right) {
    // Corners in trace order are left top, left bottom, right bottom, right top.
    const std::string l = std::to_string(left), r = std::to_string(right);
    return "polygon 4 " + l + " 210 " + l + " 258 " + r + " 258 " + r + " 210";
}
// A thin bar is 1 unit wide and a thick bar 4.
std::string Thin(int left) {
    return BarAt(left, left + 1);
}
std::string Thick(int left) {
    return BarAt(left, left + 4);
}

// A repeat's two dots are ellipses between left and right, lying in the two inner spaces of the
// 210–258 staff.
std::string Dots(int left, int right) {
    const std::string l = std::to_string(left), r = std::to_string(right);
    return Lines({"ellipse " + l + " 226 " + r + " 231", "ellipse " + l + " 238 " + r + " 243"});
}

// Bars are filled with a black brush, and the brush goes back to white afterwards, so every filled
// sign is wrapped in this pair.
std::string Filled(const std::string& body) {
    return "brush 000000\n" + body + "brush ffffff\n";
}

// Gives the style, the barline subtype and the x of the single figure drawn, whether it is drawn
// for printing, and the expected trace.
struct Case {
    const char* name;
    int style, subtype, x;
    bool printing;
    std::string expected;
};

class BarlineDraw : public DrawTest {
protected:
    // Draws a lone barline as figure 0, so each case starts from an empty score.
    void Check(const Case& c) {
        dc.settings.drawingStyle = c.style;
        figures.clear();
        Add(std::make_unique<sAyirgac>(c.subtype), c.x);
        EXPECT_EQ(Draw(0, c.printing), c.expected) << c.name;
    }
};

TEST_F(BarlineDraw, BarokSignsAtTheirOwnX) {
    // At x 100, Barok signs begin 6 units right of x, with the first thin bar at 106. Subtype 11
    // has no sign and draws nothing, not even the brush pair.
    const Case cases[] = {
        {"single", 0, BAR_SINGLE, 100, false, Filled(Lines({Thin(106)}))},
        {"double", 0, BAR_DOUBLE, 100, false, Filled(Lines({Thin(106), Thin(112)}))},
        {"repeat start", 0, BAR_REPEAT_START, 100, false,
         Filled(Lines({Thick(109), Thin(118)}) + Dots(124, 128))},
        {"repeat end", 0, BAR_REPEAT_END, 100, false,
         Filled(Dots(112, 116) + Lines({Thin(121), Thick(127)}))},
        {"final", 0, BAR_FINAL, 100, false, Filled(Lines({Thin(106), Thick(112)}))},
        {"double repeat", 0, BAR_DOUBLE_REPEAT, 100, false,
         Filled(Dots(109, 113) + Lines({Thin(118), Thick(124), Thin(133)}) + Dots(139, 143))},
        {"dashed", 0, BAR_DASHED, 100, false,
         Filled(Lines({"polygon 4 106 246 106 258 107 258 107 246",
                       "polygon 4 106 228 106 240 107 240 107 228",
                       "polygon 4 106 210 106 222 107 222 107 210"}))},
        {"printing draws the same", 0, BAR_FINAL, 100, true,
         Filled(Lines({Thin(106), Thick(112)}))},
        {"unknown subtype", 0, 11, 100, false, ""},
    };
    for (const auto& c : cases) Check(c);
}

TEST_F(BarlineDraw, ClosingSignsNearTheLineEndAreDrawnAgainstIt) {
    // A closing sign near the line end is drawn against it. A single at 865 moves to 906, but one
    // at 864 stays at x + 6. A double is then drawn from the right, 906 before 900, and a repeat
    // start never moves.
    const Case cases[] = {
        {"single 6.8 steps before the end", 0, BAR_SINGLE, 865, false, Filled(Lines({Thin(906)}))},
        {"single 7 steps before the end", 0, BAR_SINGLE, 864, false, Filled(Lines({Thin(870)}))},
        {"double", 0, BAR_DOUBLE, 860, false, Filled(Lines({Thin(906), Thin(900)}))},
        {"double at 8 steps", 0, BAR_DOUBLE, 858, false, Filled(Lines({Thin(864), Thin(870)}))},
        // The thick bar ends 0.3 steps past the line end.
        {"repeat end", 0, BAR_REPEAT_END, 851, false,
         Filled(Dots(888, 892) + Lines({Thin(897), Thick(903)}))},
        {"final", 0, BAR_FINAL, 860, false, Filled(Lines({Thin(897), Thick(903)}))},
        {"repeat start ignores the line end", 0, BAR_REPEAT_START, 890, false,
         Filled(Lines({Thick(899), Thin(908)}) + Dots(914, 918))},
    };
    for (const auto& c : cases) Check(c);
}

TEST_F(BarlineDraw, CalligraphicStylesChangeOnlyTheRepeatSigns) {
    // Only the repeat signs become bitmaps, placed at x + 6, or at 882 near the line end. Single
    // and final bars keep the Barok polygons.
    const Case cases[] = {
        {"repeat start", 1, BAR_REPEAT_START, 100, false, Lines({"bitmap 192 106 192 28 82"})},
        {"repeat end", 2, BAR_REPEAT_END, 100, false, Lines({"bitmap 193 106 192 28 82"})},
        {"repeat end near the end", 2, BAR_REPEAT_END, 851, false,
         Lines({"bitmap 193 882 192 28 82"})},
        {"double repeat in Modern", 3, BAR_DOUBLE_REPEAT, 100, false,
         Lines({"bitmap 194 106 192 34 82"})},
        {"single as in Barok", 1, BAR_SINGLE, 100, false, Filled(Lines({Thin(106)}))},
        {"final as in Barok", 2, BAR_FINAL, 860, false, Filled(Lines({Thin(897), Thick(903)}))},
    };
    for (const auto& c : cases) Check(c);
}

TEST_F(BarlineDraw, ControlMarksOnScreenOnly) {
    // Control marks use this 1-unit pen and restore the black pen after. They appear on screen
    // only, so every printed case draws nothing.
    const std::string blue = "pen 1 ff0000", restored = "pen 1 000000";
    // All marks lie above the staff between y 168 and 180: a tick at x for a group split, a
    // bracket from x + 3 to x + 15 for a gap, an arrow 3 left of x for a new staff, and a rule
    // from x to x + 6 for a sub-group split.
    const Case cases[] = {
        {"group split", 0, BAR_GROUP_SPLIT, 100, false,
         Lines({blue, "line 100 168 100 180", restored})},
        {"gap", 0, BAR_GAP, 100, false,
         Lines({blue, "line 103 171 103 174", "line 103 174 115 174", "line 115 174 115 171",
                restored})},
        {"new staff", 1, BAR_NEW_STAFF, 100, false,
         Lines({blue, "line 97 168 97 180", "line 97 180 100 174", "line 100 174 94 174",
                "line 94 174 97 180", restored})},
        {"sub-group split", 0, BAR_SUBGROUP_SPLIT, 100, false,
         Lines({blue, "line 100 174 106 174", restored})},
        {"group split printed", 0, BAR_GROUP_SPLIT, 100, true, ""},
        {"gap printed", 0, BAR_GAP, 100, true, ""},
        {"new staff printed", 0, BAR_NEW_STAFF, 100, true, ""},
        {"sub-group split printed", 0, BAR_SUBGROUP_SPLIT, 100, true, ""},
    };
    for (const auto& c : cases) Check(c);
}

}  // namespace
