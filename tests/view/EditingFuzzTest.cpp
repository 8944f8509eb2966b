// Long random sessions of keys, characters, commands and mouse events on
// random scores (a seeded loop, so that a failure repeats): nothing crashes,
// the cursor and the mark stay inside the score, and the score always writes
// and reads back to the same bytes. And a score typed key by key is laid out
// after every key exactly as a fresh layout of the finished score.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "support/EditHarness.h"
#include "view/Clipboard.h"
#include "view/CommandTable.h"
#include "view/EditDialogs.h"

namespace {

std::string RandomScore(std::mt19937& rng, int figures) {
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::string s;
    bool note = false;  // a score file has no dot before its first note
    for (int i = 0; i < figures; ++i) {
        int kind = pick(12);
        if (kind == 5 && !note) kind = 0;
        note = note || kind <= 2;
        switch (kind) {
            case 0:
            case 1:
            case 2:
                s += "N" + std::to_string(pick(23)) + "/" + std::to_string(pick(8));
                break;
            case 3:
                s += "R" + std::to_string(pick(7));
                break;
            case 4:
                s += "A" + std::to_string(pick(10));
                break;
            case 5:
                s += ".";
                break;
            case 6:
                s += "B" + std::to_string(pick(11));
                break;
            case 7:
                s += "T" + std::to_string(pick(3));
                break;
            case 8:
                s += pick(2) ? "V" : "Vx\"y";
                break;
            case 9:
                s += pick(2) ? "H4/4" : "Kremark";
                break;
            case 10:
                s += "S" + std::to_string(pick(4));
                break;
            default:
                s += "C" + std::to_string(pick(6));
                break;
        }
        s += ' ';
    }
    return s;
}

// One random script line.
std::string RandomStep(std::mt19937& rng, int lastY) {
    static const char* const kKeys[] = {"Backspace", "Delete", "Left",     "Right",  "Home",  "End",
                                        "Up",        "Down",   "PageDown", "PageUp", "Escape"};
    static const std::string kTyped =
        std::string(NOTE_LETTERS) + "012345678?.:_'()<>\\\"[]#$*=-&bB/|{}!, ;hsox";
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    char buf[32];
    switch (pick(10)) {
        case 0:
        case 1:
        case 2:
            std::snprintf(
                buf, sizeof buf, "char \\x%02X",
                pick(4)
                    ? static_cast<unsigned char>(
                          kTyped[static_cast<std::size_t>(pick(static_cast<int>(kTyped.size())))])
                    : static_cast<unsigned>(pick(256)));
            return buf;
        case 3:
        case 4:
            return std::string("key ") + kKeys[pick(11)];
        case 5: {
            auto commands = CommandTexts();
            return "cmd " +
                   std::to_string(
                       commands[static_cast<std::size_t>(pick(static_cast<int>(commands.size())))]
                           .id);
        }
        case 6:
            return std::string("mouse ") + (pick(3) ? "left " : "right ") +
                   std::to_string(pick(960)) + " " + std::to_string(pick(lastY + 120));
        case 7:
            return "move " + std::to_string(pick(960)) + " " + std::to_string(pick(lastY + 120));
        case 8:
            return "up 0 0";
        default: {
            static const int kButtons[] = {32782, 32783, 32784, 32785, 32786,
                                           32787, 32788, 32802, 32924};
            switch (pick(3)) {
                case 0:
                    return "press " + std::to_string(kButtons[pick(9)]);
                case 1:
                    return "release " + std::to_string(kButtons[pick(9)]);
                default:
                    return pick(2) ? "answer yes" : "answer no";
            }
        }
    }
}

void ExpectRoundTrip(CRuvenkDoc& doc, const std::string& context) {
    const std::string bytes = doc.WriteToBytes();
    CRuvenkDoc back;
    back.ReadFrom(bytes);
    ASSERT_EQ(back.loadError, 0) << Describe(doc) << "\n" << bytes;
    ASSERT_EQ(back.WriteToBytes(), bytes) << context;
    doc.PublishSettings();
}

TEST(EditingFuzz, RandomSessionsKeepTheScoreSound) {
    // RUVENK_EDIT_FUZZ_SEED runs other sessions than the fixed ones.
    const char* seed = std::getenv("RUVENK_EDIT_FUZZ_SEED");
    std::mt19937 rng(seed != nullptr ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10))
                                     : 20240607u);
    Clipboard::Clear();
    for (int session = 0; session < 40; ++session) {
        Editor e(RandomScore(rng, static_cast<int>(rng() % 60)), -1);
        e.doc.cursorIndex =
            static_cast<int>(rng() % static_cast<unsigned>(e.doc.FigureCount() + 1));
        e.doc.accidentalSystem = static_cast<int>(rng() % SYSTEM_COUNT);
        e.doc.ChooseMissingGlyphs();  // as the system dialog does
        e.doc.lyricLineCount = static_cast<int>(rng() % 3);
        e.doc.RecomputeSpareGap();
        e.view.ShowAccidentalButtons();
        e.host.dialogHandler = [&rng](DialogLogic& d) {
            if (rng() % 2) return DialogResult::Cancel;
            if (auto* v = dynamic_cast<VoltaDialogLogic*>(&d)) {
                v->text = rng() % 2 ? "1.\"" : "";
                v->height = static_cast<int>(rng() % 3);
            } else if (auto* r = dynamic_cast<RemarkDialogLogic*>(&d)) {
                r->text = "not \"a\"";
                r->below = static_cast<int>(rng() % 2);
            } else if (auto* s = dynamic_cast<SectionDialogLogic*>(&d)) {
                s->marker.sectionName = rng() % 2 ? "Zemin" : "";
                s->newStaff = rng() % 2;
                s->segno = rng() % 2;
            }
            return DialogResult::Ok;
        };
        e.script.Repaint();
        std::string log;
        for (int step = 0; step < 300; ++step) {
            const int lastY = e.doc.FigureCount() > 0 ? e.doc.figures.back()->y : 300;
            const std::string line = RandomStep(rng, lastY);
            log += line + "\n";
            std::string error;
            ASSERT_TRUE(e.script.RunLine(line, error)) << error;
            const int n = e.doc.FigureCount();
            ASSERT_GE(e.doc.cursorIndex, 0) << log;
            ASSERT_LE(e.doc.cursorIndex, n) << log;
            ASSERT_TRUE(e.doc.markIndex == -1 || (e.doc.markIndex >= 1 && e.doc.markIndex <= n))
                << log;
            ASSERT_GE(e.view.lyricRow, 0);
            ASSERT_LE(e.view.lyricRow, LYRIC_LINES);
            ASSERT_GE(e.doc.staffDistance, 1);
            if (step % 50 == 49) ExpectRoundTrip(e.doc, log);
        }
        ExpectRoundTrip(e.doc, log);
    }
    Clipboard::Clear();
}

TEST(EditingScale, TypingFiveHundredFiguresLaysOutAfterEveryKey) {
    Editor e;
    const std::string pattern = "TdrmL8fs.T4/";  // notes, a value, a dot, a barline
    int typed = 0;
    for (int k = 0; e.doc.FigureCount() < 500; ++k) {
        e.Run(std::string(1, pattern[static_cast<std::size_t>(k) % pattern.size()]));
        ++typed;
        const sFigur* last = e.doc.FigureAt(-1);
        ASSERT_NE(last, nullptr);
        ASSERT_GT(last->y, 0) << "not laid out after key " << typed;
        ASSERT_GE(last->x, e.view.firstX) << "not laid out after key " << typed;
    }
    ASSERT_GT(e.view.PageCount(), 1);
    // A fresh layout of the finished score, with the cursor at the same place.
    Editor fresh;
    fresh.doc.ReadFrom(e.doc.WriteToBytes());
    fresh.doc.cursorIndex = e.doc.cursorIndex;
    fresh.script.Repaint();
    ASSERT_EQ(fresh.doc.FigureCount(), e.doc.FigureCount());
    for (int i = 0; i < e.doc.FigureCount(); ++i) {
        EXPECT_EQ(fresh.At(i).x, e.At(i).x) << i;
        EXPECT_EQ(fresh.At(i).y, e.At(i).y) << i;
    }
}

}  // namespace
