// Exact tuning: the 53-tone pitch of every natural and of the koma amounts of
// every accidental system, the range message and the 14-bit bends in the
// tracks, the ahenk, and the rests between notes.
#include <gtest/gtest.h>

#include <cmath>

#include "check/FormalCheck.h"
#include "model/AccidentalSystems.h"
#include "model/CRuvenkDoc.h"
#include "perform/ExactTuning.h"
#include "perform/MidiBuilder.h"
#include "support/PerformScore.h"
#include "walk/sIcra.h"

namespace {

using perform_test::Hex;

// The build of `score` with `settings` in exact tuning, and what it played.
struct ExactBuild {
    std::vector<PerformedNote> notes;
    MidiTracks tracks;
};

ExactBuild Build(const std::string& score, MidiSettings settings = {}) {
    CRuvenkDoc doc;
    perform_test::BuildScore(doc, score);
    sIcra walker(doc.figures, 0, doc.FigureCount());
    FormalCheck(walker, doc.StaffSpacing());
    MidiBuilder builder(walker, doc.keySignature);
    settings.tuning = TUNING_EXACT;
    ExactBuild b;
    builder.Build(settings, &b.notes);
    b.tracks = builder.Tracks();
    return b;
}

TEST(ExactTuning, EveryNaturalAtItsKomaStep) {
    // Staff position, komas from C at step 0, cents above key 0 (A4 = 6900).
    struct Natural {
        int staffPos, komas;
        double cents;
    };
    const Natural naturals[] = {
        {0, 181, 4092.4528},  {1, 190, 4296.2264},  {2, 199, 4500.0000},  {3, 208, 4703.7736},
        {4, 212, 4794.3396},  {5, 221, 4998.1132},  {6, 230, 5201.8868},  {7, 234, 5292.4528},
        {11, 265, 5994.3396}, {16, 305, 6900.0000}, {17, 314, 7103.7736}, {21, 340, 7692.4528},
        {22, 349, 7896.2264},
    };
    for (const Natural& n : naturals) {
        SCOPED_TRACE(n.staffPos);
        EXPECT_EQ(NaturalKomas(n.staffPos), n.komas);
        EXPECT_NEAR(ExactCents(n.staffPos, 0, 0), n.cents, 1e-4);
        // The nearest key is the model's note of the natural.
        EXPECT_EQ(NearestBentKey(n.cents).key, MidiBuilder::NoteBase(n.staffPos));
    }
    EXPECT_NEAR(ExactCents(16, 0, -12), 5700.0, 1e-9);  // moved by semitones
}

TEST(ExactTuning, TheKomaAmountsOfEveryAccidentalSystem) {
    // Cents above the natural of each symbol code's koma amount (code 5 is the
    // natural), per accidental system.
    const double CENTS[SYSTEM_COUNT][10] = {
        {181.1321, 113.2075, 90.5660, 90.5660, 22.6415, 0, -22.6415, -90.5660, -90.5660,
         -113.2075},  // Arel-Ezgi
        {181.1321, 90.5660, 90.5660, 90.5660, 22.6415, 0, -22.6415, -113.2075, -113.2075,
         -113.2075},  // Onyedili sistem
        {181.1321, 113.2075, 90.5660, 90.5660, 22.6415, 0, -22.6415, -67.9245, -90.5660,
         -113.2075},  // Rauf Yekta
        {124.5283, 124.5283, 90.5660, 67.9245, 33.9623, 0, -22.6415, -45.2830, -79.2453,
         -113.2075},  // Töre-Karadeniz
        {181.1321, 113.2075, 90.5660, 67.9245, 45.2830, 0, -45.2830, -67.9245, -67.9245,
         -113.2075},  // Sarisözen
    };
    for (int s = 0; s < SYSTEM_COUNT; ++s) {
        for (int code = 0; code < 10; ++code) {
            SCOPED_TRACE(::testing::Message() << "system " << s << " code " << code);
            const int tenths = ACCIDENTAL_SYSTEMS[s].komaTable[static_cast<std::size_t>(code)];
            // A3 (staff position 9, exactly 5700 cents) with the accidental,
            // played by "Klasik gitar" an octave up at "Mansur".
            const ExactBuild b = Build("H4/4 #" + std::to_string(tenths) + " n9/0 |");
            ASSERT_EQ(b.notes.size(), 1u);
            const PerformedNote& n = b.notes[0];
            EXPECT_EQ(n.koma, tenths);
            const double expected = 6900.0 + CENTS[s][code];
            EXPECT_NEAR(n.cents, expected, 1e-4);
            // Key and bend reach it within half a bend step (0.0122 cents).
            EXPECT_NEAR(BentKeyCents({n.note1, n.bend}), expected, 0.0123);
            EXPECT_LE(std::abs(BentKeyCents({n.note1, n.bend}) - 100.0 * n.note1), 50.0);
        }
    }
}

TEST(ExactTuning, TheTrackSetsTheRangeThenBendsInFourteenBits) {
    // A3 plus 3 komas: 5767.92 cents, an octave up 6967.92: key 70 (7000)
    // bent down 32.08 cents, -1314 units of 200/8192 cents: 6878 = 0x35 * 128 + 0x5e.
    const ExactBuild b = Build("H4/4 #30 n9/2 r2 n9/2 r2 |");
    const std::string rpn = "b06500" "00b06400" "00b00602" "00b02600" "00b0657f" "00b0647f" "00";
    const std::string note = "e05e35" "00904667" "b440" "804640" "8740";
    // The rest keeps the note's bend, so its ringing release keeps the pitch.
    const std::string rest = "e05e35" "00800000" "bc00" "800040" "00";
    EXPECT_EQ(Hex(b.tracks.buffers[0]).substr(0, rpn.size() + note.size() + rest.size()),
              rpn + note + rest);
    EXPECT_EQ(Hex(b.tracks.buffers[1]).substr(0, rpn.size()),
              "b16500" "00b16400" "00b10602" "00b12600" "00b1657f" "00b1647f" "00");
    ASSERT_EQ(b.notes.size(), 4u);
    EXPECT_EQ(b.notes[0].note1, 70);
    EXPECT_EQ(b.notes[0].bend, 6878);
    EXPECT_NEAR(b.notes[0].cents, 6967.9245, 1e-4);
}

TEST(ExactTuning, NoRangeMessageOnAMelodyChannelThatDoesNotPlay) {
    MidiSettings s;
    s.instrument1 = NO_INSTRUMENT;
    const ExactBuild b = Build("H4/4 4*a |", s);
    EXPECT_TRUE(b.tracks.buffers[0].empty());
    EXPECT_EQ(Hex(b.tracks.buffers[1]).substr(0, 6), "b16500");
}

TEST(ExactTuning, TheAhenkMovesThePitchByWholeSemitones) {
    // A3 plus 8 komas, "Piyano (pes)" (low) and "Keman": each ahenk moves
    // both instruments by its semitones, the low one an octave under the other.
    for (int ahenk = 0; ahenk < AHENK_COUNT; ++ahenk) {
        SCOPED_TRACE(ahenk);
        MidiSettings s;
        s.ahenk = ahenk;
        s.instrument1 = 0;
        s.instrument2 = 0;
        const ExactBuild b = Build("H4/4 #80 n9/0 |", s);
        ASSERT_EQ(b.notes.size(), 1u);
        const double expected = 5700.0 + 181.1321 + 100.0 * (ahenk - 3);
        EXPECT_NEAR(b.notes[0].cents, expected, 1e-4);
        const BentKey key1{b.notes[0].note1, b.notes[0].bend};
        EXPECT_NEAR(BentKeyCents(key1), expected, 0.0123);
        // The second instrument's note on channel 1, after its range message.
        const std::string& track2 = b.tracks.buffers[1];
        const std::size_t bend = 6 * 4;  // six control events with their deltas
        ASSERT_GT(track2.size(), bend + 5);
        const BentKey key2{static_cast<unsigned char>(track2[bend + 5]),
                           static_cast<unsigned char>(track2[bend + 1]) |
                               static_cast<unsigned char>(track2[bend + 2]) << 7};
        EXPECT_NEAR(BentKeyCents(key2), expected + 1200.0, 0.0123);
    }
}

TEST(ExactTuning, NearestKeyAndBend) {
    struct Case {
        double cents;
        int key, bend;
    };
    const Case cases[] = {
        {6900.0, 69, 8192},    {6949.99, 69, 10240}, {6950.01, 70, 6144},
        {6925.0, 69, 9216},    {6900.0244, 69, 8193}, {-30.0, 0, 6963},
        {12790.0, 127, 11878}, {13000.0, 127, 16383},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cents);
        const BentKey p = NearestBentKey(c.cents);
        EXPECT_EQ(p.key, c.key);
        EXPECT_EQ(p.bend, c.bend);
    }
}

}  // namespace
