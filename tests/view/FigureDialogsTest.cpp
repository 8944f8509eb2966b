// Figures that have a dialog (section marker, volta, remark, title block) are
// found by the ink the screen pass drew: a press on that ink selects the
// figure and enters nothing, a double click or Enter opens its dialog, and a
// double click anywhere never enters a note of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EditHarness.h"
#include "view/EditDialogs.h"

namespace {

// A volta over the second measure, a remark and a note after it.
constexpr const char* kScore = "H4/4 N10/2 B0 V1. N11/2 N12/2 V B0 Knot N10/2";
constexpr int kStart = 3, kEnd = 6, kRemark = 8;

class FigureDialogs : public ::testing::Test {
protected:
    FigureDialogs() : e(kScore, 1) {
        e.host.dialogHandler = [this](DialogLogic& d) {
            if (auto* v = dynamic_cast<VoltaDialogLogic*>(&d))
                opened.push_back("volta " + v->text);
            else if (auto* r = dynamic_cast<RemarkDialogLogic*>(&d))
                opened.push_back("remark " + r->text);
            else if (dynamic_cast<SectionDialogLogic*>(&d) != nullptr)
                opened.push_back("section");
            else if (dynamic_cast<TitleDialogLogic*>(&d) != nullptr)
                opened.push_back("title");
            else
                opened.push_back("other");
            return DialogResult::Cancel;
        };
        b = e.view.ScreenMetrics().baseUnit;
        u = e.view.ScreenMetrics().stepUnit;
    }

    static std::string At(int x, int y) { return std::to_string(x) + ":" + std::to_string(y); }
    // The events a window receives for a double click: press, release, the
    // double click, release.
    void DoubleClick(int x, int y) {
        const std::string p = At(x, y);
        e.Run("@left:" + p + " @up:" + p + " @dblclick:" + p + " @up:" + p);
    }

    Editor e;
    std::vector<std::string> opened;
    int b = 0, u = 0;
};

TEST_F(FigureDialogs, ADoubleClickOnAFiguresInkOpensItsDialogAndEntersNothing) {
    const sFigur& start = e.At(kStart);
    const sFigur& end = e.At(kEnd);
    const sFigur& remark = e.At(kRemark);
    const sFigur& marker = e.At(0);
    struct Case {
        const char* where;
        int x, y;
        const char* dialog;
    };
    // The bracket runs from the barline before the start to the one after
    // the end, its number centred above the measure (all drawn by the end).
    const Case cases[] = {
        {"volta number", (start.x + end.x) / 2, start.y - 23 * u, "volta 1."},
        {"volta left leg", start.x - 4 * b, start.y - 19 * u, "volta 1."},
        {"volta right leg", end.x + 3 * b, end.y - 18 * u, "volta 1."},
        {"remark anchor", remark.x, remark.y - 21 * u - b, "remark not"},
        {"marker metre", marker.x + u, marker.y - 10 * u, "section"},
    };
    const std::string figures = e.Figures();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        opened.clear();
        DoubleClick(c.x, c.y);
        EXPECT_EQ(opened, std::vector<std::string>{c.dialog});
        EXPECT_EQ(e.Figures(), figures);
        EXPECT_EQ(e.doc.markIndex, -1);  // the dialog leaves no selection behind
        EXPECT_EQ(e.script.History().StepCount(), 0u);
    }
}

TEST_F(FigureDialogs, EnterOpensTheFigureAPressSelected) {
    const sFigur& start = e.At(kStart);
    const sFigur& end = e.At(kEnd);
    const std::string at = At((start.x + end.x) / 2, start.y - 23 * u);
    const std::string figures = e.Figures();
    e.Run("@left:" + at + " @up:" + at);
    EXPECT_EQ(e.Figures(), figures);
    EXPECT_EQ(e.doc.cursorIndex, kStart + 1);
    EXPECT_EQ(e.doc.markIndex, kStart + 1);
    e.Run("@cr");
    EXPECT_EQ(opened, std::vector<std::string>{"volta 1."});
    EXPECT_EQ(e.Figures(), figures);  // no new-staff barline
    // The volta's end selected alone stands for its start.
    e.doc.cursorIndex = e.doc.markIndex = kEnd + 1;
    e.Run("@cr");
    EXPECT_EQ(opened, (std::vector<std::string>{"volta 1.", "volta 1."}));
    EXPECT_EQ(e.Figures(), figures);
}

TEST_F(FigureDialogs, ADoubleClickBesideAnyInkEntersOneNoteAtMost) {
    e.doc.title = "Peşrev";
    e.script.Repaint();
    const sFigur& start = e.At(kStart);
    const sFigur& end = e.At(kEnd);
    const int mid = (start.x + end.x) / 2;
    const int count = e.doc.FigureCount();
    // Above the volta's number, below the title: nothing at all.
    DoubleClick(mid, start.y - 27 * u);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(e.doc.FigureCount(), count);
    // The title's own text opens the title block.
    const Metrics& m = e.view.ScreenMetrics();
    DoubleClick((m.lineStart + m.lineEnd) / 2, 6 * u + 2 * b);
    EXPECT_EQ(opened, std::vector<std::string>{"title"});
    // On the staff, away from every figure with a dialog: the first press
    // enters its note, the double click nothing more.
    opened.clear();
    DoubleClick(e.At(kRemark + 1).x + 8 * u, start.y - 10 * u);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(e.doc.FigureCount(), count + 1);
    EXPECT_EQ(e.script.History().StepCount(), 1u);
}

}  // namespace
