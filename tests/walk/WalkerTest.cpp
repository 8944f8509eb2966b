// The performance-order walker: worked orders of the forms it knows, ranges,
// section values on the way, and the faults it must not have.
#include <gtest/gtest.h>

#include "model/CRuvenkDoc.h"
#include "support/PerformScore.h"
#include "walk/sIcra.h"

namespace {

using perform_test::BuildScore;

// The passages (quarter notes a..v) in the order the walk plays them.
std::string Played(CRuvenkDoc& doc, int first = 0, int end = -1) {
    sIcra walker(doc.figures, first, end < 0 ? doc.FigureCount() : end);
    std::string out;
    for (int steps = 0; steps < 10000; ++steps) {
        sFigur* f = walker.Next();
        if (f == nullptr) return out;
        if (auto* n = As<sNota>(f)) out += static_cast<char>('a' + n->staffPos);
    }
    return out + "<endless>";
}

struct Order {
    const char* score;
    const char* played;
};

class WalkerOrder : public ::testing::TestWithParam<Order> {};

TEST_P(WalkerOrder, PlaysThePassagesInPerformanceOrder) {
    CRuvenkDoc doc;
    BuildScore(doc, GetParam().score);
    EXPECT_EQ(Played(doc), GetParam().played) << GetParam().score;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, WalkerOrder,
    ::testing::Values(
        // The worked orders.
        Order{"|: a :| b", "aab"}, Order{"|: a [ b ] :| [ f ] d", "abafd"},
        Order{"S a [ b ] [ f ] d S e", "abdafde"}, Order{"S a K b S f K d", "abad"},
        // Repeats in a row, with and without a double-repeat barline; a repeat
        // end without a start goes back to the first figure.
        Order{"|: a :| |: b :|", "aabb"}, Order{"|: a :|: b :|", "aabb"}, Order{"a :| b", "aab"},
        // Voltas whose repeat is made by a segno, and a third volta in a chain.
        Order{"S [ a ] S [ b ] c", "abc"}, Order{"S a [ b ] [ c ] [ d ] e S f", "abeacf"},
        Order{"|: a [ b ] :| [ c ] [ d ]", "abacd"},
        // A section marker that ends the passage leads on after the jump-back point.
        Order{"S a He b S c", "abac"},
        // A second coda sign that is never found: the walk stays on the first's path.
        Order{"S a K b S c", "ababc"},
        // Two segno levels: the inner sign of the second level closes it and
        // goes back to the outer sign (kept as it has always been).
        Order{"S a S2 b S2 c S d", "ababcabcd"},
        // The final barline closes a segno level: the sign after it opens a new one.
        Order{"S a S |. S b S", "aabb"}));

TEST(Walker, EmptyRangeAndRangeInTheMiddle) {
    CRuvenkDoc doc;
    BuildScore(doc, "a b c d");
    EXPECT_EQ(Played(doc, 2, 2), "");
    EXPECT_EQ(Played(doc, 1, 3), "bc");
    // A repeat end in the range without a start goes back to figure 0.
    BuildScore(doc, "a b :| c");
    EXPECT_EQ(Played(doc, 1, 4), "babc");
}

TEST(Walker, JumpLandingsAreReturnedUninterpreted) {
    CRuvenkDoc doc;
    BuildScore(doc, "|: a :| b");
    sIcra walker(doc.figures, 0, doc.FigureCount());
    std::vector<int> steps;
    while (walker.Next() != nullptr) steps.push_back(walker.Cur());
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 0, 1, 2, 2, 3}));
}

TEST(Walker, SectionValuesFollowTheWalk) {
    CRuvenkDoc doc;
    // 0 H, 1 S, 2 a, 3 H, 4 b, 5 S, 6 c
    BuildScore(doc, "H4/4u2t100 S a H3/8t80 b S c");
    sIcra walker(doc.figures, 0, doc.FigureCount());
    struct Step {
        int index;
        bool changed;
        int metre, unit, usulIndex, metronome;
    };
    std::vector<Step> seen;
    while (walker.Next() != nullptr)
        seen.push_back({walker.Cur(), walker.SectionChanged(), walker.Metre(), walker.Unit(),
                        walker.UsulIndex(), walker.Metronome()});
    // The jump back at the second sign restores the values of the first sign;
    // the marker met on the second pass sets them again.
    ASSERT_GE(seen.size(), 9u);
    EXPECT_TRUE(seen[0].changed);
    EXPECT_EQ(seen[3].metre, 3);
    EXPECT_EQ(seen[3].usulIndex, -1);
    EXPECT_EQ(seen[5].index, 5);
    EXPECT_TRUE(seen[5].changed);
    EXPECT_EQ(seen[5].metre, 4);
    EXPECT_EQ(seen[5].metronome, 100);
    EXPECT_EQ(seen[8].index, 3);
    EXPECT_TRUE(seen[8].changed);
    EXPECT_EQ(seen[8].metronome, 80);
}

TEST(Walker, ResumeRestoresTheValuesAtTheJumpBackPoint) {
    CRuvenkDoc doc;
    // 0 H, 1 S, 2 a, 3 H (ends the passage), 4 b, 5 H, 6 S, 7 c
    BuildScore(doc, "H4/4 S a He b H3/4 S c");
    sIcra walker(doc.figures, 0, doc.FigureCount());
    std::vector<std::tuple<int, int, bool>> steps;  // index, metre, section changed
    while (walker.Next() != nullptr)
        steps.emplace_back(walker.Cur(), walker.Metre(), walker.SectionChanged());
    using S = std::tuple<int, int, bool>;
    const std::vector<S> expected{S{0, 4, true},  S{1, 4, false}, S{2, 4, false}, S{3, 4, false},
                                  S{4, 4, false}, S{5, 3, true},  S{6, 4, true},  S{1, 4, true},
                                  S{2, 4, false}, S{3, 3, true},  S{7, 3, true}};
    EXPECT_EQ(steps, expected);
}

struct FormFinding {
    const char* score;
    const char* played;
    int index;  // figure of the finding
    int code;
};

class WalkerFinding : public ::testing::TestWithParam<FormFinding> {};

TEST_P(WalkerFinding, ReportsTheFormAndEnds) {
    CRuvenkDoc doc;
    BuildScore(doc, GetParam().score);
    sIcra walker(doc.figures, 0, doc.FigureCount());
    std::string played;
    int steps = 0;
    for (sFigur* f; (f = walker.Next()) != nullptr && steps < 10000; ++steps)
        if (auto* n = As<sNota>(f)) played += static_cast<char>('a' + n->staffPos);
    ASSERT_LT(steps, 10000) << "the walk does not end";
    EXPECT_EQ(played, GetParam().played);
    ASSERT_EQ(walker.Findings().size(), 1u);
    EXPECT_EQ(walker.Findings()[0].figure, doc.figures[GetParam().index].get());
    EXPECT_EQ(walker.Findings()[0].code, GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, WalkerFinding,
    ::testing::Values(
        // A repeat-barline volta without a second volta after it.
        FormFinding{"|: a [ b ] :| c", "ababc", 6, 1},
        // Voltas repeated by a segno without a volta after the jump-back point.
        FormFinding{"S [ a ] S b", "aab", 5, 2},
        // A second volta followed by yet another volta.
        FormFinding{"|: a [ b ] :| [ c ] [ d ]", "abacd", 9, 3},
        // A volta end met after the resume point while the chain is still
        // open used to send the walk round and round.
        FormFinding{"S a [ b ] [ f ] [ d ] e S a ] e", "abeafae", 14, 15},
        // Voltas nested four deep: the oldest level gives way.
        FormFinding{"[ [ [ [ a ] ] ] ]", "a", 3, 16},
        // A volta repeated by a repeat barline, with no volta of its own after it.
        FormFinding{"|: a [ b ] c :|", "abcabc", 2, 1}));

TEST(Walker, StopFindingEndsTheWalkEvenWithAJumpPending) {
    CRuvenkDoc doc;
    BuildScore(doc, "|: a :| b");
    sIcra walker(doc.figures, 0, doc.FigureCount());
    while (sFigur* f = walker.Next())
        if (f->kind == KIND_AYIRGAC && f->subtype == BAR_REPEAT_END) walker.AddFinding(f, 5, true);
    EXPECT_EQ(walker.Cur(), doc.FigureCount());
    ASSERT_EQ(walker.Findings().size(), 1u);
}

TEST(Walker, RestartWalksAgainFromTheFirstFigure) {
    CRuvenkDoc doc;
    BuildScore(doc, "a |: b :| c");
    sIcra walker(doc.figures, 1, doc.FigureCount());
    walker.AddFinding(doc.figures[0].get(), 6, false);
    while (walker.Next() != nullptr) {
    }
    walker.Restart();
    EXPECT_TRUE(walker.Findings().empty());
    EXPECT_EQ(walker.Next(), doc.figures[1].get());
}

}  // namespace
