// The glyph table: every name the drawing code uses has a picture row, and
// every row has a name.
#include <gtest/gtest.h>

#include "figures/GlyphTable.h"

namespace {

// Whether `id` is one of the GlyphId names. The switch lists every name: the
// compiler's warning for an enumerator a switch leaves out (an error in the
// debug build) makes a new name fail to build here until it is listed, and
// the test below then asks for its row.
bool IsNamed(GlyphId id) {
    // There is no default label: a default would silence the compiler's check for unlisted
    // enumerators, so unlisted values reach the return below instead.
    switch (id) {
        // Every case falls through to the same return true, so the order of the names does not
        // matter, only whether a name is listed.
        case GLYPH_CLEF_BAROK:
        case GLYPH_CLEF_HATTAT:
        case GLYPH_WHOLE_BAROK:
        case GLYPH_QUARTER_DOWN_BAROK:
        case GLYPH_HALF_DOWN_BAROK:
        case GLYPH_HALF_UP_BAROK:
        case GLYPH_QUARTER_UP_BAROK:
        case GLYPH_STEM_EXTENSION_DOWN_BAROK:
        case GLYPH_STEM_EXTENSION_UP_BAROK:
        case GLYPH_GRACE_BAROK:
        case GLYPH_HEAD_BLACK_BAROK:
        case GLYPH_EIGHTH_DOWN_BAROK:
        case GLYPH_FLAG_EXTRA_DOWN_BAROK:
        case GLYPH_EIGHTH_UP_BAROK:
        case GLYPH_FLAG_EXTRA_UP_BAROK:
        case GLYPH_FLAG_DOWN_BAROK:
        case GLYPH_FLAG_UP_BAROK:
        case GLYPH_QUARTER_DOWN_HATTAT:
        case GLYPH_WHOLE_HEAD_HATTAT:
        case GLYPH_HALF_DOWN_HATTAT:
        case GLYPH_QUARTER_UP_HATTAT:
        case GLYPH_HALF_UP_HATTAT:
        case GLYPH_BEAMED_HEAD_UP_HATTAT:
        case GLYPH_BEAMED_HEAD_DOWN_HATTAT:
        case GLYPH_HEAD_ODD_HATTAT2:
        case GLYPH_HEAD_EVEN_HATTAT2:
        case GLYPH_GRACE_HATTAT:
        case GLYPH_LEDGER_HEAD_HATTAT:
        case GLYPH_HEAD_STEM_DOWN_HATTAT:
        case GLYPH_HEAD_STEM_UP_HATTAT:
        case GLYPH_STEM_SHORT_HATTAT:
        case GLYPH_STEM_HATTAT:
        case GLYPH_STEM_LONG_HATTAT:
        case GLYPH_REST_WHOLE_HALF:
        case GLYPH_REST_QUARTER_BAROK:
        case GLYPH_REST_EIGHTH_BAROK:
        case GLYPH_REST_16TH_BAROK:
        case GLYPH_REST_32ND_BAROK:
        case GLYPH_REST_64TH_BAROK:
        case GLYPH_REST_QUARTER_HATTAT:
        case GLYPH_REST_EIGHTH_HATTAT:
        case GLYPH_REST_16TH_HATTAT:
        case GLYPH_REST_32ND_HATTAT:
        case GLYPH_REST_64TH_HATTAT:
        case GLYPH_REPEAT_START_HATTAT:
        case GLYPH_REPEAT_END_HATTAT:
        case GLYPH_REPEAT_BOTH_HATTAT:
        case GLYPH_DOT:
        case GLYPH_FERMATA:
        case GLYPH_SEGNO:
        case GLYPH_SEGNO_SECOND:
        case GLYPH_CODA:
        case GLYPH_METRONOME_HALF:
        case GLYPH_METRONOME_QUARTER:
        case GLYPH_METRONOME_EIGHTH:
        case GLYPH_METRONOME_SIXTEENTH:
        case GLYPH_SHARP_BAROK:
        case GLYPH_SHARP_BAROK_SMALL:
        case GLYPH_SHARP_HATTAT:
        case GLYPH_SHARP_HATTAT_SMALL:
        case GLYPH_SINGLE_SHARP_BAROK:
        case GLYPH_SINGLE_SHARP_BAROK_SMALL:
        case GLYPH_SINGLE_SHARP_HATTAT:
        case GLYPH_SINGLE_SHARP_HATTAT_SMALL:
        case GLYPH_SINGLE_THREE_BARS_BAROK:
        case GLYPH_SINGLE_THREE_BARS_BAROK_SMALL:
        case GLYPH_SINGLE_THREE_BARS_HATTAT:
        case GLYPH_SINGLE_THREE_BARS_HATTAT_SMALL:
        case GLYPH_DOUBLE_THREE_BARS_BAROK:
        case GLYPH_DOUBLE_THREE_BARS_BAROK_SMALL:
        case GLYPH_DOUBLE_THREE_BARS_HATTAT:
        case GLYPH_DOUBLE_THREE_BARS_HATTAT_SMALL:
        case GLYPH_SHARP_ONE_DOT_BAROK:
        case GLYPH_SHARP_ONE_DOT_BAROK_SMALL:
        case GLYPH_SHARP_ONE_DOT_HATTAT:
        case GLYPH_SHARP_ONE_DOT_HATTAT_SMALL:
        case GLYPH_SHARP_TWO_DOTS_BAROK:
        case GLYPH_SHARP_TWO_DOTS_BAROK_SMALL:
        case GLYPH_SHARP_TWO_DOTS_HATTAT:
        case GLYPH_SHARP_TWO_DOTS_HATTAT_SMALL:
        case GLYPH_NATURAL_BAROK:
        case GLYPH_NATURAL_BAROK_SMALL:
        case GLYPH_NATURAL_HATTAT:
        case GLYPH_NATURAL_HATTAT_SMALL:
        case GLYPH_FLAT_BAROK:
        case GLYPH_FLAT_BAROK_SMALL:
        case GLYPH_FLAT_HATTAT:
        case GLYPH_FLAT_HATTAT_SMALL:
        case GLYPH_FLAT_SLASH_BAROK:
        case GLYPH_FLAT_SLASH_BAROK_SMALL:
        case GLYPH_FLAT_SLASH_HATTAT:
        case GLYPH_FLAT_SLASH_HATTAT_SMALL:
        case GLYPH_REVERSED_FLAT_BAROK:
        case GLYPH_REVERSED_FLAT_BAROK_SMALL:
        case GLYPH_REVERSED_FLAT_HATTAT:
        case GLYPH_REVERSED_FLAT_HATTAT_SMALL:
        case GLYPH_FLAT_ONE_BAR_BAROK:
        case GLYPH_FLAT_ONE_BAR_BAROK_SMALL:
        case GLYPH_FLAT_ONE_BAR_HATTAT:
        case GLYPH_FLAT_ONE_BAR_HATTAT_SMALL:
        case GLYPH_FLAT_TWO_BARS_BAROK:
        case GLYPH_FLAT_TWO_BARS_BAROK_SMALL:
        case GLYPH_FLAT_TWO_BARS_HATTAT:
        case GLYPH_FLAT_TWO_BARS_HATTAT_SMALL:
        case GLYPH_FLAT_ARROW_BAROK:
        case GLYPH_FLAT_ARROW_BAROK_SMALL:
        case GLYPH_FLAT_ARROW_HATTAT:
        case GLYPH_FLAT_ARROW_HATTAT_SMALL:
        case GLYPH_FLAT_STRAIGHT_BOWL_BAROK:
        case GLYPH_FLAT_STRAIGHT_BOWL_BAROK_SMALL:
        case GLYPH_FLAT_STRAIGHT_BOWL_HATTAT:
        case GLYPH_FLAT_STRAIGHT_BOWL_HATTAT_SMALL:
            return true;
    }
    // Any other value, such as an int cast to GlyphId that matches no name, ends here as false.
    return false;
}

// The check runs both ways: each named id must have a row, and each row's id must be named.
TEST(GlyphTable, NamesAndRowsMatch) {
    // Every int from 0 to 65535 is tried, so the named ids are found by their value without
    // listing them a second time.
    for (int id = 0; id < 1 << 16; ++id) {
        // Only ids that IsNamed accepts are looked up, so gaps between the enumerator values need
        // no row.
        if (IsNamed(static_cast<GlyphId>(id))) {
            // A null from FindGlyph means the named id has no row; the id is printed so the
            // missing row can be found.
            EXPECT_NE(FindGlyph(id), nullptr) << "glyph " << id << " has a name but no row";
        }
    }
    // AllGlyphs yields every row; a row whose id matches no case fails here, which also catches a
    // row given a number no name uses.
    for (const GlyphInfo& g : AllGlyphs())
        EXPECT_TRUE(IsNamed(static_cast<GlyphId>(g.id))) << "glyph " << g.id << " has no name";
}

}  // namespace
