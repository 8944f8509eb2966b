// Undo and redo through the editor, as the window and `ruvenk-cli edit` drive
// it: every kind of change is one step whose undo gives back the file bytes,
// the cursor, the mark and the modified mark of before; long random sessions
// undo to the original bytes and redo to the final ones; figures already in
// the score are edited in their dialogs.
#include <gtest/gtest.h>

#include "support/EditHarness.h"
#include "support/RandomEditing.h"
#include "view/Clipboard.h"
#include "view/CommandTable.h"
#include "view/EditDialogs.h"
#include "view/ScoreEditor.h"

namespace {

struct Snapshot {
    std::string bytes;
    int cursor = 0;
    int mark = -1;
    bool modified = false;
    bool operator==(const Snapshot&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Snapshot& s) {
    return out << "cursor " << s.cursor << " mark " << s.mark << " modified " << s.modified
               << "\n" << s.bytes;
}

Snapshot Take(CRuvenkDoc& doc) {
    // Writing marks a document saved: the mark is kept as it was.
    Snapshot s{"", doc.cursorIndex, doc.markIndex, doc.IsModified()};
    s.bytes = doc.WriteToBytes();
    doc.SetModifiedFlag(s.modified);
    return s;
}

// Dialogs answer as a user would, changing what they show.
DialogResult FillDialog(CRuvenkDoc& doc, DialogLogic& d) {
    if (auto* v = dynamic_cast<VoltaDialogLogic*>(&d)) {
        v->text = v->text.empty() ? "1." : v->text + "2";
        v->height = 1;
    } else if (auto* r = dynamic_cast<RemarkDialogLogic*>(&d)) {
        r->text = "Aranağme";
        r->below = 1;
    } else if (auto* s = dynamic_cast<SectionDialogLogic*>(&d)) {
        s->marker.sectionName = s->editing ? "Teslim" : "Hane 1";
        s->marker.SetMetre(10);
        s->marker.SetUnit(8);
    } else if (dynamic_cast<TitleDialogLogic*>(&d) != nullptr) {
        doc.title = doc.title + "Peşrev";
        doc.makamName = "Hicaz";
    } else if (dynamic_cast<KeySignatureDialogLogic*>(&d) != nullptr) {
        doc.InstallMakamKeySignature(7);
    } else if (dynamic_cast<SizesDialogLogic*>(&d) != nullptr) {
        doc.sizeFactor = 24;
    }
    return DialogResult::Ok;
}

}  // namespace

TEST(UndoSession, EveryKindOfChangeIsOneStepThatUndoesExactly) {
    Clipboard::Clear();
    Editor e("H4/4 N10/2 N11/2 B0 N12/2 N13/2 B0", -1);
    e.host.dialogHandler = [&e](DialogLogic& d) { return FillDialog(e.doc, d); };
    EditHistory& history = e.script.History();
    const int u = e.view.ScreenMetrics().stepUnit;  // step unit at a screen width of 1280
    // "$drag" and "$click" stand for mouse entry at the last figure, with a
    // drag of the new note up two steps.
    const std::vector<std::string> session = {
        "T",       "d",         "8",        "#",        "3",      ".",       "/",
        "@32824",  "L",         "@32825",   "@32826",   "S",      "@32827",  "@32840",
        "@32842",  "$drag",     "@Left",    "@Backspace", "@Delete", "@Home", "@32930",
        "@Right",  "@Right",    "@57635",   "@End",     "@57637", "@PageDown", "y",
        "a",       "@sp",       "n",        "@Backspace", "@Escape", "@32864", "@32865",
        "@press:32924", "$drag", "@release:32924", "@cr",  "@x3D",
    };
    // The state before each step, which its undo must give back.
    std::vector<Snapshot> befores;
    const Snapshot start = Take(e.doc);
    for (const std::string& token : session) {
        std::string lines;
        if (token == "$drag" && e.host.bars.IsChecked(cmd::REPITCH)) {
            // Picks up the last note by its head and moves it up two steps.
            int i = e.doc.FigureCount() - 1;
            while (i > 0 && e.At(i).kind != KIND_NOTA) --i;
            const auto& note = e.At<sNota>(i);
            const int x = note.x + note.advance * u / 2 + 1;
            const int y = note.y - (note.staffPos + 1) * u;
            lines = "mouse left " + std::to_string(x) + " " + std::to_string(y) + "\nmove " +
                    std::to_string(x) + " " + std::to_string(y - 2 * u) + "\nup 0 0\n";
        } else if (token == "$drag") {
            const sFigur& last = *e.doc.figures.back();
            const int x = last.x + 12 * u, y = last.y - 11 * u;
            lines = "mouse left " + std::to_string(x) + " " + std::to_string(y) + "\nmove " +
                    std::to_string(x) + " " + std::to_string(y - u) + "\nmove " +
                    std::to_string(x) + " " + std::to_string(y - 2 * u) + "\nup 0 0\n";
        } else {
            lines = ScriptLines(token);
        }
        const std::size_t before = history.Position();
        const Snapshot was = Take(e.doc);
        std::string error;
        ASSERT_TRUE(e.script.Run(lines, error)) << token << ": " << error;
        const Snapshot now = Take(e.doc);
        if (history.Position() == before) {
            EXPECT_EQ(now.bytes, was.bytes) << token << " changed the score without a step";
            continue;
        }
        befores.push_back(was);
        ASSERT_EQ(history.Position(), before + 1) << token << " made more than one step";
        ASSERT_TRUE(e.script.RunLine("undo", error)) << error;
        EXPECT_EQ(Take(e.doc), was) << "undo of " << token << " (" << history.RedoName() << ")";
        ASSERT_TRUE(e.script.RunLine("redo", error)) << error;
        EXPECT_EQ(Take(e.doc), now) << "redo of " << token;
    }
    EXPECT_GE(befores.size(), 25u);
    // Back to the start, every step at a time.
    for (std::size_t i = befores.size(); i > 0; --i) {
        std::string error;
        ASSERT_TRUE(e.script.RunLine("undo", error));
        EXPECT_EQ(Take(e.doc), befores[i - 1]) << "undo of step " << i - 1;
    }
    EXPECT_FALSE(e.script.History().CanUndo());
    EXPECT_EQ(Take(e.doc).bytes, start.bytes);
    EXPECT_FALSE(e.doc.IsModified());
    Clipboard::Clear();
}

TEST(UndoSession, LyricsTypingIsOneStepPerSyllable) {
    Editor e("N10/2 N11/2 N12/2", 0);
    // The first lyric row is a step of its own, then each syllable.
    e.Run("@PageDown ya @Right na @Right me @Escape");
    EXPECT_EQ(e.script.History().StepCount(), 4u);
    EXPECT_EQ(e.At<sNota>(1).lyrics[0], "na");
    e.Run("@x00");  // a refused character is no step
    EXPECT_EQ(e.script.History().StepCount(), 4u);
    std::string error;
    ASSERT_TRUE(e.script.RunLine("undo", error));
    EXPECT_EQ(e.At<sNota>(2).lyrics[0], "");
    EXPECT_EQ(e.At<sNota>(1).lyrics[0], "na");
}

TEST(UndoSession, ADragIsOneStepAndAClickOnAMarkerSelectsIt) {
    Editor e("H4/4 N10/2 B0", -1);
    const int u = e.view.ScreenMetrics().stepUnit;
    const sFigur& bar = *e.doc.figures.back();
    const int x = bar.x + 6 * u, y = bar.y - 11 * u;
    e.Run("@left:" + std::to_string(x) + ":" + std::to_string(y) + " @move:" + std::to_string(x) +
          ":" + std::to_string(y - u) + " @move:" + std::to_string(x) + ":" +
          std::to_string(y - 3 * u) + " @up:0:0");
    EXPECT_EQ(e.script.History().StepCount(), 1u);
    EXPECT_EQ(e.script.History().UndoName(), "Fare ile nota");
    EXPECT_EQ(e.Figures(), "H4/4 N10/2 B0 N13/2");
    // The marker's metre: selected alone, no note entered.
    const sFigur& marker = *e.doc.figures.front();
    e.Run("@left:" + std::to_string(marker.x + u) + ":" + std::to_string(marker.y - 10 * u));
    EXPECT_EQ(e.Figures(), "H4/4 N10/2 B0 N13/2");
    EXPECT_EQ(e.doc.cursorIndex, 1);
    EXPECT_EQ(e.doc.markIndex, 1);
}

TEST(UndoSession, FiguresInTheScoreAreEditedInPlaceByDoubleClickOrEnter) {
    Editor e("H4/4 N10/2 V1. N11/2 V Knot N12/2", -1);
    e.host.dialogHandler = [&e](DialogLogic& d) { return FillDialog(e.doc, d); };
    const int u = e.view.ScreenMetrics().stepUnit;
    auto at = [&](int i, int dy) {
        const sFigur& f = e.At(i);
        return std::to_string(f.x + u) + " " + std::to_string(f.y + dy * u);
    };
    struct Case {
        int index;
        int dy;  // where on the figure, in steps from its staff
        const char* after;
    };
    const Case cases[] = {
        {0, -10, "H10/8 N10/2 V1.^0 N11/2 V Knot N12/2"},
        {2, -24, "H10/8 N10/2 V1.2^1 N11/2 V Knot N12/2"},
        {5, -21, "H10/8 N10/2 V1.2^1 N11/2 V KAranağme_ N12/2"},
    };
    for (const Case& c : cases) {
        std::string error;
        ASSERT_TRUE(e.script.RunLine("dblclick " + at(c.index, c.dy), error)) << error;
        EXPECT_EQ(e.Figures(), c.after) << c.index;
    }
    EXPECT_EQ(static_cast<sHane&>(e.At(0)).sectionName, "Teslim");
    EXPECT_EQ(e.script.History().StepCount(), 3u);
    // Enter on the selected marker opens it again; the title block too.
    e.doc.cursorIndex = e.doc.markIndex = 1;
    e.Run("@cr");
    EXPECT_EQ(e.doc.FigureCount(), 7);
    EXPECT_EQ(e.script.History().StepCount(), 3u);  // the same values again: no step
    std::string error;
    ASSERT_TRUE(e.script.RunLine("dblclick 400 " + std::to_string(8 * u), error));
    EXPECT_EQ(e.doc.title, "Peşrev");
    EXPECT_EQ(e.script.History().UndoName(), "Başlık");
    // Undo takes every edit back.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(e.script.RunLine("undo", error));
    EXPECT_EQ(e.Figures(), "H4/4 N10/2 V1.^0 N11/2 V Knot N12/2");
    EXPECT_EQ(e.doc.title, "");
}

TEST(UndoSession, RandomSessionsUndoToTheOriginalBytesAndRedoToTheFinalOnes) {
    const char* seed = std::getenv("RUVENK_EDIT_FUZZ_SEED");
    std::mt19937 rng(seed != nullptr ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10))
                                     : 20261213u);
    Clipboard::Clear();
    for (int session = 0; session < 8; ++session) {
        Editor e(RandomScore(rng, static_cast<int>(rng() % 60)), -1);
        e.doc.lyricLineCount = static_cast<int>(rng() % 3);
        e.doc.RecomputeSpareGap();
        e.doc.SetModifiedFlag(false);
        e.script.History().Reset();
        e.host.dialogHandler = [&](DialogLogic& d) {
            return rng() % 2 ? FillDialog(e.doc, d) : DialogResult::Cancel;
        };
        e.script.Repaint();
        const Snapshot original = Take(e.doc);
        std::string log;
        for (int step = 0; step < 300; ++step) {
            const int lastY = e.doc.FigureCount() > 0 ? e.doc.figures.back()->y : 300;
            std::string line = RandomStep(rng, lastY);
            if (rng() % 12 == 0) line = rng() % 2 ? "undo" : "redo";
            log += line + "\n";
            std::string error;
            ASSERT_TRUE(e.script.RunLine(line, error)) << error;
        }
        std::string error;
        ASSERT_TRUE(e.script.RunLine("up 0 0", error));  // a drag still open ends
        while (e.script.History().CanRedo()) ASSERT_TRUE(e.script.RunLine("redo", error));
        const Snapshot last = Take(e.doc);
        while (e.script.History().CanUndo()) ASSERT_TRUE(e.script.RunLine("undo", error));
        EXPECT_EQ(Take(e.doc).bytes, original.bytes) << log;
        EXPECT_FALSE(e.doc.IsModified());
        while (e.script.History().CanRedo()) ASSERT_TRUE(e.script.RunLine("redo", error));
        EXPECT_EQ(Take(e.doc).bytes, last.bytes) << log;
    }
    Clipboard::Clear();
}
