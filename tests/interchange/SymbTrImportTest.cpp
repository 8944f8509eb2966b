// Importing SymbTr text scores: every row type, durations split into tied
// values, barlines and sub-measure lines, triplets, ties and staccato, grace
// notes, accidentals against the koma state of the measure, usul and tempo,
// lyrics and labels, the title block, warnings and malformed files. The
// scores are small synthetic files in the SymbTr layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "check/CheckCommands.h"
#include "check/FormalCheck.h"
#include "interchange/SymbTrFixture.h"
#include "interchange/SymbTrImport.h"
#include "model/Catalogue.h"
#include "model/sKayit.h"
#include "perform/MidiBuilder.h"
#include "walk/sIcra.h"

namespace {

using namespace symbtr_test;

constexpr const char* BUSELIK = "buselik--sarki--sofyan--deneme--ruvenk.txt";

struct Imported {
    bool ok = false;
    std::string error;
    ImportReport report;
    std::string figures;

    bool Warned(const std::string& part) const {
        return std::any_of(
            report.warnings.begin(), report.warnings.end(),
            [&](const ImportWarning& w) { return w.text.find(part) != std::string::npos; });
    }
};

Imported Import(CRuvenkDoc& doc, const std::vector<Row>& rows, const char* name = BUSELIK) {
    Imported r;
    r.ok = ImportSymbTrText(SymbTrFile(rows), name, doc, r.error, &r.report);
    r.figures = Describe(doc);
    return r;
}

const Row SOFYAN = U("Sofyan", 4, 4);

struct FigureCase {
    const char* name;
    std::vector<Row> rows;
    const char* figures;
    const char* warning;  // part of the one warning expected, or "" for none
};

class Figures : public ::testing::TestWithParam<FigureCase> {};

template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

TEST_P(Figures, ImportGivesTheseFigures) {
    const FigureCase& c = GetParam();
    CRuvenkDoc doc;
    const Imported r = Import(doc, c.rows);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.figures, c.figures);
    if (std::string(c.warning).empty()) {
        EXPECT_TRUE(r.report.warnings.empty()) << FormatWarning(r.report.warnings.front());
    } else {
        ASSERT_EQ(r.report.warnings.size(), 1u);
        EXPECT_NE(r.report.warnings[0].text.find(c.warning), std::string::npos)
            << r.report.warnings[0].text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rhythm, Figures,
    ::testing::Values(
        FigureCase{"QuartersFillAMeasure",
                   {SOFYAN, N("Do5", 1, 4), N("Do5", 1, 4), N("Do5", 1, 4), N("Do5", 1, 4)},
                   "H4/4u2t60 N11/2 N11/2 N11/2 N11/2 |.",
                   ""},
        // 5/8 has no single value: a half tied to an eighth; 3/8 is dotted.
        FigureCase{"TiedValues",
                   {SOFYAN, N("Do5", 5, 8), N("Re5", 3, 8)},
                   "H4/4u2t60 ( N11/1 N11/3 ) N12/2 . |.",
                   ""},
        FigureCase{"NoteAcrossBarlineSplitAndTied",
                   {SOFYAN, N("Do5", 3, 4), N("Re5", 1, 2), N("Mi5", 3, 4)},
                   "H4/4u2t60 N11/1 . ( N12/2 | N12/2 ) N13/1 . |.",
                   ""},
        // A rest takes no dot: consecutive rests.
        FigureCase{"RestsConsecutive",
                   {SOFYAN, E(5, 8), N("Do5", 3, 8)},
                   "H4/4u2t60 R1 R3 N11/2 . |.",
                   ""},
        FigureCase{"Triplet",
                   {SOFYAN, N("Do5", 1, 12), N("Re5", 1, 12), N("Mi5", 1, 12), N("Fa5", 3, 4)},
                   "H4/4u2t60 ( N11/3 N12/3 N13/3 3) N14/1 . |.",
                   ""},
        // A triplet quarter and a triplet eighth: three triplet eighths.
        FigureCase{"TwoNoteTriplet",
                   {SOFYAN, N("Do5", 1, 6), N("Re5", 1, 12), N("Mi5", 3, 4)},
                   "H4/4u2t60 ( N11/3 N11/3 N12/3 3) N13/1 . |.",
                   "eşit olmayan triole"},
        FigureCase{"RestInsideTriplet",
                   {SOFYAN, N("Do5", 1, 12), E(1, 12), N("Mi5", 1, 12), N("Fa5", 3, 4)},
                   "H4/4u2t60 ( N11/3 N11/3 N13/3 3) N14/1 . |.",
                   "triole içindeki es"},
        FigureCase{"GraceNoteAndOrnamentRow",
                   {SOFYAN, G("Re5"), N("Do5", 1, 2), K(12, "Mi5", 1, 2)},
                   "H4/4u2t60 G12 N11/1 N13/1 |.",
                   ""},
        FigureCase{"Staccato",
                   {SOFYAN, N("Do5", 1, 4, "", 50), N("Do5", 3, 4)},
                   "H4/4u2t60 N11/2a2 N11/1 . |.",
                   ""},
        // LNS 100 ties onto the same pitch only.
        FigureCase{"TiesOfLns100",
                   {SOFYAN, N("Do5", 1, 4, "", 100), N("Do5", 1, 4), N("Re5", 1, 4, "", 100),
                    N("Mi5", 1, 4)},
                   "H4/4u2t60 ( N11/2 N11/2 ) N12/2 N13/2 |.",
                   ""},
        FigureCase{"TieChainsSplitValues",
                   {SOFYAN, N("Do5", 5, 8, "", 100), N("Do5", 3, 8)},
                   "H4/4u2t60 ( N11/1 N11/3 N11/2 . ) |.",
                   ""},
        FigureCase{
            "TieIntoTripletLeftOut",
            {SOFYAN, N("Do5", 3, 4, "", 100), N("Do5", 1, 12), N("Re5", 1, 12), N("Mi5", 1, 12)},
            "H4/4u2t60 N11/1 . ( N11/3 N12/3 N13/3 3) |.",
            "triole giren ya da trioleden çıkan bağ"},
        FigureCase{"LastMeasureFilledWithRests",
                   {SOFYAN, N("Do5", 1, 4)},
                   "H4/4u2t60 N11/2 R1 R2 |.",
                   "son ölçü"},
        FigureCase{"NotesBeforeAnyUsul",
                   {N("Do5", 1, 4), N("Re5", 1, 4)},
                   "H0/0u-1t0 N11/2 N12/2 |.",
                   "usul satırından önce"}),
    CaseName<FigureCase>);

INSTANTIATE_TEST_SUITE_P(
    RowTypes, Figures,
    ::testing::Values(
        // Phrase and modulation-end rows give nothing, a modulation start a
        // remark, a repeated measure a copy of the measure before it.
        FigureCase{"PhraseModulationRepeat",
                   {SOFYAN, N("Do5", 1, 1), K(53, "", 0, 0), K(54, "", 0, 0, "hicaz@La4"),
                    N("Re5", 1, 1), K(55, "", 0, 0), K(35, "", 1, 1)},
                   "H4/4u2t60 N11/0 | K:Hicaz N12/0 | N12/0 |.",
                   ""},
        FigureCase{"UnknownRowTypeWithPitch",
                   {SOFYAN, K(99, "Do5", 1, 1)},
                   "H4/4u2t60 N11/0 |.",
                   "99 türündeki satır"},
        FigureCase{
            "PitchAboveTheStaff", {SOFYAN, N("Do7", 1, 1)}, "H4/4u2t60 N18/0 |.", "oktav pes"}),
    CaseName<FigureCase>);

INSTANTIATE_TEST_SUITE_P(
    Sections, Figures,
    ::testing::Values(
        FigureCase{"UsulChange",
                   {SOFYAN, N("Do5", 1, 1), U("Nîmsofyan", 2, 4), N("Re5", 1, 2)},
                   "H4/4u2t60 N11/0 | H2/4u0t60 N12/1 |.",
                   ""},
        // Fer: 16 beats in sub-measures of 4, a double barline ends the cycle.
        FigureCase{
            "BigUsulSubMeasures",
            {U("Fer", 16, 4), N("Do5", 3, 2), N("Re5", 1, 2), N("Mi5", 2, 1), N("Fa5", 1, 1),
             N("Fa5", 1, 1), N("Fa5", 1, 1), N("Fa5", 1, 1)},
            "H16/4u38t60 ( N11/0 | N11/1 ) N12/1 | ( N13/0 | N13/0 ) || N14/0 | N14/0 | N14/0 | "
            "N14/0 |.",
            ""},
        // Düyek written 16/8 is our 8/4; the cycle keeps its length.
        FigureCase{"UsulRescaled",
                   {U("Düyek", 16, 8), N("Do5", 1, 1), N("Do5", 1, 1)},
                   "H8/4u10t60 N11/0 N11/0 |.",
                   ""},
        FigureCase{"UsulWithoutRow",
                   {U("2+2+3", 7, 16), N("Do5", 7, 16)},
                   "H7/16u-1t240 ( N11/2 . N11/4 ) |.",
                   "usul tablomuzda yok"},
        FigureCase{"UsulNameWithOtherBeats",
                   {U("Sofyan", 5, 4), N("Do5", 5, 4)},
                   "H5/4u-1t60 ( N11/0 N11/2 ) |.",
                   "başka bir vuruş sayısıyla"}),
    CaseName<FigureCase>);

// The usul corrected in the import dialog names the first section's usul in
// place of its row's name, with the row's beats; later sections keep theirs.
struct FirstUsulCase {
    const char* name;
    const char* firstUsul;
    std::vector<Row> rows;
    const char* figures;
    const char* warning;  // part of a warning expected, or "" for none
};

class FirstUsul : public ::testing::TestWithParam<FirstUsulCase> {};

TEST_P(FirstUsul, NamesTheFirstSectionsUsul) {
    const FirstUsulCase& c = GetParam();
    CRuvenkDoc doc;
    std::string error;
    ImportReport report;
    ImportOptions options;
    options.firstUsul = c.firstUsul;
    ASSERT_TRUE(ImportSymbTrText(SymbTrFile(c.rows), BUSELIK, doc, error, &report, options))
        << error;
    EXPECT_EQ(Describe(doc), c.figures);
    if (std::string(c.warning).empty()) {
        EXPECT_TRUE(report.warnings.empty()) << FormatWarning(report.warnings.front());
    } else {
        EXPECT_TRUE(std::any_of(
            report.warnings.begin(), report.warnings.end(),
            [&](const ImportWarning& w) { return w.text.find(c.warning) != std::string::npos; }))
            << c.warning;
    }
}

INSTANTIATE_TEST_SUITE_P(Corrections, FirstUsul,
                         ::testing::Values(FirstUsulCase{"NoneTheRowDecides",
                                                         "",
                                                         {U("Sofyan", 2, 4), N("Do5", 1, 2)},
                                                         "H4/8u2t120 N11/1 |.",
                                                         ""},
                                           FirstUsulCase{"ReplacesTheRowsName",
                                                         "Nîm Sofyan",
                                                         {U("Sofyan", 2, 4), N("Do5", 1, 2)},
                                                         "H2/4u0t60 N11/1 |.",
                                                         ""},
                                           FirstUsulCase{"OnlyTheFirstSection",
                                                         "Nîm Sofyan",
                                                         {U("Sofyan", 2, 4), N("Do5", 1, 2),
                                                          U("Sofyan", 4, 4), N("Re5", 1, 1)},
                                                         "H2/4u0t60 N11/1 | H4/4u2t60 N12/0 |.",
                                                         ""},
                                           FirstUsulCase{
                                               "FirstUsulRowAfterNotes",
                                               "Nîm Sofyan",
                                               {N("Do5", 1, 4), U("Sofyan", 2, 4), N("Re5", 1, 2)},
                                               "H0/0u-1t0 N11/2 H2/4u0t60 N12/1 |.",
                                               "usul satırından önce"},
                                           FirstUsulCase{"OtherBeatsWarned",
                                                         "Semâî",
                                                         {U("Sofyan", 4, 4), N("Do5", 1, 1)},
                                                         "H4/4u-1t60 N11/0 |.",
                                                         "başka bir vuruş sayısıyla"}),
                         CaseName<FirstUsulCase>);

// A row at a quarter-note tempo of `tempo` (its Ms from the duration).
Row AtTempo(Row r, double tempo) {
    r.ms = static_cast<int>(240000.0 * r.pay / (r.payda * tempo) + 0.5);
    return r;
}

// Tempo: each cycle plays at the tempo of its rows; a change of more than a
// few percent gets a metronome mark (H0/0u-1) at the barline before it, any
// tempo a marker holds is kept, and a few nonsense rows do not count.
// Padding: as far as the metric check needs, no further.
INSTANTIATE_TEST_SUITE_P(
    TempoAndPadding, Figures,
    ::testing::Values(
        FigureCase{"TempoChangeAtABarline",
                   {SOFYAN, AtTempo(N("Do5", 1, 2), 72), AtTempo(N("Re5", 1, 2), 72),
                    AtTempo(N("Mi5", 1, 2), 60), AtTempo(N("Fa5", 1, 2), 60)},
                   "H4/4u2t72 N11/1 N12/1 | H0/0u-1t60 N13/1 N14/1 |.",
                   ""},
        FigureCase{"SmallDriftKeepsTheTempo",
                   {SOFYAN, AtTempo(N("Do5", 1, 1), 72), AtTempo(N("Re5", 1, 1), 71)},
                   "H4/4u2t72 N11/0 | N12/0 |.",
                   ""},
        FigureCase{
            "FastHaneKept", {SOFYAN, AtTempo(N("Do5", 1, 1), 313)}, "H4/4u2t313 N11/0 |.", ""},
        FigureCase{"NonsenseRowIgnored",
                   {SOFYAN, AtTempo(N("Do5", 1, 4), 90), AtTempo(N("Re5", 1, 4), 9000),
                    AtTempo(N("Mi5", 1, 4), 90), AtTempo(N("Fa5", 1, 4), 90)},
                   "H4/4u2t90 N11/2 N12/2 N13/2 N14/2 |.",
                   ""},
        FigureCase{"SmallUsulPaddedToItsCycle",
                   {SOFYAN, N("Do5", 1, 4)},
                   "H4/4u2t60 N11/2 R1 R2 |.",
                   "eslerle dolduruldu"},
        // Fer: only the sub-measure the last note leaves open.
        FigureCase{"BigUsulPaddedToItsSubMeasure",
                   {U("Fer", 16, 4), N("Do5", 1, 1), N("Re5", 1, 2)},
                   "H16/4u38t60 N11/0 | N12/1 R1 |.",
                   "eslerle dolduruldu"},
        // Darb-i Fetih has no measure lengths: the cycle ends at the last note.
        FigureCase{"BigUsulWithoutSubMeasuresNotPadded",
                   {U("Darb-i Fetih", 88, 4), N("Do5", 1, 1)},
                   "H88/4u61t60 N11/0 |.",
                   ""},
        // Free rhythm: one measure as long as the piece.
        FigureCase{"FreeRhythm",
                   {U("Serbest", 0, 0), N("Do5", 1, 4), N("Re5", 1, 4), N("Mi5", 3, 8)},
                   "H7/8u-1t120 N11/2 N12/2 N13/2 . |.",
                   "usul tablomuzda yok"}),
    CaseName<FigureCase>);

TEST(SymbTrImport, LabelsNameTheSectionTheyStartAndFreeRhythmPlays) {
    CRuvenkDoc doc;
    const Imported r = Import(doc, {U("Serbest", 0, 0), E(1, 4, "ARANAĞME"), N("Do5", 1, 4),
                                    N("Re5", 1, 2, "SAZ")});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.figures, "H4/4u-1t60[ARANAĞME] R2 N11/2 K:SAZ N12/1 |.");
    const auto* h = As<sHane>(doc.figures[0].get());
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->usulName, "Serbest");
    // It passes the general check and plays.
    sIcra check(doc.figures, 0, doc.FigureCount());
    EXPECT_EQ(GeneralCheck(check, doc.StaffSpacing(), false), METRE_STATED);
    EXPECT_TRUE(check.Findings().empty());
}

// Beamed runs break where the beat groups of the metre end (B5, a group
// split).
INSTANTIATE_TEST_SUITE_P(
    Beams, Figures,
    ::testing::Values(
        FigureCase{"EighthsInQuarters",
                   {SOFYAN, N("Do5", 1, 8), N("Re5", 1, 8), N("Do5", 1, 8), N("Re5", 1, 8),
                    N("Do5", 1, 16), N("Re5", 1, 16), N("Do5", 1, 8), N("Re5", 1, 4)},
                   "H4/4u2t60 N11/3 N12/3 B5 N11/3 N12/3 B5 N11/4 N12/4 N11/3 N12/2 |.",
                   ""},
        // Aksak 9/8: 2+2+2+3 eighths.
        FigureCase{"AksakTwoTwoTwoThree",
                   {U("Aksak", 9, 8), N("Do5", 1, 8), N("Re5", 1, 8), N("Do5", 1, 8),
                    N("Re5", 1, 8), N("Do5", 1, 8), N("Re5", 1, 8), N("Do5", 1, 8), N("Re5", 1, 8),
                    N("Do5", 1, 8)},
                   "H9/8u15t120 N11/3 N12/3 B5 N11/3 N12/3 B5 N11/3 N12/3 B5 N11/3 N12/3 N11/3 |.",
                   ""},
        // Yürük semâî 6/8: two dotted quarters.
        FigureCase{"YurukSemaiThreeThree",
                   {U("Yürük Semâî", 6, 8), N("Do5", 1, 8), N("Re5", 1, 8), N("Do5", 1, 8),
                    N("Re5", 1, 8), N("Do5", 1, 8), N("Re5", 1, 8)},
                   "H6/8u4t120 N11/3 N12/3 N11/3 B5 N12/3 N11/3 N12/3 |.",
                   ""},
        // A split only where the next note would join the run.
        FigureCase{"NoBreakAfterLongNotes",
                   {SOFYAN, N("Do5", 1, 4), N("Re5", 1, 12), N("Mi5", 1, 12), N("Fa5", 1, 12),
                    N("Sol5", 1, 2)},
                   "H4/4u2t60 N11/2 ( N12/3 N13/3 N14/3 3) N15/1 |.",
                   ""}),
    CaseName<FigureCase>);

// Accidentals: the koma state of each pitch class in the measure, from the
// key signature, decides; naturals cancel; barlines end accidentals.
struct AccidentalCase {
    const char* name;
    const char* file;
    std::vector<Row> rows;
    const char* figures;
};

class Accidentals : public ::testing::TestWithParam<AccidentalCase> {};

TEST_P(Accidentals, ExactKomaAgainstTheMeasure) {
    const AccidentalCase& c = GetParam();
    CRuvenkDoc doc;
    const Imported r = Import(doc, c.rows, c.file);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.figures, c.figures);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, Accidentals,
    ::testing::Values(AccidentalCase{"PitchClassAcrossOctaves",
                                     BUSELIK,
                                     {SOFYAN, N("Fa5#4", 1, 4), N("Fa5#4", 1, 4), N("Fa5", 1, 4),
                                      N("Fa4#4", 1, 4), N("Fa5#4", 1, 1)},
                                     "H4/4u2t60 A40 N14/2 N14/2 A0 N14/2 A40 N7/2 | A40 N14/0 |."},
                      // Rast: B one koma flat, F four komas sharp.
                      AccidentalCase{"KeySignatureOfTheMakam",
                                     "rast--sarki--sofyan--deneme--ruvenk.txt",
                                     {SOFYAN, N("Si4b1", 1, 4), N("Si4", 1, 4), N("Si4b1", 1, 4),
                                      N("Fa4#4", 1, 4)},
                                     "H4/4u2t60 N10/2 A0 N10/2 A-10 N10/2 N7/2 |."},
                      AccidentalCase{"AgainAfterTheBarline",
                                     BUSELIK,
                                     {SOFYAN, N("Do5#4", 3, 4), N("Do5#4", 1, 2), N("Re5", 3, 4)},
                                     "H4/4u2t60 A40 N11/1 . ( N11/2 | A40 N11/2 ) N12/1 . |."},
                      AccidentalCase{"GraceNoteCarriesItsAccidental",
                                     BUSELIK,
                                     {SOFYAN, G("Mi5b3"), N("Mi5b3", 1, 1)},
                                     "H4/4u2t60 A-30 G13 N13/0 |."}),
    CaseName<AccidentalCase>);

// The spelling: by default staff position and amount come from the
// Arel-Ezgi columns, so a note shows an accidental only where the tradition's
// notation has one; the exact spelling keeps every 53-tone amount.
struct SpellingCase {
    const char* name;
    Spelling spelling;
    std::vector<Row> rows;
    const char* figures;
    int showKomaValue;
};

class Spellings : public ::testing::TestWithParam<SpellingCase> {};

TEST_P(Spellings, AccidentalsUnderTheKeySignature) {
    const SpellingCase& c = GetParam();
    CRuvenkDoc doc;
    std::string error;
    ImportReport report;
    ImportOptions options;
    options.spelling = c.spelling;
    ASSERT_TRUE(ImportSymbTrText(SymbTrFile(c.rows), "rast--sarki--sofyan--deneme--ruvenk.txt",
                                 doc, error, &report, options))
        << error;
    EXPECT_EQ(Describe(doc), c.figures);
    EXPECT_EQ(report.spelling, c.spelling);
    EXPECT_EQ(doc.showKomaValue, c.showKomaValue);
}

// Rast: B one koma flat, F four komas sharp. F#3 is spelt F#4 and B-2 B-1 in
// the tradition's notation; D-3 is spelt D-4; a few rows change the letter.
const std::vector<Row> RAST_ROWS = {SOFYAN,
                                    NA("Fa5#3", "F5#4", 1, 4),
                                    NA("Si4b2", "B4b1", 1, 4),
                                    NA("Re5b3", "D5b4", 1, 4),
                                    NA("Fa5#3", "F5#4", 1, 4),
                                    NA("Sol5b3", "F5#5", 1, 1)};

INSTANTIATE_TEST_SUITE_P(
    Examples, Spellings,
    ::testing::Values(
        SpellingCase{"NotationByDefault", Spelling::Notation, RAST_ROWS,
                     "H4/4u2t60 N14/2 N10/2 A-40 N12/2 N14/2 | A50 N14/0 |.", 0},
        SpellingCase{"Exact", Spelling::Exact, RAST_ROWS,
                     "H4/4u2t60 A30 N14/2 A-20 N10/2 A-30 N12/2 N14/2 | A-30 N15/0 |.", 1},
        // Where both spellings agree, so do the figures.
        SpellingCase{"SameWhereTheyAgree", Spelling::Exact,
                     {SOFYAN, N("Fa5#4", 1, 2), N("Si4", 1, 2)},
                     "H4/4u2t60 N14/1 A0 N10/1 |.", 0}),
    CaseName<SpellingCase>);

// Every usul measured in sub-measures imports into measures that the metric
// check's sub-measure test accepts: both read the same usul table strings.
TEST(SymbTrImport, SubMeasureCheckPassesInEveryLongUsul) {
    for (int row = 0; row < USUL_COUNT; ++row) {
        const UsulRow& u = USULS[static_cast<std::size_t>(row)];
        if (u.measureLengths.empty()) continue;
        std::vector<Row> rows = {U(std::string(u.name), u.beats, 4)};
        for (int beat = 0; beat < 2 * u.beats; ++beat)
            rows.push_back(beat % 2 == 0 ? N("La4", 3, 8) : N("Sol4", 1, 8));
        CRuvenkDoc doc;
        const Imported r = Import(doc, rows);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_TRUE(r.report.warnings.empty())
            << u.name << ": " << FormatWarning(r.report.warnings.front());
        sIcra check(doc.figures, 0, doc.FigureCount());
        GeneralCheck(check, doc.StaffSpacing(), /*subMeasureCheck=*/true);
        EXPECT_TRUE(check.Findings().empty())
            << u.name << ": "
            << CHECK_MESSAGES[static_cast<std::size_t>(check.Findings()[0].code)];
    }
}

TEST(SymbTrImport, SpellingNames) {
    Spelling s = Spelling::Exact;
    EXPECT_TRUE(ParseSpelling("notation", s));
    EXPECT_EQ(s, Spelling::Notation);
    EXPECT_TRUE(ParseSpelling("exact", s));
    EXPECT_EQ(SpellingName(s), "exact");
    EXPECT_FALSE(ParseSpelling("53", s));
    EXPECT_EQ(ImportReport{}.spelling, Spelling::Notation);
}

TEST(SymbTrImport, AmountsBeyondArelEzgiShowTheirNumber) {
    CRuvenkDoc doc;
    const Imported r = Import(doc, {SOFYAN, N("Re5b2", 1, 1)});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.figures, "H4/4u2t60 A-20 N12/0 |.");
    const auto* a = As<sAriza>(doc.figures[1].get());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->symbols[SYSTEM_AREL_EZGI], 6);  // the koma flat's sign, with "2" beside it
    EXPECT_EQ(doc.showKomaValue, 1);

    CRuvenkDoc plain;
    ASSERT_TRUE(Import(plain, {SOFYAN, N("Re5b4", 1, 1)}).ok);
    EXPECT_EQ(plain.showKomaValue, 0);
}

TEST(SymbTrImport, LyricsLabelsAndWords) {
    CRuvenkDoc doc;
    const Imported r =
        Import(doc, {SOFYAN, N("Do5", 1, 4, "Se"), N("Re5", 1, 4, "ve"), N("Mi5", 1, 4, "rim "),
                     N("Fa5", 1, 4, "aşk_"), N("Sol5", 1, 4, "ı  "), N("La5", 1, 4, "SAZ"),
                     N("Si5", 1, 4, "."), N("Do6", 1, 4, "A "), E(1, 1, "1. HANE"),
                     N("Do5", 1, 4, "[Başa]"), N("Re5", 1, 4, "man_ol"), N("Mi5", 1, 4, "2. HANEve"),
                     N("Fa5", 1, 4, "dir ")});
    ASSERT_TRUE(r.ok) << r.error;
    // A syllable that goes on ends in "-"; a liaison is printed as a blank
    // between the joined syllables and ends the word at the end of a cell;
    // labels become remarks above the staff before their note, also when
    // the source glues the next syllable to them.
    EXPECT_EQ(Syllables(doc), (std::vector<std::string>{"Se-", "ve-", "rim", "aşk", "ı", "A",
                                                        "man ol-", "ve-", "dir"}));
    EXPECT_EQ(r.figures,
              "H4/4u2t60 N11/2 N12/2 N13/2 N14/2 | N15/2 K:SAZ N16/2 N17/2 N18/2 | K:1. HANE R0 | "
              "K:[Başa] N11/2 N12/2 K:2. HANE N13/2 N14/2 |.");
    EXPECT_EQ(doc.lyricLineCount, 1);
    EXPECT_EQ(doc.staffDistance, 3 + doc.lyricGap + 24 + doc.spareGap);
    const auto* remark = As<sKayit>(doc.figures[7].get());
    ASSERT_NE(remark, nullptr);
    EXPECT_EQ(remark->noteBelow, 0);
}

TEST(SymbTrImport, SyllableOnAGraceNoteMovesToTheNote) {
    CRuvenkDoc doc;
    const Imported r = Import(doc, {SOFYAN, G("Re5", "Ah "), N("Do5", 1, 1)});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(Syllables(doc), std::vector<std::string>{"Ah"});
    EXPECT_TRUE(r.Warned("çarpma notası"));
}

// Letters the score file cannot hold are counted in the report with the
// first row they are on; Turkish letters are not.
TEST(SymbTrImport, LyricCharactersTheFileCannotHoldAreReported) {
    CRuvenkDoc doc;
    const Imported r = Import(doc, {SOFYAN, N("Do5", 1, 4, "gönül "), N("Re5", 1, 4, "שָׁ"),
                                    N("Mi5", 1, 4, "ya"), N("Fa5", 1, 4, "🎵 ")});
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.report.warnings.size(), 1u);
    const ImportWarning& w = r.report.warnings[0];
    EXPECT_EQ(w.row, 3);
    EXPECT_EQ(w.count, 2);  // two rows
    EXPECT_NE(w.text.find("3 karakter (שָׁ)"), std::string::npos) << w.text;
    EXPECT_NE(FormatWarning(w).find("(2 satır)"), std::string::npos) << FormatWarning(w);
}

TEST(SymbTrImport, TitleBlockFromTheFileName) {
    CRuvenkDoc doc;
    const Imported ok =
        Import(doc, {SOFYAN, N("Do5", 1, 4, "Gö"), N("Re5", 1, 4, "nül "), N("Mi5", 1, 2, "ey ")},
               "suzinak--yuruksemai--sofyan--gonul_ey--ibrahim_aga.txt");
    ASSERT_TRUE(ok.ok) << ok.error;
    EXPECT_EQ(doc.makamName, "Sûz'nâk ");  // the collection's spelling of our row
    EXPECT_EQ(doc.formName, "Yürük Semâî ");
    EXPECT_EQ(doc.title, "Gönül ey");  // words restored from the lyrics
    EXPECT_EQ(doc.composer, "İbrahim Aga");
    EXPECT_EQ(doc.lyricist, "");
    // The makam's key signature: Sûz'nâk is row 133, "T-mbf# ".
    ASSERT_EQ(doc.KeySignatureCount(), 3);
    EXPECT_EQ(doc.KeyEntry(0)->staffPos, 10);
    EXPECT_EQ(doc.KeyEntry(0)->komaTenths, -10);
    EXPECT_EQ(doc.KeyEntry(2)->komaTenths, 40);
}

TEST(SymbTrImport, MakamWithoutRowHasNoKeySignature) {
    CRuvenkDoc doc;
    const Imported r =
        Import(doc, {SOFYAN, N("Do5", 1, 1)}, "dolmus_nagmesi--kanto--sofyan--1--.txt");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(doc.makamName, "Dolmus Nagmesi ");
    EXPECT_EQ(doc.formName, "Kanto ");
    EXPECT_EQ(doc.title, "1");
    EXPECT_EQ(doc.composer, "");
    ASSERT_EQ(doc.KeySignatureCount(), 1);  // only the natural on the middle line
    EXPECT_EQ(doc.KeyEntry(0)->komaTenths, 0);
    EXPECT_TRUE(r.Warned("makam tablomuzda yok"));
    EXPECT_EQ(FormatWarning(r.report.warnings.front()),
              "dosya adı: 'dolmus_nagmesi' makamı makam tablomuzda yok: donanım yazılmadı");
}

TEST(SymbTrImport, MetronomeFromTheMedianTempo) {
    CRuvenkDoc doc;
    // Aksak 9/8 at a quarter of 72 (an eighth lasts 5000/12 ms); one row
    // with a nonsense duration does not count.
    std::vector<Row> rows = {U("Aksak", 9, 8)};
    for (int i = 0; i < 9; ++i) rows.push_back(N("Do5", 1, 8));
    for (Row& r : rows)
        if (r.kod == 9) r.ms = 417;
    rows[3].ms = 5;
    const Imported r = Import(doc, rows);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.figures.substr(0, 11), "H9/8u15t144");  // 72 quarters are 144 eighths

    // A section whose durations give a tempo no piece has takes that of the
    // last section in its usul (or the one before when none is).
    std::vector<Row> three = {SOFYAN, N("Do5", 1, 1), U("Nîmsofyan", 2, 4), N("Re5", 1, 2), SOFYAN};
    three[3].ms = 1000;  // a quarter-note tempo of 120
    three.push_back(N("Mi5", 1, 1));
    three.back().ms = 10;
    CRuvenkDoc doc2;
    const Imported r2 = Import(doc2, three);
    ASSERT_TRUE(r2.ok);
    EXPECT_EQ(r2.figures, "H4/4u2t60 N11/0 | H2/4u0t120 N12/1 | H4/4u2t60 N13/0 |.");
    EXPECT_TRUE(r2.Warned("önceki hız korundu"));
}

TEST(SymbTrImport, ReportCounts) {
    CRuvenkDoc doc;
    const Imported r = Import(doc, {SOFYAN, N("Fa5#4", 5, 8, "", 100), N("Fa5#4", 3, 8), G("Re5"),
                                    N("Do5", 1, 2), E(1, 2), N("Do7", 1, 2), N("Do8", 1, 2)});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.report.notes, 7);  // three tied pieces, the grace note and three notes
    EXPECT_EQ(r.report.rests, 1);
    EXPECT_EQ(r.report.accidentals, 1);
    EXPECT_EQ(r.report.ties, 2);
    EXPECT_EQ(r.report.measures, 3);
    ASSERT_EQ(r.report.warnings.size(), 1u);  // the two high pitches are one warning
    EXPECT_EQ(r.report.warnings[0].count, 2);
    EXPECT_EQ(r.report.warnings[0].row, 7);
    EXPECT_EQ(FormatWarning(r.report.warnings[0]),
              "satır 7: porteye sığmayan bir ses oktav pes yazıldı (2 satır)");
}

TEST(SymbTrImport, ReplacesTheDocumentAndLeavesItReady) {
    CRuvenkDoc doc;
    doc.title = "eski";
    doc.accidentalSystem = SYSTEM_RAUF_YEKTA;
    doc.lyricLineCount = 3;
    ASSERT_TRUE(Import(doc, {SOFYAN, N("Do5", 1, 1)}).ok);
    EXPECT_EQ(doc.title, "Deneme");
    EXPECT_EQ(doc.accidentalSystem, SYSTEM_AREL_EZGI);
    EXPECT_EQ(doc.lyricLineCount, 0);
    EXPECT_EQ(doc.cursorIndex, 0);
    EXPECT_EQ(doc.pendingAction, 0);
    EXPECT_TRUE(doc.IsModified());
}

// Malformed files: a clear message with the row, and the document untouched.
struct MalformedCase {
    const char* name;
    std::string text;
    const char* error;
};

class Malformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(Malformed, ErrorNamesTheRow) {
    const MalformedCase& c = GetParam();
    CRuvenkDoc doc;
    doc.title = "kalsın";
    std::string error;
    EXPECT_FALSE(ImportSymbTrText(c.text, BUSELIK, doc, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_EQ(doc.title, "kalsın");
    EXPECT_EQ(doc.FigureCount(), 0);
}

const std::string HEADER =
    "Sira\tKod\tNota53\tNotaAE\tKoma53\tKomaAE\tPay\tPayda\tMs\tLNS\tBas\tSoz1\tOffset\n";

INSTANTIATE_TEST_SUITE_P(
    Examples, Malformed,
    ::testing::Values(
        MalformedCase{"NoHeader", "1\t9\tDo5\tC5\t318\t318\t1\t4\t1000\t95\t96\t\t0.25\n",
                      "başlık satırı"},
        MalformedCase{"MissingColumn",
                      HEADER + "1\t51\t\t\t0\t0\t4\t4\t0\t6\t0\tSofyan\t0.0\n2\t9\tDo5\n",
                      "satır 2: 3 sütun var, 13 olmalı"},
        MalformedCase{"NotANumber",
                      HEADER + "1\t9\tDo5\tC5\t318\t318\tbir\t4\t1000\t95\t96\t\t0.25\n",
                      "satır 1: Pay 'bir' tam sayı değil"},
        MalformedCase{"BadPitch",
                      HEADER + "1\t9\tDo5#x\tC5\t318\t318\t1\t4\t1000\t95\t96\t\t0.25\n",
                      "satır 1: 'Do5#x' sesi"},
        MalformedCase{"NegativeDuration",
                      HEADER + "1\t9\tDo5\tC5\t318\t318\t-1\t4\t1000\t95\t96\t\t0.25\n",
                      "satır 1: eksi süre"},
        MalformedCase{"NoDenominator",
                      HEADER + "1\t9\tDo5\tC5\t318\t318\t3\t0\t1000\t95\t96\t\t0.25\n",
                      "satır 1: 3/0 süresi"},
        MalformedCase{"BadOffset",
                      HEADER + "1\t9\tDo5\tC5\t318\t318\t1\t4\t1000\t95\t96\t\tçeyrek\n",
                      "satır 1: Offset"},
        // The header must be the first line: a blank line before it, or an
        // empty file, is no SymbTr score (not an empty piece).
        MalformedCase{"BlankFirstLine",
                      "\n" + HEADER + "1\t9\tDo5\tC5\t318\t318\t1\t4\t1000\t95\t96\t\t0.25\n",
                      "başlık satırı"},
        MalformedCase{"Empty", "", "başlık satırı"},
        // More rows than a score may have figures.
        MalformedCase{"TooLarge",
                      [] {
                          std::string text = HEADER;
                          for (int i = 1; i <= MAX_FIGURES + 1; ++i)
                              text += std::to_string(i) +
                                      "\t9\tDo5\tC5\t318\t318\t1\t4\t1000\t95\t96\t\t0.25\n";
                          return text;
                      }(),
                      "en fazla 200000 şekil alabilir"}),
    CaseName<MalformedCase>);

TEST(SymbTrImport, ToleratesByteOrderMarkCrLfAndNoLastLineEnd) {
    std::string text = SymbTrFile({SOFYAN, N("Do5", 1, 1, "Ah ")});
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    crlf.pop_back();
    crlf.pop_back();
    CRuvenkDoc doc;
    std::string error;
    ASSERT_TRUE(ImportSymbTrText("\xEF\xBB\xBF" + crlf, BUSELIK, doc, error)) << error;
    EXPECT_EQ(Describe(doc), "H4/4u2t60 N11/0 |.");
    EXPECT_EQ(Syllables(doc), std::vector<std::string>{"Ah"});
}

// A piece with everything at once passes the general check, and every note
// sounds at its source pitch in our playback: its staff position and the
// koma in force give the source's Koma53.
TEST(SymbTrImport, PassesTheCheckAndSoundsAtTheSourcePitch) {
    // Hicaz: B four komas flat, C and F four komas sharp. Aksak 9/8, then Fer
    // 16/4 in sub-measures; a triplet, ties, a grace note, a repeated measure.
    const std::vector<Row> head = {U("Aksak", 9, 8),
                                   N("Si4b1", 1, 8, "Ey"),
                                   N("Do5", 1, 8, "gön", 100),
                                   N("Do5", 3, 8, "lüm "),
                                   G("Re5b2"),
                                   N("Re5b2", 1, 4),
                                   N("Mi5b1", 1, 8),
                                   N("Fa5#4", 1, 8),
                                   N("Fa5#3", 1, 4),
                                   N("Mi5b5", 1, 12),
                                   N("Re5b1", 1, 12),
                                   N("Do5#8", 1, 12),
                                   N("Si4b4", 5, 8, "SAZ")};
    const std::vector<Row> repeated = {N("La4", 1, 8), N("Sol4#1", 3, 8), N("La4", 1, 2),
                                       N("Si4b1", 1, 8)};
    const std::vector<Row> fer = {U("Fer", 16, 4),  N("La5b4", 3, 2), N("Sol5#6", 1, 2),
                                  N("Fa5#7", 2, 1), N("Mi5b8", 1, 1), N("Re5b5", 1, 1),
                                  N("Do5#1", 1, 1), N("Si4#2", 1, 1)};
    std::vector<Row> rows = head;
    rows.insert(rows.end(), repeated.begin(), repeated.end());
    rows.push_back(K(35, "", 9, 8));
    rows.insert(rows.end(), fer.begin(), fer.end());
    CRuvenkDoc doc;
    const Imported r = Import(doc, rows, "hicaz--sarki--aksak--ey_gonlum--ruvenk.txt");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.report.warnings.empty()) << FormatWarning(r.report.warnings.front());

    sIcra check(doc.figures, 0, doc.FigureCount());
    GeneralCheck(check, doc.StaffSpacing(), /*subMeasureCheck=*/true);
    EXPECT_TRUE(check.Findings().empty())
        << CHECK_MESSAGES[static_cast<std::size_t>(check.Findings()[0].code)];

    // Pitches in the order played, a tied or repeated pitch once (grace
    // notes always).
    std::vector<int> played, source;
    auto add = [](std::vector<int>& to, int koma53, bool grace) {
        if (to.empty() || to.back() != koma53 || grace) to.push_back(koma53);
    };
    sIcra walker(doc.figures, 0, doc.FigureCount());
    FormalCheck(walker, doc.StaffSpacing());
    MidiBuilder builder(walker, doc.keySignature);
    std::vector<PerformedNote> listing;
    builder.Build(MidiSettings{}, &listing);
    constexpr int STEP_KOMAS[7] = {0, 9, 18, 22, 31, 40, 49};
    for (const PerformedNote& n : listing) {
        if (n.rest) continue;
        ASSERT_EQ(n.koma % 10, 0);
        const int step = (n.staffPos + 24) % 7, octave = (n.staffPos + 24) / 7;
        add(played, 53 * (octave + 1) + STEP_KOMAS[step] + n.koma / 10, n.value == VALUE_GRACE);
    }
    for (const auto* part : {&head, &repeated, &repeated, &fer})
        for (const Row& row : *part) {
            SymbTrPitch p;
            if (ParsePitch53(row.nota, p)) add(source, p.Koma53(), row.kod == 8);
        }
    EXPECT_EQ(played, source);
}

// Random pieces that are metrically sound: the import passes the general
// check with the sub-measures of big usuls, warns of nothing, and plays every
// pitch of the source.
TEST(SymbTrImport, RandomSoundPieces) {
    constexpr int STEP_KOMAS[7] = {0, 9, 18, 22, 31, 40, 49};
    for (unsigned seed = 1; seed <= 60; ++seed) {
        std::vector<std::string> pitches;
        const std::vector<Row> rows = RandomSoundPiece(seed, pitches);
        CRuvenkDoc doc;
        const Imported r = Import(doc, rows);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_TRUE(r.report.warnings.empty())
            << seed << ": " << FormatWarning(r.report.warnings.front());

        sIcra check(doc.figures, 0, doc.FigureCount());
        GeneralCheck(check, doc.StaffSpacing(), true);
        EXPECT_TRUE(check.Findings().empty())
            << "seed " << seed << ": "
            << CHECK_MESSAGES[static_cast<std::size_t>(check.Findings()[0].code)];

        sIcra walker(doc.figures, 0, doc.FigureCount());
        FormalCheck(walker, doc.StaffSpacing());
        MidiBuilder builder(walker, doc.keySignature);
        std::vector<PerformedNote> listing;
        builder.Build(MidiSettings{}, &listing);
        std::vector<int> played, source;
        // A tie chain plays one pitch: its continuation notes are slurred
        // from the note before at the same pitch.
        int previousTiming = 0, previousKoma = -1;
        for (const PerformedNote& n : listing) {
            if (n.rest) {
                previousKoma = -1;
                continue;
            }
            const int step = (n.staffPos + 24) % 7, octave = (n.staffPos + 24) / 7;
            const int koma53 = 53 * (octave + 1) + STEP_KOMAS[step] + n.koma / 10;
            const bool continuation = koma53 == previousKoma && previousTiming >= 32 &&
                                      previousTiming < 64 && (previousTiming & 16) == 0 &&
                                      n.value != VALUE_GRACE;
            if (!continuation) played.push_back(koma53);
            previousTiming = n.timing;
            previousKoma = koma53;
        }
        for (const std::string& p : pitches) {
            SymbTrPitch sp;
            ASSERT_TRUE(ParsePitch53(p, sp));
            source.push_back(sp.Koma53());
        }
        EXPECT_EQ(played, source) << "seed " << seed;
    }
}

// Damaged files never bring the importer down: it imports them or names a row.
TEST(SymbTrImport, DamagedFilesImportOrNameTheRow) {
    std::vector<std::string> pitches;
    const std::string good = SymbTrFile(RandomSoundPiece(7, pitches));
    std::mt19937 rng(11);
    const std::string bytes = "\t\n 0123456789-#b.Es_\xC3\xBC";
    for (int i = 0; i < 300; ++i) {
        std::string text = good;
        for (int k = 0; k < 1 + static_cast<int>(rng() % 4); ++k) {
            const std::size_t at = rng() % text.size();
            switch (rng() % 3) {
                case 0:
                    text[at] = bytes[rng() % bytes.size()];
                    break;
                case 1:
                    text.erase(at, 1 + rng() % 8);
                    break;
                default:
                    text.insert(at, 1, bytes[rng() % bytes.size()]);
                    break;
            }
        }
        CRuvenkDoc doc;
        std::string error;
        if (!ImportSymbTrText(text, BUSELIK, doc, error)) {
            EXPECT_TRUE(error.rfind("satır ", 0) == 0 || error.find("başlık") != std::string::npos)
                << error;
        }
    }
}

}  // namespace
