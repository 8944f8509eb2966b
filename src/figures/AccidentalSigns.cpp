/*
 * Maps an accidental shape, style and size to a glyph and a vertical factor. kPictures has one row
 * per shape, in SignShape order, and four columns. The column is (barok ? 0 : 2) + (small ? 1 :
 * 0), so Barok normal is 0, Barok small is 1, calligraphic normal is 2 and calligraphic small is
 * 3. A static_assert ties the row count to SHAPE_COUNT, and out-of-range shapes fall back to the
 * natural, so every call returns a reference into the table.
 */
#include "figures/AccidentalSigns.h"

#include <iterator>

#include "figures/GlyphTable.h"

namespace {

// Per shape, in the order of SignShape: Barok normal, Barok small,
// calligraphic normal, calligraphic small. The glyphs stay here, with the
// drawing, so that the model's table of systems names shapes only.
constexpr SignPicture kPictures[][4] = {
    {{GLYPH_SHARP_BAROK, 1.9},
     {GLYPH_SHARP_BAROK_SMALL, 3.0},
     {GLYPH_SHARP_HATTAT, 2.4},
     {GLYPH_SHARP_HATTAT_SMALL, 3.45}},
    {{GLYPH_SINGLE_SHARP_BAROK, 2.0},
     {GLYPH_SINGLE_SHARP_BAROK_SMALL, 3.1},
     {GLYPH_SINGLE_SHARP_HATTAT, 2.7},
     {GLYPH_SINGLE_SHARP_HATTAT_SMALL, 3.3}},
    {{GLYPH_SINGLE_THREE_BARS_BAROK, 1.3},
     {GLYPH_SINGLE_THREE_BARS_BAROK_SMALL, 2.7},
     {GLYPH_SINGLE_THREE_BARS_HATTAT, 2.0},
     {GLYPH_SINGLE_THREE_BARS_HATTAT_SMALL, 2.7}},
    {{GLYPH_DOUBLE_THREE_BARS_BAROK, 1.9},
     {GLYPH_DOUBLE_THREE_BARS_BAROK_SMALL, 2.8},
     {GLYPH_DOUBLE_THREE_BARS_HATTAT, 2.0},
     {GLYPH_DOUBLE_THREE_BARS_HATTAT_SMALL, 3.1}},
    {{GLYPH_SHARP_ONE_DOT_BAROK, 1.5},
     {GLYPH_SHARP_ONE_DOT_BAROK_SMALL, 1.9},
     {GLYPH_SHARP_ONE_DOT_HATTAT, 1.3},
     {GLYPH_SHARP_ONE_DOT_HATTAT_SMALL, 2.5}},
    {{GLYPH_SHARP_TWO_DOTS_BAROK, 1.5},
     {GLYPH_SHARP_TWO_DOTS_BAROK_SMALL, 1.9},
     {GLYPH_SHARP_TWO_DOTS_HATTAT, 1.1},
     {GLYPH_SHARP_TWO_DOTS_HATTAT_SMALL, 2.5}},
    {{GLYPH_NATURAL_BAROK, 1.5},
     {GLYPH_NATURAL_BAROK_SMALL, 2.7},
     {GLYPH_NATURAL_HATTAT, 1.9},
     {GLYPH_NATURAL_HATTAT_SMALL, 3.1}},
    {{GLYPH_FLAT_BAROK, 0.2},
     {GLYPH_FLAT_BAROK_SMALL, 1.6},
     {GLYPH_FLAT_HATTAT, 1.4},
     {GLYPH_FLAT_HATTAT_SMALL, 2.7}},
    {{GLYPH_FLAT_SLASH_BAROK, 0.2},
     {GLYPH_FLAT_SLASH_BAROK_SMALL, 1.6},
     {GLYPH_FLAT_SLASH_HATTAT, 1.4},
     {GLYPH_FLAT_SLASH_HATTAT_SMALL, 2.7}},
    {{GLYPH_REVERSED_FLAT_BAROK, 0.2},
     {GLYPH_REVERSED_FLAT_BAROK_SMALL, 1.5},
     {GLYPH_REVERSED_FLAT_HATTAT, 1.4},
     {GLYPH_REVERSED_FLAT_HATTAT_SMALL, 2.7}},
    {{GLYPH_FLAT_ONE_BAR_BAROK, 0.2},
     {GLYPH_FLAT_ONE_BAR_BAROK_SMALL, 1.6},
     {GLYPH_FLAT_ONE_BAR_HATTAT, 1.4},
     {GLYPH_FLAT_ONE_BAR_HATTAT_SMALL, 2.7}},
    {{GLYPH_FLAT_TWO_BARS_BAROK, 0.2},
     {GLYPH_FLAT_TWO_BARS_BAROK_SMALL, 1.6},
     {GLYPH_FLAT_TWO_BARS_HATTAT, 1.4},
     {GLYPH_FLAT_TWO_BARS_HATTAT_SMALL, 2.7}},
    {{GLYPH_FLAT_ARROW_BAROK, 0.2},
     {GLYPH_FLAT_ARROW_BAROK_SMALL, 1.6},
     {GLYPH_FLAT_ARROW_HATTAT, 1.4},
     {GLYPH_FLAT_ARROW_HATTAT_SMALL, 2.7}},
    {{GLYPH_FLAT_STRAIGHT_BOWL_BAROK, 0.2},
     {GLYPH_FLAT_STRAIGHT_BOWL_BAROK_SMALL, 2.5},
     {GLYPH_FLAT_STRAIGHT_BOWL_HATTAT, 1.4},
     {GLYPH_FLAT_STRAIGHT_BOWL_HATTAT_SMALL, 2.7}},
};
// Adding a shape without a row of pictures, or a row without a shape, stops the build instead of
// reading past the table.
static_assert(std::size(kPictures) == SHAPE_COUNT, "four pictures for every shape");

}  // namespace

const SignPicture& SignPictureFor(int shape, bool barok, bool small) {
    // The fallback means callers never get an invalid reference, even for a bad shape code.
    if (shape < 0 || shape >= SHAPE_COUNT) shape = SHAPE_NATURAL;
    // For example, a calligraphic small sign uses column 2 + 1 = 3.
    return kPictures[shape][(barok ? 0 : 2) + (small ? 1 : 0)];
}
