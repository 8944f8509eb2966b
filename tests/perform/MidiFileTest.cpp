// The MIDI file byte for byte, and the events of small scores as readable text.
#include <gtest/gtest.h>

#include "check/FormalCheck.h"
#include "model/CRuvenkDoc.h"
#include "perform/MidiDialog.h"
#include "perform/MidiFile.h"
#include "support/PerformScore.h"
#include "walk/sIcra.h"

namespace {

using perform_test::Hex;

// The file of the MIDI dialog, opened on `score`, with its start values.
std::string DialogFile(const char* score, void (*change)(MidiSettings&) = nullptr) {
    CRuvenkDoc doc;
    perform_test::BuildScore(doc, score);
    sIcra walker(doc.figures, 0, doc.FigureCount());
    FormalCheck(walker, doc.StaffSpacing());
    MidiDialog dialog(doc, walker);
    if (change != nullptr) change(dialog.values);
    return dialog.MakeFile();
}

const std::string TEMPO_TRACK_START = "4d54726b0000002700ff0210" + std::string(32, 'a');

TEST(MidiFile, OneQuarterNoteByteForByte) {
    // Sofyan in 4/4 at a quarter = 60; "a" is staff position 0 (F): MIDI 41,
    // bend 64 - 2.3; "Mansur" and both instruments an octave up: 53.
    const std::string expected =
        "4d54686400000006000100051e00" + TEMPO_TRACK_START +
        "00ff58040402240800ff51030f424000ff2f00"
        // "Klasik gitar": bend, note on (velocity 103), 6720 ticks, note off, 960 ticks.
        "4d54726b0000001d00b0075a00c01900e0003e00903567b4408035408740800040"
        "7fff2f00"
        // "Shakuhachi", legato: 7680 ticks of sound.
        "4d54726b0000001c00b1075a00c14d00e1003e00913567bc00813540008100407fff2f00"
        // The kudüm layers: no measure was completed.
        "4d54726b0000000f00b9075a00c90000890040"
        "7fff2f00"
        "4d54726b0000000f00b9075a00c90000890040"
        "7fff2f00";
    EXPECT_EQ(Hex(DialogFile("H4/4u2t60 a |")), expected);
}

TEST(MidiFile, OneMeasureWithKudumAsEvents) {
    const std::string kudum =
        "  0 control ch9 7 90\n  0 program ch9 0\n"
        "  0 on ch9 45 89\n  7676 off ch9 45 70\n  7680 on ch9 47 45\n  15356 off ch9 47 70\n"
        "  15360 off ch9 0 64\n  15487 end\n";
    const std::string expected =
        "format 1 tracks 5 division 7680\n"
        "track 0\n  0 meta 02 aa aa aa aa aa aa aa aa aa aa aa aa aa aa aa aa\n"
        "  0 meta 58 02 02 24 08\n  0 tempo 1000000\n  0 end\n"
        "track 1\n  0 control ch0 7 90\n  0 program ch0 25\n"
        "  0 bend ch0 62\n  0 on ch0 53 103\n  6720 off ch0 53 64\n"
        "  7680 bend ch0 62\n  7680 on ch0 53 91\n  14400 off ch0 53 64\n"
        "  15360 off ch0 0 64\n  15487 end\n"
        "track 2\n  0 control ch1 7 90\n  0 program ch1 77\n"
        "  0 bend ch1 62\n  0 on ch1 53 103\n  7680 off ch1 53 64\n"
        "  7680 bend ch1 62\n  7680 on ch1 53 91\n  15360 off ch1 53 64\n"
        "  15360 off ch1 0 64\n  15487 end\n"
        "track 3\n" +
        kudum + "track 4\n" + kudum;
    // "Nîm Sofyan" (row 0, a1x1) in 2/4.
    EXPECT_EQ(DescribeMidiFile(DialogFile("H2/4u0t60 a a |")), expected);
}

TEST(MidiFile, TimeSignatureAndTempoOfTheFirstCompleteMarker) {
    // Metre 9, unit 8, metronome 120: a quarter = 60, time signature 09 03.
    std::string text = DescribeMidiFile(DialogFile("Ht90 H9/8 H9/8t120 a"));
    EXPECT_NE(text.find("  0 meta 58 09 03 24 08\n  0 tempo 1000000\n"), std::string::npos) << text;
    // Without a complete marker: metre 60 and no unit (3C AA), a quarter = 60.
    text = DescribeMidiFile(DialogFile("H4/4 a"));
    EXPECT_NE(text.find("  0 meta 58 3c aa 24 08\n  0 tempo 1000000\n"), std::string::npos) << text;
    // The tempo edit sets the file's tempo only.
    text = DescribeMidiFile(DialogFile("H4/4t60 a", [](MidiSettings& s) { s.fileTempo = 120; }));
    EXPECT_NE(text.find("  0 tempo 500000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("6720 off ch0"), std::string::npos) << text;
}

TEST(MidiFile, WithoutInstrumentsTheMelodyTracksAreEmpty) {
    const std::string bytes = DialogFile("H4/4u2t60 4*a |", [](MidiSettings& s) {
        s.instrument1 = NO_INSTRUMENT;
        s.instrument2 = NO_INSTRUMENT;
    });
    const std::string hex = Hex(bytes);
    EXPECT_NE(hex.find("4d54726b0000000f00b0075a00c03d00800040"
                       "7fff2f00"),
              std::string::npos);  // program 61
    EXPECT_NE(hex.find("4d54726b0000000f00b1075a00c10000810040"
                       "7fff2f00"),
              std::string::npos);  // program 0
    EXPECT_EQ(DescribeMidiFile(bytes).find("on ch9 45 89"), DescribeMidiFile(bytes).find("on ch9"));
}

TEST(MidiFile, VariableLengthQuantities) {
    struct Case {
        std::int64_t n;
        const char* hex;
    };
    for (const Case& c : {Case{0, "00"}, Case{127, "7f"}, Case{128, "8100"}, Case{6720, "b440"},
                          Case{16383, "ff7f"}, Case{16384, "818000"}, Case{0x0FFFFFFF, "ffffff7f"},
                          Case{0x10000000, "ffffff7f"}, Case{-5, "00"}}) {
        MidiBuffer b;
        AddLength(b, c.n);
        EXPECT_EQ(Hex(b), c.hex) << c.n;
    }
}

}  // namespace
