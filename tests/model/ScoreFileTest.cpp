// Reading and writing the score file: exact bytes, round trips, the section
// errors and the old format.
#include <gtest/gtest.h>

#include "model/CRuvenkDoc.h"
#include "model/ScoreFile.h"
#include "model/sAriza.h"
#include "model/sBag.h"
#include "model/sCreshendo.h"
#include "model/sDolap.h"
#include "model/sEs.h"
#include "model/sKayit.h"
#include "model/sNokta.h"
#include "model/sSenyo.h"
#include "support/Fixtures.h"

namespace {

// Shorthand for the bytes a document writes. The tests compare these with expected bytes or feed
// them back to ReadFrom.
std::string Write(CRuvenkDoc& doc) { return doc.WriteToBytes(); }

// Reads the bytes into a fresh document and writes that document out again, so comparing the
// result with the input checks that reading and writing are exact inverses. The section error of
// the read goes to loadError only when a pointer is given; null skips it.
std::string RoundTrip(const std::string& bytes, int* loadError = nullptr) {
    CRuvenkDoc doc;
    doc.ReadFrom(bytes);
    if (loadError) *loadError = doc.loadError;
    return doc.WriteToBytes();
}

// The writer must reproduce the fixture's reference bytes exactly, not merely something that reads
// back the same.
TEST(ScoreFile, ExampleIsWrittenByteForByte) {
    CRuvenkDoc doc;
    BuildBuselikExample(doc);
    EXPECT_EQ(Write(doc), BuselikExampleBytes());
}

// Reading the reference gives back every header field, the single marker's usul and advance, and
// the starting state: cursor at 0, no mark, no pending action and not modified. Writing it again
// must give the same bytes.
TEST(ScoreFile, ExampleReadsBackAndWritesTheSameBytes) {
    CRuvenkDoc doc;
    doc.ReadFrom(BuselikExampleBytes());
    ASSERT_EQ(doc.loadError, 0);
    EXPECT_EQ(doc.fileVersion, 21);
    EXPECT_EQ(doc.makamName, "Buselik ");
    EXPECT_EQ(doc.lyricLineCount, 1);
    EXPECT_EQ(doc.spareGap, -1);
    ASSERT_EQ(doc.FigureCount(), 3);
    auto* marker = As<sHane>(doc.figures[0].get());
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->usulIndex, 2);
    EXPECT_EQ(marker->usulName, "Sofyan");
    EXPECT_EQ(marker->advance, 5);
    EXPECT_EQ(doc.cursorIndex, 0);
    EXPECT_EQ(doc.markIndex, -1);
    EXPECT_EQ(doc.pendingAction, -1);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.WriteToBytes(), BuselikExampleBytes());
}

// An empty score still writes its figure count as six zero digits, followed by the mark that ends
// the figures.
TEST(ScoreFile, EmptyScoreWritesZeroFiguresAndReadsBackEmpty) {
    CRuvenkDoc doc;
    doc.OnNewDocument();
    std::string bytes = Write(doc);
    EXPECT_NE(bytes.find("\r\n000000\r\n\\"), std::string::npos);
    CRuvenkDoc back;
    back.ReadFrom(bytes);
    EXPECT_EQ(back.loadError, 0);
    EXPECT_EQ(back.FigureCount(), 0);
    EXPECT_EQ(back.WriteToBytes(), bytes);
}

// Numbers outside their digits, signed zeros and the gap fields.
TEST(ScoreFile, NumberFieldsReadBackExactly) {
    CRuvenkDoc doc;
    doc.OnNewDocument();
    // Usul -1 and metronome 0 sit at the edge of their fields, and spareGap 2 and lyricGap 0 test
    // the signed gaps. The expected bytes show that a zero gap is written with a minus sign.
    auto marker = std::make_unique<sHane>();
    marker->SetUsulIndex(-1);
    marker->SetMetronome(0);
    doc.InsertFigure(std::move(marker));
    doc.spareGap = 2;
    doc.lyricGap = 0;
    std::string bytes = Write(doc);
    EXPECT_NE(bytes.find("\r\n000\r\n0/\r\n"), std::string::npos);  // metronome 0, usul -1
    EXPECT_NE(bytes.find("0240000+02-0028"), std::string::npos);  // spareGap +02, lyricGap -00

    CRuvenkDoc back;
    back.ReadFrom(bytes);
    ASSERT_EQ(back.loadError, 0);
    EXPECT_EQ(As<sHane>(back.figures[0].get())->usulIndex, -1);
    EXPECT_EQ(back.spareGap, 2);
    EXPECT_EQ(back.lyricGap, 0);
    EXPECT_EQ(back.WriteToBytes(), bytes);
}

// LyricGapFor turns each of the choices 0 to 5 into a gap value, and after a write and read
// LyricDistanceChoice must give back the same choice, so no two choices may share a written gap.
TEST(ScoreFile, LyricGapChoicesReadBackAsTheSameChoice) {
    for (int k = 0; k <= 5; ++k) {
        CRuvenkDoc doc;
        doc.OnNewDocument();
        doc.lyricGap = CRuvenkDoc::LyricGapFor(k);
        CRuvenkDoc back;
        back.ReadFrom(Write(doc));
        EXPECT_EQ(back.LyricDistanceChoice(), k);
    }
}

// Every kind, every subtype and the texts survive a round trip.
TEST(ScoreFile, EveryFigureKindRoundTrips) {
    // One document that holds every figure kind and subtype, several texts and non-default header
    // fields, so that a single round trip covers them all.
    CRuvenkDoc doc;
    doc.OnNewDocument();
    doc.lyricLineCount = 5;
    doc.title = "Şarkı \"güzel\"";
    doc.composer = "Dede Efendi";
    doc.hideComposer = 1;
    doc.drawingStyle = 2;
    doc.fixedSlopes = 1;
    doc.showKomaValue = 1;
    doc.sizeFactor = 40;
    doc.staffDistance = 20;
    doc.InstallMakamKeySignature(56);  // Hicaz: Tb d# f#
    doc.InsertFigure(std::make_unique<sHane>());
    for (int v = 0; v <= 7; ++v) {
        auto note = std::make_unique<sNota>(v * 3, v);
        // Notes 0 to 6 take articulations from the table, and note 7 gets none and no lyrics.
        note->articulation = v == 7 ? 0 : std::array{0, 1, 2, 4, 5, 6, 1}[v];
        if (v != 7) note->lyrics = {"a", "", "ğı", "", "Ş"};
        doc.InsertFigure(std::move(note));
    }
    doc.InsertFigure(std::make_unique<sNokta>(18));
    for (int v = 0; v <= 6; ++v) doc.InsertFigure(std::make_unique<sEs>(v));
    // Each accidental code 0 to 9 is followed by a note, so each accidental has a note after it.
    for (int c = 0; c < 10; ++c) {
        doc.InsertFigure(std::make_unique<sAriza>(c, -1, doc.accidentalSystem));
        doc.InsertFigure(std::make_unique<sNota>(c + 4, 2));
    }
    for (int s = 0; s < BARLINE_KINDS; ++s) doc.InsertFigure(std::make_unique<sAyirgac>(s));
    for (int s = 0; s < 3; ++s) doc.InsertFigure(std::make_unique<sBag>(s));
    // Each of the three volta heights is written as a start followed by its end.
    for (int h = 0; h < 3; ++h) {
        auto volta = std::make_unique<sDolap>(DOLAP_START, "1.");
        volta->voltaHeight = h;
        doc.InsertFigure(std::move(volta));
        doc.InsertFigure(std::make_unique<sDolap>(DOLAP_END));
    }
    doc.InsertFigure(std::make_unique<sKayit>("Ağır", 0));
    doc.InsertFigure(std::make_unique<sKayit>("Yavaş", 1));
    for (int s = 0; s < 4; ++s) doc.InsertFigure(std::make_unique<sSenyo>(s));
    for (int s = 0; s < CRESHENDO_KINDS; ++s) doc.InsertFigure(std::make_unique<sCreshendo>(s));
    auto marker = std::make_unique<sHane>();
    marker->SetMetre(12);
    marker->SetUnit(8);
    marker->SetMetronome(132);
    marker->SetUsulIndex(61);
    marker->endsPassage = 1;
    marker->sectionName = "Teslim";
    marker->usulName = "Darb-i Fetih";
    doc.InsertFigure(std::move(marker));

    std::string bytes = Write(doc);
    CRuvenkDoc back;
    back.ReadFrom(bytes);
    ASSERT_EQ(back.loadError, 0);
    ASSERT_EQ(back.FigureCount(), doc.FigureCount());
    // Figures are matched index by index on kind, subtype and advance, so any figure lost or added
    // on reading shows up as a shifted index.
    for (int i = 0; i < doc.FigureCount(); ++i) {
        EXPECT_EQ(back.figures[i]->kind, doc.figures[i]->kind) << i;
        EXPECT_EQ(back.figures[i]->subtype, doc.figures[i]->subtype) << i;
        EXPECT_EQ(back.figures[i]->advance, doc.figures[i]->advance) << i;
    }
    // A double quote in a text becomes two apostrophes, so the text still reads back whole.
    EXPECT_EQ(back.title, "Şarkı ''güzel''");
    EXPECT_EQ(back.hideComposer, 1);
    EXPECT_EQ(back.drawingStyle, 2);
    EXPECT_EQ(back.sizeFactor, 40);
    EXPECT_EQ(back.staffDistance, 20);
    auto* firstNote = As<sNota>(back.figures[1].get());
    EXPECT_EQ(firstNote->lyrics[2], "ğı");
    EXPECT_EQ(firstNote->lyrics[4], "Ş");
    // The offsets count back from the end: one marker, CRESHENDO_KINDS hairpins, four senyo
    // figures and two remarks. So -12 lands on the "Yavaş" remark and -15 on the last volta start
    // (height 2) only when CRESHENDO_KINDS is 6. Changing the figures inserted after the voltas
    // means recounting these offsets.
    auto* volta = As<sDolap>(back.figures[doc.FigureCount() - 15].get());
    ASSERT_NE(volta, nullptr);
    EXPECT_EQ(volta->voltaText, "1.");
    EXPECT_EQ(volta->voltaHeight, 2);
    EXPECT_EQ(As<sKayit>(back.figures[doc.FigureCount() - 12].get())->noteBelow, 1);
    EXPECT_EQ(As<sKayit>(back.figures[doc.FigureCount() - 12].get())->noteText, "Yavaş");
    EXPECT_EQ(back.WriteToBytes(), bytes);
}

TEST(ScoreFile, HeightMarkAtTheEndOfAVoltaTextReadsAsAHeight) {
    // A volta text that itself ends in "¦1" cannot be told from a height-1 volta.
    std::string bytes = CrLfLines({"R21", "01T=", "000003", "[\"ab\xA6" "1\"[\"\xA6" "2\"[\"a\"\\"});
    // Three voltas follow. The first text ends in the \xA6 mark and a digit, so it reads as "ab"
    // with height 1. The second has only the mark, so it has an empty text and height 2. The third
    // has no mark, so its text stays whole.
    CRuvenkDoc doc;
    doc.ReadFrom(bytes);
    ASSERT_EQ(doc.FigureCount(), 3);
    auto* first = As<sDolap>(doc.figures[0].get());
    EXPECT_EQ(first->voltaText, "ab");
    EXPECT_EQ(first->voltaHeight, 1);
    auto* second = As<sDolap>(doc.figures[1].get());  // only the mark: an empty text
    EXPECT_EQ(second->voltaText, "");
    EXPECT_EQ(second->voltaHeight, 2);
    EXPECT_EQ(As<sDolap>(doc.figures[2].get())->voltaText, "a");
}

// Empty texts with a height or below the staff keep both on a round trip.
TEST(ScoreFile, EmptyVoltaAndRemarkTextsKeepTheirPlacement) {
    // An empty volta text with height 1 and an empty remark below the staff are the cases where
    // the placement has no text to travel with.
    CRuvenkDoc doc;
    doc.OnNewDocument();
    auto volta = std::make_unique<sDolap>(DOLAP_START, "");
    volta->voltaHeight = 1;
    doc.InsertFigure(std::move(volta));
    doc.InsertFigure(std::make_unique<sKayit>("", 1));
    CRuvenkDoc back;
    back.ReadFrom(doc.WriteToBytes());
    ASSERT_EQ(back.FigureCount(), 2);
    EXPECT_EQ(As<sDolap>(back.figures[0].get())->voltaText, "");
    EXPECT_EQ(As<sDolap>(back.figures[0].get())->voltaHeight, 1);
    EXPECT_EQ(As<sKayit>(back.figures[1].get())->noteText, "");
    EXPECT_EQ(As<sKayit>(back.figures[1].get())->noteBelow, 1);
}

// The section of the file that was bad, for a range of faulty files.
struct BadFile {
    const char* name;
    std::string bytes;
    int loadError;
};

// Returns a fresh copy on each call, so each case below can change its own copy of the reference.
std::string Example() { return BuselikExampleBytes(); }
// Replaces only the first occurrence. The expectation names the pattern when it is not found, so a
// fixture change that removes a pattern shows up by name.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
    auto p = s.find(from);
    EXPECT_NE(p, std::string::npos) << from;
    return s.replace(p, from.size(), to);
}

// The expected numbers group by section. 1 is the version line, 2 the key signature symbols, 3 the
// figures, 4 the header fields, 5 the lyrics and 6 the systems. The system digit at the front of
// the key line is reported as 4, not 2.
TEST(ScoreFile, FaultyFilesReportTheirSection) {
    const BadFile cases[] = {
        {"empty file", "", 1},
        {"unknown first byte", "X21\r\n", 1},
        {"version 19", Replace(Example(), "R21", "R19"), 1},
        {"version not digits", Replace(Example(), "R21", "R2x"), 1},
        {"missing CR LF after version", Replace(Example(), "R21\r\n", "R21\n"), 1},
        {"system out of range", Replace(Example(), "01T=", "51T="), 4},
        {"key letter unknown", Replace(Example(), "01T=", "01K="), 2},
        {"key symbol unknown", Replace(Example(), "01T=", "01T!"), 2},
        {"figure byte unknown", Replace(Example(), ">T4 /", ">T4 ~"), 3},
        {"note value unknown", Replace(Example(), ">T4 /", ">T9 /"), 3},
        {"articulation unknown", Replace(Example(), ">T4 /", ">T4x/"), 3},
        {"rest of grace value", Replace(Example(), ">T4 /", ">?0/"), 3},
        {"dot before any note", Replace(Example(), ">T4 /", ">./"), 3},
        {"marker without closing", Replace(Example(), "\"Sofyan\"\r\n>", "\"Sofyan\"\r\n<"), 3},
        {"usul index out of range", Replace(Example(), "02\r\n0\r\n", "62\r\n0\r\n"), 3},
        {"number byte no writer makes", Replace(Example(), "\r\n000\r\n02", "\r\n0\xFF" "0\r\n02"), 3},
        {"hairpin subtype out of range", Replace(Example(), ">T4 /", ">6T4 /"), 3},
        {"figures cut short", Replace(Example(), "000003", "000009"), 3},
        {"header mark missing", Replace(Example(), "\\\r\n\"\"0", "/\r\n\"\"0"), 4},
        {"lyric lines out of range", Replace(Example(), "0240001-01", "0240006-01"), 4},
        {"style out of range", Replace(Example(), "0240001-01", "0240051-01"), 4},
        {"size factor not offered", Replace(Example(), "-0228\\", "-0229\\"), 4},
        {"staff distance zero", Replace(Example(), "0240001-01", "0000001-01"), 4},
        {"gap without sign", Replace(Example(), "0240001-01", "0240001 01"), 4},
        {"lyric without quote", Replace(Example(), "\"\"-/", "x\"-/"), 5},
        {"lyric without dash", Replace(Example(), "\"\"-/", "\"\"+/"), 5},
        {"barline lyric mark missing", Replace(Example(), "\"\"-/", "\"\"-x"), 5},
        {"systems mark missing", Replace(Example(), "\\\r\n-00", "x\r\n-00"), 6},
        {"system symbol unknown", Replace(Example(), "-00=....", "-00=..x."), 6},
        {"systems cut short", Example().substr(0, Example().size() - 2), 6},
    };
    // Whatever the fault, a failed read must still leave the cursor at 0 and no mark set.
    for (const auto& c : cases) {
        CRuvenkDoc doc;
        doc.ReadFrom(c.bytes);
        EXPECT_EQ(doc.loadError, c.loadError) << c.name;
        EXPECT_EQ(doc.cursorIndex, 0) << c.name;
        EXPECT_EQ(doc.markIndex, -1) << c.name;
    }
}

// A version 20 file reads with no error and comes out as the version 21 reference, so the version
// number is the only difference the reader sees.
TEST(ScoreFile, Version20ReadsLikeVersion21) {
    int error = -1;
    EXPECT_EQ(RoundTrip(Replace(Example(), "R21", "R20"), &error), Example());
    EXPECT_EQ(error, 0);
}

// Cutting two bytes past the start of the lyric keeps its two quotes but not the dash. Section 5
// is reported while the figures and header read before the cut stay.
TEST(ScoreFile, CutInTheLyricsKeepsFiguresAndHeader) {
    std::string bytes = Example();
    bytes.resize(bytes.find("\"\"-/") + 2);
    CRuvenkDoc doc;
    doc.ReadFrom(bytes);
    EXPECT_EQ(doc.loadError, 5);
    EXPECT_EQ(doc.FigureCount(), 3);
    EXPECT_EQ(doc.makamName, "Buselik ");
    EXPECT_EQ(doc.lyricLineCount, 1);
}

// When the marker's closing byte is missing, reading stops there and the marker is not kept. The
// reference then has no figures at all, although it holds three.
TEST(ScoreFile, MarkerWithoutClosingIsDropped) {
    CRuvenkDoc doc;
    doc.ReadFrom(Replace(Example(), "\"Sofyan\"\r\n>", "\"Sofyan\"\r\n<"));
    EXPECT_EQ(doc.loadError, 3);
    EXPECT_EQ(doc.FigureCount(), 0);
}

TEST(ScoreFile, NoLyricLinesMeansASingleMark) {
    CRuvenkDoc doc;
    doc.OnNewDocument();
    // One note and no lyric lines, so the expected bytes show the header end followed directly by
    // the lyric and system marks.
    doc.InsertFigure(std::make_unique<sNota>(10, 2));
    std::string bytes = Write(doc);
    EXPECT_NE(bytes.find("28\\\\"), std::string::npos);  // header ends, lyrics are one "\", systems "\"
}

// The grace note comes before the note carrying "la", but the lyrics section holds only "la".
// Reading it back must attach the lyric to the second figure, not to the grace note.
TEST(ScoreFile, GraceNotesTakeNoPlaceInTheLyrics) {
    CRuvenkDoc doc;
    doc.OnNewDocument();
    doc.lyricLineCount = 1;
    doc.InsertFigure(std::make_unique<sNota>(10, VALUE_GRACE));
    auto note = std::make_unique<sNota>(10, 2);
    note->lyrics[0] = "la";
    doc.InsertFigure(std::move(note));
    std::string bytes = Write(doc);
    EXPECT_NE(bytes.find("28\\\r\n\"la\"-\\"), std::string::npos);
    CRuvenkDoc back;
    back.ReadFrom(bytes);
    EXPECT_EQ(back.loadError, 0);
    EXPECT_EQ(As<sNota>(back.figures[1].get())->lyrics[0], "la");
}

// Every byte of the code page survives a round trip through the program's UTF-8.
TEST(ScoreFile, EveryTextByteRoundTrips) {
    // Every byte from 1 to 255 except the double quote, which would end the text. Byte 0 is left
    // out as well.
    std::string text;
    for (int b = 1; b < 256; ++b)
        if (b != '"') text += static_cast<char>(b);
    std::string bytes = Replace(Example(), "\"Buselik \"0", "\"" + text + "\"0");
    int error = -1;
    EXPECT_EQ(RoundTrip(bytes, &error), bytes);
    EXPECT_EQ(error, 0);
}

// An accidental with no sign in the current system is written as the sign
// chosen from its koma value, or as a natural when none fits; the systems
// section keeps the exact koma value.
TEST(ScoreFile, AccidentalWithoutSignIsWrittenReadably) {
    // Both accidentals have no sign in any slot. The first is at a koma value a sign can stand
    // for; the second is at 95, which none reaches.
    CRuvenkDoc doc;
    doc.OnNewDocument();
    auto a = std::make_unique<sAriza>(2, -1, doc.accidentalSystem);
    a->symbols.fill(-1);
    auto* chosen = a.get();
    doc.InsertFigure(std::move(a));
    auto b = std::make_unique<sAriza>(2, -1, doc.accidentalSystem);
    b->komaTenths = 95;  // no sign goes that high
    b->symbols.fill(-1);
    doc.InsertFigure(std::move(b));
    std::string bytes = Write(doc);
    // Writing fills the chosen sign into the figure itself, so the check comes after Write.
    EXPECT_EQ(chosen->symbols[0], 2);
    EXPECT_NE(bytes.find("000002\r\n#=\\"), std::string::npos);
    CRuvenkDoc back;
    back.ReadFrom(bytes);
    ASSERT_EQ(back.loadError, 0);
    // The high accidental keeps its exact koma value from the systems section and reads back with
    // no sign.
    auto* high = As<sAriza>(back.figures[1].get());
    EXPECT_EQ(high->komaTenths, 95);
    EXPECT_EQ(high->symbols[0], -1);
    EXPECT_EQ(back.WriteToBytes(), bytes);
}

// Opening, drawing and saving keeps every koma value, in every system, for
// accidentals before the shifted positions 2, 10 and 18 and the others.
TEST(ScoreFile, OpenDrawSaveKeepsKomaValues) {
    // For every accidental system, each code is placed before positions 2, 10, 18 and 11, and each
    // accidental is followed by a note at its position.
    for (int system = 0; system < SYSTEM_COUNT; ++system) {
        CRuvenkDoc doc;
        doc.OnNewDocument();
        doc.accidentalSystem = system;
        for (int pos : {2, 10, 18, 11}) {
            for (int code = 0; code < 10; ++code) {
                doc.InsertFigure(std::make_unique<sAriza>(code, pos, doc.accidentalSystem));
                doc.InsertFigure(std::make_unique<sNota>(pos, 2));
            }
        }
        std::string saved = doc.WriteToBytes();
        // Each cycle starts from the first save's bytes. The walk below applies FollowNext to each
        // accidental the way a first drawing would, and what is written afterwards must still be
        // those bytes.
        for (int cycle = 0; cycle < 3; ++cycle) {
            CRuvenkDoc again;
            again.ReadFrom(saved);
            ASSERT_EQ(again.loadError, 0);
            // What the first drawing does to every accidental.
            for (std::size_t i = 0; i < again.figures.size(); ++i)
                if (auto* a = As<sAriza>(again.figures[i].get()))
                    a->FollowNext(
                        i + 1 < again.figures.size() ? again.figures[i + 1].get() : nullptr,
                        again.accidentalSystem);
            EXPECT_EQ(again.WriteToBytes(), saved) << "system " << system << " cycle " << cycle;
        }
    }
}

// --- the old format ---

std::string OldFile(const std::string& key, const std::string& figures) {
    // An old-format file: a blank, the key signature text, then metre 4 and unit 8 as blank-padded
    // numbers, the figure bytes and a closing CR LF.
    return " " + key + "\r\n 4 \r\n 8 \r\n" + figures + "\r\n";
}

TEST(ScoreFile, OldFormatReadsKeySignatureAndFigures) {
    // Two entries: "4" (code 4, "+") on position 14 and "7" (code 8, "b") on position 11.
    std::string key = "1 \r\n 4 \r\n 15 \r\n 7 \r\n 12 \r\n";
    // Here the metre is 9 and the unit 8. A count of 1 gives two entries and a count of -1 gives
    // none, and each written position is one above the staffPos it becomes (15 to 14, 12 to 11).
    std::string bytes = " " + key + " 9 \r\n 8 \r\n" + "4T8d.=/ {[1. \"3(})]@\xAB" "2?|\r\n";
    CRuvenkDoc doc;
    doc.ReadFrom(bytes);
    ASSERT_EQ(doc.loadError, 0);
    EXPECT_EQ(doc.fileVersion, 10);
    ASSERT_EQ(doc.KeySignatureCount(), 3);
    EXPECT_EQ(doc.KeyEntry(0)->staffPos, 10);  // natural added at the front
    EXPECT_EQ(doc.KeyEntry(0)->symbols[0], KEY_NATURAL);
    EXPECT_EQ(doc.KeyEntry(1)->staffPos, 14);
    EXPECT_EQ(doc.KeyEntry(1)->komaTenths, 10);
    EXPECT_EQ(doc.KeyEntry(2)->staffPos, 11);
    EXPECT_EQ(doc.KeyEntry(2)->komaTenths, -40);
    EXPECT_EQ(doc.KeyEntry(2)->symbols[0], 8);

    // The expected kind of each of the 18 figures the old figure bytes above produce, in file
    // order.
    const int kinds[] = {KIND_HANE, KIND_NOTA,  KIND_NOTA,  KIND_NOKTA, KIND_ARIZA, KIND_AYIRGAC,
                         KIND_AYIRGAC, KIND_AYIRGAC, KIND_DOLAP, KIND_BAG, KIND_BAG, KIND_AYIRGAC,
                         KIND_BAG, KIND_DOLAP, KIND_SENYO, KIND_SENYO, KIND_ES, KIND_AYIRGAC};
    ASSERT_EQ(doc.FigureCount(), static_cast<int>(std::size(kinds)));
    for (int i = 0; i < doc.FigureCount(); ++i) EXPECT_EQ(doc.figures[i]->kind, kinds[i]) << i;
    auto* marker = As<sHane>(doc.figures[0].get());
    EXPECT_EQ(marker->metre, 9);
    EXPECT_EQ(marker->unit, 8);
    EXPECT_EQ(marker->usulIndex, -1);
    EXPECT_EQ(As<sNota>(doc.figures[1].get())->value, 2);  // "4" is a quarter
    EXPECT_EQ(As<sNota>(doc.figures[2].get())->staffPos, 11);
    EXPECT_EQ(As<sNokta>(doc.figures[3].get())->staffPos, 11);
    EXPECT_EQ(doc.figures[6]->subtype, BAR_GAP);
    EXPECT_EQ(As<sDolap>(doc.figures[8].get())->voltaText, "1. ");
    EXPECT_EQ(As<sEs>(doc.figures[16].get())->value, 1);
    EXPECT_EQ(doc.lyricGap, 0);
    EXPECT_EQ(doc.spareGap, 0);
    EXPECT_EQ(doc.staffDistance, 24);
    EXPECT_EQ(doc.sizeFactor, 28);
}

// An old file with no key entries still gets the single natural. The first write switches
// fileVersion to 21 and starts with the current version line, and that output round trips exactly.
TEST(ScoreFile, OldFormatComesOutInTheCurrentFormat) {
    CRuvenkDoc doc;
    doc.ReadFrom(OldFile("-1 ", "2T"));
    ASSERT_EQ(doc.loadError, 0);
    ASSERT_EQ(doc.KeySignatureCount(), 1);  // no entries: the natural on the middle line
    std::string bytes = doc.WriteToBytes();
    EXPECT_EQ(doc.fileVersion, 21);
    EXPECT_EQ(bytes.substr(0, 9), "R21\r\n01T=");
    CRuvenkDoc back;
    back.ReadFrom(bytes);
    EXPECT_EQ(back.loadError, 0);
    EXPECT_EQ(back.FigureCount(), 2);
    EXPECT_EQ(back.WriteToBytes(), bytes);
}

// Old files report only sections 1 to 3: 1 for the entry count, 2 for a key entry's symbol digit
// or position, and 3 for the metre, the unit and the figures. Positions 0 and 24 and a three-digit
// position are refused.
TEST(ScoreFile, FaultyOldFilesReportTheirSection) {
    const BadFile cases[] = {
        {"count out of range", OldFile("7 ", "2T"), 1},
        {"count below -1", OldFile("-2 ", "2T"), 1},
        {"count not followed by blank", " 0x\r\n", 1},
        {"symbol digit 0", " 0 \r\n 0 \r\n 11 \r\n 4 \r\n 8 \r\n2T\r\n", 2},
        {"symbol digit 9", " 0 \r\n 9 \r\n 11 \r\n 4 \r\n 8 \r\n2T\r\n", 2},
        {"position 0", " 0 \r\n 1 \r\n 0 \r\n 4 \r\n 8 \r\n2T\r\n", 2},
        {"position 24", " 0 \r\n 1 \r\n 24 \r\n 4 \r\n 8 \r\n2T\r\n", 2},
        {"three-digit position", " 0 \r\n 1 \r\n 111 \r\n 4 \r\n 8 \r\n2T\r\n", 2},
        {"metre missing", " -1 \r\nx", 3},
        {"value without note", OldFile("-1 ", "2!"), 3},
        {"metre of four digits", " -1 \r\n 1000 \r\n 8 \r\n2T\r\n", 3},
        {"unit of three digits", " -1 \r\n 4 \r\n 100 \r\n2T\r\n", 3},
        {"dot first", OldFile("-1 ", ".2T"), 3},
        {"unknown byte", OldFile("-1 ", "2T~"), 3},
        {"no closing CR LF", " -1 \r\n 4 \r\n 8 \r\n2T", 3},
        {"CR without LF", " -1 \r\n 4 \r\n 8 \r\n2T\r", 3},
    };
    for (const auto& c : cases) {
        CRuvenkDoc doc;
        doc.ReadFrom(c.bytes);
        EXPECT_EQ(doc.loadError, c.loadError) << c.name;
    }
}

// A document set to system 3 is made first. A separate document cut before its systems section
// must still keep the constructor's system 0 and natural key entry, so nothing from the earlier
// document reaches the new read.
TEST(ScoreFile, ReadingDoesNotDependOnTheSystemDrawnBefore) {
    CRuvenkDoc other;
    other.OnNewDocument();
    other.accidentalSystem = 3;
    // Cut before the systems section: the constructors' values stay.
    std::string bytes = Example();
    // Cutting at the last backslash removes the systems mark and all that follows it, which is why
    // section 6 is reported.
    bytes.resize(bytes.rfind("\\"));
    CRuvenkDoc doc;
    doc.ReadFrom(bytes);
    EXPECT_EQ(doc.loadError, 6);
    EXPECT_EQ(doc.accidentalSystem, 0);
    EXPECT_EQ(doc.KeyEntry(0)->symbols[0], KEY_NATURAL);
}

}  // namespace
