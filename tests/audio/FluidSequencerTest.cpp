// The FluidSynth adapter on the real synthesiser and SoundFont: a microtonal
// bend measured in a rendered WAV file, and clean failures.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>

#include "audio/FluidSequencer.h"
#include "audio/PitchMeasure.h"
#include "audio/SoundFontLocator.h"
#include "check/FormalCheck.h"
#include "model/CRuvenkDoc.h"
#include "model/ScoreFile.h"
#include "perform/MidiDialog.h"
#include "perform/TempMidiFile.h"
#include "support/PerformScore.h"
#include "walk/sIcra.h"

namespace {

namespace fs = std::filesystem;

// The dialog's file of `score`, played by the flute alone (a steady tone)
// at `tempo` quarter notes per minute, in `tuning`.
std::string FluteFile(const char* score, int tempo = 60, int tuning = TUNING_MODEL) {
    CRuvenkDoc doc;
    perform_test::BuildScore(doc, score);
    sIcra walker(doc.figures, 0, doc.FigureCount());
    FormalCheck(walker, doc.StaffSpacing());
    MidiDialog dialog(doc, walker);
    dialog.values.instrument1 = NO_INSTRUMENT;
    dialog.values.instrument2 = 4;  // "Flüt"
    dialog.values.kudumOff = 1;
    dialog.values.fileTempo = tempo;
    dialog.values.tuning = tuning;
    return dialog.MakeFile();
}

class FluidRender : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a SoundFont nothing can be measured: that is a broken
        // installation (the package fluid-soundfont-gm), not a reason to skip.
        ASSERT_FALSE(FindSoundFont().empty())
            << "no General MIDI SoundFont: install fluid-soundfont-gm or set RUVENK_SOUNDFONT";
        wav = (fs::temp_directory_path() / ("ruvenk-render-" + std::to_string(::getpid()) + ".wav"))
                  .string();
    }
    void TearDown() override { fs::remove(wav); }

    // Renders the bytes of a MIDI file and reads the WAV file back.
    Wave Render(const std::string& midi, bool exactBends = true) {
        std::string error;
        auto file = TempMidiFile::Create(midi, error);
        EXPECT_TRUE(file) << error;
        if (!file) return {};
        FluidSequencer sequencer({{}, wav, {}, exactBends});
        SequencerStatus status = sequencer.Open(file->Path());
        EXPECT_TRUE(status.Ok()) << status.message;
        status = sequencer.Play();
        EXPECT_TRUE(status.Ok()) << status.message;
        EXPECT_FALSE(sequencer.IsPlaying());
        sequencer.Close();
        return ReadWave(wav);
    }

    // Two whole notes A with 4.5 and with 5.5 komas: both MIDI note 58, which
    // "Mansur" and an octave up make 70 (B-flat 4); the first unbent, the
    // second with bend byte 71, seven units of 3.125 cents: 21.875 cents
    // higher. Each sounds 3.75 s at a quarter = 60, the second from 4 s on.
    // The cents between the two as measured.
    double MeasuredBend(bool exactBends, double* reference = nullptr) {
        Wave w = Render(FluteFile("H4/4t60 #45 n9/0 | #55 n9/0 |"), exactBends);
        EXPECT_EQ(w.sampleRate, 44100);
        if (w.mono.size() < static_cast<std::size_t>(7.5 * 44100)) {
            ADD_FAILURE() << "the rendered file is too short";
            return 0;
        }
        const double unbent = MeasurePitch(w, 0.5, 3.0, B_FLAT_4);
        const double bent = MeasurePitch(w, 4.5, 7.0, B_FLAT_4 * std::pow(2.0, 21.875 / 1200.0));
        if (reference != nullptr) *reference = unbent;
        return Cents(bent, unbent);
    }

    static constexpr double B_FLAT_4 = 466.1637615180899;
    std::string wav;
};

TEST_F(FluidRender, AKomaBendSoundsWithinOneCent) {
    double reference = 0;
    const double bend = MeasuredBend(true, &reference);
    RecordProperty("bend_cents", std::to_string(bend));
    // The note number: the SoundFont's own tuning of the sample is a few cents at most.
    EXPECT_LT(std::abs(Cents(reference, B_FLAT_4)), 10.0) << reference << " Hz";
    // What the bend byte means, within a cent (exact on average by design).
    EXPECT_NEAR(bend, 21.875, 1.0);
}

TEST_F(FluidRender, WithoutTheCorrectionTheBendSoundsFlat) {
    // The default modulator gives 99.22 cents per semitone and pitches are
    // cut to a whole cent: 21.875 cents sound as 21; corrected they sound as
    // 21.875. The measurement tells the difference.
    EXPECT_NEAR(MeasuredBend(true) - MeasuredBend(false), 0.875, 0.3);
}

TEST_F(FluidRender, ExactTuningSoundsTheKomaPitches) {
    // A4 unbent (key 81 for the flute an octave up: 8100 cents exactly), then
    // A4 with 1, -1 and 2 komas on the same key: 22.64, -22.64 and 45.28
    // cents above it, each 3.75 s from a whole second on. Within one cent of
    // each, measured against the unbent key (the SoundFont's own tuning
    // cancels); the figures over many notes come from tests/tools/tuning_accuracy.
    Wave w = Render(FluteFile("H4/4t60 n16/0 | #10 n16/0 | #-10 n16/0 | #20 n16/0 |", 60,
                              TUNING_EXACT));
    ASSERT_GE(w.mono.size(), static_cast<std::size_t>(15.5 * 44100));
    const double a5 = 880.0;
    const double unbent = MeasurePitch(w, 0.5, 3.0, a5);
    const double komas[] = {1, -1, 2};
    for (int i = 0; i < 3; ++i) {
        const double wanted = komas[i] * 1200.0 / 53.0;
        const double start = 4.0 * (i + 1);
        const double f = MeasurePitch(w, start + 0.5, start + 3.0, a5 * std::pow(2.0, wanted / 1200));
        EXPECT_NEAR(Cents(f, unbent), wanted, 1.0) << komas[i] << " komas";
    }
}

TEST_F(FluidRender, PitchesBetweenWholeCentsSoundExactly) {
    // A4 unbent, then 1.7 komas up and down (38.49 cents) and 0.2 komas up
    // (4.53 cents) on the same key: each bend lies about half-way between two
    // whole cents, where a synthesiser sounding whole cents only is half a
    // cent off. Each within a quarter of a cent, measured against the unbent key.
    Wave w = Render(FluteFile("H4/4t60 n16/0 | #17 n16/0 | #-17 n16/0 | #2 n16/0 |", 60,
                              TUNING_EXACT));
    ASSERT_GE(w.mono.size(), static_cast<std::size_t>(15.5 * 44100));
    const double a5 = 880.0;
    const double unbent = MeasurePitch(w, 0.5, 3.0, a5);
    const double tenths[] = {17, -17, 2};
    for (int i = 0; i < 3; ++i) {
        const double wanted = tenths[i] / 10 * 1200.0 / 53.0;
        const double start = 4.0 * (i + 1);
        const double f = MeasurePitch(w, start + 0.5, start + 3.0, a5 * std::pow(2.0, wanted / 1200));
        EXPECT_NEAR(Cents(f, unbent), wanted, 0.25) << tenths[i] << " tenths of a koma";
    }
}

TEST_F(FluidRender, TheRangeMessageSetsTheBendRange) {
    // The exact file with its range message changed from 2 to 4 semitones:
    // the same bend sounds twice as far (2 komas, 45.28 cents, as 90.57).
    std::string midi = FluteFile("H4/4t60 n16/0 | #20 n16/0 |", 60, TUNING_EXACT);
    const std::string range = "\xB1\x06\x02";
    const std::size_t at = midi.find(range);
    ASSERT_NE(at, std::string::npos);
    midi[at + 2] = 4;
    Wave w = Render(midi);
    ASSERT_GE(w.mono.size(), static_cast<std::size_t>(7.5 * 44100));
    const double unbent = MeasurePitch(w, 0.5, 3.0, 880.0);
    const double bent = MeasurePitch(w, 4.5, 7.0, 880.0 * std::pow(2.0, 90.57 / 1200));
    EXPECT_NEAR(Cents(bent, unbent), 2 * 45.2830, 1.0);
}

TEST_F(FluidRender, TheRenderedLengthFollowsTheTempoEdit) {
    // Four quarters at 120 and at 60 (the tempo edit): two seconds apart.
    const double fast =
        static_cast<double>(Render(FluteFile("H4/4t120 4*j |", 120)).mono.size()) / 44100.0;
    const double slow =
        static_cast<double>(Render(FluteFile("H4/4t120 4*j |", 60)).mono.size()) / 44100.0;
    EXPECT_GT(fast, 2.0);
    EXPECT_NEAR(slow - fast, 2.0, 0.1);
}

TEST(FluidSequencer, FailsCleanlyWithoutADevice) {
    ASSERT_FALSE(FindSoundFont().empty())
        << "no General MIDI SoundFont: install fluid-soundfont-gm";
    std::string error;
    auto file = TempMidiFile::Create(FluteFile("H4/4t60 a"), error);
    ASSERT_TRUE(file);
    FluidSequencer sequencer({{}, {}, {"no-such-driver"}});
    const auto start = std::chrono::steady_clock::now();
    SequencerStatus status = sequencer.Open(file->Path());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(status.code, FluidSequencer::ERROR_NO_DEVICE);
    EXPECT_NE(status.message.find("no audio device"), std::string::npos) << status.message;
    EXPECT_FALSE(sequencer.IsPlaying());
    EXPECT_EQ(sequencer.Play().code, FluidSequencer::ERROR_NOT_OPEN);
    sequencer.Stop();
    sequencer.Close();
}

TEST(FluidSequencer, RefusesWhatItCannotPlay) {
    std::string error;
    auto notMidi = TempMidiFile::Create("not a MIDI file", error);
    ASSERT_TRUE(notMidi);
    FluidSequencer sequencer({{}, "unused.wav"});
    EXPECT_EQ(sequencer.Open(notMidi->Path()).code, FluidSequencer::ERROR_NOT_MIDI);
    FluidSequencer noFont({"/no/such/font.sf2", "unused.wav"});
    EXPECT_EQ(noFont.Open(notMidi->Path()).code, FluidSequencer::ERROR_SOUNDFONT);
    EXPECT_FALSE(fs::exists("unused.wav"));
}

}  // namespace
