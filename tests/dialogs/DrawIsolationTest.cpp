// Every drawing pass, printed page and dialog preview draws with a context of
// its own: two documents drawn, printed and checked alternately give what each
// gives alone, and a preview drawn in the middle of an edit of another score
// leaves that edit as it would be without it.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "check/CheckCommands.h"
#include "dialogs/DialogHarness.h"
#include "support/ScoreBuilder.h"
#include "view/CommandTable.h"
#include "view/TraceSurface.h"

namespace {

// A score with its own view in a window of its own.
struct OpenScore {
    OpenScore() : view(doc, host) {}
    CRuvenkDoc doc;
    FakeViewHost host;
    CRuvenkView view;
};

// Rauf Yekta in the first Hattat style with fixed slopes and koma numbers, a
// large size and wide staves: nearly every setting differs from the other score's.
void MakeRaufYektaScore(OpenScore& s, int screenWidth) {
    s.doc.OnNewDocument();
    s.doc.accidentalSystem = SYSTEM_RAUF_YEKTA;
    s.doc.drawingStyle = 1;
    s.doc.fixedSlopes = 1;
    s.doc.showKomaValue = 1;
    s.doc.sizeFactor = 40;
    s.doc.staffDistance = 80;
    s.doc.lyricLineCount = 1;
    s.doc.InstallMakamKeySignature(56);
    AddFigures(s.doc, "A2 N10/2 N12/3 N13/4 N11/3 A7 N10/3 B0 T0 N9/2 N10/2 T1 A1 N18/3 N16/3 B4");
    s.view.OnInitialUpdate(screenWidth);
}

// Arel-Ezgi, Barok, the defaults; a tie opened on the first staff and a second
// one opened three staves lower, which the formal check reports.
void MakeArelEzgiScore(OpenScore& s, int screenWidth) {
    s.doc.OnNewDocument();
    s.doc.EnsureMiddleLineEntry();
    AddFigures(s.doc, "T0 A2 N10/2 N12/3 N11/3 B7 N9/2 B7 N9/2 B7 T0 A7 N10/2 N12/3 T1 B4");
    s.view.OnInitialUpdate(screenWidth);
}

std::string Screen(CRuvenkView& view) {
    std::ostringstream log;
    ApproximateTextMeasurer measurer;
    TraceSurface surface(&log, measurer);
    view.OnDraw(surface);
    return log.str();
}
std::string Screen(OpenScore& s) {
    return Screen(s.view);
}

// Page 1 on paper 4800 units wide; the printing is not ended.
std::string PrintedPage(OpenScore& s) {
    std::ostringstream log;
    ApproximateTextMeasurer measurer;
    TraceSurface surface(&log, measurer, true);
    s.view.OnPrint(surface, 4800, 1);
    return log.str();
}

std::vector<std::pair<int, int>> Findings(OpenScore& s) {
    std::vector<std::pair<int, int>> out;
    for (const Finding& f : FormalCheckCommand(s.doc, s.host)) {
        int index = -1;
        for (int i = 0; i < s.doc.FigureCount(); ++i)
            if (s.doc.figures[static_cast<std::size_t>(i)].get() == f.figure) index = i;
        out.emplace_back(index, f.code);
    }
    return out;
}

TEST(DrawIsolation, TwoScoresDrawnPrintedAndCheckedAlternately) {
    // Each score alone, in a process where nothing else was drawn in between.
    std::string screenA, printA, screenB;
    std::vector<std::pair<int, int>> findingsB;
    {
        OpenScore a;
        MakeRaufYektaScore(a, 1600);
        screenA = Screen(a);
        printA = PrintedPage(a);
        a.view.OnEndPrinting();
        OpenScore b;
        MakeArelEzgiScore(b, 1280);
        screenB = Screen(b);
        findingsB = Findings(b);
    }
    ASSERT_NE(screenA.find("bitmap 191 "), std::string::npos);  // the Hattat clef
    ASSERT_NE(screenA.find("bitmap 392 "), std::string::npos);  // Rauf Yekta's koma flat
    const std::vector<std::pair<int, int>> reported = {{0, 10}, {10, 13}, {14, 11}};
    ASSERT_EQ(findingsB, reported) << "the open tie lies on another staff";

    // Both open at once, drawn in turns.
    OpenScore a, b;
    MakeRaufYektaScore(a, 1600);
    MakeArelEzgiScore(b, 1280);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(Screen(a), screenA);
        EXPECT_EQ(Screen(b), screenB);
        EXPECT_EQ(Screen(a), screenA);
        EXPECT_EQ(Findings(b), findingsB) << "checked right after the other score was drawn";
        // The other score repaints while a page is being printed.
        EXPECT_EQ(PrintedPage(a), printA);
        EXPECT_EQ(Screen(b), screenB);
        EXPECT_EQ(PrintedPage(a), printA);
        a.view.OnEndPrinting();
    }
}

// While the section dialog of one score is open, the key-signature preview of
// another score in Rauf Yekta is drawn. The marker lands between an accidental
// and its note on the middle line, so the accidental lets go of the note in its
// own system, where that position is not shifted.
TEST_F(DialogTest, PreviewDrawnInTheMiddleOfAnEditLeavesTheEditAlone) {
    OpenScore other;
    MakeRaufYektaScore(other, 1280);
    KeySignatureDialog preview;
    preview.Open(other.doc);
    preview.SetText(0, "T#");
    preview.Refresh(other.host);
    ASSERT_NE(preview.Entry(0), nullptr);

    auto edit = [&](bool withPreview) {
        doc.ClearFigures();
        AddFigures(doc, "A2 N10/2 N12/2");
        doc.cursorIndex = 1;
        Screen(view);
        windows.section = [&](SectionDialog& d) {
            d.OnMetreChanged("4");
            d.OnUnitChanged("4");
            if (withPreview) {
                std::ostringstream log;
                ApproximateTextMeasurer measurer;
                TraceSurface surface(&log, measurer);
                preview.Draw(surface);
                EXPECT_NE(log.str().find("bitmap "), std::string::npos);
            }
            return Ok();
        };
        EXPECT_TRUE(commands.OnCommand(cmd::SECTION));
        const auto* accidental = As<sAriza>(doc.figures[0].get());
        EXPECT_NE(accidental, nullptr);
        return std::to_string(accidental != nullptr ? accidental->komaTenths : 0) + "\n" +
               Screen(view) + doc.WriteToBytes();
    };
    const std::string alone = edit(false);
    ASSERT_EQ(alone.substr(0, 3), "40\n");
    EXPECT_EQ(edit(true), alone);
}

}  // namespace
