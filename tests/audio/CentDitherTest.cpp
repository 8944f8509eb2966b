// The dither that makes a synthesiser cutting pitches to whole cents sound
// the cents between them on average.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/CentDither.h"

namespace {

// What the synthesiser sounds for a bend and a fine tune: the sum cut down to
// a whole cent.
double Sounded(double bendCents, double fine) {
    return std::floor(bendCents + fine);
}

TEST(CentDither, EveryStretchAveragesTheBend) {
    // Bends of an exact-tuning file (multiples of 200/8192 cents), positive,
    // negative, near a whole cent from either side, and whole.
    const double bends[] = {38.4765625,    -38.4765625,   4.53125, 0.0244140625,
                            -0.0244140625, 99.9755859375, 0.5,     -0.5,
                            21.875,        0.0,           -3.0,    200.0};
    for (double bend : bends) {
        CentDither dither;
        double sum = 0;
        for (int block = 1; block <= 2000; ++block) {
            const double fine = dither.Next(bend);
            const double sounded = Sounded(bend, fine);
            // Always the whole cent below or above, never further.
            EXPECT_GE(sounded, std::floor(bend)) << bend;
            EXPECT_LE(sounded, std::floor(bend) + 1) << bend;
            // Half a cent above the cut, so rounding never moves it.
            EXPECT_DOUBLE_EQ(bend + fine - sounded, 0.5) << bend;
            sum += sounded;
            // The error of the whole stretch so far stays within half a cent
            // of one block.
            EXPECT_LE(std::abs(sum - block * bend), 0.5 + 1e-9) << bend << " block " << block;
        }
    }
}

TEST(CentDither, AWholeCentBendKeepsOneFineTune) {
    CentDither dither;
    for (int block = 0; block < 10; ++block) EXPECT_EQ(dither.Next(-25.0), 0.5);
}

TEST(CentDither, TheErrorCarriesAcrossAChangeOfBend) {
    // A note's error left over never adds up with the next: after any mix of
    // bends the total stays within half a cent of one block.
    CentDither dither;
    double sum = 0, wanted = 0;
    for (int block = 0; block < 3000; ++block) {
        const double bend = block < 1000 ? 12.3 : block < 2000 ? -7.71 : 45.5;
        sum += Sounded(bend, dither.Next(bend));
        wanted += bend;
        EXPECT_LE(std::abs(sum - wanted), 0.5 + 1e-9) << block;
    }
}

}  // namespace
