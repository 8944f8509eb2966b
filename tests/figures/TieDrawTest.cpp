// Ties, slurs and triplets: pairing and hooks, the chord fit, the side of the
// arc, its angles and circles, the two-piece arc across a staff break, the
// triplet number, and the marks inside an open beam group.
#include <cmath>

#include "figures/DrawTestSupport.h"
#include "figures/sBagArc.h"
#include "figures/sGrup.h"
#include "model/sAriza.h"
#include "model/sBag.h"
#include "model/sEs.h"
#include "model/sNota.h"

namespace {

const std::string kPenRestored = "pen 1 000000";

std::string Hook(int x, int y, int dx, const std::string& color) {
    return Lines({"pen 1 " + color,
                  "line " + std::to_string(x) + " " + std::to_string(y - 120) + " " +
                      std::to_string(x) + " " + std::to_string(y - 126),
                  "line " + std::to_string(x) + " " + std::to_string(y - 126) + " " +
                      std::to_string(x + dx) + " " + std::to_string(y - 132),
                  kPenRestored});
}
std::string StartHook(int x, int y, const std::string& color) {
    return Hook(x, y, 3, color);
}
std::string EndHook(int x, int y, const std::string& color) {
    return Hook(x, y, -3, color);
}
const std::string kBlue = "ff0000";
const std::string kRed = "0000ff";

class TieDraw : public DrawTest {
protected:
    sBag& Mark(int subtype, int x, int y = 500) {
        return Add(std::make_unique<sBag>(subtype), x, y);
    }
    sNota& Note(int pos, int x, int stemDir, int y = 500) {
        sNota& n = Add(std::make_unique<sNota>(pos, 2), x, y);
        n.stemDir = stemDir;
        return n;
    }
    // The arc of the end mark at `end` whose start mark is at `start`.
    TieArc Fit(int start, int end, bool triplet = false) {
        auto arc = FitTieArc(FigureSpan(figures), start, end, triplet, dc);
        EXPECT_TRUE(arc.has_value());
        return arc.value_or(TieArc{});
    }
};

TEST_F(TieDraw, TieOverTwoNotesToThePixel) {
    Mark(BAG_START, 90);
    Note(7, 100, 1);
    Note(7, 148, 1);
    Mark(BAG_END, 170);

    const TieArc arc = Fit(0, 3);
    EXPECT_FALSE(arc.above);
    EXPECT_DOUBLE_EQ(arc.m, 0.0);
    EXPECT_DOUBLE_EQ(arc.b, 464.0);
    EXPECT_DOUBLE_EQ(arc.x0, 112.0);
    EXPECT_DOUBLE_EQ(arc.x1, 160.0);
    const double centres[3][3] = {{136, 441.2, 33.1}, {136, 443.0, 31.9}, {136, 442.1, 32.5}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(arc.circles[i].cx, centres[i][0], 0.05) << i;
        EXPECT_NEAR(arc.circles[i].cy, centres[i][1], 0.05) << i;
        EXPECT_NEAR(arc.circles[i].r, centres[i][2], 0.05) << i;
    }

    EXPECT_EQ(Draw(3), Lines({"pen 1 000000", "arc 102 408 169 474 112 464 160 464",
                              "arc 104 411 167 474 112 464 160 464",
                              "arc 103 409 168 474 112 464 160 464", kPenRestored}) +
                           EndHook(170, 500, kBlue));
    EXPECT_EQ(Draw(0), StartHook(90, 500, kBlue));
    // On paper: the arc alone, no hooks.
    EXPECT_EQ(Draw(3, true), Lines({"pen 1 000000", "arc 102 408 169 474 112 464 160 464",
                                    "arc 104 411 167 474 112 464 160 464",
                                    "arc 103 409 168 474 112 464 160 464", kPenRestored}));
    EXPECT_EQ(Draw(0, true), "");
}

TEST_F(TieDraw, PairingAndHooks) {
    struct Case {
        const char* name;
        std::vector<int> marks;  // subtypes in order, two notes between each two
        int drawn;               // index of the mark drawn
        std::string color;
        bool arc;
    } cases[] = {
        {"an end with no start", {BAG_END}, 0, kRed, false},
        {"an end after another end", {BAG_START, BAG_END, BAG_END}, 2, kRed, false},
        {"an end after its start", {BAG_START, BAG_END}, 1, kBlue, true},
        {"the first of two starts", {BAG_START, BAG_START, BAG_END}, 0, kRed, false},
        {"the second of two starts", {BAG_START, BAG_START, BAG_END}, 1, kRed, false},
        {"a start with no mark after it", {BAG_END, BAG_START}, 1, kBlue, false},
        {"a triplet end after its start", {BAG_START, BAG_TRIPLET_END}, 1, kBlue, true},
    };
    for (const auto& c : cases) {
        figures.clear();
        int x = 100;
        for (std::size_t i = 0; i < c.marks.size(); ++i) {
            if (i > 0) {
                Note(9, (x += 10), 1);
                Note(9, (x += 30), 1);
            }
            Mark(c.marks[i], (x += 30));
        }
        const int index = 3 * c.drawn;
        const std::string log = Draw(index);
        const bool start = c.marks[static_cast<std::size_t>(c.drawn)] == BAG_START;
        const int mx = figures[index]->x;
        EXPECT_NE(log.find(start ? StartHook(mx, 500, c.color) : EndHook(mx, 500, c.color)),
                  std::string::npos)
            << c.name << "\n"
            << log;
        EXPECT_EQ(log.find("arc ") != std::string::npos, c.arc) << c.name;
    }
}

TEST_F(TieDraw, EndsOnLaterStaves) {
    // A tie or slur reaches at most one staff distance down (24 steps here);
    // a triplet stays on its staff.
    struct Case {
        int subtype, endY;
        bool pairs;
    } cases[] = {{BAG_END, 500, true},
                 {BAG_END, 644, true},
                 {BAG_END, 645, false},
                 {BAG_TRIPLET_END, 500, true},
                 {BAG_TRIPLET_END, 644, false}};
    for (auto c : cases) {
        figures.clear();
        Mark(BAG_START, 800);
        Note(9, 850, 1);
        Note(9, 70, 1, c.endY);
        Mark(c.subtype, 100, c.endY);
        const std::string log = Draw(3);
        EXPECT_EQ(log.find(EndHook(100, c.endY, c.pairs ? kBlue : kRed)) != std::string::npos, true)
            << c.subtype << " at " << c.endY << "\n"
            << log;
        EXPECT_EQ(log.find("arc ") != std::string::npos, c.pairs) << c.subtype << " " << c.endY;
    }
}

TEST_F(TieDraw, SideOfTheArcFollowsTheStems) {
    struct Case {
        const char* name;
        std::vector<int> stems;
        bool above;
    } cases[] = {
        {"stems up: below", {1, 1}, false},
        {"stems mostly down: above", {-1, -1, 1}, true},
        {"whole notes only (sum 0): below", {0, 0}, false},
        {"a beamed group's final stems", {-2, 1}, true},
    };
    for (const auto& c : cases) {
        figures.clear();
        Mark(BAG_START, 90);
        int x = 100;
        for (int s : c.stems) Note(10, (x += 30), s);
        Mark(BAG_END, x + 20);
        EXPECT_EQ(Fit(0, static_cast<int>(figures.size()) - 1).above, c.above) << c.name;
    }
}

TEST_F(TieDraw, ChordLiftAndEnds) {
    // Above (stems down), Barok: the chord clears the highest head by 3 steps
    // (5 for a triplet); its ends are 2 steps right of the first note and
    // 5 base units right of the last.
    Mark(BAG_START, 90);
    Note(12, 100, -1);
    Note(14, 130, -1);
    Note(12, 160, -1);
    Mark(BAG_END, 180);
    TieArc arc = Fit(0, 4);
    EXPECT_TRUE(arc.above);
    EXPECT_DOUBLE_EQ(arc.m, 0.0);
    EXPECT_DOUBLE_EQ(arc.b, 500 - 14 * 6 - 3 * 6);
    EXPECT_DOUBLE_EQ(arc.x0, 112);
    EXPECT_DOUBLE_EQ(arc.x1, 175);
    arc = Fit(0, 4, true);
    EXPECT_DOUBLE_EQ(arc.b, 500 - 14 * 6 - 5 * 6);

    // Other styles end one base unit earlier; below, a triplet drops 3 steps.
    dc.settings.drawingStyle = 2;
    EXPECT_DOUBLE_EQ(Fit(0, 4).x1, 172);
    for (int i = 1; i <= 3; ++i) static_cast<sNota&>(*figures[i]).stemDir = 1;
    arc = Fit(0, 4, true);
    EXPECT_FALSE(arc.above);
    EXPECT_DOUBLE_EQ(arc.b, 500 - 12 * 6 + 3 * 6);
    EXPECT_DOUBLE_EQ(arc.x1, 169);
}

TEST_F(TieDraw, SlopeIsLimited) {
    Mark(BAG_START, 90);
    Note(0, 100, 1);
    Note(22, 124, -1);
    Mark(BAG_END, 150);
    EXPECT_DOUBLE_EQ(Fit(0, 3).m, -0.7);  // rising to the right on the screen
    static_cast<sNota&>(*figures[1]).staffPos = 22;
    static_cast<sNota&>(*figures[2]).staffPos = 0;
    EXPECT_DOUBLE_EQ(Fit(0, 3).m, 0.7);
}

TEST_F(TieDraw, AnglesOfTheCircles) {
    // Span X = (x1 − x0)/su; α = 45° from 24 steps on, else 117 − 3X; β = α + 1 + 30/X.
    struct Case {
        int lastX;
        double alpha, beta;
    } cases[] = {
        {100 + 60, 87, 91},  // X = 10
        {100 + 144, 45, 47.25},
        {100 + 300, 45, 45 + 1 + 0.6},
    };
    for (auto c : cases) {
        figures.clear();
        Mark(BAG_START, 90);
        Note(7, 100, 1);
        Note(7, c.lastX, 1);
        Mark(BAG_END, c.lastX + 20);
        const TieArc arc = Fit(0, 3);
        const double h = (arc.x1 - arc.x0) / 2;
        const double angles[2] = {-c.alpha, -c.beta};  // below: negative
        for (int i = 0; i < 2; ++i) {
            const double d = h / std::tan(angles[i] * 3.14159 / 360);
            EXPECT_NEAR(arc.circles[i].cy, arc.midY + d, 1e-9) << c.lastX << " " << i;
            EXPECT_NEAR(arc.circles[i].r, std::hypot(h, d), 1e-9) << c.lastX << " " << i;
        }
    }
}

TEST_F(TieDraw, NothingToSpan) {
    // No note between the marks, or a single note whose ends meet: no arc and
    // no division by zero, but the pair still matches.
    Mark(BAG_START, 90);
    Mark(BAG_END, 100);
    EXPECT_FALSE(FitTieArc(FigureSpan(figures), 0, 1, false, dc).has_value());
    EXPECT_EQ(Draw(1), EndHook(100, 500, kBlue));
    EXPECT_EQ(Draw(1, true), "");

    figures.clear();
    Mark(BAG_START, 90);
    Note(9, 100, 1);  // below in Barok: both ends at x + 2 steps
    Mark(BAG_END, 130);
    EXPECT_FALSE(FitTieArc(FigureSpan(figures), 0, 2, false, dc).has_value());
    EXPECT_EQ(Draw(2), EndHook(130, 500, kBlue));

    // A single note above the line still has two distinct ends: a small arc.
    static_cast<sNota&>(*figures[1]).stemDir = -1;
    const TieArc arc = Fit(0, 2);
    EXPECT_DOUBLE_EQ(arc.m, 0.0);
    EXPECT_TRUE(std::isfinite(arc.circles[2].r));
}

// The number stands on the stems' side, away from the arc, past the stem
// ends and clear of the five lines (at 410, 422, ..., 458 for staff y 500).
TEST_F(TieDraw, TripletNumberOnTheStemSideClearOfTheLines) {
    struct Case {
        int position, stem;
    } cases[] = {{7, 1}, {9, 1}, {11, 1}, {13, -1}, {11, -1}, {6, -1}, {16, 1}, {4, 1}, {17, -1}};
    for (const Case& c : cases) {
        figures.clear();
        Mark(BAG_START, 90);
        Note(c.position, 100, c.stem);
        Note(c.position, 124, c.stem);
        Note(c.position, 148, c.stem);
        Mark(BAG_TRIPLET_END, 170);
        const std::string log = Draw(4);
        const std::size_t at = log.find("\" \"3\"");
        const std::size_t text = log.rfind("text ", at);
        ASSERT_NE(text, std::string::npos) << log;
        std::istringstream words(log.substr(text + 5));
        int x = 0, top = 0;
        words >> x >> top;
        const int bottom = top + 21;  // 7 base units
        const int head = 500 - (c.position + 1) * 6;
        const std::string name = std::to_string(c.position) + (c.stem > 0 ? " up" : " down");
        if (c.stem > 0)
            EXPECT_LE(bottom, head - 7 * 6) << name;  // above the stems
        else
            EXPECT_GE(top, head + 7 * 6) << name;  // below them
        for (int line = 410; line <= 458; line += 12)
            EXPECT_TRUE(bottom < line - 1 || top > line + 1) << name << ": crosses the line at " << line;
        EXPECT_NEAR(x, 136 - 3, 3) << name;
    }
}

TEST_F(TieDraw, AcrossAStaffBreak) {
    // lineEnd 906, first x 63: a note of the next staff counts 837 further right.
    dc.firstX = 63;
    const int next = 500 + 24 * 6;
    struct Case {
        const char* name;
        int stem;
        bool firstOnStart;
    } cases[] = {{"below, from the first staff", 1, true},
                 {"above, from the first staff", -1, true},
                 {"above, all notes on the next staff", -1, false}};
    for (const auto& c : cases) {
        figures.clear();
        Mark(BAG_START, 820);
        if (c.firstOnStart)
            Note(9, 850, c.stem);
        else
            Note(9, 70, c.stem, next);
        Note(9, 100, c.stem, next);
        Mark(BAG_END, 130, next);
        const TieArc arc = Fit(0, 3);
        EXPECT_EQ(arc.firstOnStartStaff, c.firstOnStart) << c.name;
        EXPECT_FALSE(arc.lastOnStartStaff) << c.name;
        EXPECT_EQ(arc.shift, 837);

        const std::string log = Draw(3);
        int arcs = 0, onStart = 0;
        for (std::size_t p = log.find("arc "); p != std::string::npos;
             p = log.find("arc ", p + 1)) {
            ++arcs;
            std::istringstream line(log.substr(p + 4));
            int l, t, r, b, x1, y1, x2, y2;
            line >> l >> t >> r >> b >> x1 >> y1 >> x2 >> y2;
            const bool first = x1 == 906 || x2 == 906;
            onStart += first ? 1 : 0;
            // The piece on the next staff runs between its first x + su and
            // the last note's end, one staff distance down.
            if (!first) {
                const int restart = 63 + 6;
                EXPECT_TRUE((x1 == restart) != (x2 == restart)) << c.name << "\n" << log;
                EXPECT_GT(std::min(y1, y2), next - 15 * 6 - 60) << c.name;
            }
        }
        EXPECT_EQ(onStart, c.firstOnStart ? 3 : 0) << c.name << "\n" << log;
        EXPECT_EQ(arcs - onStart, 3) << c.name;
    }
}

// A tie into the first note of the next staff continues there as the second
// half of a short tie of its own: from its crest at the staff's first x down
// (or up) into the note, on a circle of the size of the piece, not a nearly
// straight piece of the long arc.
TEST_F(TieDraw, ContinuationOnTheNextStaffIsTheSecondHalfOfATie) {
    dc.firstX = 63;
    const int next = 500 + 24 * 6;
    for (int stem : {1, -1}) {
        figures.clear();
        Mark(BAG_START, 860);
        Note(9, 870, stem);
        Note(9, 100, stem, next);
        Mark(BAG_END, 130, next);
        const std::string log = Draw(3);
        const int restart = 63 + 6;
        int pieces = 0;
        for (std::size_t p = log.find("arc "); p != std::string::npos; p = log.find("arc ", p + 1)) {
            std::istringstream line(log.substr(p + 4));
            int l, t, r, b, x1, y1, x2, y2;
            line >> l >> t >> r >> b >> x1 >> y1 >> x2 >> y2;
            if (x1 == 906 || x2 == 906) continue;  // the piece on the first staff
            ++pieces;
            const int end = x1 == restart ? x2 : x1;
            EXPECT_GT(end, restart) << stem;
            EXPECT_LT(r - l, 6 * (end - restart)) << stem << ": " << log;
            // The circle's centre, and so its crest, lies over the staff's
            // first x: the piece starts at the crest.
            EXPECT_NEAR((l + r) / 2, restart, 6) << stem;
            EXPECT_GT(std::min(y1, y2), next - 15 * 6 - 60) << stem;
        }
        EXPECT_EQ(pieces, 3) << log;
    }
}

TEST_F(TieDraw, InsideAnOpenBeamGroupNothingIsDrawn) {
    sGrup group;
    dc.activeGroup = &group;
    Mark(BAG_START, 90);
    Note(7, 100, 1);
    Note(7, 148, 1);
    Mark(BAG_END, 170);
    std::ostringstream sink;
    ApproximateTextMeasurer measurer;
    TraceSurface surface(&sink, measurer);
    group.Add(100, 500, 7, 3, 0, dc, surface);
    EXPECT_EQ(Draw(3), "");
    EXPECT_EQ(Draw(0), "");
    group.Clear();
    EXPECT_NE(Draw(3), "");
}

}  // namespace

namespace {

int ArcCount(const std::string& log) {
    int n = 0;
    for (std::size_t at = log.find("arc "); at != std::string::npos; at = log.find("arc ", at + 1))
        ++n;
    return n;
}

}  // namespace

// A bracket over three or more notes of one pitch is a chain of ties: one tie
// per pair of neighbours, each as a tie over those two notes alone would be
// (three arcs of a crescent each). Two notes, a change of pitch, an
// accidental inside, a rest or a triplet keep the one arc over all.
TEST_F(TieDraw, ChainOfOnePitchIsOneTiePerPair) {
    const std::string pair1 =
        Lines({"arc 102 408 169 474 112 464 160 464", "arc 104 411 167 474 112 464 160 464",
               "arc 103 409 168 474 112 464 160 464"});
    const std::string pair2 =
        Lines({"arc 150 408 217 474 160 464 208 464", "arc 152 411 215 474 160 464 208 464",
               "arc 151 409 216 474 160 464 208 464"});
    Mark(BAG_START, 90);
    Note(7, 100, 1);
    Note(7, 148, 1);
    Note(7, 196, 1);
    Mark(BAG_END, 220);
    EXPECT_EQ(Draw(4, true), Lines({"pen 1 000000"}) + pair1 + pair2 + kPenRestored + "\n");

    struct Case {
        const char* name;
        std::vector<std::string> between;  // N<pos>, A (accidental), R (rest)
        int end;
        int arcs;
    } cases[] = {
        {"two notes", {"N7", "N7"}, BAG_END, 3},
        {"four notes", {"N7", "N7", "N7", "N7"}, BAG_END, 9},
        {"a change of pitch", {"N7", "N7", "N8"}, BAG_END, 3},
        {"an accidental inside", {"N7", "A", "N7", "N7"}, BAG_END, 3},
        {"an accidental before the first", {"A", "N7", "N7", "N7"}, BAG_END, 6},
        {"a rest inside", {"N7", "R", "N7", "N7"}, BAG_END, 3},
        {"a triplet", {"N7", "N7", "N7"}, BAG_TRIPLET_END, 3},
    };
    for (const auto& c : cases) {
        figures.clear();
        Mark(BAG_START, 90);
        int x = 100;
        for (const std::string& t : c.between) {
            if (t == "A")
                Add(std::make_unique<sAriza>(6, 7, dc.settings.accidentalSystem), x, 500);
            else if (t == "R")
                Add(std::make_unique<sEs>(2), x, 500);
            else
                Note(std::stoi(t.substr(1)), x, 1);
            x += 48;
        }
        Mark(c.end, x);
        EXPECT_EQ(ArcCount(Draw(static_cast<int>(figures.size()) - 1, true)), c.arcs) << c.name;
    }
}

// Across a staff break each pair is drawn where it lies: on the start staff,
// broken by the break (a piece to the line end and a piece into the note),
// or whole on the next staff.
TEST_F(TieDraw, ChainAcrossAStaffBreak) {
    dc.firstX = 63;
    Mark(BAG_START, 790);
    Note(7, 800, 1);
    Note(7, 848, 1);
    Note(7, 70, 1, 644);
    Note(7, 118, 1, 644);
    Mark(BAG_END, 140, 644);
    const std::string log = Draw(5, true);
    EXPECT_EQ(ArcCount(log), 3 + 6 + 3) << log;
    // The last pair: the worked example's tie, moved onto the next staff.
    EXPECT_NE(
        log.find(Lines({"arc 72 552 139 618 82 608 130 608", "arc 74 555 137 618 82 608 130 608",
                        "arc 73 553 138 618 82 608 130 608"})),
        std::string::npos)
        << log;
}
