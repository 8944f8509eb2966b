// Every glyph the figures draw with DrawBitmap: its id, its size in glyph
// pixels (30 pixels make one step unit) and a short description. The pictures
// themselves belong to the glyph atlas of the painting surface.
#pragma once

#include <span>
#include <string_view>

class Surface;
struct DrawContext;
// The names of the glyph ids, listed below. Drawing takes a name, never a
// bare number.
enum GlyphId : int;

struct GlyphInfo {
    int id;
    int width;                // pixels
    int height;               // pixels
    std::string_view family;  // "Barok", "Hattat", "common", ...
    std::string_view name;
};

std::span<const GlyphInfo> AllGlyphs();
// The glyph of an id, or null for an id no figure uses.
const GlyphInfo* FindGlyph(int id);

// Draws glyph `id` with its top-left corner at (x, y), scaled to
// width·stepUnit/30 × height·stepUnit/30 device units. Unknown ids draw nothing.
void DrawBitmap(GlyphId id, int x, int y, const DrawContext& dc, Surface& surface);
// The height DrawBitmap gives glyph `id`, in device units; 0 for an unknown id.
int DrawnHeight(GlyphId id, const DrawContext& dc);

// The glyph ids, named for what each picture shows. These numbers stand only
// here: the glyph table's rows and the drawing code use the names. A name
// ends in the picture's family: BAROK for the engraved pictures, HATTAT for
// the calligraphic ones (HATTAT2 for those only the Hattat 2 style draws),
// nothing for the pictures every style shares. Which style takes which
// family is the drawing code's choice.
enum GlyphId : int {
    // Clefs, drawn at the head of every staff.
    GLYPH_CLEF_BAROK = 188,
    GLYPH_CLEF_HATTAT = 191,

    // Engraved notes: head and stem in one picture, and the pieces that
    // lengthen a stem reaching into the staff from far outside it.
    GLYPH_WHOLE_BAROK = 139,
    GLYPH_QUARTER_DOWN_BAROK = 142,
    GLYPH_HALF_DOWN_BAROK = 143,
    GLYPH_HALF_UP_BAROK = 144,
    GLYPH_QUARTER_UP_BAROK = 145,
    GLYPH_STEM_EXTENSION_DOWN_BAROK = 146,
    GLYPH_STEM_EXTENSION_UP_BAROK = 147,
    GLYPH_GRACE_BAROK = 419,

    // Engraved eighth notes and shorter: the filled head a beam or a lone
    // flag stands on, the eighth notes with their first flag, the flags of a
    // note outside the staff and the further flags stacked along a stem.
    GLYPH_HEAD_BLACK_BAROK = 168,
    GLYPH_EIGHTH_DOWN_BAROK = 179,
    GLYPH_FLAG_EXTRA_DOWN_BAROK = 180,
    GLYPH_EIGHTH_UP_BAROK = 181,
    GLYPH_FLAG_EXTRA_UP_BAROK = 182,
    GLYPH_FLAG_DOWN_BAROK = 183,
    GLYPH_FLAG_UP_BAROK = 184,

    // Calligraphic notes inside the staff.
    GLYPH_QUARTER_DOWN_HATTAT = 131,
    GLYPH_WHOLE_HEAD_HATTAT = 132,  // also the head of a style-2 half note
    GLYPH_HALF_DOWN_HATTAT = 133,
    GLYPH_QUARTER_UP_HATTAT = 134,
    GLYPH_HALF_UP_HATTAT = 135,
    GLYPH_BEAMED_HEAD_UP_HATTAT = 171,
    GLYPH_BEAMED_HEAD_DOWN_HATTAT = 173,
    GLYPH_HEAD_ODD_HATTAT2 = 164,   // head on an odd position (a space)
    GLYPH_HEAD_EVEN_HATTAT2 = 165,  // head on an even position (a line)
    GLYPH_GRACE_HATTAT = 420,

    // Calligraphic notes outside the staff: heads with or without a stem of
    // their own, and the stem pieces that join them to the staff.
    GLYPH_LEDGER_HEAD_HATTAT = 150,     // head that is its own ledger stroke
    GLYPH_HEAD_STEM_DOWN_HATTAT = 156,  // for the spaces above the staff
    GLYPH_HEAD_STEM_UP_HATTAT = 160,    // for the spaces below the staff
    GLYPH_STEM_SHORT_HATTAT = 149,
    GLYPH_STEM_HATTAT = 162,
    GLYPH_STEM_LONG_HATTAT = 163,

    // Rests. The whole and half rests share one bar.
    GLYPH_REST_WHOLE_HALF = 434,
    GLYPH_REST_QUARTER_BAROK = 422,
    GLYPH_REST_EIGHTH_BAROK = 425,
    GLYPH_REST_16TH_BAROK = 424,
    GLYPH_REST_32ND_BAROK = 423,
    GLYPH_REST_64TH_BAROK = 428,
    GLYPH_REST_QUARTER_HATTAT = 440,
    GLYPH_REST_EIGHTH_HATTAT = 439,
    GLYPH_REST_16TH_HATTAT = 438,
    GLYPH_REST_32ND_HATTAT = 436,
    GLYPH_REST_64TH_HATTAT = 437,

    // Calligraphic repeat barlines (the engraved ones are drawn with lines).
    GLYPH_REPEAT_START_HATTAT = 192,
    GLYPH_REPEAT_END_HATTAT = 193,
    GLYPH_REPEAT_BOTH_HATTAT = 194,

    // Marks: the augmentation dot, the fermata, the jump signs and the small
    // notes of a metronome mark.
    GLYPH_DOT = 421,
    GLYPH_FERMATA = 452,
    GLYPH_SEGNO = 448,
    GLYPH_SEGNO_SECOND = 450,
    GLYPH_CODA = 451,
    GLYPH_METRONOME_HALF = 446,
    GLYPH_METRONOME_QUARTER = 444,
    GLYPH_METRONOME_EIGHTH = 443,
    GLYPH_METRONOME_SIXTEENTH = 445,

    // Accidental signs, one shape in four pictures: engraved and
    // calligraphic, each normal and small (before a grace note). The shapes
    // are those of SignShape in AccidentalSigns.h.
    GLYPH_SHARP_BAROK = 349,  // two verticals, two rising bars
    GLYPH_SHARP_BAROK_SMALL = 350,
    GLYPH_SHARP_HATTAT = 413,
    GLYPH_SHARP_HATTAT_SMALL = 403,
    GLYPH_SINGLE_SHARP_BAROK = 351,  // one vertical, two bars
    GLYPH_SINGLE_SHARP_BAROK_SMALL = 352,
    GLYPH_SINGLE_SHARP_HATTAT = 404,
    GLYPH_SINGLE_SHARP_HATTAT_SMALL = 405,
    GLYPH_SINGLE_THREE_BARS_BAROK = 353,  // one vertical, three short bars
    GLYPH_SINGLE_THREE_BARS_BAROK_SMALL = 354,
    GLYPH_SINGLE_THREE_BARS_HATTAT = 406,
    GLYPH_SINGLE_THREE_BARS_HATTAT_SMALL = 407,
    GLYPH_DOUBLE_THREE_BARS_BAROK = 355,  // two verticals, three bars
    GLYPH_DOUBLE_THREE_BARS_BAROK_SMALL = 356,
    GLYPH_DOUBLE_THREE_BARS_HATTAT = 408,
    GLYPH_DOUBLE_THREE_BARS_HATTAT_SMALL = 409,
    GLYPH_SHARP_ONE_DOT_BAROK = 361,  // sharp with one dot centred above
    GLYPH_SHARP_ONE_DOT_BAROK_SMALL = 359,
    GLYPH_SHARP_ONE_DOT_HATTAT = 410,
    GLYPH_SHARP_ONE_DOT_HATTAT_SMALL = 411,
    GLYPH_SHARP_TWO_DOTS_BAROK = 360,  // sharp with a dot above each vertical
    GLYPH_SHARP_TWO_DOTS_BAROK_SMALL = 358,
    GLYPH_SHARP_TWO_DOTS_HATTAT = 412,
    GLYPH_SHARP_TWO_DOTS_HATTAT_SMALL = 402,
    GLYPH_NATURAL_BAROK = 347,
    GLYPH_NATURAL_BAROK_SMALL = 348,
    GLYPH_NATURAL_HATTAT = 400,
    GLYPH_NATURAL_HATTAT_SMALL = 386,
    GLYPH_FLAT_BAROK = 357,  // stem on the left, bowl at its foot
    GLYPH_FLAT_BAROK_SMALL = 334,
    GLYPH_FLAT_HATTAT = 401,
    GLYPH_FLAT_HATTAT_SMALL = 387,
    GLYPH_FLAT_SLASH_BAROK = 335,  // slanted stroke across the upper stem
    GLYPH_FLAT_SLASH_BAROK_SMALL = 336,
    GLYPH_FLAT_SLASH_HATTAT = 388,
    GLYPH_FLAT_SLASH_HATTAT_SMALL = 389,
    GLYPH_REVERSED_FLAT_BAROK = 337,  // stem on the right, bowl to the left
    GLYPH_REVERSED_FLAT_BAROK_SMALL = 338,
    GLYPH_REVERSED_FLAT_HATTAT = 390,
    GLYPH_REVERSED_FLAT_HATTAT_SMALL = 391,
    GLYPH_FLAT_ONE_BAR_BAROK = 339,  // short bar left of the stem's top
    GLYPH_FLAT_ONE_BAR_BAROK_SMALL = 340,
    GLYPH_FLAT_ONE_BAR_HATTAT = 392,
    GLYPH_FLAT_ONE_BAR_HATTAT_SMALL = 393,
    GLYPH_FLAT_TWO_BARS_BAROK = 341,  // two bars left of the stem's top
    GLYPH_FLAT_TWO_BARS_BAROK_SMALL = 342,
    GLYPH_FLAT_TWO_BARS_HATTAT = 394,
    GLYPH_FLAT_TWO_BARS_HATTAT_SMALL = 395,
    GLYPH_FLAT_ARROW_BAROK = 343,  // stem ending in an upward arrowhead
    GLYPH_FLAT_ARROW_BAROK_SMALL = 344,
    GLYPH_FLAT_ARROW_HATTAT = 396,
    GLYPH_FLAT_ARROW_HATTAT_SMALL = 397,
    GLYPH_FLAT_STRAIGHT_BOWL_BAROK = 7,  // bowl a straight stroke from the stem's foot
    GLYPH_FLAT_STRAIGHT_BOWL_BAROK_SMALL = 346,
    GLYPH_FLAT_STRAIGHT_BOWL_HATTAT = 398,
    GLYPH_FLAT_STRAIGHT_BOWL_HATTAT_SMALL = 399,
};
