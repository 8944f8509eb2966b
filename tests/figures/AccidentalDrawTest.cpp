// Accidentals: following the note, the red box of an accidental with no note,
// the sign of every system in both picture families and both sizes, the koma
// numbers, and the key-signature entries.
#include "figures/DrawTestSupport.h"
#include "model/sAriza.h"
#include "model/sEs.h"
#include "model/sNota.h"

namespace {

const std::string kPenRestored = "pen 1 000000";
const std::string kFontRestored = "font \"\" 0 400 0";

// A koma number as the trace shows it.
std::string KomaNumber(int x, int y, const std::string& text, int height = 21,
                       const std::string& color = "ff0000") {
    return Lines({"font \"\" " + std::to_string(height) + " 400 0", "textcolor " + color,
                  "text " + std::to_string(x) + " " + std::to_string(y) + " \"" + text + "\"",
                  "textcolor 000000", kFontRestored});
}

struct SignCase {
    const char* name;
    int system, style, code, pos;
    bool grace, showKoma, printing;
    std::string expected;
};

class AccidentalDraw : public DrawTest {
protected:
    // An accidental at x 100, y 300, created under `system` before a note at
    // `pos` (a grace note when asked); returns the accidental's draw log.
    std::string DrawSign(const SignCase& c) {
        dc.settings.accidentalSystem = c.system;
        dc.settings.drawingStyle = c.style;
        dc.settings.showKomaValue = c.showKoma ? 1 : 0;
        figures.clear();
        Add(std::make_unique<sAriza>(c.code, c.pos, dc.settings.accidentalSystem), 100);
        Add(std::make_unique<sNota>(c.pos, c.grace ? VALUE_GRACE : 2), 124);
        return Draw(0, c.printing);
    }
    sAriza& Accidental(int i = 0) { return static_cast<sAriza&>(*figures[i]); }
};

// Reference height for a note at position 9: 300 − 9·6 − 11·3 = 213.
TEST_F(AccidentalDraw, SignsOfEverySystemInBothFamiliesAndSizes) {
    const SignCase cases[] = {
        {"Arel-Ezgi plain sharp, Barok", 0, 0, 2, 9, false, false, false,
         Lines({"bitmap 349 106 224 10 31"})},
        {"every style but Barok takes the calligraphic picture", 0, 3, 2, 9, false, false, false,
         Lines({"bitmap 413 109 227 12 27"})},
        {"even a style no dialog offers", 0, 4, 2, 9, false, false, false,
         Lines({"bitmap 413 109 227 12 27"})},
        {"Arel-Ezgi codes 7 and 8 both show the flat with slash", 0, 0, 7, 9, false, false, false,
         Lines({"bitmap 335 106 214 12 36"})},
        {"Rauf Yekta code 0: sharp with two dots", 2, 0, 0, 9, false, false, false,
         Lines({"bitmap 360 106 222 10 33"})},
        {"Töre-Karadeniz code 6: flat with two bars, Hattat 2", 3, 2, 6, 9, false, false, false,
         Lines({"bitmap 394 109 221 11 27"})},
        {"small Barok picture before a grace note", 0, 0, 8, 9, true, false, false,
         Lines({"bitmap 336 118 222 8 24"})},
        {"with koma numbers the small Barok sign moves one step left", 0, 0, 8, 9, true, true,
         false, Lines({"bitmap 336 112 222 8 24"}) + KomaNumber(112, 210, "4", 15)},
        {"small calligraphic picture", 2, 1, 0, 9, true, false, false,
         Lines({"bitmap 402 112 228 10 21"})},
        {"koma number above a Barok sign", 0, 0, 2, 9, false, true, false,
         Lines({"bitmap 349 106 224 10 31"}) + KomaNumber(112, 202, "4")},
        {"koma number above a calligraphic sign stands higher", 0, 1, 2, 9, false, true, false,
         Lines({"bitmap 413 109 227 12 27"}) + KomaNumber(112, 199, "4")},
        {"a value in tenths puts its number nearer", 3, 0, 0, 9, false, true, false,
         Lines({"bitmap 355 106 224 13 30"}) + KomaNumber(103, 202, "5.5")},
        {"no koma number on paper", 0, 0, 2, 9, false, true, true,
         Lines({"bitmap 349 106 224 10 31"})},
        // Sarisözen: the sign follows the direction alone, the number is black
        // and drawn also on paper, except for −5, 0 and 4 komas.
        {"Sarisözen 3-koma flat: Barok flat without its factor", 4, 0, 8, 9, false, false, false,
         Lines({"bitmap 357 106 213 10 36"}) + KomaNumber(112, 202, "3", 21, "000000")},
        {"Sarisözen number also on paper", 4, 0, 8, 9, false, false, true,
         Lines({"bitmap 357 106 213 10 36"}) + KomaNumber(112, 202, "3", 21, "000000")},
        {"Sarisözen calligraphic flat keeps its factor", 4, 1, 8, 9, false, false, false,
         Lines({"bitmap 401 106 221 8 28"}) + KomaNumber(112, 202, "3", 21, "000000")},
        {"Sarisözen 5-koma sharp", 4, 0, 1, 9, false, false, false,
         Lines({"bitmap 349 106 224 10 31"}) + KomaNumber(112, 202, "5", 21, "000000")},
        {"Sarisözen 4-koma sharp has no number", 4, 0, 2, 9, false, false, false,
         Lines({"bitmap 349 106 224 10 31"})},
        {"Sarisözen natural has no number", 4, 0, 5, 9, false, true, false,
         Lines({"bitmap 347 106 222 7 34"})},
        {"Sarisözen 5-koma flat has no number", 4, 0, 9, 9, false, false, false,
         Lines({"bitmap 357 106 213 10 36"})},
        {"Sarisözen small flat before a grace note", 4, 0, 6, 9, true, false, false,
         Lines({"bitmap 334 106 222 8 24"}) + KomaNumber(112, 210, "2", 15, "000000")},
    };
    for (const auto& c : cases) EXPECT_EQ(DrawSign(c), c.expected) << c.name;
}

TEST_F(AccidentalDraw, FollowsTheNoteAfterIt) {
    dc.settings.accidentalSystem = SYSTEM_RAUF_YEKTA;
    // Before a note on the middle line the stored value is one koma lower and
    // the sign is that of the table value.
    Add(std::make_unique<sAriza>(2, -1, dc.settings.accidentalSystem), 100);
    Add(std::make_unique<sNota>(10, 2), 124);
    EXPECT_EQ(Draw(0), Lines({"bitmap 349 106 218 10 31"}));
    EXPECT_EQ(Accidental().staffPos, 10);
    EXPECT_EQ(Accidental().komaTenths, 30);
    EXPECT_EQ(Draw(0), Lines({"bitmap 349 106 218 10 31"}));  // drawing again shifts nothing
    EXPECT_EQ(Accidental().komaTenths, 30);

    // The note becomes a grace note on another position: small picture, and
    // the shift of the old position is given back.
    figures[1] = std::make_unique<sNota>(12, VALUE_GRACE);
    figures[1]->x = 124;
    figures[1]->y = 300;
    Draw(0);
    EXPECT_EQ(Accidental().staffPos, 12);
    EXPECT_EQ(Accidental().forGrace, 1);
    EXPECT_EQ(Accidental().komaTenths, 40);
}

TEST_F(AccidentalDraw, RedBoxWhenNoNoteFollows) {
    // Sign on the middle line: reference height 300 − 60 − 33 = 207.
    const std::string box =
        Lines({"pen 2 0000ff", "rect 101 264 127 192", kPenRestored, "bitmap 349 106 218 10 31"});
    Add(std::make_unique<sAriza>(2, 9, dc.settings.accidentalSystem), 100);
    EXPECT_EQ(Draw(0), box) << "at the end of the score";
    EXPECT_EQ(Accidental().staffPos, -1);

    Add(std::make_unique<sEs>(2), 124);
    EXPECT_EQ(Draw(0), box) << "before a rest";
    EXPECT_EQ(Draw(0, true), box) << "the box is part of the figure, also on paper";

    // A shifted value is given back when the note goes away.
    dc.settings.accidentalSystem = SYSTEM_ONYEDILI;
    figures.clear();
    Add(std::make_unique<sAriza>(2, 10, dc.settings.accidentalSystem), 100);
    EXPECT_EQ(Accidental().komaTenths, 30);
    Draw(0);
    EXPECT_EQ(Accidental().komaTenths, 40);
    EXPECT_EQ(Accidental().staffPos, -1);
}

TEST_F(AccidentalDraw, NoSignButStillTheKomaNumber) {
    dc.settings.showKomaValue = 1;
    Add(std::make_unique<sAriza>(2, 9, dc.settings.accidentalSystem), 100);
    Add(std::make_unique<sNota>(9, 2), 124);
    Accidental().symbols[0] = -1;
    EXPECT_EQ(Draw(0), KomaNumber(112, 202, "4"));
    Accidental().symbols[0] = 12;  // damaged: no such code
    EXPECT_EQ(Draw(0), KomaNumber(112, 202, "4"));
}

TEST_F(AccidentalDraw, KeySignatureEntries) {
    // Entry 0 of a staff at y 300, on the top line: x = lineStart + 10·bu = 36,
    // y = 300 − 11·bu, reference height 267 − 14·6 = 183.
    struct Case {
        const char* name;
        int system, style, code;
        bool showKoma;
        std::string expected;
    } cases[] = {
        {"Barok", 0, 0, 2, false, Lines({"bitmap 349 42 194 10 31"})},
        {"Hattat 1", 0, 1, 2, false, Lines({"bitmap 413 45 197 12 27"})},
        {"Hattat 2", 0, 2, 2, false, Lines({"bitmap 413 45 197 12 27"})},
        {"Modern: calligraphic, as its accidentals in the score", 0, 3, 2, false,
         Lines({"bitmap 413 45 197 12 27"})},
        {"the style no dialog offers", 0, 4, 2, false, Lines({"bitmap 413 45 197 12 27"})},
        {"koma number beside the entry", 0, 0, 2, true,
         Lines({"bitmap 349 42 194 10 31"}) + KomaNumber(48, 172, "4")},
        {"Sarisözen draws its number whatever the setting", 4, 0, 1, false,
         Lines({"bitmap 349 42 194 10 31"}) + KomaNumber(48, 172, "5", 21, "000000")},
    };
    for (const auto& c : cases) {
        dc.settings.accidentalSystem = c.system;
        dc.settings.showKomaValue = c.showKoma ? 1 : 0;
        sAriza entry(c.code, 14, dc.settings.accidentalSystem);
        entry.x = 36;
        entry.y = 300 - 33;
        entry.forGrace = 1;  // never the small size in a key signature
        std::ostringstream out;
        ApproximateTextMeasurer measurer;
        TraceSurface surface(&out, measurer);
        entry.DrawInKeySignature(c.style, dc, surface);
        EXPECT_EQ(out.str(), c.expected) << c.name;
    }
}

}  // namespace
