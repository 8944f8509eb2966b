// The accidental logic: koma values at creation, the sign chosen per system,
// the shifts on positions 2, 10 and 18, and changes of the alteration.
#include <gtest/gtest.h>

#include "model/sAriza.h"
#include "model/sEs.h"
#include "model/sNota.h"

namespace {

class Accidentals : public ::testing::Test {
protected:
    // The accidental system the calls below work in.
    void UseSystem(int s) { system = s; }
    int system = 0;
};

TEST_F(Accidentals, CreationTakesTheTableValueAndChoosesTheSign) {
    struct Case {
        int system, code, pos, koma, sign;
    } cases[] = {
        {0, 2, -1, 40, 2},  {0, 3, -1, 40, 2},  // codes 2 and 3 give the same sharp
        {0, 7, -1, -40, 8}, {0, 8, -1, -40, 8},  // codes 7 and 8 the flat with slash
        {0, 0, -1, 80, 0},  {0, 1, -1, 50, 1},  {0, 4, -1, 10, 4},  {0, 5, -1, 0, 5},
        {0, 6, -1, -10, 6}, {0, 9, -1, -50, 9}, {3, 2, -1, 40, 2},  {3, 7, -1, -20, 7},
        {3, 3, -1, 30, 3},  {3, 0, -1, 55, 1},  {1, 1, -1, 40, 2},  {1, 7, -1, -50, 9},
        {2, 7, -1, -30, 7}, {2, 8, -1, -40, 8}, {4, 4, -1, 20, 2},  {4, 6, -1, -20, 9},
        // Rauf Yekta before position 10: one koma lower, the sign of the table value.
        {2, 2, 10, 30, 2},  {2, 6, 10, -20, 6}, {1, 0, 18, 70, 0},  {2, 2, 2, 30, 2},
        // Töre-Karadeniz: 15 becomes 0 on such a position, and still shows the sharp.
        {3, 4, 10, 0, 4},
        // Not shifted on other positions, nor in Arel-Ezgi or Sarisözen.
        {2, 2, 11, 40, 2},  {0, 2, 10, 40, 2},  {4, 2, 10, 40, 2},
    };
    for (auto c : cases) {
        UseSystem(c.system);
        sAriza a(c.code, c.pos, system);
        EXPECT_EQ(a.komaTenths, c.koma) << c.system << "/" << c.code << "/" << c.pos;
        EXPECT_EQ(a.symbols[c.system], c.sign) << c.system << "/" << c.code << "/" << c.pos;
        for (int s = 0; s < SYSTEM_COUNT; ++s) {
            if (s != c.system) {
                EXPECT_EQ(a.symbols[s], -1);
            }
        }
        EXPECT_EQ(a.forGrace, 0);
    }
}

// The thresholds: which sign a koma value chooses in each system.
TEST_F(Accidentals, ChooseGlyphFollowsTheThresholds) {
    struct Case {
        int system, koma, sign;
    } cases[] = {
        {0, 89, 0}, {0, 70, 0}, {0, 69, 1}, {0, 50, 1}, {0, 49, 2}, {0, 30, 2}, {0, 29, 4},
        {0, 5, 4},  {0, 4, 5},  {0, 0, 5},  {0, -1, 6}, {0, -20, 6}, {0, -21, 8}, {0, -40, 8},
        {0, -41, 9}, {0, -85, 9}, {0, 90, -1}, {0, -86, -1},
        {1, 60, 2}, {1, -30, 9}, {2, -20, 7}, {2, -35, 8}, {2, -10, 6},
        {3, 60, 1}, {3, 30, 3}, {3, 20, 4}, {3, -20, 7}, {3, -35, 8},
        {4, 30, 2}, {4, 3, 5}, {4, -30, 9}, {4, -1, 9},
    };
    for (auto c : cases) {
        UseSystem(c.system);
        sAriza a(5, -1, system);
        a.symbols.fill(-1);
        a.komaTenths = c.koma;
        a.ChooseGlyph(system);
        EXPECT_EQ(a.symbols[c.system], c.sign) << c.system << "/" << c.koma;
    }
}

TEST_F(Accidentals, NoMatchingSignKeepsTheStoredCode) {
    sAriza a(0, -1, system);
    a.komaTenths = 95;
    a.ChooseGlyph(system);
    EXPECT_EQ(a.symbols[0], 0);
}

TEST_F(Accidentals, EffectiveKomaAddsOneKomaOnShiftedPositions) {
    sAriza a(5, 10, system);
    a.komaTenths = 30;
    EXPECT_EQ(a.EffectiveKoma(0), 30);
    EXPECT_EQ(a.EffectiveKoma(1), 40);
    EXPECT_EQ(a.EffectiveKoma(2), 40);
    EXPECT_EQ(a.EffectiveKoma(3), 40);
    EXPECT_EQ(a.EffectiveKoma(4), 30);
    a.staffPos = -6;  // a negative position never qualifies
    EXPECT_EQ(a.EffectiveKoma(2), 30);
}

TEST_F(Accidentals, KomaNumberKeepsASignWithinItsRange) {
    sAriza a(0, -1, system);  // 8-koma sharp, two verticals and three bars
    a.ChangeAccidental(50, -1, system);
    EXPECT_EQ(a.komaTenths, 50);
    EXPECT_EQ(a.symbols[0], 0);  // 50 lies within 50..90
    sAriza b(1, -1, system);     // a new accidental of 50 chooses code 1
    EXPECT_EQ(b.symbols[0], 1);
    a.ChangeAccidental(30, -1, system);  // outside 50..90: chosen anew
    EXPECT_EQ(a.symbols[0], 2);
}

TEST_F(Accidentals, ChangeDropsOtherSystemsSignsOutsideTheirRange) {
    sAriza a(0, -1, system);
    a.symbols[1] = 0;  // Onyedili code 0 holds for 50..90
    a.symbols[4] = 2;  // Sarisözen code 2 holds for 0..90
    a.ChangeAccidental(60, -1, system);
    EXPECT_EQ(a.symbols[1], 0);
    EXPECT_EQ(a.symbols[4], 2);
    a.ChangeAccidental(40, -1, system);
    EXPECT_EQ(a.symbols[1], -1);
    EXPECT_EQ(a.symbols[4], 2);
    a.ChangeAccidental(-10, -1, system);
    EXPECT_EQ(a.symbols[4], -1);
    EXPECT_EQ(a.symbols[0], 6);
}

TEST_F(Accidentals, ChangeToASlotTakesItsTableValueAndSign) {
    UseSystem(2);
    sAriza a(0, 10, system);  // 80 - 10 before position 10
    EXPECT_EQ(a.komaTenths, 70);
    EXPECT_EQ(a.symbols[2], 0);
    a.ChangeAccidental(0, 9, system);
    EXPECT_EQ(a.komaTenths, -60);
    EXPECT_EQ(a.symbols[2], 9);
    a.ChangeAccidental(0, 4, system);
    EXPECT_EQ(a.komaTenths, 0);
    EXPECT_EQ(a.symbols[2], 4);
}

TEST_F(Accidentals, DetachUndoesAttach) {
    for (int s = 0; s < SYSTEM_COUNT; ++s) {
        UseSystem(s);
        for (int code = 0; code < 10; ++code) {
            sAriza a(code, -1, system);
            int koma = a.komaTenths;
            a.staffPos = 10;
            a.AttachShift(system);
            a.DetachShift(system);
            EXPECT_EQ(a.komaTenths, koma) << s << "/" << code;
        }
    }
}

TEST_F(Accidentals, FollowingTheNextFigure) {
    UseSystem(2);
    sAriza a(2, -1, system);
    EXPECT_EQ(a.komaTenths, 40);
    sNota t(10, 2), grace(10, VALUE_GRACE), r(12, 2);
    sEs rest(2);

    a.FollowNext(&t, system);  // takes the note's position, with the shift
    EXPECT_EQ(a.staffPos, 10);
    EXPECT_EQ(a.komaTenths, 30);
    EXPECT_EQ(a.forGrace, 0);
    a.FollowNext(&t, system);  // the same note again: no second shift
    EXPECT_EQ(a.komaTenths, 30);
    a.FollowNext(&grace, system);
    EXPECT_EQ(a.forGrace, 1);
    EXPECT_EQ(a.komaTenths, 30);

    a.FollowNext(&r, system);  // the note was re-pitched: the alteration stays four komas
    EXPECT_EQ(a.staffPos, 12);
    EXPECT_EQ(a.komaTenths, 40);
    EXPECT_EQ(a.symbols[2], 2);
    a.FollowNext(&t, system);
    EXPECT_EQ(a.komaTenths, 30);

    a.FollowNext(&rest, system);  // no note follows: lets go of the position
    EXPECT_EQ(a.staffPos, -1);
    EXPECT_EQ(a.komaTenths, 40);
    a.FollowNext(nullptr, system);
    EXPECT_EQ(a.komaTenths, 40);
}

TEST_F(Accidentals, ToreNaturalOnAShiftedPositionComesBackAs15) {
    UseSystem(3);
    sAriza a(4, 10, system);
    EXPECT_EQ(a.komaTenths, 0);
    a.FollowNext(nullptr, system);
    EXPECT_EQ(a.komaTenths, 15);
    EXPECT_EQ(a.staffPos, -1);
}

}  // namespace
