// The accidental systems: every fact in which one system differs from another,
// one row a system, and the sign shapes the rows name. A further system is one
// more row here (plus its pictures, when it brings shapes of its own; those are
// drawn by figures/AccidentalSigns.cpp, one row a shape).
//
// The MusicXML names belong to the shapes, which several systems share, so
// they stand in the table of shapes below rather than in the systems' rows.
// Facts of the layers above the model stay in those layers: the glyph pictures
// of each shape in figures (a table indexed by the shape, whose size is
// checked against SHAPE_COUNT), the accidental buttons and the code each one
// carries in the view. A system's button mask is kept in its row even so: it is
// a plain string over the view's button order, which only the view reads.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "model/Codes.h"

// The signs an accidental can show. Which shape a symbol code shows depends
// on the system; the shape's pictures do not.
enum SignShape : std::int8_t {
    SHAPE_NONE = -1,              // no sign (a code no shape is drawn for)
    SHAPE_SHARP = 0,              // two verticals, two rising bars
    SHAPE_SINGLE_SHARP = 1,       // one vertical, two bars
    SHAPE_SINGLE_THREE_BARS = 2,  // one vertical, three short bars
    SHAPE_DOUBLE_THREE_BARS = 3,  // two verticals, three bars
    SHAPE_SHARP_ONE_DOT = 4,      // sharp with one dot centred above
    SHAPE_SHARP_TWO_DOTS = 5,     // sharp with a dot above each vertical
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

// What a shape is called outside the program, in MusicXML.
struct SignShapeNames {
    std::string_view musicXml;  // the accidental value: "natural", "slash-flat", ...
    std::string_view smufl;     // the SMuFL glyph; empty when none names the sign
};

// Per shape, in the order of SignShape. MusicXML names the Turkish signs: the
// slash values it documents for Turkish classical music (küçük and büyük
// mücenneb sharps, bakiye flat), the quarter-tone values for the koma sharp and
// the reversed koma flat, which they resemble and whose direction they share,
// and the plain sharp and flat where the sign is the plain one (bakiye sharp,
// küçük mücenneb flat). The Arel-Ezgi-Uzdilek glyphs of SMuFL name the sign
// exactly; the signs of the other systems take the glyph of the Arel-Ezgi sign
// of the same degree (a sharp with dots is the küçük or büyük mücenneb sharp of
// Rauf Yekta, a flat with bars the koma or bakiye flat of Rauf Yekta and
// Töre-Karadeniz).
inline constexpr SignShapeNames SIGN_SHAPE_NAMES[] = {
    {"sharp", "accidentalBakiyeSharp"},                       // plain sharp
    {"quarter-sharp", "accidentalKomaSharp"},                 // one vertical, two bars
    {"slash-quarter-sharp", "accidentalKucukMucennebSharp"},  // one vertical, three bars
    {"slash-sharp", "accidentalBuyukMucennebSharp"},          // two verticals, three bars
    {"slash-quarter-sharp", "accidentalKucukMucennebSharp"},  // sharp with one dot
    {"slash-sharp", "accidentalBuyukMucennebSharp"},          // sharp with two dots
    {"natural", "accidentalNatural"},                         // natural
    {"flat", "accidentalKucukMucennebFlat"},                  // plain flat
    {"slash-flat", "accidentalBakiyeFlat"},                   // flat with a slash
    {"quarter-flat", "accidentalKomaFlat"},                   // reversed flat
    {"slash-flat", "accidentalBakiyeFlat"},                   // flat with one bar
    {"quarter-flat", "accidentalKomaFlat"},                   // flat with two bars
    {"flat-up", ""},                                          // flat with an arrowhead
    {"quarter-flat", "accidentalKomaFlat"},                   // flat with a straight bowl
};
static_assert(std::size(SIGN_SHAPE_NAMES) == SHAPE_COUNT, "one row of names a shape");

inline constexpr int SYMBOL_CODES = 10;  // symbol codes 0..9, the characters of ACCIDENTAL_CHARS
static_assert(static_cast<std::size_t>(SYMBOL_CODES) == ACCIDENTAL_CHARS.size());
using CodeRow = std::array<int, SYMBOL_CODES>;

// How a system draws its accidentals.
enum class SignRule : std::int8_t {
    // Each symbol code has a shape of its own; koma numbers are drawn beside
    // the signs, in blue and on screen only, when the score asks for them.
    ByCode,
    // The plain sharp, the natural or the plain flat by the direction of the
    // alteration alone, with the koma number beside the sign as part of the
    // notation (black, also on paper); the codes do not decide the drawing.
    Numbered,
};

struct AccidentalSystemRow {
    std::string_view name;         // as listings and messages spell it
    std::string_view dialogLabel;  // its radio button in the system dialog, "&" before the key
    int dialogControl;             // that radio button's control id

    // Koma value (tenths) an accidental of each symbol code gets when created.
    CodeRow komaTable;
    // Code a is chosen when T[a + 1] <= k < T[a] (k the effective koma value);
    // equal neighbours make a code impossible in the system.
    std::array<int, SYMBOL_CODES + 1> thresholds;
    // A code chosen earlier stays while MIN <= k <= MAX.
    CodeRow komaMin;
    CodeRow komaMax;

    // Notes on staff positions 2, 10 and 18 count one koma higher: the value
    // stored before such a note is one koma lower than the sign it shows.
    bool shiftsPositions;
    // The value a natural takes when its note leaves such a position (the
    // 1.5-koma sharp in Töre-Karadeniz, one koma elsewhere); unused when the
    // system shifts no position.
    int detachedNatural;

    SignRule signs;
    // ByCode: the shape each symbol code shows; Numbered: SHAPE_NONE throughout.
    std::array<SignShape, SYMBOL_CODES> shapes;
    // Numbered: the values the plain sharp and flat stand for by themselves,
    // drawn without a number (like the natural); zero for ByCode systems.
    int plainSharp;
    int plainFlat;

    // Which of the figure bar's accidental buttons the system shows: '1' shown,
    // '0' hidden, over the buttons in the view's order (ACCIDENTAL_BUTTONS).
    std::string_view buttonMask;
    // The calligraphic drawing style written in this system's tradition:
    // choosing that style in the system dialog chooses the system. -1 none.
    int calligraphicStyle;
};

// clang-format off
inline constexpr AccidentalSystemRow ACCIDENTAL_SYSTEMS[] = {
    {
        .name = "Arel-Ezgi", .dialogLabel = "&Arel-Ezgi", .dialogControl = 1022,
        .komaTable  = {80, 50, 40, 40, 10, 0, -10, -40, -40, -50},
        .thresholds = {90, 70, 50, 30, 30, 5, 0, -20, -20, -40, -85},
        .komaMin    = {50, 40, 10, -1, 0, -5, -40, -1, -50, -90},
        .komaMax    = {90, 80, 50, -1, 40, 5, 0, -1, -10, -40},
        .shiftsPositions = false, .detachedNatural = 0,
        .signs = SignRule::ByCode,
        .shapes = {SHAPE_DOUBLE_THREE_BARS, SHAPE_SINGLE_THREE_BARS, SHAPE_SHARP, SHAPE_SHARP,
                   SHAPE_SINGLE_SHARP, SHAPE_NATURAL, SHAPE_REVERSED_FLAT, SHAPE_FLAT_SLASH,
                   SHAPE_FLAT_SLASH, SHAPE_FLAT},
        .plainSharp = 0, .plainFlat = 0,
        .buttonMask = "11111111000000000000000000100000",
        .calligraphicStyle = -1,
    },
    {
        .name = "Onyedili sistem", .dialogLabel = "&Onyedili sistem", .dialogControl = 1026,
        .komaTable  = {80, 40, 40, 40, 10, 0, -10, -50, -50, -50},
        .thresholds = {90, 70, 70, 30, 30, 5, 0, -20, -20, -20, -85},
        .komaMin    = {50, -1, 10, -1, 0, -5, -40, -1, -1, -90},
        .komaMax    = {90, -1, 50, -1, 40, 5, 0, -1, -10, -40},
        .shiftsPositions = true, .detachedNatural = 10,
        .signs = SignRule::ByCode,
        .shapes = {SHAPE_DOUBLE_THREE_BARS, SHAPE_SHARP, SHAPE_SHARP, SHAPE_SHARP,
                   SHAPE_SINGLE_SHARP, SHAPE_NATURAL, SHAPE_REVERSED_FLAT, SHAPE_FLAT, SHAPE_FLAT,
                   SHAPE_FLAT},
        .plainSharp = 0, .plainFlat = 0,
        .buttonMask = "01111111000000000000000000110000",
        .calligraphicStyle = -1,
    },
    {
        .name = "Rauf Yekta", .dialogLabel = "Rauf &Yekta", .dialogControl = 1023,
        .komaTable  = {80, 50, 40, 40, 10, 0, -10, -30, -40, -50},
        .thresholds = {90, 70, 50, 30, 30, 5, 0, -15, -30, -40, -85},
        .komaMin    = {50, 40, 10, -1, 0, -5, -30, -40, -50, -90},
        .komaMax    = {90, 80, 50, -1, 40, 5, 0, -10, -30, -40},
        .shiftsPositions = true, .detachedNatural = 10,
        .signs = SignRule::ByCode,
        .shapes = {SHAPE_SHARP_TWO_DOTS, SHAPE_SHARP_ONE_DOT, SHAPE_SHARP, SHAPE_SHARP,
                   SHAPE_SINGLE_SHARP, SHAPE_NATURAL, SHAPE_FLAT_STRAIGHT_BOWL, SHAPE_FLAT,
                   SHAPE_FLAT_ONE_BAR, SHAPE_FLAT_SLASH},
        .plainSharp = 0, .plainFlat = 0,
        .buttonMask = "00000000111111111000000000000000",
        .calligraphicStyle = 1,  // Hattat 1, the style of Yektâ
    },
    {
        .name = "Töre-Karadeniz", .dialogLabel = "Töre-&Karadeniz", .dialogControl = 1024,
        .komaTable  = {55, 55, 40, 30, 15, 0, -10, -20, -35, -50},
        .thresholds = {90, 90, 50, 35, 25, 5, 0, -15, -30, -40, -85},
        .komaMin    = {55, 40, 30, 15, 0, -5, -20, -35, -50, -90},
        .komaMax    = {-1, 90, 55, 40, 30, 5, 0, -10, -20, -35},
        .shiftsPositions = true, .detachedNatural = 15,
        .signs = SignRule::ByCode,
        .shapes = {SHAPE_DOUBLE_THREE_BARS, SHAPE_DOUBLE_THREE_BARS, SHAPE_SHARP,
                   SHAPE_SINGLE_THREE_BARS, SHAPE_SINGLE_SHARP, SHAPE_NATURAL,
                   SHAPE_FLAT_TWO_BARS, SHAPE_FLAT_ARROW, SHAPE_FLAT_ONE_BAR, SHAPE_FLAT},
        .plainSharp = 0, .plainFlat = 0,
        .buttonMask = "00000000000000000111111111000000",
        .calligraphicStyle = 2,  // Hattat 2, the style of Töre
    },
    {
        .name = "Sarisözen", .dialogLabel = "&Sarisözen", .dialogControl = 1025,
        .komaTable  = {80, 50, 40, 30, 20, 0, -20, -30, -30, -50},
        .thresholds = {90, 90, 90, 5, 5, 5, 0, 0, 0, 0, -85},
        .komaMin    = {-1, -1, 0, -1, -1, -5, -1, -1, -1, -90},
        .komaMax    = {-1, -1, 90, -1, -1, 5, -1, -1, -1, 0},
        .shiftsPositions = false, .detachedNatural = 0,
        .signs = SignRule::Numbered,
        .shapes = {SHAPE_NONE, SHAPE_NONE, SHAPE_NONE, SHAPE_NONE, SHAPE_NONE, SHAPE_NONE,
                   SHAPE_NONE, SHAPE_NONE, SHAPE_NONE, SHAPE_NONE},
        .plainSharp = 40, .plainFlat = -50,
        .buttonMask = "00101001000000000000000000111111",
        .calligraphicStyle = -1,
    },
};
// clang-format on

inline constexpr int SYSTEM_COUNT = static_cast<int>(std::size(ACCIDENTAL_SYSTEMS));

// The systems the code names; the values are the rows (and the numbers the
// score file stores).
enum AccidentalSystem : int {
    SYSTEM_AREL_EZGI = 0,
    SYSTEM_ONYEDILI = 1,
    SYSTEM_RAUF_YEKTA = 2,
    SYSTEM_TORE_KARADENIZ = 3,
    SYSTEM_SARISOZEN = 4,
};
static_assert(ACCIDENTAL_SYSTEMS[SYSTEM_AREL_EZGI].name == "Arel-Ezgi");
static_assert(ACCIDENTAL_SYSTEMS[SYSTEM_ONYEDILI].name == "Onyedili sistem");
static_assert(ACCIDENTAL_SYSTEMS[SYSTEM_RAUF_YEKTA].name == "Rauf Yekta");
static_assert(ACCIDENTAL_SYSTEMS[SYSTEM_TORE_KARADENIZ].name == "Töre-Karadeniz");
static_assert(ACCIDENTAL_SYSTEMS[SYSTEM_SARISOZEN].name == "Sarisözen");

// A system number as an index of the rows: a number outside them counts as
// Arel-Ezgi, the system of a new score.
inline constexpr int SystemIndex(int system) {
    return system >= 0 && system < SYSTEM_COUNT ? system : SYSTEM_AREL_EZGI;
}

inline constexpr const AccidentalSystemRow& SystemRowOf(int system) {
    return ACCIDENTAL_SYSTEMS[SystemIndex(system)];
}

// The shape symbol code `code` shows in a system that draws by code;
// SHAPE_NONE for a code outside 0..9 and in a Numbered system.
inline constexpr SignShape CodeShape(const AccidentalSystemRow& row, int code) {
    return code >= 0 && code < SYMBOL_CODES ? row.shapes[static_cast<std::size_t>(code)]
                                            : SHAPE_NONE;
}

// The sign of a Numbered system: it follows the direction of the alteration.
inline constexpr SignShape DirectionShape(int komaTenths) {
    return komaTenths > 0 ? SHAPE_SHARP : komaTenths == 0 ? SHAPE_NATURAL : SHAPE_FLAT;
}
