// The drawing pass: staves, justification, page breaks, page tables, the
// cursor and the printed pages.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "model/CRuvenkDoc.h"
#include "model/sAriza.h"
#include "support/FakeViewHost.h"
#include "support/ScoreBuilder.h"
#include "view/CRuvenkView.h"
#include "view/FigurePlace.h"
#include "view/Metrics.h"
#include "view/TraceSurface.h"

namespace {

class DrawingPass : public ::testing::Test {
protected:
    DrawingPass() : view(doc, host) {}
    void SetUp() override {
        CRuvenkDoc::ResetNewDocumentCount();
        doc.OnNewDocument();
        doc.EnsureMiddleLineEntry();  // as the new-score dialogs leave it
        view.OnInitialUpdate(1280);
    }
    // One screen pass; returns the draw log.
    std::string Draw() {
        std::ostringstream log;
        TraceSurface surface(&log, measurer);
        view.OnDraw(surface);
        return log.str();
    }
    std::string Print(int page, int width = 4800) {
        std::ostringstream log;
        TraceSurface surface(&log, measurer, true);
        view.OnPrint(surface, width, page);
        return log.str();
    }
    // The staff y of every figure, and the figures on each staff.
    std::vector<std::vector<int>> FiguresPerStaff() const {
        std::vector<std::vector<int>> staves;
        int lastY = -1;
        for (int i = 0; i < doc.FigureCount(); ++i) {
            if (doc.figures[i]->y != lastY) staves.emplace_back();
            lastY = doc.figures[i]->y;
            staves.back().push_back(i);
        }
        return staves;
    }
    static int Count(const std::string& log, const std::string& what) {
        int n = 0;
        for (std::size_t p = log.find(what); p != std::string::npos; p = log.find(what, p + 1)) ++n;
        return n;
    }

    CRuvenkDoc doc;
    FakeViewHost host;
    ApproximateTextMeasurer measurer;
    CRuvenkView view;
};

TEST_F(DrawingPass, EmptyScoreDrawsOneStaffAndTheCursor) {
    std::string log = Draw();
    // firstX = 5b·1 + lineStart + 7u = 15 + 6 + 42
    EXPECT_EQ(view.firstX, 63);
    EXPECT_EQ(view.PassContext().firstX, 63);
    EXPECT_EQ(Count(log, "bitmap 188 6 132 "), 1);  // clef at staffY 240 − 36b
    for (int k = 0; k <= 4; ++k)
        EXPECT_EQ(Count(log, "line 6 " + std::to_string(240 - (15 - 2 * k) * 6) + " 906 "), 1) << k;
    // Cursor at firstX from the header's band: bottom 210 + (0 − 2 + 5)·6, top 210 − 19·6 − 3.
    EXPECT_NE(log.find("pen 1 ff0000\nline 63 228 63 93\n"), std::string::npos) << log;
    EXPECT_EQ(view.PageCount(), 1);
    EXPECT_EQ(host.scrollHeight, 1554);
    EXPECT_EQ(host.scrollWidth, 912);
}

TEST_F(DrawingPass, FiguresOfAStaffShareItsY) {
    AddFigures(doc, "H4/4 N10/2 N12/2 B0 N8/1 B4");
    Draw();
    for (auto& f : doc.figures) EXPECT_EQ(f->y, 240);
    EXPECT_EQ(doc.figures[0]->x, view.firstX);
    // The last staff is far from full: natural spacing.
    EXPECT_EQ(doc.figures[1]->x, view.firstX + 5 * 6);
    EXPECT_EQ(doc.figures[2]->x, view.firstX + 10 * 6);
}

TEST_F(DrawingPass, StavesAreJustifiedToTheLineEnd) {
    AddFigures(doc, "40*N10/2");
    doc.cursorIndex = 0;
    Draw();
    auto staves = FiguresPerStaff();
    ASSERT_GE(staves.size(), 2u);
    const auto& first = staves[0];
    const sFigur& last = *doc.figures[first.back()];
    // The staff ends close to the line end: within one stretched note.
    EXPECT_GT(last.x + 5 * 6, 906 - 5 * 6 * 2);
    EXPECT_LE(last.x, 906);
}

TEST_F(DrawingPass, TheStaffWithTheCursorStaysUnjustifiedOnScreen) {
    AddFigures(doc, "40*N10/0");  // 15 whole notes fill 810 of 843 units
    doc.cursorIndex = 3;
    Draw();
    EXPECT_EQ(doc.figures[2]->x - doc.figures[1]->x, 54);
    doc.cursorIndex = 0;
    doc.lastCursorIndex = 0;
    Draw();
    // 54 · (843 / 810 − 0.01) = 55.7 between cells, truncated at each x.
    EXPECT_NEAR(doc.figures[2]->x - doc.figures[1]->x, 55.7, 1.0);
    EXPECT_NEAR(doc.figures[14]->x - doc.figures[0]->x, 14 * 55.66, 1.0);
}

TEST_F(DrawingPass, NewStaffBarlineAlwaysStartsAStaff) {
    AddFigures(doc, "B7 N10/2 B7 B7 N10/2");
    doc.cursorIndex = 0;
    Draw();
    EXPECT_EQ(doc.figures[0]->y, 240 + 24 * 6);  // even on an empty staff
    EXPECT_EQ(doc.figures[2]->y, 240 + 48 * 6);
    EXPECT_EQ(doc.figures[3]->y, 240 + 72 * 6);
    EXPECT_EQ(doc.figures[3]->x, view.firstX);
}

TEST_F(DrawingPass, SingleBarlineMayStandPastTheLineEnd) {
    // Notes up to just before the line end, then a barline that ends at it.
    int room = (906 - 63) / 6;  // step units from firstX to lineEnd
    std::string notes = std::to_string((room - 4) / 5) + "*N10/2";
    AddFigures(doc, notes + " B0 N10/2");
    doc.cursorIndex = doc.FigureCount();
    Draw();
    int bar = doc.FigureCount() - 2;
    EXPECT_EQ(doc.figures[bar]->y, 240);
    EXPECT_EQ(doc.figures[bar + 1]->y, 240 + 144);
}

TEST_F(DrawingPass, AccidentalMovesWithItsNoteAndDot) {
    int room = (906 - 63) / 6;
    int quarters = (room - 6) / 5;  // leaves less than one note's room
    AddFigures(doc, std::to_string(quarters) + "*N10/2 A2 N10/2 .");
    doc.cursorIndex = doc.FigureCount();
    Draw();
    int n = doc.FigureCount();
    EXPECT_EQ(doc.figures[n - 3]->y, doc.figures[n - 2]->y);
    EXPECT_EQ(doc.figures[n - 2]->y, doc.figures[n - 1]->y);
    EXPECT_EQ(doc.figures[n - 3]->x, view.firstX);
}

// 28 quarters, a double and a final barline: measured unstretched, the final
// barline would break the staff, yet it is the last figure of the score. The
// staff is justified over the figures that stay on it, so it closes a little
// and the final barline stays at its end.
TEST_F(DrawingPass, LastFigureBreakingTheStaffKeepsTheStretchSane) {
    AddFigures(doc, "28*N10/2 B1 B4");
    doc.cursorIndex = 0;
    Draw();
    for (auto& f : doc.figures) {
        EXPECT_EQ(f->y, 240);
        EXPECT_GE(f->x, view.firstX);
        EXPECT_LE(f->x, 906 + 8 * 6);
    }
}

// A staff a little over half full before a new-staff barline: the barline
// stands on the next staff, so its advance must not count in the stretch, or
// the staff is spread too far and its last note pushed onto a staff of its own.
TEST_F(DrawingPass, NewStaffBarlineDoesNotOverStretchTheStaff) {
    AddFigures(doc, "15*N10/2 B7 N10/2");
    doc.cursorIndex = doc.FigureCount();
    Draw();
    auto staves = FiguresPerStaff();
    ASSERT_EQ(staves.size(), 2u);
    EXPECT_EQ(staves[0].size(), 15u);
    EXPECT_GT(doc.figures[14]->x, 800);  // spread
}

TEST_F(DrawingPass, TenthStaffStartsPageTwo) {
    AddFigures(doc, "10*B7 N10/2");
    doc.cursorIndex = doc.FigureCount();
    std::string log = Draw();
    // Staff y of the tenth staff: pageBottom of page 1 (1392) + 59u.
    const sFigur& tenth = *doc.figures[8];
    EXPECT_EQ(doc.figures[7]->y, 240 + 8 * 144);
    EXPECT_EQ(tenth.y, 1392 + 59 * 6);
    EXPECT_EQ(view.PageCount(), 2);
    EXPECT_NE(log.find(" " + std::to_string(tenth.y - 28 * 6) + " \"Sayfa 2\""), std::string::npos) << log;
    EXPECT_EQ(view.pageStart[2], 9);  // the seam barline belongs to neither page
    EXPECT_EQ(view.pageEnd[1], 8);
    EXPECT_EQ(view.pageEnd[2], doc.FigureCount());
    EXPECT_EQ(host.scrollHeight, 2 * 1554);
}

// Scores of any length: every page is laid out, printed and scrolled
// through, with no beep, and the pages before the tenth look as they always
// did whatever follows them. Each staff holds six quarters; a new-staff
// barline starts the next one, so nine staves fill a page.
TEST_F(DrawingPass, LongScoresAreLaidOutAndPrintedWhole) {
    std::vector<std::pair<int, int>> earlier;  // x and y of every figure of the 12-page score
    for (int pages : {12, 40}) {
        doc.figures.clear();
        doc.cursorIndex = 0;
        std::string text;
        for (int staff = 0; staff < 9 * pages; ++staff) text += staff == 0 ? "6*N10/2" : " B7 6*N10/2";
        AddFigures(doc, text);
        doc.cursorIndex = 0;
        doc.lastCursorIndex = 0;
        Draw();
        const int n = doc.FigureCount();
        ASSERT_EQ(view.PageCount(), pages);
        EXPECT_TRUE(host.beeper.beeps.empty());
        EXPECT_EQ(host.scrollHeight, pages * 1554);
        ASSERT_EQ(view.pageEnd.size(), static_cast<std::size_t>(pages + 1));
        EXPECT_EQ(view.pageEnd[static_cast<std::size_t>(pages)], n);
        // The last figure stands on the last staff of the last page.
        EXPECT_GT(doc.figures.back()->y, 1392 + (pages - 2) * 1554);
        EXPECT_LT(doc.figures.back()->y, 1392 + (pages - 1) * 1554);
        EXPECT_GT(doc.figures.back()->x, doc.figures[static_cast<std::size_t>(n - 2)]->x);
        // Every printed page holds its nine staves of six notes.
        for (int page = 1; page <= pages; ++page) {
            std::istringstream log(Print(page));
            int notes = 0, staves = 0;
            for (std::string line; std::getline(log, line);) {
                std::istringstream words(line);
                std::string word;
                int index = 0, kind = 0;
                if (words >> word && word == "figure" && words >> index >> kind) notes += kind == 10;
                staves += line.rfind("bitmap 188 ", 0) == 0;
            }
            EXPECT_EQ(notes, 54) << pages << " pages, page " << page;
            EXPECT_EQ(staves, 9) << pages << " pages, page " << page;
        }
        view.OnEndPrinting();
        Draw();
        // The longer score begins exactly as the shorter one.
        for (std::size_t i = 0; i < earlier.size(); ++i) {
            ASSERT_EQ(doc.figures[i]->x, earlier[i].first) << i;
            ASSERT_EQ(doc.figures[i]->y, earlier[i].second) << i;
        }
        earlier.clear();
        for (int i = 0; i < n; ++i) earlier.emplace_back(doc.figures[static_cast<std::size_t>(i)]->x, doc.figures[static_cast<std::size_t>(i)]->y);
    }
}

TEST_F(DrawingPass, PageTablesGrowWithTheScoreWhateverTheSettings) {
    for (int distance : {1, 3, 24}) {
        doc.staffDistance = distance;
        doc.figures.clear();
        doc.cursorIndex = 0;
        AddFigures(doc, "600*B7");
        Draw();
        // An empty first staff, then one staff per new-staff barline.
        const int perPage = StavesPerPage(doc.sizeFactor, distance);
        EXPECT_EQ(view.PageCount(), (601 + perPage - 1) / perPage) << distance;
        EXPECT_EQ(view.pageStart.size(), static_cast<std::size_t>(view.PageCount() + 1)) << distance;
        EXPECT_EQ(view.pageEnd.back(), doc.FigureCount()) << distance;
        for (int p = 2; p <= view.PageCount(); ++p)
            EXPECT_LT(view.pageStart[static_cast<std::size_t>(p - 1)], view.pageStart[static_cast<std::size_t>(p)]) << distance;
    }
}

// A long key signature leaves room for the first figure: the box of its
// last sign ends at least two base units before the first note's box, in the
// Barok pictures and in the wider calligraphic ones, whatever the count.
TEST_F(DrawingPass, KeySignatureLeavesRoomForTheFirstFigure) {
    const int staffPositions[] = {14, 11, 15, 12, 9, 13, 10, 14, 11};
    for (int style : {0, 1, 2, 3}) {
        for (int count = 1; count <= 9; ++count) {
            doc.drawingStyle = style;
            doc.ClearKeySignature();
            for (int i = 0; i < count; ++i)
                doc.AddKeyEntry(  // sharps
                    std::make_unique<sAriza>(2, staffPositions[i], doc.accidentalSystem));
            doc.figures.clear();
            doc.cursorIndex = 0;
            AddFigures(doc, "N10/2");
            std::istringstream log(Draw());
            int signRight = 0, noteLeft = -1;
            bool inStaff = false, inNote = false;
            for (std::string line; std::getline(log, line);) {
                std::istringstream words(line);
                std::string word;
                words >> word;
                if (word == "figure") inNote = true;
                if (word != "bitmap") continue;
                int id = 0, x = 0, y = 0, w = 0;
                words >> id >> x >> y >> w;
                if (id == 188 || id == 191) {
                    inStaff = true;
                    inNote = false;
                } else if (inStaff) {
                    signRight = std::max(signRight, x + w);
                } else if (inNote && noteLeft < 0) {
                    noteLeft = x;
                }
            }
            ASSERT_GT(signRight, 0);
            ASSERT_GE(noteLeft, 0);
            EXPECT_GE(noteLeft - signRight, 2 * 3) << "style " << style << ", " << count << " signs";
            // Short signatures keep their old place.
            if (count <= (style == 0 ? 3 : 1)) {
                EXPECT_EQ(view.firstX, 5 * 3 * count + 6 + 42);
            }
        }
    }
}

TEST_F(DrawingPass, ZeroStaffDistanceIsClampedToOneStep) {
    doc.staffDistance = 0;
    AddFigures(doc, "B7 N10/2");
    Draw();
    EXPECT_EQ(doc.figures[1]->y, 240 + 6);
}

TEST_F(DrawingPass, OnlyTheVisibleBandIsDrawn) {
    AddFigures(doc, "30*B7 N10/2");
    host.clientHeight = 400;
    host.scrollY = 0;
    doc.cursorIndex = 0;
    doc.lastCursorIndex = 0;
    std::string log = Draw();
    EXPECT_NE(log.find("figure 0 "), std::string::npos);
    EXPECT_EQ(log.find("figure 30 "), std::string::npos);
}

TEST_F(DrawingPass, CursorIsScrolledIntoSight) {
    AddFigures(doc, "30*B7 N10/2");
    host.clientHeight = 400;
    doc.cursorIndex = doc.FigureCount();
    Draw();
    EXPECT_GT(host.scrollY, 0);
    EXPECT_EQ(host.invalidations, 1);
    int bottom = doc.figures.back()->y + (0 - 2) * 6;
    EXPECT_EQ(host.scrollY, bottom - 400);
}

TEST_F(DrawingPass, LoadErrorIsReportedAtTheFirstDrawingOnly) {
    doc.ReadFrom("R21\r\n0");
    Draw();
    Draw();
    ASSERT_EQ(host.prompter.messages.size(), 1u);
    EXPECT_EQ(host.prompter.messages[0].text, DamagedFileReport(doc));
}

TEST_F(DrawingPass, NewScoreCommandRunsAtTheFirstDrawingOfALaterNewScore) {
    Draw();
    EXPECT_EQ(host.newScoreCommands, 0);  // the first new score of the process
    doc.OnNewDocument();
    Draw();
    Draw();
    EXPECT_EQ(host.newScoreCommands, 1);
}

TEST_F(DrawingPass, TitleBlock) {
    doc.title = "Baş";
    doc.makamName = "Rast ";
    doc.formName = "Şarkı ";
    doc.composer = "Dede";
    doc.lyricist = "Nedim";
    std::string log = Draw();
    EXPECT_NE(log.find("font \"Arial Narrow\" 30 800 0\ntext"), std::string::npos) << log;
    EXPECT_NE(log.find("\"Baş\""), std::string::npos);
    EXPECT_NE(log.find("\"Rast  Şarkı \""), std::string::npos);
    EXPECT_NE(log.find(" 42 \"Güfte: Nedim\""), std::string::npos);
    EXPECT_NE(log.find(" 66 \"Dede\""), std::string::npos);
    doc.hideTitle = doc.hideMakam = doc.hideComposer = 1;
    log = Draw();
    EXPECT_EQ(log.find("\"Baş\""), std::string::npos);
    EXPECT_NE(log.find("\"Şarkı \""), std::string::npos);
    EXPECT_EQ(log.find("\"Dede\""), std::string::npos);
}

// --- printing ---

// Random scores: every printed page shows the staves of its screen page with
// the same figures on each.
TEST_F(DrawingPass, PrintedPagesShowTheScreenStaves) {
    std::mt19937 random(7);
    const char* tokens[] = {"N10/2", "N4/3", "N18/1", "N12/0", "R2", "A2", "B0", "B1", "B7", "B5",
                            "B6", "N9/7", ".", "T0", "T1", "H9/8", "B3", "B4"};
    for (int round = 0; round < 30; ++round) {
        doc.figures.clear();
        doc.cursorIndex = 0;
        std::string text;
        int length = 50 + static_cast<int>(random() % 600);
        for (int i = 0; i < length; ++i) text += std::string(tokens[random() % std::size(tokens)]) + " ";
        AddFigures(doc, text);
        doc.cursorIndex = static_cast<int>(random() % (doc.FigureCount() + 1));
        doc.sizeFactor = std::array{28, 32, 40}[random() % 3];
        Draw();
        std::map<int, std::vector<std::vector<int>>> screenPages;
        for (const auto& staff : view.Staves()) {
            std::vector<int> figures;
            for (int i = std::max(staff.first, view.pageStart[staff.page]); i < staff.end; ++i) figures.push_back(i);
            screenPages[staff.page].push_back(figures);
        }
        for (int page = 1; page <= view.PageCount(); ++page) {
            Print(page, std::array{4800, 4958, 6600}[random() % 3]);
            std::vector<std::vector<int>> printed;
            int lastY = -1;
            for (int i : [&] {
                     std::vector<int> all;
                     for (auto& s : screenPages[page]) all.insert(all.end(), s.begin(), s.end());
                     return all;
                 }()) {
                if (doc.figures[i]->y != lastY) printed.emplace_back();
                lastY = doc.figures[i]->y;
                printed.back().push_back(i);
            }
            std::vector<std::vector<int>> nonEmpty;
            for (auto& s : screenPages[page])
                if (!s.empty()) nonEmpty.push_back(s);
            EXPECT_EQ(printed, nonEmpty) << "round " << round << " page " << page;
        }
        view.OnEndPrinting();
    }
}

TEST_F(DrawingPass, PrintingJustifiesTheCursorStaffAndDrawsNoCursor) {
    AddFigures(doc, "40*N10/0");
    doc.cursorIndex = 3;
    Draw();
    std::string log = Print(1);
    EXPECT_EQ(log.find("pen 1 ff0000"), std::string::npos);
    int u = view.PassContext().metrics.stepUnit;
    EXPECT_GT(doc.figures[2]->x - doc.figures[1]->x, 9 * u);
    view.OnEndPrinting();
    EXPECT_EQ(view.ScreenMetrics().stepUnit, 6);
    EXPECT_GE(host.invalidations, 1);
}

TEST_F(DrawingPass, LaterPagesPrintTheirPageLineAtTheTop) {
    AddFigures(doc, "10*B7 N10/2");
    doc.title = "Saz Semaisi";
    Draw();
    std::string log = Print(2);
    // 6u from the top of the sheet, with the title before the page number.
    EXPECT_NE(log.find(" 168 \"Saz Semaisi - Sayfa 2\""), std::string::npos) << log;
    view.OnEndPrinting();
}

}  // namespace

// The place of every figure, as the status bar and the error list show it,
// agrees with the laid-out pages (the page tables), the staves (the figures'
// y) and the measures (barlines counted by hand).
TEST_F(DrawingPass, PlacesOfFiguresFollowPagesStavesAndMeasures) {
    for (int m = 0; m < 120; ++m) AddFigures(doc, "3*N10/2 N12/2 B0");
    AddFigures(doc, "N10/2");
    Draw();
    ASSERT_GE(view.PageCount(), 2);
    const std::vector<int> measures = MeasureNumbers(doc);
    ASSERT_EQ(measures.size(), doc.figures.size() + 1);
    EXPECT_EQ(measures.back(), 121);
    int staffOnPage = 0, lastPage = 0, lastY = -1, measure = 1;
    for (int i = 0; i < doc.FigureCount(); ++i) {
        int page = 0;
        for (int p = 1; p <= view.PageCount(); ++p)
            if (i >= view.pageStart[p] && i < view.pageEnd[p]) page = p;
        if (page != lastPage) staffOnPage = 0;
        if (doc.figures[i]->y != lastY || page != lastPage) ++staffOnPage;
        lastPage = page;
        lastY = doc.figures[i]->y;
        const FigurePlace place = PlaceOfFigure(view, i, measures);
        ASSERT_EQ(place.page, page) << i;
        ASSERT_EQ(place.staff, staffOnPage) << i;
        ASSERT_EQ(place.measure, measure) << i;
        if (i % 5 == 4) ++measure;
    }
    // The cursor after the last barline of measure 7 types into measure 8,
    // on the staff of that barline.
    doc.cursorIndex = 35;
    const FigurePlace cursor = PlaceOfCursor(view);
    EXPECT_EQ(cursor.measure, 8);
    EXPECT_EQ(cursor.staff, PlaceOfFigure(view, 34, measures).staff);
    EXPECT_EQ(PlaceText(cursor), "Sayfa 1, porte " + std::to_string(cursor.staff) + ", ölçü 8");
    EXPECT_EQ(PlaceText(FigurePlace{0, 0, 3}), "Ölçü 3");
}
