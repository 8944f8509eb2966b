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
#include "support/RandomEditing.h"
#include "view/Clipboard.h"
#include "view/CommandTable.h"
#include "view/EditDialogs.h"

namespace {

void ExpectRoundTrip(CRuvenkDoc& doc, const std::string& context) {
    const std::string bytes = doc.WriteToBytes();
    CRuvenkDoc back;
    back.ReadFrom(bytes);
    ASSERT_EQ(back.loadError, 0) << Describe(doc) << "\n" << bytes;
    ASSERT_EQ(back.WriteToBytes(), bytes) << context;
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
        e.commands.ShowAccidentalButtons();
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
