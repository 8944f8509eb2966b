/*
 * Tests the section dialog both alone and through DialogTest's scripted window. It covers the usul
 * list offered for a metre, the digit-only number edits, the preview drawing, and what the section
 * command inserts or refuses. SectionDialog is built over a SectionDialogLogic and Metrics, and
 * its On handlers update Marker(), which the tests read back. DrawPreview writes to a
 * TraceSurface, whose log the tests search for the expected rect, text, bitmap and line records.
 */
#include <memory>
#include <sstream>

#include "dialogs/DialogHarness.h"
#include "model/Catalogue.h"
#include "model/sAyirgac.h"
#include "model/sNota.h"
#include "model/sSenyo.h"
#include "view/TraceSurface.h"

namespace {

// Both ends are included, so rows 14 to 20 give seven names.
std::vector<std::string> NamesOfRows(int first, int last) {
    std::vector<std::string> names;
    for (int r = first; r <= last; ++r) names.emplace_back(USULS[static_cast<std::size_t>(r)].name);
    return names;
}

}  // namespace

// Metre 9 offers USULS rows 14 to 20, with "(Usul yok)" last, so list item 2 picks row 14 + 2 =
// 16. Metre 97 offers only "(Usul yok)" and clears the choice. A typed name is kept with no row
// index (-1).
TEST(SectionDialog, TheUsulListFollowsTheMetre) {
    SectionDialogLogic request;
    SectionDialog d(request, Metrics{});
    EXPECT_TRUE(d.OnMetreChanged("9"));
    std::vector<std::string> nine = NamesOfRows(14, 20);
    nine.emplace_back("(Usul yok)");
    EXPECT_EQ(d.UsulItems(), nine);
    EXPECT_EQ(d.Marker().Metre(), 9);

    d.OnUsulChosen(2);
    EXPECT_EQ(d.Marker().UsulIndex(), 16);
    EXPECT_EQ(d.Marker().usulName, USULS[16].name);
    // A new metre asks for a new choice.
    EXPECT_TRUE(d.OnMetreChanged("97"));
    EXPECT_EQ(d.UsulItems(), std::vector<std::string>{"(Usul yok)"});
    EXPECT_EQ(d.Marker().UsulIndex(), -1);
    EXPECT_EQ(d.Marker().usulName, "");
    // "(Usul yok)" names no usul.
    d.OnUsulChosen(0);
    EXPECT_EQ(d.Marker().usulName, "");
    d.OnUsulTyped("Kendi usulüm");
    EXPECT_EQ(d.Marker().usulName, "Kendi usulüm");
    EXPECT_EQ(d.Marker().UsulIndex(), -1);
}

// Each case builds a fresh dialog, so a refused text leaves all three values at 0.
TEST(SectionDialog, NumberEditsTakeDigitsOnly) {
    struct Case {
        const char* name;
        bool (SectionDialog::*edit)(std::string_view);
        const char* text;
        bool accepted;
        int metre, unit, metronome;
    };
    const Case cases[] = {
        {"metre", &SectionDialog::OnMetreChanged, "12", true, 12, 0, 0},
        {"unit", &SectionDialog::OnUnitChanged, "8", true, 0, 8, 0},
        {"metronome", &SectionDialog::OnMetronomeChanged, "120", true, 0, 0, 120},
        {"a letter in the unit", &SectionDialog::OnUnitChanged, "8a", false, 0, 0, 0},
        {"a sign in the metre", &SectionDialog::OnMetreChanged, "-4", false, 0, 0, 0},
        {"a blank in the metronome", &SectionDialog::OnMetronomeChanged, "8 0", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SectionDialogLogic request;
        SectionDialog d(request, Metrics{});
        EXPECT_EQ((d.*c.edit)(c.text), c.accepted);
        EXPECT_EQ(d.Marker().Metre(), c.metre);
        EXPECT_EQ(d.Marker().Unit(), c.unit);
        EXPECT_EQ(d.Marker().Metronome(), c.metronome);
    }
}

// The frame spans (84b, 6b) to (142b, 55b); the five staff lines run from 85b to 140b at y = 33b +
// 2ks.
TEST(SectionDialog, PreviewShowsMetreUnitAndMetronome) {
    const Metrics screen;
    SectionDialogLogic request;
    SectionDialog d(request, screen);
    d.OnMetreChanged("9");
    d.OnUnitChanged("8");
    d.OnMetronomeChanged("80");
    std::ostringstream log;
    ApproximateTextMeasurer measurer;
    TraceSurface surface(&log, measurer);
    d.DrawPreview(surface);
    const std::string trace = log.str();
    const int b = screen.baseUnit, s = screen.stepUnit;
    EXPECT_NE(trace.find("rect " + std::to_string(84 * b) + " " + std::to_string(6 * b) + " " +
                         std::to_string(142 * b) + " " + std::to_string(55 * b)),
              std::string::npos);
    EXPECT_NE(trace.find("\"9\""), std::string::npos);
    EXPECT_NE(trace.find("\"8\""), std::string::npos);
    EXPECT_NE(trace.find("bitmap 443 "), std::string::npos);  // the eighth-note picture
    EXPECT_NE(trace.find("\"= 80\""), std::string::npos);
    for (int k = 0; k < 5; ++k) {
        const int y = 33 * b + 2 * k * s;
        EXPECT_NE(trace.find("line " + std::to_string(85 * b) + " " + std::to_string(y) + " " +
                             std::to_string(140 * b) + " " + std::to_string(y)),
                  std::string::npos);
    }
}

// OK with new staff and segno set inserts the new-staff bar, the segno and the named section
// marker, in that order, before the existing note. That makes 4 figures, with the cursor at index
// 3, right after the marker.
TEST_F(DialogTest, SectionCommandInsertsAtTheStart) {
    doc.InsertFigure(std::make_unique<sNota>(10, 2));
    windows.section = [](SectionDialog& d) {
        d.OnNameChanged("Zemin");
        d.OnNewStaff(true);
        d.OnSegno(true);
        d.OnEndsPassage(true);
        return Ok();
    };
    dialogs.OnCommand(menu::SECTION);
    ASSERT_EQ(doc.FigureCount(), 4);
    EXPECT_EQ(doc.figures[0]->kind, KIND_AYIRGAC);
    EXPECT_EQ(doc.figures[0]->subtype, BAR_NEW_STAFF);
    EXPECT_EQ(doc.figures[1]->kind, KIND_SENYO);
    EXPECT_EQ(doc.figures[1]->subtype, SENYO);
    ASSERT_EQ(doc.figures[2]->kind, KIND_HANE);
    EXPECT_EQ(static_cast<sHane&>(*doc.figures[2]).sectionName, "Zemin");
    EXPECT_EQ(static_cast<sHane&>(*doc.figures[2]).endsPassage, 1);
    EXPECT_EQ(doc.cursorIndex, 3);
}

// Each refusal beeps once at 440 Hz for 100 ms. Asking only for a new staff, and cancelling,
// insert nothing. A score that already starts with a marker keeps its single figure, and the
// dialog never opens.
TEST_F(DialogTest, SectionCommandRefusals) {
    struct Case {
        const char* name;
        bool startsWithMarker;
        Handler<SectionDialog> answer;
        int figures;
        bool dialogShown;
    };
    const Case cases[] = {
        {"only a new staff asked for", false,
         [](SectionDialog& d) {
             d.OnNewStaff(true);
             return Ok();
         },
         0, true},
        {"cancelled", false,
         [](SectionDialog& d) {
             d.OnNameChanged("A");
             return DialogResult::Cancel;
         },
         0, true},
        {"the score starts with a marker", true, [](SectionDialog&) { return Ok(); }, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.ClearFigures();
        if (c.startsWithMarker) doc.InsertFigure(std::make_unique<sHane>());
        // The beeps and captions are cleared for each case, so these checks see only the current
        // command.
        host.beeper.beeps.clear();
        windows.shown.clear();
        windows.section = c.answer;
        dialogs.SectionCommand();
        EXPECT_EQ(doc.FigureCount(), c.figures);
        EXPECT_EQ(Beeps(), (std::vector<std::pair<int, int>>{{440, 100}}));
        EXPECT_EQ(!windows.shown.empty(), c.dialogShown);
    }
}
