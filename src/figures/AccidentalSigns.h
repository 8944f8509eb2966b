// The fourteen accidental shapes, each in four pictures (Barok and
// calligraphic, normal and small before a grace note), and which shape each
// symbol code shows in each accidental system.
#pragma once

struct SignPicture {
    int glyph;      // glyph id
    double factor;  // vertical offset in step units below the reference height
};

enum SignShape : int {
    SHAPE_SHARP = 0,                // two verticals, two rising bars
    SHAPE_SINGLE_SHARP = 1,         // one vertical, two bars
    SHAPE_SINGLE_THREE_BARS = 2,    // one vertical, three short bars
    SHAPE_DOUBLE_THREE_BARS = 3,    // two verticals, three bars
    SHAPE_SHARP_ONE_DOT = 4,        // sharp with one dot centred above
    SHAPE_SHARP_TWO_DOTS = 5,       // sharp with a dot above each vertical
    SHAPE_NATURAL = 6,
    SHAPE_FLAT = 7,                 // stem on the left, bowl at its foot
    SHAPE_FLAT_SLASH = 8,           // slanted stroke across the upper stem
    SHAPE_REVERSED_FLAT = 9,        // stem on the right, bowl to the left
    SHAPE_FLAT_ONE_BAR = 10,        // short bar left of the stem's top
    SHAPE_FLAT_TWO_BARS = 11,       // two bars left of the stem's top
    SHAPE_FLAT_ARROW = 12,          // stem ending in an upward arrowhead
    SHAPE_FLAT_STRAIGHT_BOWL = 13,  // bowl a straight stroke from the stem's foot
    SHAPE_COUNT = 14,
};

// The shape symbol code `code` shows in systems 0..3, or -1 for a code
// outside 0..9 or a system outside 0..3.
int SignShapeFor(int system, int code);
// The Sarisözen sign follows the direction of the alteration alone.
int SarisozenShape(int komaTenths);
const SignPicture& SignPictureFor(int shape, bool barok, bool small);
