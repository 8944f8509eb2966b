// The MIDI builder: pitch and bend of koma offsets, lengths and gaps, the
// accent after a barline, accidentals per measure, instruments, and the kudüm.
#include <gtest/gtest.h>

#include "check/FormalCheck.h"
#include "model/CRuvenkDoc.h"
#include "perform/MidiBuilder.h"
#include "perform/MidiFile.h"
#include "support/PerformScore.h"
#include "walk/sIcra.h"

namespace {

struct PitchCase {
    int tenths;
    int pitchClass;
    int semitones;
    int bend;
};

class Pitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(Pitch, NoteAndBendOfAKomaOffset) {
    const PitchCase& c = GetParam();
    EXPECT_EQ(MidiBuilder::Semitones(c.tenths / 5), c.semitones);
    EXPECT_EQ(MidiBuilder::BendByte(c.tenths / 5, c.pitchClass), c.bend);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, Pitch,
    ::testing::Values(PitchCase{0, 2, 0, 64},     // A, no bend
                      PitchCase{0, 0, 0, 62},     // F: 64 - 2.3
                      PitchCase{0, 3, 0, 65},     // B: 64 + 1.2
                      PitchCase{80, 2, 2, 57},    // 8 komas: two semitones up, 64 + 3.5 x (16 - 18)
                      PitchCase{80, 3, 2, 58},    // ... plus the correction of B
                      PitchCase{55, 2, 1, 71},    // 5.5 komas: one semitone up, 64 + 7
                      PitchCase{-45, 2, -1, 64},  // -4.5 komas: one semitone down, no bend
                      PitchCase{-10, 3, 0, 58},   // one koma down on B: 64 - 7 + 1.2
                      PitchCase{-90, 6, -2, 65},  // nine komas down on E: 64 + 0.6
                      PitchCase{40, 4, 1, 59}));  // four komas on C: a semitone up, 64 - 3.5 - 1.8

class Builder : public ::testing::Test {
protected:
    // Builds `score` with `settings`; the listing of the notes and rests played.
    std::vector<PerformedNote> Build(const char* score) {
        perform_test::BuildScore(doc, score);
        walker = std::make_unique<sIcra>(doc.figures, 0, doc.FigureCount());
        FormalCheck(*walker, doc.StaffSpacing());
        builder = std::make_unique<MidiBuilder>(*walker, doc.keySignature);
        std::vector<PerformedNote> listing;
        builder->Build(settings, &listing);
        return listing;
    }
    std::string Track(int i) const {
        return builder->Tracks().buffers[static_cast<std::size_t>(i)];
    }

    CRuvenkDoc doc;
    MidiSettings settings;
    std::unique_ptr<sIcra> walker;
    std::unique_ptr<MidiBuilder> builder;
};

TEST_F(Builder, QuarterNoteLengthAndGap) {
    auto notes = Build("H4/4 n9/2");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].soundTicks, 84 * 80);
    EXPECT_EQ(notes[0].silenceTicks, 12 * 80);
}

TEST_F(Builder, MansurWithTheHighPianoPlaysAOnFiftySeven) {
    settings.ahenk = 3;
    settings.instrument1 = 1;  // "Piyano (tiz)"
    auto notes = Build("n2/2");
    EXPECT_EQ(notes[0].note1, 45 + 0 + 3 + 12 - 3);
    settings.instrument1 = 0;  // "Piyano (pes)" sounds an octave lower
    EXPECT_EQ(Build("n2/2")[0].note1, 45 + 3 - 3);
}

TEST_F(Builder, HighestStaffPositionIsOneStepAboveTheLastBase) {
    settings.ahenk = 3;
    EXPECT_EQ(Build("n22/2")[0].note1, 79 + 12);
    EXPECT_EQ(MidiBuilder::NoteBase(21), 77);
}

TEST_F(Builder, AccidentalsLastUntilTheMeasureEnds) {
    // A group split, a gap and a new-staff barline do not end them; a barline,
    // a section marker and a segno sign do.
    auto notes =
        Build("#30 n9/2 n9/2 , n9/2 ; n9/2 / n9/2 | n9/2 #-10 n9/2 H4/4 n9/2 #20 n9/2 S n9/2");
    std::vector<int> komas;
    for (const auto& n : notes) komas.push_back(n.koma);
    EXPECT_EQ(komas, (std::vector<int>{30, 30, 30, 30, 30, 0, -10, 0, 20, 0}));
}

TEST_F(Builder, KeySignatureGivesTheKomaOfEachPitchClass) {
    auto entry = std::make_unique<sAriza>(KEY_NATURAL, 10, doc.accidentalSystem);
    entry->komaTenths = -10;
    doc.keySignature.push_back(std::move(entry));
    // Position 10 (B) and 3 (the B two octaves lower) share the pitch class.
    auto notes = Build("n10/2 n3/2 n9/2 #0 n10/2 | n10/2");
    EXPECT_EQ(notes[0].koma, -10);
    EXPECT_EQ(notes[1].koma, -10);
    EXPECT_EQ(notes[2].koma, 0);
    EXPECT_EQ(notes[3].koma, 0);
    EXPECT_EQ(notes[4].koma, -10);
}

TEST_F(Builder, VelocityAccentsTheFirstNoteAfterABarline) {
    Build("a a a a a a a | a n10/7");
    std::string text = DescribeMidiFile(WriteMidiFile(settings, builder->Tracks()));
    std::vector<int> velocities;
    for (std::size_t p = text.find(" on ch0 "); p != std::string::npos;
         p = text.find(" on ch0 ", p + 1))
        velocities.push_back(std::stoi(text.substr(text.find(' ', p + 9) + 1)));
    // 127 -> 103 -> 91 -> 85 -> 82 -> 81 -> 80 -> 80; after the barline 103
    // again, and the grace note takes a third of the running value plus 40.
    EXPECT_EQ(velocities, (std::vector<int>{103, 91, 85, 82, 81, 80, 80, 103, 103 / 3 + 40}));
}

TEST_F(Builder, SlursGraceNotesAndLegato) {
    settings.instrument2 = 2;  // Shakuhachi plays legato
    auto notes = Build("H4/4 ( n9/2 n9/2 ) n9/2 n9/7 n10/7");
    ASSERT_EQ(notes.size(), 5u);
    EXPECT_EQ(notes[0].soundTicks, 96 * 80);  // slurred: no gap
    EXPECT_EQ(notes[0].silenceTicks, 0);
    EXPECT_EQ(notes[2].soundTicks,
              84 * 80);  // a grace note follows: its gap is the grace note's time
    EXPECT_EQ(notes[2].silenceTicks, 0);
    // The two grace notes share the gap.
    EXPECT_EQ(notes[3].soundTicks, 6 * 80);
    EXPECT_TRUE(notes[4].played);
    EXPECT_EQ(notes[4].soundTicks, 6 * 80);
    // Instrument 2 (legato) holds the second quarter through its gap.
    std::string text = DescribeMidiFile(WriteMidiFile(settings, builder->Tracks()));
    EXPECT_NE(text.find("track 2\n  0 control ch1 7 90\n  0 program ch1 77\n  0 bend ch1 64\n  0 "
                        "on ch1 69 103\n"
                        "  7680 off ch1 69 64\n  7680 bend ch1 64\n  7680 on ch1 69 91\n  15360 "
                        "off ch1 69 64\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("  7680 on ch0 69 91\n  14400 off ch0 69 64\n"), std::string::npos) << text;
}

// Grace notes take the gap of the note or rest before them, shared by every
// grace note of a run, or, with nothing before them, of the note after them:
// the melody keeps the length of its notes and rests, and every grace note
// sounds.
struct GraceCase {
    const char* name;
    const char* score;
    int units;   // the score's length in duration units
    int graces;  // grace notes in it
    std::int64_t firstGraceTicks;
};

class Graces : public Builder, public ::testing::WithParamInterface<GraceCase> {};

TEST_P(Graces, NeverLengthenThePieceAndAllSound) {
    const GraceCase& c = GetParam();
    const auto notes = Build(c.score);
    std::int64_t ticks = 0;
    int graces = 0;
    std::int64_t first = -1;
    for (const auto& n : notes) {
        ticks += n.soundTicks + n.silenceTicks;
        if (n.value != 7) continue;
        ++graces;
        EXPECT_TRUE(n.played) << n.index;
        EXPECT_GT(n.soundTicks, 0) << n.index;
        if (first < 0) first = n.soundTicks;
    }
    EXPECT_EQ(graces, c.graces);
    EXPECT_EQ(ticks, std::int64_t{c.units} * 80);
    EXPECT_EQ(first, c.firstGraceTicks);
    // The melody track holds exactly that time too, as a whole note does.
    auto trackEnd = [&] {
        const std::string text = DescribeMidiFile(WriteMidiFile(settings, builder->Tracks()));
        const std::size_t end = text.find(" end\n", text.find("track 1\n"));
        return std::stoll(text.substr(text.rfind('\n', end) + 1));
    };
    const long long end = trackEnd();
    Build("H4/4 n9/0");
    EXPECT_EQ(end - trackEnd(), (c.units - 384) * 80LL);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, Graces,
    ::testing::Values(GraceCase{"AfterANote", "H4/4 n9/2 n10/7 n9/2 n9/1", 384, 1, 12 * 80},
                      GraceCase{"AfterARest", "H4/4 r2 n10/7 n9/2 n9/1", 384, 1, 12 * 80},
                      GraceCase{"TwoAfterANote", "H4/4 n9/2 n10/7 n11/7 n9/2 n9/1", 384, 2, 6 * 80},
                      GraceCase{"ThreeAfterAnEighth", "H4/4 n9/3 n10/7 n11/7 n12/7 n9/3 n9/2 n9/1",
                                384, 3, 8 * 80 / 3},
                      GraceCase{"AcrossAPlainBarline", "H2/4 n9/2 n9/2 | n10/7 n9/2 n9/2", 384, 1,
                                12 * 80},
                      GraceCase{"AtTheStart", "H4/4 n10/7 n11/7 n9/2 n9/2 n9/1", 384, 2, 6 * 80},
                      GraceCase{"AfterASegno", "H2/4 n9/1 S n10/7 n9/1", 384, 1, 16 * 80},
                      GraceCase{"AfterARepeatStart", "H2/4 n9/1 |: n10/7 r1 :|", 576, 2, 16 * 80}),
    [](const ::testing::TestParamInfo<GraceCase>& param) { return param.param.name; });

TEST_F(Builder, RestsAreSilentStretchesOnEveryPresentInstrument) {
    settings.instrument2 = NO_INSTRUMENT;
    auto notes = Build("r1");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_TRUE(notes[0].rest);
    EXPECT_EQ(notes[0].soundTicks, 192 * 80);
    // bend 0, "note-on" as a note-off of note 0, the stretch, note-off.
    EXPECT_EQ(Track(0), std::string("\xE0\x00\x00\x00\x80\x00\x00\xF8\x00\x80\x00\x40\x00", 13));
    EXPECT_TRUE(Track(1).empty());
}

TEST_F(Builder, DottedEighthAndSixteenthFillABeat) {
    // "Nîm Sofyan" (row 0): a1x1 at every completed 2/4 measure.
    Build("H2/4u0 n9/3 . n9/4 a | n9/3 . n9/4 |");
    std::string text = DescribeMidiFile(WriteMidiFile(settings, builder->Tracks()));
    EXPECT_NE(
        text.find(
            "track 3\n  0 control ch9 7 90\n  0 program ch9 0\n"
            "  0 on ch9 45 89\n  7676 off ch9 45 70\n  7680 on ch9 47 45\n  15356 off ch9 47 70\n"
            "  15360 off ch9 0 64\n"),
        std::string::npos)
        << text;
}

TEST_F(Builder, KudumLayersAndStrokes) {
    // "Nîm Çember" (row 29): b2a1x1a2y2h2b1x1 in 12/4; "h" sounds on both
    // drums and holds 10 ticks less in layer 1.
    Build("H12/4u29 12*a |");
    auto strokes = [](const std::string& track) {
        std::vector<std::pair<int, int>> out;  // drum, velocity
        for (std::size_t i = 0; i + 2 < track.size(); ++i)
            if (static_cast<unsigned char>(track[i]) == 0x99)
                out.emplace_back(static_cast<unsigned char>(track[i + 1]),
                                 static_cast<unsigned char>(track[i + 2]));
        return out;
    };
    using P = std::vector<std::pair<int, int>>;
    EXPECT_EQ(strokes(Track(2)),
              (P{{45, 63}, {45, 89}, {47, 45}, {45, 89}, {47, 63}, {45, 63}, {45, 63}, {47, 45}}));
    EXPECT_EQ(strokes(Track(3)),
              (P{{45, 63}, {45, 89}, {47, 45}, {45, 89}, {47, 63}, {47, 63}, {45, 63}, {47, 45}}));
    std::string text = DescribeMidiFile(WriteMidiFile(settings, builder->Tracks()));
    // The "h" stroke of two beats: 15360 ticks, held 15350 in layer 1.
    EXPECT_NE(text.find("  61440 on ch9 45 63\n  76790 off ch9 45 70\n"), std::string::npos)
        << text;
}

TEST_F(Builder, NoKudumWithKudumOffOrWithoutUsul) {
    settings.kudumOff = 1;
    Build("H4/4u2 4*a |");
    EXPECT_TRUE(Track(2).empty());
    EXPECT_TRUE(Track(3).empty());
    settings.kudumOff = 0;
    Build("H4/4 4*a | n10/7");
    EXPECT_TRUE(Track(2).empty());
    EXPECT_TRUE(Track(3).empty());
}

TEST_F(Builder, MetronomeMarksScaleTheTicksAgainstTheBaseTempo) {
    settings.baseTempo = 60;
    // A quarter at 120 plays half as long; a mark before any unit changes nothing.
    auto notes = Build("Ht120 a H4/4t120 a H4/8t60 a");
    EXPECT_EQ(notes[0].soundTicks, 84 * 80);
    EXPECT_EQ(notes[1].soundTicks, 84 * 40);
    EXPECT_EQ(notes[2].soundTicks, 84 * 160);  // eighth-note beats at 60: a quarter lasts two beats
}

TEST_F(Builder, RepeatedBuildsGiveTheSameTracks) {
    Build("H4/4u2t90 |: 4*a :| #55 4*b |");
    const MidiTracks first = builder->Tracks();
    builder->tickFactor = 80;
    builder->Build(settings);
    EXPECT_EQ(builder->Tracks().buffers, first.buffers);
}

}  // namespace
