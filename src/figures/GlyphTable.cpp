/*
 * A table of named glyphs, each row giving an id, two sizes, a style label and a description. The
 * sizes are in thirtieths of a step unit, as the scaling below shows. FindGlyph finds a row by
 * binary search, which only works because the rows are in strictly ascending id order; a
 * compile-time check enforces that order. DrawnHeight and DrawBitmap scale a row's sizes by
 * stepUnit / 30. An id with no row gives height 0 and draws nothing.
 */
#include "figures/GlyphTable.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "model/DrawContext.h"
#include "platform/Surface.h"

namespace {

// One row per named glyph, in ascending order of id (FindGlyph searches
// them by halving).
constexpr GlyphInfo kGlyphs[] = {
    {GLYPH_FLAT_STRAIGHT_BOWL_BAROK, 61, 180, "Barok", "flat, straight bowl"},
    {GLYPH_QUARTER_DOWN_HATTAT, 66, 142, "Hattat", "quarter, stem down"},
    {GLYPH_WHOLE_HEAD_HATTAT, 66, 142, "Hattat", "whole-note head"},
    {GLYPH_HALF_DOWN_HATTAT, 66, 209, "Hattat", "half note, stem down"},
    {GLYPH_QUARTER_UP_HATTAT, 66, 154, "Hattat", "quarter, stem up"},
    {GLYPH_HALF_UP_HATTAT, 66, 189, "Hattat", "half note, stem up"},
    {GLYPH_WHOLE_BAROK, 93, 60, "Barok", "whole note"},
    {GLYPH_QUARTER_DOWN_BAROK, 76, 283, "Barok", "quarter, stem down"},
    {GLYPH_HALF_DOWN_BAROK, 76, 283, "Barok", "half note, stem down"},
    {GLYPH_HALF_UP_BAROK, 76, 283, "Barok", "half note, stem up"},
    {GLYPH_QUARTER_UP_BAROK, 76, 283, "Barok", "quarter, stem up"},
    {GLYPH_STEM_EXTENSION_DOWN_BAROK, 76, 199, "Barok", "stem extension down"},
    {GLYPH_STEM_EXTENSION_UP_BAROK, 76, 210, "Barok", "stem extension up"},
    {GLYPH_STEM_SHORT_HATTAT, 63, 81, "Hattat", "short stem piece"},
    {GLYPH_LEDGER_HEAD_HATTAT, 102, 56, "Hattat", "head on a ledger line, with its ledger stroke"},
    {GLYPH_HEAD_STEM_DOWN_HATTAT, 61, 189, "Hattat", "head, stem down, above the staff"},
    {GLYPH_HEAD_STEM_UP_HATTAT, 44, 148, "Hattat", "head, stem up, below the staff"},
    {GLYPH_STEM_HATTAT, 61, 123, "Hattat", "stem piece"},
    {GLYPH_STEM_LONG_HATTAT, 66, 163, "Hattat", "long stem piece"},
    {GLYPH_HEAD_ODD_HATTAT2, 53, 47, "Hattat", "Hattat 2 head, odd position"},
    {GLYPH_HEAD_EVEN_HATTAT2, 58, 47, "Hattat", "Hattat 2 head, even position"},
    {GLYPH_HEAD_BLACK_BAROK, 74, 57, "Barok", "beamed head"},
    {GLYPH_BEAMED_HEAD_UP_HATTAT, 66, 66, "Hattat", "beamed head, stem up"},
    {GLYPH_BEAMED_HEAD_DOWN_HATTAT, 66, 68, "Hattat", "beamed head, stem down"},
    {GLYPH_EIGHTH_DOWN_BAROK, 79, 249, "Barok", "eighth, stem down"},
    {GLYPH_FLAG_EXTRA_DOWN_BAROK, 75, 173, "Barok", "extra flag, stem down"},
    {GLYPH_EIGHTH_UP_BAROK, 125, 243, "Barok", "eighth, stem up"},
    {GLYPH_FLAG_EXTRA_UP_BAROK, 69, 172, "Barok", "extra flag, stem up"},
    {GLYPH_FLAG_DOWN_BAROK, 83, 186, "Barok", "flag alone, stem down"},
    {GLYPH_FLAG_UP_BAROK, 125, 184, "Barok", "flag alone, stem up"},
    {GLYPH_CLEF_BAROK, 173, 463, "Barok", "treble clef"},
    {GLYPH_CLEF_HATTAT, 163, 390, "Hattat", "treble clef"},
    {GLYPH_REPEAT_START_HATTAT, 144, 411, "Hattat", "repeat start"},
    {GLYPH_REPEAT_END_HATTAT, 144, 411, "Hattat", "repeat end"},
    {GLYPH_REPEAT_BOTH_HATTAT, 174, 411, "Hattat", "double repeat"},
    {GLYPH_FLAT_BAROK_SMALL, 40, 124, "Barok", "plain flat, small"},
    {GLYPH_FLAT_SLASH_BAROK, 60, 180, "Barok", "flat with slash"},
    {GLYPH_FLAT_SLASH_BAROK_SMALL, 44, 122, "Barok", "flat with slash, small"},
    {GLYPH_REVERSED_FLAT_BAROK, 47, 180, "Barok", "reversed flat"},
    {GLYPH_REVERSED_FLAT_BAROK_SMALL, 35, 119, "Barok", "reversed flat, small"},
    {GLYPH_FLAT_ONE_BAR_BAROK, 71, 180, "Barok", "flat with one bar"},
    {GLYPH_FLAT_ONE_BAR_BAROK_SMALL, 48, 120, "Barok", "flat with one bar, small"},
    {GLYPH_FLAT_TWO_BARS_BAROK, 79, 180, "Barok", "flat with two bars"},
    {GLYPH_FLAT_TWO_BARS_BAROK_SMALL, 53, 116, "Barok", "flat with two bars, small"},
    {GLYPH_FLAT_ARROW_BAROK, 69, 180, "Barok", "flat with arrowhead"},
    {GLYPH_FLAT_ARROW_BAROK_SMALL, 65, 116, "Barok", "flat with arrowhead, small"},
    {GLYPH_FLAT_STRAIGHT_BOWL_BAROK_SMALL, 40, 91, "Barok", "flat, straight bowl, small"},
    {GLYPH_NATURAL_BAROK, 35, 172, "Barok", "natural"},
    {GLYPH_NATURAL_BAROK_SMALL, 24, 108, "Barok", "natural, small"},
    {GLYPH_SHARP_BAROK, 51, 159, "Barok", "sharp"},
    {GLYPH_SHARP_BAROK_SMALL, 34, 92, "Barok", "sharp, small"},
    {GLYPH_SINGLE_SHARP_BAROK, 34, 140, "Barok", "single-vertical sharp"},
    {GLYPH_SINGLE_SHARP_BAROK_SMALL, 26, 88, "Barok", "single-vertical sharp, small"},
    {GLYPH_SINGLE_THREE_BARS_BAROK, 45, 191, "Barok", "single vertical, three bars"},
    {GLYPH_SINGLE_THREE_BARS_BAROK_SMALL, 30, 112, "Barok", "single vertical, three bars, small"},
    {GLYPH_DOUBLE_THREE_BARS_BAROK, 68, 154, "Barok", "two verticals, three bars"},
    {GLYPH_DOUBLE_THREE_BARS_BAROK_SMALL, 46, 103, "Barok", "two verticals, three bars, small"},
    {GLYPH_FLAT_BAROK, 51, 180, "Barok", "plain flat"},
    {GLYPH_SHARP_TWO_DOTS_BAROK_SMALL, 34, 123, "Barok", "sharp, dot on each vertical, small"},
    {GLYPH_SHARP_ONE_DOT_BAROK_SMALL, 34, 123, "Barok", "sharp, one dot, small"},
    {GLYPH_SHARP_TWO_DOTS_BAROK, 51, 165, "Barok", "sharp, dot on each vertical"},
    {GLYPH_SHARP_ONE_DOT_BAROK, 51, 165, "Barok", "sharp, one dot"},
    {GLYPH_NATURAL_HATTAT_SMALL, 28, 92, "Hattat", "natural, small"},
    {GLYPH_FLAT_HATTAT_SMALL, 38, 88, "Hattat", "plain flat, small"},
    {GLYPH_FLAT_SLASH_HATTAT, 51, 138, "Hattat", "flat with slash"},
    {GLYPH_FLAT_SLASH_HATTAT_SMALL, 42, 87, "Hattat", "flat with slash, small"},
    {GLYPH_REVERSED_FLAT_HATTAT, 43, 141, "Hattat", "reversed flat"},
    {GLYPH_REVERSED_FLAT_HATTAT_SMALL, 31, 90, "Hattat", "reversed flat, small"},
    {GLYPH_FLAT_ONE_BAR_HATTAT, 56, 139, "Hattat", "flat with one bar"},
    {GLYPH_FLAT_ONE_BAR_HATTAT_SMALL, 47, 85, "Hattat", "flat with one bar, small"},
    {GLYPH_FLAT_TWO_BARS_HATTAT, 55, 139, "Hattat", "flat with two bars"},
    {GLYPH_FLAT_TWO_BARS_HATTAT_SMALL, 46, 90, "Hattat", "flat with two bars, small"},
    {GLYPH_FLAT_ARROW_HATTAT, 58, 143, "Hattat", "flat with arrowhead"},
    {GLYPH_FLAT_ARROW_HATTAT_SMALL, 49, 91, "Hattat", "flat with arrowhead, small"},
    {GLYPH_FLAT_STRAIGHT_BOWL_HATTAT, 57, 141, "Hattat", "flat, straight bowl"},
    {GLYPH_FLAT_STRAIGHT_BOWL_HATTAT_SMALL, 41, 89, "Hattat", "flat, straight bowl, small"},
    {GLYPH_NATURAL_HATTAT, 38, 160, "Hattat", "natural"},
    {GLYPH_FLAT_HATTAT, 41, 144, "Hattat", "plain flat"},
    {GLYPH_SHARP_TWO_DOTS_HATTAT_SMALL, 53, 107, "Hattat", "sharp, dot on each vertical, small"},
    {GLYPH_SHARP_HATTAT_SMALL, 53, 86, "Hattat", "sharp, small"},
    {GLYPH_SINGLE_SHARP_HATTAT, 44, 124, "Hattat", "single-vertical sharp"},
    {GLYPH_SINGLE_SHARP_HATTAT_SMALL, 33, 84, "Hattat", "single-vertical sharp, small"},
    {GLYPH_SINGLE_THREE_BARS_HATTAT, 64, 148, "Hattat", "single vertical, three bars"},
    {GLYPH_SINGLE_THREE_BARS_HATTAT_SMALL, 49, 99, "Hattat", "single vertical, three bars, small"},
    {GLYPH_DOUBLE_THREE_BARS_HATTAT, 79, 151, "Hattat", "two verticals, three bars"},
    {GLYPH_DOUBLE_THREE_BARS_HATTAT_SMALL, 63, 98, "Hattat", "two verticals, three bars, small"},
    {GLYPH_SHARP_ONE_DOT_HATTAT, 62, 163, "Hattat", "sharp, one dot"},
    {GLYPH_SHARP_ONE_DOT_HATTAT_SMALL, 53, 106, "Hattat", "sharp, one dot, small"},
    {GLYPH_SHARP_TWO_DOTS_HATTAT, 60, 162, "Hattat", "sharp, dot on each vertical"},
    {GLYPH_SHARP_HATTAT, 62, 136, "Hattat", "sharp"},
    {GLYPH_GRACE_BAROK, 90, 203, "Barok", "grace note"},
    {GLYPH_GRACE_HATTAT, 84, 188, "Hattat", "grace note"},
    {GLYPH_DOT, 23, 24, "common", "augmentation dot"},
    {GLYPH_REST_QUARTER_BAROK, 78, 175, "Barok", "quarter rest"},
    {GLYPH_REST_32ND_BAROK, 85, 166, "Barok", "32nd rest"},
    {GLYPH_REST_16TH_BAROK, 77, 141, "Barok", "16th rest"},
    {GLYPH_REST_EIGHTH_BAROK, 57, 105, "Barok", "eighth rest"},
    {GLYPH_REST_64TH_BAROK, 99, 247, "Barok", "64th rest"},
    {GLYPH_REST_WHOLE_HALF, 89, 27, "common", "whole and half rest"},
    {GLYPH_REST_32ND_HATTAT, 88, 226, "Hattat", "32nd rest"},
    {GLYPH_REST_64TH_HATTAT, 100, 267, "Hattat", "64th rest"},
    {GLYPH_REST_16TH_HATTAT, 76, 158, "Hattat", "16th rest"},
    {GLYPH_REST_EIGHTH_HATTAT, 65, 107, "Hattat", "eighth rest"},
    {GLYPH_REST_QUARTER_HATTAT, 59, 199, "Hattat", "quarter rest"},
    // Metronome notes: small notes with stems up, about one text line high.
    {GLYPH_METRONOME_EIGHTH, 60, 96, "common", "metronome eighth"},
    {GLYPH_METRONOME_QUARTER, 40, 96, "common", "metronome quarter"},
    {GLYPH_METRONOME_SIXTEENTH, 60, 96, "common", "metronome sixteenth"},
    {GLYPH_METRONOME_HALF, 40, 96, "common", "metronome half"},
    {GLYPH_SEGNO, 84, 133, "common", "segno"},
    {GLYPH_SEGNO_SECOND, 108, 127, "common", "second segno"},
    {GLYPH_CODA, 104, 114, "common", "coda"},
    {GLYPH_FERMATA, 107, 69, "common", "fermata"},
};

// Runs at compile time. Strictly increasing ids rule out both a row out of order and the same id
// twice.
constexpr bool AscendingIds() {
    for (std::size_t i = 1; i < std::size(kGlyphs); ++i)
        if (kGlyphs[i - 1].id >= kGlyphs[i].id) return false;
    return true;
}
// A misplaced or repeated row stops the build, rather than making lower_bound silently miss rows.
static_assert(AscendingIds(), "glyph rows out of id order, or one id twice");

}  // namespace

// A span over the static array, so it stays valid for the whole run and no copy is made.
std::span<const GlyphInfo> AllGlyphs() {
    return kGlyphs;
}

const GlyphInfo* FindGlyph(int id) {
    auto glyphs = AllGlyphs();
    // With the comparator g.id < v, lower_bound returns the first row whose id is not below id, or
    // the end.
    auto it = std::lower_bound(glyphs.begin(), glyphs.end(), id,
                               [](const GlyphInfo& g, int v) { return g.id < v; });
    // That row is the answer only when its id matches. An id between two rows, or past the last
    // one, gives nullptr.
    return it != glyphs.end() && it->id == id ? &*it : nullptr;
}

int DrawnHeight(GlyphId id, const DrawContext& dc) {
    const GlyphInfo* g = FindGlyph(id);
    // Multiplying before dividing keeps precision, and the integer division truncates. For
    // example, height 180 with su = 12 gives 2160 / 30 = 72, and height 47 with su = 10 gives 470
    // / 30 = 15.
    return g == nullptr ? 0 : g->height * dc.metrics.stepUnit / 30;
}

// Both sizes are scaled and truncated the same way as in DrawnHeight, so the drawn glyph matches
// the height callers reserve for it.
void DrawBitmap(GlyphId id, int x, int y, const DrawContext& dc, Surface& surface) {
    const GlyphInfo* g = FindGlyph(id);
    // An unknown id returns before touching the surface.
    if (g == nullptr) return;
    int su = dc.metrics.stepUnit;
    surface.DrawBitmap(id, x, y, g->width * su / 30, g->height * su / 30);
}
