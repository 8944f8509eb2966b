// The formal check: timing codes of notes and rests, and the findings about
// brackets, triplets, voltas, accidentals and dots.
#include <gtest/gtest.h>

#include "check/FormalCheck.h"
#include "model/CRuvenkDoc.h"
#include "support/PerformScore.h"
#include "walk/sIcra.h"

namespace {

class FormalCheckTest : public ::testing::Test {
protected:
    // Runs the check; the findings as (index, code) pairs.
    std::vector<std::pair<int, int>> Check(const char* score) {
        perform_test::BuildScore(doc, score);
        sIcra walker(doc.figures, 0, doc.FigureCount());
        FormalCheck(walker, doc.StaffSpacing());
        std::vector<std::pair<int, int>> out;
        for (const Finding& f : walker.Findings()) {
            int index = -1;
            for (int i = 0; i < doc.FigureCount(); ++i)
                if (doc.figures[i].get() == f.figure) index = i;
            out.emplace_back(index, f.code);
        }
        return out;
    }
    // Timing codes of the notes and rests, in order.
    std::vector<int> Timings() const {
        std::vector<int> t;
        for (const auto& f : doc.figures)
            if (f->kind == KIND_NOTA || f->kind == KIND_ES) t.push_back(f->timing);
        return t;
    }
    CRuvenkDoc doc;
};

struct TimingCase {
    const char* score;
    std::vector<int> timings;
};

class Timing : public FormalCheckTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(Timing, CodesOfNotesAndRests) {
    EXPECT_TRUE(Check(GetParam().score).empty()) << GetParam().score;
    EXPECT_EQ(Timings(), GetParam().timings) << GetParam().score;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, Timing,
    ::testing::Values(
        TimingCase{"n10/3 n10/3 .", {3, 11}},
        // A triplet slurs too: the first two notes are slurred into the next.
        TimingCase{"( n10/3 n10/3 n10/3 3)", {51, 51, 19}},
        // A slur over four notes; the note before the slur gets nothing.
        TimingCase{"n10/2 ( n10/2 n10/2 n10/2 n10/2 )", {2, 34, 34, 34, 2}},
        TimingCase{"n10/2 n10/7", {66, 98}}, TimingCase{"n10/7 a", {128, 2}},
        TimingCase{"a S n10/7", {2, 128}}, TimingCase{"a |: n10/7", {2, 128}},
        TimingCase{"r3 n10/7", {67, 99}},
        // A whole note does not count as a value: not mixed.
        TimingCase{"( n10/0 n10/1 n10/1 3)", {48, 49, 17}},
        // Grace notes inside a triplet are not counted; a grace note ends the slur chain.
        TimingCase{"( n10/3 n10/7 n10/3 n10/3 3)", {83, 115, 51, 19}}));

struct FindingCase {
    const char* score;
    std::vector<std::pair<int, int>> findings;  // (figure index, code)
};

class Findings : public FormalCheckTest, public ::testing::WithParamInterface<FindingCase> {};

TEST_P(Findings, AreReportedAtTheirFigure) {
    EXPECT_EQ(Check(GetParam().score), GetParam().findings) << GetParam().score;
}

using F = std::vector<std::pair<int, int>>;
INSTANTIATE_TEST_SUITE_P(
    Codes, Findings,
    ::testing::Values(FindingCase{"( a", F{{0, 10}}},
                      // A new start more than one staff lower drops the open bracket; the
                      // new start is not opened, so its end has none.
                      FindingCase{"( a _ ( b )", F{{0, 10}, {2, 13}, {4, 11}}},
                      FindingCase{"( a ( b )", F{{2, 13}}}, FindingCase{") a", F{{0, 11}}},
                      FindingCase{"a 3)", F{{1, 12}}}, FindingCase{"[ a", F{{0, 14}}},
                      FindingCase{"] a", F{{0, 15}}}, FindingCase{"[ a [ b ]", F{{2, 16}}},
                      FindingCase{"#30 | a #30", F{{0, 17}, {3, 17}}},
                      FindingCase{". a | .", F{{0, 18}, {3, 18}}},
                      FindingCase{"n10/7 .", F{{1, 19}}},
                      // A triplet whose end lies on the next staff.
                      FindingCase{"( n10/3 n10/3 _ n10/3 3)", F{{0, 20}}},
                      FindingCase{"( a a 3)", F{{0, 21}}},
                      FindingCase{"( n10/3 n10/4 n10/3 3)", F{{0, 22}}},
                      FindingCase{"( n10/3 . n10/3 n10/3 3)", F{{2, 23}}}));

}  // namespace
