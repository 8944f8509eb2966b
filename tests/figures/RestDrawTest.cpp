// Rests: glyph and height by value and style, and their syllables.
#include "figures/DrawTestSupport.h"
#include "model/sEs.h"

namespace {

class RestDraw : public DrawTest {};

TEST_F(RestDraw, GlyphAndHeightByValueAndStyle) {
    struct Case {
        int style, value;
        std::string expected;
    } cases[] = {
        {0, 0, Lines({"bitmap 434 100 221 17 5"})},  // hangs from the fourth line
        {0, 1, Lines({"bitmap 434 100 228 17 5"})},  // sits on the middle line
        {1, 1, Lines({"bitmap 434 100 228 17 5"})},
        {0, 2, Lines({"bitmap 422 100 216 15 35"})},
        {1, 2, Lines({"bitmap 440 100 216 11 39"})},
        {0, 3, Lines({"bitmap 425 100 223 11 21"})},
        {2, 4, Lines({"bitmap 438 100 223 15 31"})},
        {0, 5, Lines({"bitmap 423 100 223 17 33"})},
        {2, 5, Lines({"bitmap 436 100 211 17 45"})},  // the calligraphic 32nd hangs higher
        {0, 6, Lines({"bitmap 428 100 211 19 49"})},
        {3, 6, Lines({"bitmap 437 100 211 20 53"})},  // Modern takes the calligraphic rests
        {0, 7, ""},
        {0, -1, ""},
    };
    for (const auto& c : cases) {
        dc.settings.drawingStyle = c.style;
        figures.clear();
        Add(std::make_unique<sEs>(c.value), 100);
        EXPECT_EQ(Draw(0), c.expected) << c.style << "/" << c.value;
    }
}

TEST_F(RestDraw, SyllablesOfEveryLineIncludingEmptyOnes) {
    dc.settings.lyricLineCount = 5;
    dc.settings.lyricGap = 0;
    sEs& rest = Add(std::make_unique<sEs>(7), 100);  // no glyph: only the syllables
    rest.lyrics = {"a", "", "c", "", "e"};
    EXPECT_EQ(Draw(0, true), Lines({"font \"Arial Narrow\" 18 400 0", "text 103 300 \"a\"",
                                    "text 103 318 \"\"", "text 103 336 \"c\"", "text 103 354 \"\"",
                                    "text 103 372 \"e\"", "font \"\" 0 400 0"}));

    dc.settings.lyricLineCount = 1;
    dc.settings.lyricGap = -6;
    EXPECT_EQ(Draw(0),
              Lines({"font \"Arial Narrow\" 21 400 0", "text 103 264 \"a\"", "font \"\" 0 400 0"}));
}

}  // namespace
