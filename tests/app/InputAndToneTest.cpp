// Keys into code-page-1254 characters, the tones of the beeper, and the
// command line.
#include <gtest/gtest.h>

#include <QApplication>
#include <cmath>
#include <cstdlib>

#include "app/AppShell.h"
#include "app/KeyInput.h"
#include "app/ToneBeeper.h"

// Each case pairs a Qt key code and its UTF-8 text with the expected view key, the code-page-1254
// bytes, and the count of characters that have no place in that code page.
TEST(KeyInput, KeysAndCharacters) {
    using Key = EditCommands::Key;
    struct Case {
        int key;
        const char* text;  // UTF-8
        std::optional<Key> viewKey;
        std::string chars;
        int unsupported;
    };
    // Letters outside the code page give no byte and count as unsupported. Navigation keys give
    // only a view key. Return and Enter both give a carriage return, and a bare Shift gives
    // nothing.
    const Case cases[] = {
        {Qt::Key_T, "T", std::nullopt, "T", 0},
        {Qt::Key_8, "8", std::nullopt, "8", 0},
        {Qt::Key_degree, "°", std::nullopt, "\xB0", 0},
        {0, "ş", std::nullopt, "\xFE", 0},
        {0, "Ş", std::nullopt, "\xDE", 0},
        {0, "ğ", std::nullopt, "\xF0", 0},
        {0, "Ğ", std::nullopt, "\xD0", 0},
        {0, "ı", std::nullopt, "\xFD", 0},
        {0, "İ", std::nullopt, "\xDD", 0},
        {0, "ç", std::nullopt, "\xE7", 0},
        {0, "ö", std::nullopt, "\xF6", 0},
        {0, "ü", std::nullopt, "\xFC", 0},
        {Qt::Key_Question, "?", std::nullopt, "?", 0},
        {0, "Ж", std::nullopt, "", 1},
        {0, "😀", std::nullopt, "", 1},
        {Qt::Key_Return, "\r", std::nullopt, "\r", 0},
        {Qt::Key_Enter, "\r", std::nullopt, "\r", 0},
        {Qt::Key_Backspace, "\b", Key::Backspace, "", 0},
        {Qt::Key_Escape, "\x1b", Key::Escape, "", 0},
        {Qt::Key_Delete, "\x7f", Key::Delete, "", 0},
        {Qt::Key_PageDown, "", Key::PageDown, "", 0},
        {Qt::Key_Left, "", Key::Left, "", 0},
        {Qt::Key_Shift, "", std::nullopt, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Cases with key 0 depend on the text alone.
        const KeyInput in = TranslateKey(c.key, QString::fromUtf8(c.text));
        EXPECT_EQ(in.key, c.viewKey);
        EXPECT_EQ(in.chars, c.chars);
        EXPECT_EQ(in.unsupported, c.unsupported);
    }
}

TEST(ToneBeeper, TonesHaveTheirFrequencyAndLength) {
    for (auto [hz, ms] : {std::pair{440, 100}, std::pair{555, 100}, std::pair{500, 50}}) {
        SCOPED_TRACE(hz);
        // At 44100 samples per second, 100 ms gives 4410 samples and 50 ms gives 2205.
        const std::vector<std::int16_t> s = ToneSamples(hz, ms, 44100);
        ASSERT_EQ(static_cast<int>(s.size()), 44100 * ms / 1000);
        // Rising zero crossings count the periods.
        int crossings = 0;
        // A rising crossing is a negative sample followed by a non-negative one, one per period;
        // 440 Hz over 100 ms gives 44, plus or minus one.
        for (std::size_t i = 1; i < s.size(); ++i)
            if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
        EXPECT_NEAR(crossings, hz * ms / 1000, 1);
        // Soft ends, no click.
        EXPECT_LE(std::abs(s.front()), 1);
        EXPECT_LE(std::abs(s.back()), 200);
        int peak = 0;
        for (std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
        // The peak must fall between 8000 and 12000, well inside the 16-bit range of 32767.
        EXPECT_GT(peak, 8000);
        EXPECT_LT(peak, 12000);
    }
    // A zero frequency or a zero length yields no samples.
    EXPECT_TRUE(ToneSamples(0, 100, 44100).empty());
    EXPECT_TRUE(ToneSamples(440, 0, 44100).empty());
}

TEST(ToneBeeper, FallsBackToTheBellWithoutADevice) {
    struct Case {
        const char* driver;
        bool device;
    };
    for (const Case& c : {Case{"dummy", true}, Case{"no-such-driver", false}}) {
        SCOPED_TRACE(c.driver);
        // SDL reads SDL_AUDIODRIVER; the dummy driver opens a silent device, and an unknown name
        // opens none.
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        int bells = 0;
        {
            // The callback stands in for the bell and counts the tones that fall back to it.
            ToneBeeper tones([&] { ++bells; });
            tones.Beep(440, 100);
            tones.Beep(555, 100);
            EXPECT_EQ(tones.HasDevice(), c.device);
            // ToneCount counts both tones, with or without a device.
            EXPECT_EQ(tones.ToneCount(), 2);
        }
        // Bells are counted after the beeper is destroyed: none with a device, one per tone
        // without.
        EXPECT_EQ(bells, c.device ? 0 : 2);
        unsetenv("SDL_AUDIODRIVER");
    }
}

TEST(CommandLine, OpenPrintAndMeasure) {
    struct Case {
        QStringList args;
        QStringList files;
        bool print;
        QString output;
        bool measure;
        bool error;
    };
    // The trailing words after /pt are not taken as files. --print with no file is an error, and
    // so is --output without printing.
    const Case cases[] = {
        {{}, {}, false, {}, false, false},
        {{"a.rvk", "b.rvk"}, {"a.rvk", "b.rvk"}, false, {}, false, false},
        {{"/p", "a.rvk"}, {"a.rvk"}, true, {}, false, false},
        {{"--print", "a.rvk", "--output", "a.pdf"}, {"a.rvk"}, true, "a.pdf", false, false},
        {{"/pt", "a.rvk", "Printer", "Driver", "Port"}, {"a.rvk"}, true, {}, false, false},
        {{"--measure-startup", "a.rvk"}, {"a.rvk"}, false, {}, true, false},
        {{"--print"}, {}, true, {}, false, true},
        {{"a.rvk", "--output", "a.pdf"}, {"a.rvk"}, false, "a.pdf", false, true},
        {{"--bogus"}, {}, false, {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // The program name is put in front as the first argument, as in argv.
        const StartOptions o = ParseCommandLine(QStringList{QStringLiteral("ruvenk")} + c.args);
        EXPECT_EQ(!o.error.isEmpty(), c.error);
        // For an error case, the other fields are not checked.
        if (c.error) continue;
        EXPECT_EQ(o.files, c.files);
        EXPECT_EQ(o.print, c.print);
        EXPECT_EQ(o.printOutput, c.output);
        EXPECT_EQ(o.measureStartup, c.measure);
    }
}
