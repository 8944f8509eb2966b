// The metric check: measure sums against metre and usul, the sub-measures of
// big usuls, what the score states before its first note, and the faults it
// must not have.
#include <gtest/gtest.h>

#include "check/CheckCommands.h"
#include "check/MetricCheck.h"
#include "model/CRuvenkDoc.h"
#include "support/PerformScore.h"
#include "walk/sIcra.h"

namespace {

struct MetricCase {
    const char* name;
    const char* score;
    bool subMeasures;
    std::vector<std::pair<int, int>> findings;  // (figure index, code)
    MetreState metre;
};

class Metric : public ::testing::TestWithParam<MetricCase> {};

TEST_P(Metric, Check) {
    const MetricCase& c = GetParam();
    CRuvenkDoc doc;
    perform_test::BuildScore(doc, c.score);
    sIcra walker(doc.figures, 0, doc.FigureCount());
    EXPECT_EQ(GeneralCheck(walker, doc.StaffSpacing(), c.subMeasures), c.metre);
    std::vector<std::pair<int, int>> found;
    for (const Finding& f : walker.Findings()) {
        int index = -1;
        for (int i = 0; i < doc.FigureCount(); ++i)
            if (doc.figures[i].get() == f.figure) index = i;
        found.emplace_back(index, f.code);
    }
    EXPECT_EQ(found, c.findings);
}

using F = std::vector<std::pair<int, int>>;
// Usul rows: 2 "Sofyan" (4 beats), 10 "Düyek" (8 beats), 38 "Fer" (16 beats, "4444").
#define FER_CYCLE "4*a | 4*a | 4*a | 4*a ||"
INSTANTIATE_TEST_SUITE_P(
    Examples, Metric,
    ::testing::Values(
        MetricCase{"FullMeasurePasses", "H4/4u2 4*a |", false, F{}, METRE_STATED},
        MetricCase{"ShortMeasure", "H4/4u2 3*a | 4*a |", false, F{{4, 6}}, METRE_STATED},
        MetricCase{"UsulAgainstMetreStops", "H4/4u10 3*a | a |", false, F{{0, 4}}, METRE_STATED},
        // Without the sub-measure check ordinary barlines may divide a big cycle,
        // but a double barline must close it.
        MetricCase{"BigUsulSingleBarlinesInside", "H16/4u38 4*a | 4*a | 8*a ||", false, F{},
                   METRE_STATED},
        MetricCase{"BigUsulDoubleBarlineInside", "H16/4u38 4*a | 4*a ||", false, F{{10, 6}},
                   METRE_STATED},
        MetricCase{"SubMeasuresPass", "H16/4u38 " FER_CYCLE, true, F{}, METRE_STATED},
        MetricCase{"SingleBarlineEndsCycle", "H16/4u38 4*a | 4*a | 4*a | 4*a |", true, F{{20, 8}},
                   METRE_STATED},
        // The cycle starts again after a wrong double barline.
        MetricCase{"DoubleBarlineInsideCycle", "H16/4u38 4*a || 4*a | 4*a | 4*a | 4*a ||", true,
                   F{{5, 7}}, METRE_STATED},
        MetricCase{"WrongSubMeasureStops", "H16/4u38 3*a | 4*a |", true, F{{4, 5}}, METRE_STATED},
        MetricCase{"GraceNotesAddNothing", "H4/4 a a a n10/7 a |", false, F{}, METRE_STATED},
        // The note before the marker makes a measure that is not full.
        MetricCase{"NoteFirst", "a H4/4 4*a |", false, F{{1, 6}}, METRE_NOTE_FIRST},
        MetricCase{"EmptyScore", "", false, F{}, METRE_NOTHING},
        MetricCase{"RepeatCountsBothPasses", "H4/4 |: 4*a :| 3*a |", false, F{{10, 6}},
                   METRE_STATED},
        // A section change in the middle of a measure ends the check.
        MetricCase{"SectionChangeMidMeasure", "H4/4 2*a H3/4 3*a | 2*a |", false, F{{3, 6}},
                   METRE_STATED},
        // A new section after a cycle closed by its double barline.
        MetricCase{"SectionAfterClosedCycle", "H16/4u38 " FER_CYCLE " H4/4u2 4*a |", true, F{},
                   METRE_STATED},
        // The marker itself closes the cycle.
        MetricCase{"MarkerClosesCycle", "H16/4u38 4*a | 4*a | 4*a | 4*a H4/4u2 4*a |", true, F{},
                   METRE_STATED},
        // A section change while the cycle is open.
        MetricCase{"SectionInOpenCycle", "H16/4u38 4*a | H4/4u2 4*a |", true, F{{6, 5}},
                   METRE_STATED},
        // A metronome mark between two cycles leaves the cycle where it is.
        MetricCase{"MetronomeBetweenCycles", "H16/4u38 " FER_CYCLE " Ht120 " FER_CYCLE, true, F{},
                   METRE_STATED},
        // An usul before any unit: nothing to compare it with, no division by zero.
        MetricCase{"UsulWithoutUnit", "Hu2 4*a | 3*a |", false, F{}, METRE_NOTE_FIRST},
        MetricCase{"UsulWithoutUnitSubMeasures", "Hu38 4*a | 4*a ||", true, F{}, METRE_NOTE_FIRST}),
    [](const auto& p) { return std::string(p.param.name); });

// A new section marker after a big usul's cycle, with the sub-measure check on
// and off. Each score ends in a short measure, so a run that goes on past the
// marker reports it and a run that stops at the marker does not.
struct SectionChangeCase {
    const char* name;
    const char* score;
    F withSubMeasures;
    F withoutSubMeasures;
};

class BigUsulSectionChange : public ::testing::TestWithParam<SectionChangeCase> {};

TEST_P(BigUsulSectionChange, Check) {
    const SectionChangeCase& c = GetParam();
    for (bool subMeasures : {true, false}) {
        SCOPED_TRACE(subMeasures ? "sub-measures checked" : "sub-measures not checked");
        CRuvenkDoc doc;
        perform_test::BuildScore(doc, c.score);
        sIcra walker(doc.figures, 0, doc.FigureCount());
        GeneralCheck(walker, doc.StaffSpacing(), subMeasures);
        F found;
        for (const Finding& f : walker.Findings()) {
            int index = -1;
            for (int i = 0; i < doc.FigureCount(); ++i)
                if (doc.figures[i].get() == f.figure) index = i;
            found.emplace_back(index, f.code);
        }
        EXPECT_EQ(found, subMeasures ? c.withSubMeasures : c.withoutSubMeasures);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BigUsulSectionChange,
    ::testing::Values(
        SectionChangeCase{"ClosedByDoubleBarline", "H16/4u38 " FER_CYCLE " H4/4u2 3*a |",
                          F{{25, 6}}, F{{25, 6}}},
        SectionChangeCase{"ClosedByMarker", "H16/4u38 4*a | 4*a | 4*a | 4*a H4/4u2 3*a |",
                          F{{24, 6}}, F{{24, 6}}},
        // Three full sub-measures and an empty fourth: the cycle is 12 beats.
        SectionChangeCase{"LastSubMeasureEmpty", "H16/4u38 4*a | 4*a | 4*a | H4/4u2 3*a |",
                          F{{16, 5}}, F{{16, 6}}},
        SectionChangeCase{"MiddleSubMeasureEmpty", "H16/4u38 4*a | 4*a | H4/4u2 3*a |",
                          F{{11, 5}}, F{{11, 6}}},
        SectionChangeCase{"MiddleSubMeasureShort", "H16/4u38 4*a | 2*a H4/4u2 3*a |", F{{8, 5}},
                          F{{8, 6}}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(MetricCheck, AsksAboutSubMeasuresOnlyForBigUsuls) {
    CRuvenkDoc doc;
    perform_test::BuildScore(doc, "H4/4u2 4*a |");
    EXPECT_FALSE(HasBigUsulSection(doc.figures));
    perform_test::BuildScore(doc, "H4/4u2 4*a | H16/4u38 " FER_CYCLE);
    EXPECT_TRUE(HasBigUsulSection(doc.figures));
    EXPECT_FALSE(IsBigUsul(-1));
    EXPECT_TRUE(IsBigUsul(61));  // "Darb-i Fetih" has no measure lengths: checked as one cycle
}

}  // namespace
