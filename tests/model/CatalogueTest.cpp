// The makam, form and usul tables and the check messages.
#include <gtest/gtest.h>

#include <set>

#include "model/Catalogue.h"
#include "model/Codes.h"

namespace {

TEST(Catalogue, MakamNamesEndInOneBlankExceptTwo) {
    for (int i = 0; i < MAKAM_COUNT; ++i) {
        auto name = MAKAMS[i].name;
        bool blank = !name.empty() && name.back() == ' ';
        // Rows 33 and 137 are the only names without the trailing blank; every other name ends in
        // one.
        EXPECT_EQ(blank, i != 33 && i != 137) << i;
        // Looks at the character before the last, so no name, with or without its trailing blank,
        // can end in two blanks.
        EXPECT_NE(name.substr(0, name.size() - 1).back(), ' ') << i;
    }
    EXPECT_EQ(MAKAMS[0].name, "Acem ");
    EXPECT_EQ(MAKAMS[33].name, "Dilrübâ");
    EXPECT_EQ(MAKAMS[137].name, "Şehnâz Hâverân");
    EXPECT_EQ(MAKAMS[160].name, "Zirgûleli Sûz'nâk ");
    EXPECT_EQ(MAKAMS[160].keySignature, "T-mbLbf# ");
    // The duplicate names stay, each with its own row.
    EXPECT_EQ(MAKAMS[60].name, MAKAMS[61].name);
    EXPECT_EQ(MAKAMS[80].name, MAKAMS[81].name);
}

TEST(Catalogue, KeySignatureStringsArePairsEndedByABlank) {
    std::set<std::string> pairs;
    for (int i = 0; i < MAKAM_COUNT; ++i) {
        auto key = MAKAMS[i].keySignature;
        // A key signature string is two-character pairs plus one closing blank, so its length is
        // odd; the ASSERT ends the test before the pair loop reads a broken string.
        ASSERT_EQ(key.size() % 2, 1u) << i;
        EXPECT_EQ(key.back(), ' ') << i;
        // The condition p + 1 < size stops before the closing blank, so each step reads a note
        // letter at p and an accidental character at p + 1.
        for (std::size_t p = 0; p + 1 < key.size(); p += 2) {
            EXPECT_LT(FindChar(key[p], NOTE_LETTERS), 23) << i;
            EXPECT_LT(FindChar(key[p + 1], ACCIDENTAL_CHARS), 10) << i;
            pairs.insert(std::string(key.substr(p, 2)));
        }
    }
    // Every pair in the whole table is collected and compared with this exact set, so a row that
    // brings in a new letter and accidental pair fails here.
    EXPECT_EQ(pairs, (std::set<std::string>{"T-", "f#", "d#", "Tb", "TB", "rb", "mb", "m-", "f+",
                                             "mB", "S#", "f*", "Lb", "r#", "L#", "m#", "s#"}));
}

TEST(Catalogue, Forms) {
    EXPECT_EQ(FORMS[0], "Şarkı ");
    EXPECT_EQ(FORMS[6], "Nakış Baeste ");
    EXPECT_EQ(FORMS[36], "Oyun Havası");
    for (int i = 0; i < FORM_COUNT - 1; ++i) EXPECT_EQ(FORMS[i].back(), ' ') << i;
}

// Strokes are letter and duration pairs, so only the odd positions are read: an apostrophe counts
// one quarter beat, an exclamation mark two, and a digit d counts d whole beats; for example
// "a1b!c'" gives 4 + 2 + 1 = 7 quarters, and 7 / 4 truncates to 1 beat.
int Beats(std::string_view strokes) {
    int quarters = 0;  // in quarter beats
    for (std::size_t i = 1; i < strokes.size(); i += 2) {
        char c = strokes[i];
        quarters += c == '\'' ? 1 : c == '!' ? 2 : 4 * (c - '0');
    }
    return quarters / 4;
}

TEST(Catalogue, StrokePatternsAddUpToTheBeats) {
    for (int i = 0; i < USUL_COUNT; ++i) {
        const auto& u = USULS[i];
        ASSERT_EQ(u.strokes.size() % 2, 0u) << i;
        for (std::size_t p = 0; p < u.strokes.size(); p += 2)
            EXPECT_NE(std::string_view("abcghkxyz").find(u.strokes[p]), std::string_view::npos) << i;
        // Rows 58 and 61 are held to 34 and 86 instead of their beats field; row 61's field is 88,
        // as the next test shows.
        int expected = i == 58 ? 34 : i == 61 ? 86 : u.beats;
        EXPECT_EQ(Beats(u.strokes), expected) << i << " " << u.name;
    }
}

// Only rows 37 to 60 carry measure lengths.
TEST(Catalogue, MeasureLengthsOnlyForTheLongUsuls) {
    for (int i = 0; i < USUL_COUNT; ++i)
        EXPECT_EQ(!USULS[i].measureLengths.empty(), i >= 37 && i <= 60) << i;
    EXPECT_EQ(USULS[61].name, "Darb-i Fetih");
    EXPECT_EQ(USULS[61].beats, 88);
    // The strings that stood one row early are realigned: every string adds
    // up to its own row's beats.
    EXPECT_EQ(USULS[43].measureLengths, "6444");  // Nîm Devir
    EXPECT_EQ(USULS[44].measureLengths, "4664");  // Fahte
    EXPECT_EQ(USULS[45].measureLengths, "54444");  // Durak Evferi
    EXPECT_EQ(USULS[60].measureLengths, "446644444444444");  // Hâvî
    // Each digit is one measure's beats, so "6444" for row 43 sums to 18, and that sum must equal
    // the row's beats.
    for (int i = 37; i <= 60; ++i) {
        int sum = 0;
        for (char c : USULS[i].measureLengths) sum += c - '0';
        EXPECT_EQ(sum, USULS[i].beats) << i << " " << USULS[i].name;
    }
    EXPECT_EQ(USULS[31].name, "Nîm  Evsat");  // two blanks, as the table has it
}

TEST(Catalogue, UsulsOfferedForAMetre) {
    // The result is the table indices of the usuls for that metre, compared in this exact order; a
    // metre with none, here 17 and 0, gives an empty vector.
    EXPECT_EQ(UsulsForMetre(9), (std::vector<int>{14, 15, 16, 17, 18, 19, 20}));
    EXPECT_TRUE(UsulsForMetre(17).empty());
    EXPECT_EQ(UsulsForMetre(4), (std::vector<int>{2}));
    EXPECT_EQ(UsulsForMetre(28), (std::vector<int>{51, 52, 53, 54}));
    EXPECT_TRUE(UsulsForMetre(0).empty());
}

TEST(Catalogue, CheckMessages) {
    // Index 0 of the messages is the empty string.
    EXPECT_EQ(CHECK_MESSAGES[0], "");
    EXPECT_EQ(CHECK_MESSAGES[1], "Tekrar'dan sonra dolap eksik");
    EXPECT_EQ(CHECK_MESSAGES[25], "Ölcü tamamlanmadan degistiriliyor");
}

}  // namespace
