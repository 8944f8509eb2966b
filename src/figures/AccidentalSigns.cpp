#include "figures/AccidentalSigns.h"

namespace {

// Per shape: Barok normal, Barok small, calligraphic normal, calligraphic small.
constexpr SignPicture kPictures[SHAPE_COUNT][4] = {
    {{349, 1.9}, {350, 3.0}, {413, 2.4}, {403, 3.45}},
    {{351, 2.0}, {352, 3.1}, {404, 2.7}, {405, 3.3}},
    {{353, 1.3}, {354, 2.7}, {406, 2.0}, {407, 2.7}},
    {{355, 1.9}, {356, 2.8}, {408, 2.0}, {409, 3.1}},
    {{361, 1.5}, {359, 1.9}, {410, 1.3}, {411, 2.5}},
    {{360, 1.5}, {358, 1.9}, {412, 1.1}, {402, 2.5}},
    {{347, 1.5}, {348, 2.7}, {400, 1.9}, {386, 3.1}},
    {{357, 0.2}, {334, 1.6}, {401, 1.4}, {387, 2.7}},
    {{335, 0.2}, {336, 1.6}, {388, 1.4}, {389, 2.7}},
    {{337, 0.2}, {338, 1.5}, {390, 1.4}, {391, 2.7}},
    {{339, 0.2}, {340, 1.6}, {392, 1.4}, {393, 2.7}},
    {{341, 0.2}, {342, 1.6}, {394, 1.4}, {395, 2.7}},
    {{343, 0.2}, {344, 1.6}, {396, 1.4}, {397, 2.7}},
    {{7, 0.2}, {346, 2.5}, {398, 1.4}, {399, 2.7}},
};

// [code][system] for the systems that draw by code: Arel-Ezgi, Onyedili,
// Rauf Yekta, Töre-Karadeniz.
constexpr int kShapes[10][4] = {
    {SHAPE_DOUBLE_THREE_BARS, SHAPE_DOUBLE_THREE_BARS, SHAPE_SHARP_TWO_DOTS, SHAPE_DOUBLE_THREE_BARS},
    {SHAPE_SINGLE_THREE_BARS, SHAPE_SHARP, SHAPE_SHARP_ONE_DOT, SHAPE_DOUBLE_THREE_BARS},
    {SHAPE_SHARP, SHAPE_SHARP, SHAPE_SHARP, SHAPE_SHARP},
    {SHAPE_SHARP, SHAPE_SHARP, SHAPE_SHARP, SHAPE_SINGLE_THREE_BARS},
    {SHAPE_SINGLE_SHARP, SHAPE_SINGLE_SHARP, SHAPE_SINGLE_SHARP, SHAPE_SINGLE_SHARP},
    {SHAPE_NATURAL, SHAPE_NATURAL, SHAPE_NATURAL, SHAPE_NATURAL},
    {SHAPE_REVERSED_FLAT, SHAPE_REVERSED_FLAT, SHAPE_FLAT_STRAIGHT_BOWL, SHAPE_FLAT_TWO_BARS},
    {SHAPE_FLAT_SLASH, SHAPE_FLAT, SHAPE_FLAT, SHAPE_FLAT_ARROW},
    {SHAPE_FLAT_SLASH, SHAPE_FLAT, SHAPE_FLAT_ONE_BAR, SHAPE_FLAT_ONE_BAR},
    {SHAPE_FLAT, SHAPE_FLAT, SHAPE_FLAT_SLASH, SHAPE_FLAT},
};

}  // namespace

int SignShapeFor(int system, int code) {
    if (system < 0 || system > 3 || code < 0 || code > 9) return -1;
    return kShapes[code][system];
}

int SarisozenShape(int komaTenths) {
    return komaTenths > 0 ? SHAPE_SHARP : komaTenths == 0 ? SHAPE_NATURAL : SHAPE_FLAT;
}

const SignPicture& SignPictureFor(int shape, bool barok, bool small) {
    if (shape < 0 || shape >= SHAPE_COUNT) shape = SHAPE_NATURAL;
    return kPictures[shape][(barok ? 0 : 2) + (small ? 1 : 0)];
}
