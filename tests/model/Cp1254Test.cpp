// The text codec between score-file bytes and the program's UTF-8.
#include <gtest/gtest.h>

#include "model/Cp1254.h"

namespace {

TEST(Cp1254, EveryByteRoundTrips) {
    for (int b = 0; b < 256; ++b) {
        std::string byte(1, static_cast<char>(b));
        std::string text = Cp1254ToUtf8(byte);
        EXPECT_EQ(Utf8Length(text), 1) << b;
        EXPECT_EQ(Utf8ToCp1254(text), byte) << b;
    }
}

TEST(Cp1254, TurkishLetters) {
    struct Case {
        const char* utf8;
        const char* bytes;
    } cases[] = {
        {"Ğ", "\xD0"}, {"ğ", "\xF0"}, {"İ", "\xDD"}, {"ı", "\xFD"}, {"Ş", "\xDE"}, {"ş", "\xFE"},
        {"Ç", "\xC7"}, {"ç", "\xE7"}, {"Ö", "\xD6"}, {"ö", "\xF6"}, {"Ü", "\xDC"}, {"ü", "\xFC"},
        {"â", "\xE2"}, {"î", "\xEE"}, {"û", "\xFB"}, {"°", "\xB0"}, {"¦", "\xA6"}, {"€", "\x80"},
        {"«", "\xAB"}, {"»", "\xBB"}, {"©", "\xA9"}, {"Dügâh", "D\xFCg\xE2h"},
    };
    for (auto c : cases) {
        EXPECT_EQ(Utf8ToCp1254(c.utf8), c.bytes) << c.utf8;
        EXPECT_EQ(Cp1254ToUtf8(c.bytes), c.utf8) << c.utf8;
    }
}

TEST(Cp1254, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(Utf8ToCp1254("a\xE2\x82\xB9z"), "a?z");      // ₹
    EXPECT_EQ(Utf8ToCp1254("\xF0\x9F\x8E\xB5"), "?");     // a four-byte character
    EXPECT_EQ(Utf8ToCp1254("x\xC3"), "x?");               // cut sequence
    EXPECT_EQ(Utf8ToCp1254("\xFF\xFE"), "??");            // not UTF-8 at all
    EXPECT_EQ(Utf8ToCp1254("Ž"), "?");                    // in 1252, not in 1254
}

}  // namespace

TEST(Cp1254, TheCharactersTheCodePageCannotHold) {
    const struct {
        const char* text;
        const char* lost;
    } cases[] = {
        {"Gönül şâd İstanbul €", ""},  // Turkish letters, circumflexes, the euro sign
        {"aşk ☺ ya", "☺"},
        {"שָׁלוֹם", "שָׁלוֹם"},       // Hebrew letters and their points
        {"e\u0301", "\u0301"},  // a combining accent
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Cp1254Unwritable(c.text), c.lost) << c.text;
}
