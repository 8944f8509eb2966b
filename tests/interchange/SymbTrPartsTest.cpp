// The importer's parts: Nota53 spellings, rows as read, durations as note
// values, names against our catalogue (slugs, aliases, usul beats and metre
// rescales, sub-measure lengths) and Turkish letters restored in slugs.
#include <gtest/gtest.h>

#include "interchange/NoteValues.h"
#include "interchange/SymbTrImportParts.h"
#include "interchange/SymbTrNames.h"
#include "interchange/SymbTrReader.h"
#include "model/Catalogue.h"

namespace {

// One Nota53 spelling, whether ParsePitch53 should accept it, and the staff position and 53-koma
// value it should yield; those two numbers are read only when ok is true.
struct PitchCase {
    const char* text;
    bool ok;
    int staffPos, koma53;
};

class Pitch53 : public ::testing::TestWithParam<PitchCase> {};

TEST_P(Pitch53, SpellingToStaffAndKomas) {
    const PitchCase& c = GetParam();
    SymbTrPitch p;
    // Asserted rather than expected, so that a wrong accept or reject stops here before p is read.
    ASSERT_EQ(ParsePitch53(c.text, p), c.ok) << c.text;
    // Rejected spellings end the case here, so their zero fields are never compared.
    if (!c.ok) return;
    EXPECT_EQ(p.StaffPos(), c.staffPos);
    EXPECT_EQ(p.Koma53(), c.koma53);
}

// A trailing sign and digit shift the natural by that many komas: Si4 is 314 and Si4b4 is 314 - 4
// = 310, while Fa5#4 and Fa5#1 differ by three (344 against 341). Spellings without an octave,
// with no digit after the sign, with an unknown sign or with a zero amount must be refused.
INSTANTIATE_TEST_SUITE_P(
    Examples, Pitch53,
    ::testing::Values(PitchCase{"Do4", true, 4, 265}, PitchCase{"La4", true, 9, 305},
                      PitchCase{"Si4", true, 10, 314}, PitchCase{"Si4b4", true, 10, 310},
                      PitchCase{"Re5", true, 12, 327}, PitchCase{"Fa5#4", true, 14, 344},
                      PitchCase{"Sol3", true, 1, 243}, PitchCase{"Sol6", true, 22, 402},
                      PitchCase{"Mi5b8", true, 13, 328}, PitchCase{"Fa5#1", true, 14, 341},
                      PitchCase{"Es", false, 0, 0}, PitchCase{"Do", false, 0, 0},
                      PitchCase{"C5", false, 0, 0}, PitchCase{"Do5#", false, 0, 0},
                      PitchCase{"Do5x4", false, 0, 0}, PitchCase{"Do5#0", false, 0, 0}));

// The first line is a header and is not returned as a row. The last line has no newline and must
// still be read. Row 1 has an empty Nota53 and Kod 51, and comes back as KOD_USUL with its Soz1
// text.
TEST(SymbTrRows, FieldsAsTheFileHasThem) {
    const std::string text =
        "Sira\tKod\tNota53\tNotaAE\tKoma53\tKomaAE\tPay\tPayda\tMs\tLNS\tBas\tSoz1\tOffset\n"
        "1\t51\t\t\t0\t0\t9\t8\t0\t20\t0\tAksak\t0.0\n"
        "2\t9\tSi4b4\tB4b4\t310\t310\t3\t16\t375\t100\t96\tgül  \t0.1666\n"
        "3\t8\tDo5\tC5\t318\t318\t0\t0\t0\t95\t96\t\t0.1666";
    std::vector<SymbTrRow> rows;
    std::string error;
    ASSERT_TRUE(ReadSymbTrRows(text, rows, error)) << error;
    // Three data rows: the header is not counted.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].kod, KOD_USUL);
    EXPECT_EQ(rows[0].soz1, "Aksak");
    EXPECT_EQ(rows[1].row, 2);
    EXPECT_EQ(rows[1].pay, 3);
    EXPECT_EQ(rows[1].payda, 16);
    EXPECT_EQ(rows[1].ms, 375);
    EXPECT_EQ(rows[1].lns, 100);
    EXPECT_EQ(rows[1].soz1, "gül  ");  // trailing blanks carry meaning
    EXPECT_DOUBLE_EQ(rows[1].offset, 0.1666);
    EXPECT_EQ(rows[2].kod, KOD_GRACE);
    EXPECT_FALSE(rows[1].IsRest());
}

// Durations in 1/384 of a whole note as our values, longest first.
struct SplitCase {
    // Length in 1/384 of a whole note: 384 is a whole, 96 a quarter, 48 an eighth.
    int units;
    bool plainOnly;
    const char* values;  // code and "." for a dot, blank separated; "" when none adds up
};

// Joins the value codes with single blanks and adds "." to dotted ones. An empty result gives "",
// the same as the "none adds up" cases.
std::string Written(const std::vector<NoteValue>& values) {
    std::string out;
    for (const NoteValue& v : values) {
        if (!out.empty()) out += ' ';
        out += std::to_string(v.value) + (v.dot ? "." : "");
    }
    return out;
}

class Split : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Split, FewestValues) {
    const SplitCase& c = GetParam();
    // plainOnly asks for a split without dots, the form used for rests.
    const std::vector<NoteValue> values = SplitDuration(c.units, c.plainOnly);
    EXPECT_EQ(Written(values), c.values) << c.units;
    int sum = 0;
    for (const NoteValue& v : values) sum += NoteValueUnits(v);
    // An empty result means no split exists, for example 3 units, below the smallest value of 6,
    // or 0. The sum is checked only when values come back.
    if (!values.empty()) {
        EXPECT_EQ(sum, c.units);
    }
}

// Traced examples: 240 is a half (192) plus an eighth (48), so "1 3". 132 is a quarter (96) plus a
// dotted sixteenth (24 + 12 = 36), so "2 4.". With plainOnly, 144 becomes "2 3" (96 + 48) instead
// of "2.", and 9 has no plain split.
INSTANTIATE_TEST_SUITE_P(
    Examples, Split,
    ::testing::Values(SplitCase{96, false, "2"}, SplitCase{144, false, "2."},
                      SplitCase{576, false, "0."}, SplitCase{240, false, "1 3"},  // 5/8
                      SplitCase{336, false, "1. 3"},  // 7/8, double-dotted
                      SplitCase{432, false, "0 3"},   // 9/8
                      SplitCase{480, false, "0 2"},   // 5/4
                      SplitCase{120, false, "2 4"},   // 5/16
                      SplitCase{132, false, "2 4."},  // 11/32
                      SplitCase{9, false, "6."}, SplitCase{15, false, "6. 6"},
                      SplitCase{1536, false, "0 0. 0."},  // beyond three wholes, wholes first
                      SplitCase{3, false, ""}, SplitCase{0, false, ""},
                      // Rests: plain values only.
                      SplitCase{144, true, "2 3"}, SplitCase{36, true, "4 5"},
                      SplitCase{9, true, ""}));

// A triplet value takes two thirds of the plain value's units: 256 is 2/3 of 384 (code 0), and 4
// is 2/3 of 6 (code 6). Neither 48 nor 2 is two thirds of any value, so both give -1.
TEST(NoteValues, TripletCodes) {
    EXPECT_EQ(TripletValueCode(256), 0);
    EXPECT_EQ(TripletValueCode(32), 3);
    EXPECT_EQ(TripletValueCode(4), 6);
    EXPECT_EQ(TripletValueCode(48), -1);
    EXPECT_EQ(TripletValueCode(2), -1);
}

// The directory part is dropped and the name is split on "--" into makam, form, usul, title and
// composer. An empty last field gives an empty composer.
TEST(SymbTrNames, FileNameSlugs) {
    const SymbTrFileName n = SplitSymbTrFileName("/a/b/ussak--sarki--aksak--bir_gun--.txt");
    EXPECT_EQ(n.makam, "ussak");
    EXPECT_EQ(n.form, "sarki");
    EXPECT_EQ(n.usul, "aksak");
    EXPECT_EQ(n.title, "bir_gun");
    EXPECT_EQ(n.composer, "");
    // A name with fewer fields leaves the later ones empty.
    const SymbTrFileName short_ = SplitSymbTrFileName("rast--pesrev.txt");
    EXPECT_EQ(short_.form, "pesrev");
    EXPECT_EQ(short_.usul, "");
}

struct MakamCase {
    const char* slug;
    const char* name;  // our row's name, "" for none
};

class Makams : public ::testing::TestWithParam<MakamCase> {};

// FindMakamRow returns an index into MAKAMS, or -1 when the slug matches no row.
TEST_P(Makams, SlugToRow) {
    const MakamCase& c = GetParam();
    const int row = FindMakamRow(c.slug);
    // An empty expected name means the slug must not be found.
    if (std::string(c.name).empty()) {
        EXPECT_EQ(row, -1) << c.slug;
    } else {
        ASSERT_GE(row, 0) << c.slug;
        EXPECT_EQ(MAKAMS[static_cast<std::size_t>(row)].name, c.name);
    }
}

// Catalogue names are compared exactly, trailing blank included. Slugs drop spaces and diacritics,
// and prefixed slugs such as hicaz_uzzal and yeni_cargah map to a single catalogue row.
INSTANTIATE_TEST_SUITE_P(
    Examples, Makams,
    ::testing::Values(MakamCase{"hicaz", "Hicaz "},
                      MakamCase{"kurdilihicazkar", "Kürdîli Hicazkâr "},
                      MakamCase{"rahatfeza", "Râhatfeza "},
                      MakamCase{"tarzinevin", "Tarz-ı Nevîn "},
                      MakamCase{"acemasiran", "Acem Aşîrân "}, MakamCase{"mahur", "Mâhûr "},
                      MakamCase{"karcigar", "Karcığar "}, MakamCase{"suzidil", "Sûz-i Dil "},
                      MakamCase{"nihavent", "Nihâvend "}, MakamCase{"suzinak", "Sûz'nâk "},
                      MakamCase{"sedaraban", "Şedd-i Arabân "}, MakamCase{"hicaz_uzzal", "Uzzal "},
                      MakamCase{"yeni_cargah", "Çargâh "}, MakamCase{"dilruba", "Dilrübâ"},
                      MakamCase{"zirguleli_suzinak", "Zirgûleli Sûz'nâk "},
                      MakamCase{"basit_suznak", ""}, MakamCase{"", ""}));

// The returned row indexes FORMS directly, so only slugs known to match are used this way. The
// unknown slug is checked for -1 on its own.
TEST(SymbTrNames, FormSlugs) {
    EXPECT_EQ(FORMS[static_cast<std::size_t>(FindFormRow("sarki"))], "Şarkı ");
    EXPECT_EQ(FORMS[static_cast<std::size_t>(FindFormRow("yuruksemai"))], "Yürük Semâî ");
    EXPECT_EQ(FORMS[static_cast<std::size_t>(FindFormRow("nakisbeste"))], "Nakış Baeste ");
    EXPECT_EQ(FORMS[static_cast<std::size_t>(FindFormRow("oyunhavasi"))], "Oyun Havası");
    EXPECT_EQ(FindFormRow("kanto"), -1);
}

// Name, metre and unit as read from the file; the expected row and the metre and unit after any
// rescale; and whether the name alone is recognised.
struct UsulCase {
    const char* name;
    int metre, unit;
    int row, wantMetre, wantUnit;
    bool nameKnown;
};

class Usuls : public ::testing::TestWithParam<UsulCase> {};

TEST_P(Usuls, NameAndBeats) {
    const UsulCase& c = GetParam();
    const UsulMatch m = MatchUsul(c.name, c.metre, c.unit);
    EXPECT_EQ(m.row, c.row) << c.name;
    EXPECT_EQ(m.metre, c.wantMetre);
    EXPECT_EQ(m.unit, c.wantUnit);
    EXPECT_EQ(m.nameKnown, c.nameKnown);
    // The catalogue name is compared only when a row is expected.
    if (c.row >= 0) {
        EXPECT_EQ(m.name, USULS[static_cast<std::size_t>(c.row)].name);
    }
}

// A rescale keeps the length: Düyek 16/8 becomes 8/4, and Devr-i Kebîr 14/2 becomes 28/4. Sofyan
// at 5/4 is a known name whose beats fit no row, so row -1 with nameKnown true. For unknown names
// the metre and unit pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Examples, Usuls,
    ::testing::Values(
        UsulCase{"Sofyan", 4, 4, 2, 4, 4, true},
        UsulCase{"Yürüksemâî III", 6, 8, 4, 6, 8, true},  // a numbered variant
        UsulCase{"Hafîf (ağır)", 32, 2, 56, 32, 2, true},
        UsulCase{"Nîmsofyan", 2, 4, 0, 2, 4, true}, UsulCase{"Senginsemâî", 6, 4, 6, 6, 4, true},
        UsulCase{"Çeng-i Harbî", 10, 8, 26, 10, 8, true},
        UsulCase{"Ağırevfer", 9, 4, 17, 9, 4, true},
        UsulCase{"Düyek", 16, 8, 10, 8, 4, true},          // written at twice the beats
        UsulCase{"Devr-i Kebîr", 14, 2, 52, 28, 4, true},  // at half the beats
        UsulCase{"Devr-i Revân", 13, 8, 32, 13, 8, true},  // within "Sarki Devr-i Revâni"
        UsulCase{"Sofyan", 5, 4, -1, 5, 4, true}, UsulCase{"2+2+3", 7, 16, -1, 7, 16, false},
        UsulCase{"Zencîr", 120, 4, -1, 120, 4, false}));

// Hafîf's lengths add to 6 + 6 + 4 * 5 = 32, the beats of its 32/2 metre.
TEST(SymbTrNames, SubMeasureLengths) {
    EXPECT_EQ(SubMeasureBeats(38), (std::vector<int>{4, 4, 4, 4}));  // Fer, as the table has it
    EXPECT_EQ(SubMeasureBeats(56), (std::vector<int>{6, 6, 4, 4, 4, 4, 4}));  // Hafîf
    EXPECT_EQ(SubMeasureBeats(44), (std::vector<int>{4, 6, 6, 4}));  // Fahte
    EXPECT_EQ(SubMeasureBeats(42), (std::vector<int>{6, 4, 4, 4}));  // Darb-i Türkî: one cycle
    EXPECT_EQ(SubMeasureBeats(43), (std::vector<int>{6, 4, 4, 4}));  // Nîm Devir
    EXPECT_EQ(SubMeasureBeats(2), std::vector<int>{});   // Sofyan: no sub-measures
    EXPECT_EQ(SubMeasureBeats(61), std::vector<int>{});  // Darb-i Fetih: none in the table
    // Rows with no sub-measures sum to 0 and are skipped. Every other row's lengths must add up to
    // that row's beats.
    for (int row = 37; row <= 60; ++row) {
        int sum = 0;
        for (int b : SubMeasureBeats(row)) sum += b;
        if (sum != 0) {
            EXPECT_EQ(sum, USULS[static_cast<std::size_t>(row)].beats) << row;
        }
    }
}

// BeamBreaks gives break offsets in units within the measure, with no break at 0 or at the end:
// Aksak's 2+2+2+3 eighths break at 96, 192 and 288.
TEST(SymbTrNames, BeamBreaksFollowTheUsul) {
    struct Case {
        int row, metre, unit;
        std::vector<int> breaks;  // in eighths (48 units) or quarters (96)
    };
    const Case cases[] = {
        {15, 9, 8, {2, 4, 6}},        // Aksak: 2+2+2+3
        {4, 6, 8, {3}},               // Yürük Semâî: 3+3
        {10, 8, 8, {2, 4, 6}},        // Düyek in eighths: pairs
        {21, 10, 8, {2, 5, 7}},       // Curcuna: 2+3+2+3
        {8, 7, 8, {3, 5}},            // Devr-i Hindî: 3+2+2
        {-1, 7, 8, {2, 4}},           // no usul: twos and a last three
        {2, 4, 4, {2, 4, 6}},         // Sofyan: every quarter
        {56, 32, 2, {}},              // Hafîf in halves: every quarter (checked below)
    };
    for (const Case& c : cases) {
        std::vector<int> expected;
        // Eighth counts become units: 2 becomes 96.
        for (int b : c.breaks) expected.push_back(b * 48);
        // 32 halves make 64 quarters, so breaks fall at 96, 192 and so on up to 63 * 96 = 6048.
        if (c.row == 56) {
            for (int q = 1; q < 64; ++q) expected.push_back(q * 96);
        }
        EXPECT_EQ(symbtr::BeamBreaks(c.row, c.metre, c.unit), expected) << c.row;
    }
}

// With true, each word is capitalised. With false, only the first word is ("Gönül ey"). Letters
// are restored only for words that the catalogue or Add has supplied.
TEST(SymbTrNames, SlugsWithTurkishLetters) {
    TurkishWords words;
    words.AddCatalogue();
    words.Add("gönül");
    // A word keeps the first spelling our tables give it.
    EXPECT_EQ(PrettySlug("kurdili_hicazkar", words, true), "Kürdîli Hicâzkâr");
    EXPECT_EQ(PrettySlug("gonul_ey", words, false), "Gönül ey");
    // Capitalising a word that starts with i gives the dotted capital İ.
    EXPECT_EQ(PrettySlug("ibrahim_bey", words, true), "İbrahim Bey");
    EXPECT_EQ(PrettySlug("", words, true), "");
    EXPECT_EQ(FoldTurkish("Şedd-i Arabân"), "sedd-i araban");
    // NameKey folds like FoldTurkish and also drops the apostrophe and the trailing blank, so it
    // can match catalogue names against slugs.
    EXPECT_EQ(NameKey("Sûz'nâk "), "suznak");
}

}  // namespace
