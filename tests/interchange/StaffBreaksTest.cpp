// Staff breaks of imported scores: whole measures to a staff when that fills
// five ninths of it, otherwise as many notes as fit, never inside a triplet or
// between an accidental, its note and its dot; and the drawing pass, on any
// screen, breaks exactly there.
#include <gtest/gtest.h>

#include "interchange/StaffBreaks.h"
#include "interchange/SymbTrFixture.h"
#include "interchange/SymbTrImport.h"
#include "support/FakeViewHost.h"
#include "support/ScoreBuilder.h"
#include "view/CRuvenkView.h"
#include "view/TraceSurface.h"

namespace {

// Advances: section marker 5, quarter note 5, eighth inside the staff 4,
// accidental 4, dot 2, single barline 4, tie and triplet marks 1.
struct BreakCase {
    const char* name;
    const char* score;
    int capacity;
    const char* figures;  // with ^ for each inserted break
};

class Breaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(Breaks, WhereTheStaffBreaks) {
    const BreakCase& c = GetParam();
    CRuvenkDoc doc;
    AddFigures(doc, c.score);
    InsertStaffBreaks(doc.figures, c.capacity);
    EXPECT_EQ(symbtr_test::Describe(doc, true), c.figures);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, Breaks,
    ::testing::Values(
        BreakCase{"WholeMeasures", "H4/4 4*N10/2 B0 4*N10/2 B0 4*N10/2 B4", 30,
                  "H4/4u-1t0 N10/2 N10/2 N10/2 N10/2 | ^ N10/2 N10/2 N10/2 N10/2 | ^ N10/2 N10/2 "
                  "N10/2 N10/2 |."},
        BreakCase{"FitsWithoutBreaks", "H4/4 4*N10/2 B0 4*N10/2 B4", 60,
                  "H4/4u-1t0 N10/2 N10/2 N10/2 N10/2 | N10/2 N10/2 N10/2 N10/2 |."},
        // A measure longer than the staff breaks between notes.
        BreakCase{"LongMeasure", "H4/4 8*N10/2 B4", 30,
                  "H4/4u-1t0 N10/2 N10/2 N10/2 N10/2 N10/2 ^ N10/2 N10/2 N10/2 |."},
        // The measure break would leave the staff less than five ninths full.
        BreakCase{"HalfEmptyStaffAvoided", "H4/4 N10/2 B0 8*N10/2 B4", 40,
                  "H4/4u-1t0 N10/2 | N10/2 N10/2 N10/2 N10/2 N10/2 ^ N10/2 N10/2 N10/2 |."},
        // The break itself takes a step unit on the staff it starts.
        BreakCase{"BreakTakesItsPlace", "H4/4 12*N10/2 B4", 25,
                  "H4/4u-1t0 N10/2 N10/2 N10/2 N10/2 ^ N10/2 N10/2 N10/2 N10/2 ^ N10/2 N10/2 N10/2 "
                  "N10/2 |."},
        BreakCase{"TripletKeptWhole", "H4/4 4*N10/2 T0 N10/3 N10/3 N10/3 T2 4*N10/2 B4", 36,
                  "H4/4u-1t0 N10/2 N10/2 N10/2 N10/2 ^ ( N10/3 N10/3 N10/3 3) N10/2 N10/2 N10/2 "
                  "N10/2 |."},
        BreakCase{"AccidentalNoteAndDot", "H4/4 4*N10/2 A2 N10/2 . N10/2 B4", 32,
                  "H4/4u-1t0 N10/2 N10/2 N10/2 N10/2 ^ A40 N10/2 . N10/2 |."}),
    [](const ::testing::TestParamInfo<BreakCase>& p) { return std::string(p.param.name); });

TEST(StaffBreaks, CapacityOfAStaff) {
    EXPECT_EQ(StaffCapacity(1, 28), 139);  // 150 - 7 - 2.5, less one for rounding
    EXPECT_EQ(StaffCapacity(4, 28), 132);
    EXPECT_EQ(StaffCapacity(1, 40), 203);
}

// Imported scores laid out by the drawing pass at several screen widths:
// every staff begins at one of the inserted breaks, and no triplet is cut.
TEST(StaffBreaks, TheDrawingPassBreaksThereOnEveryScreen) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::vector<std::string> pitches;
        std::vector<symbtr_test::Row> rows = symbtr_test::RandomSoundPiece(seed, pitches);
        CRuvenkDoc doc;
        std::string error;
        ASSERT_TRUE(ImportSymbTrText(symbtr_test::SymbTrFile(rows),
                                     "hicaz--sarki--aksak--la--ruvenk.txt", doc, error))
            << error;
        for (int width : {800, 1280, 1920}) {
            FakeViewHost host;
            CRuvenkView view(doc, host);
            view.OnInitialUpdate(width);
            doc.lastCursorIndex = doc.cursorIndex =
                doc.FigureCount();  // no staff held back for the cursor
            ApproximateTextMeasurer measurer;
            TraceSurface surface(nullptr, measurer);
            view.OnDraw(surface);
            bool inTriplet = false;
            for (int i = 1; i < doc.FigureCount(); ++i) {
                const sFigur& f = *doc.figures[static_cast<std::size_t>(i)];
                if (f.kind == KIND_BAG) {
                    // A start whose end is a triplet end opens a triplet.
                    inTriplet = false;
                    for (int k = i + 1; f.subtype == BAG_START && k < doc.FigureCount(); ++k)
                        if (doc.figures[static_cast<std::size_t>(k)]->kind == KIND_BAG) {
                            inTriplet = doc.figures[static_cast<std::size_t>(k)]->subtype ==
                                        BAG_TRIPLET_END;
                            break;
                        }
                }
                const bool newStaff = f.y != doc.figures[static_cast<std::size_t>(i - 1)]->y;
                const bool breakFigure = f.kind == KIND_AYIRGAC && f.subtype == BAR_NEW_STAFF;
                EXPECT_EQ(newStaff, breakFigure)
                    << "seed " << seed << ", figure " << i << ", width " << width;
                EXPECT_FALSE(newStaff && inTriplet) << "seed " << seed << ", figure " << i;
            }
        }
    }
}

}  // namespace
