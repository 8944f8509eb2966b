/*
 * Checks how the system dialog couples accidental system, drawing style, fixed slopes and koma
 * numbers. A click on a style or system radio changes the related values and enables or disables
 * the fixed-slopes and koma-number boxes, and Load applies the same enabling to stored values.
 * Cancel leaves the document and the view untouched. Ok writes the new settings, chooses a
 * new-system sign only for accidentals that lack one, and passes the settings on to drawing, the
 * key-signature dialog and the host's buttons.
 */
#include <memory>

#include "dialogs/DialogHarness.h"
#include "model/sAriza.h"
#include "model/sNota.h"

namespace {

// Describes one radio click and what it must leave in the dialog. It gives the document's starting
// values, whether the click is on a style or a system radio and which one, then the four expected
// values and whether each box stays enabled.
struct Coupling {
    const char* name;
    int startSystem, startStyle, startSlopes, startKoma;
    bool clickStyle;  // else a system radio
    int click;
    int system, style, slopes, koma;
    bool slopesEnabled, komaEnabled;
};

}  // namespace

TEST(SystemDialog, RadioClicksCoupleTheValues) {
    // Style clicks set the system along with the style. Hattat 1 gives system 2 and Hattat 2 gives
    // system 3, both with fixed slopes and that box disabled. Barok clears fixed slopes and keeps
    // the system, and a click on style 3 changes nothing.
    const Coupling cases[] = {
        {"Barok lets the slopes go", 2, 1, 1, 1, true, 0, 2, 0, 0, 1, true, true},
        {"Hattat 1 means Rauf Yekta and fixed slopes", 0, 0, 0, 1, true, 1, 2, 1, 1, 1, false,
         true},
        {"Hattat 2 means Töre-Karadeniz and fixed slopes", 0, 0, 0, 0, true, 2, 3, 2, 1, 0, false,
         true},
        {"Sarisözen clears and disables the koma numbers", 0, 0, 0, 1, false, 4, 4, 0, 0, 0, true,
         false},
        {"another system enables them again", 4, 0, 0, 0, false, 1, 1, 0, 0, 0, true, true},
        {"Modern is never offered", 0, 0, 0, 0, true, 3, 0, 0, 0, 0, true, true},
        {"Hattat 2 after Sarisözen offers the koma numbers", 4, 0, 0, 0, true, 2, 3, 2, 1, 0, false,
         true},
    };
    for (const Coupling& c : cases) {
        SCOPED_TRACE(c.name);
        CRuvenkDoc doc;
        doc.accidentalSystem = c.startSystem;
        doc.drawingStyle = c.startStyle;
        doc.fixedSlopes = c.startSlopes;
        doc.showKomaValue = c.startKoma;
        SystemDialog d;
        d.Load(doc);
        if (c.clickStyle)
            d.OnStyle(c.click);
        else
            d.OnSystem(c.click);
        EXPECT_EQ(d.accidentalSystem, c.system);
        EXPECT_EQ(d.drawingStyle, c.style);
        EXPECT_EQ(d.fixedSlopes, c.slopes);
        EXPECT_EQ(d.showKomaValue, c.koma);
        EXPECT_EQ(d.fixedSlopesEnabled, c.slopesEnabled);
        EXPECT_EQ(d.komaValueEnabled, c.komaEnabled);
    }
}

TEST(SystemDialog, OpensWithTheBoxesTheStoredValuesAllow) {
    CRuvenkDoc doc;
    doc.accidentalSystem = SYSTEM_SARISOZEN;
    doc.drawingStyle = 1;
    SystemDialog d;
    d.Load(doc);
    // With Sarisözen stored and style 1, both boxes open disabled, just as the matching clicks
    // would leave them.
    EXPECT_FALSE(d.fixedSlopesEnabled);
    EXPECT_FALSE(d.komaValueEnabled);
}

TEST_F(DialogTest, SystemCancelLeavesTheDocumentUntouched) {
    windows.system = [](SystemDialog& d) {
        d.OnStyle(1);
        return DialogResult::Cancel;
    };
    dialogs.SystemCommand();
    EXPECT_EQ(doc.accidentalSystem, 0);
    EXPECT_EQ(doc.drawingStyle, 0);
    EXPECT_EQ(doc.fixedSlopes, 0);
    EXPECT_FALSE(doc.IsModified());
    // Cancel also means no repaint.
    EXPECT_EQ(host.invalidations, 0);
}

TEST_F(DialogTest, SystemChangeConvertsOnlyAccidentalsWithoutASign) {
    // In Arel-Ezgi: a koma sharp (one koma, code 4 in every system) and a
    // bakiye flat, which Rauf Yekta writes with another sign.
    doc.InsertFigure(std::make_unique<sAriza>(4, 12, doc.accidentalSystem));
    doc.InsertFigure(std::make_unique<sNota>(12, 2));
    doc.InsertFigure(std::make_unique<sAriza>(8, 13, doc.accidentalSystem));
    doc.InsertFigure(std::make_unique<sNota>(13, 2));
    auto& sharp = static_cast<sAriza&>(*doc.figures[0]);
    auto& flat = static_cast<sAriza&>(*doc.figures[2]);
    sharp.symbols[SYSTEM_RAUF_YEKTA] = 4;  // already has a sign there: kept
    flat.symbols[SYSTEM_RAUF_YEKTA] = -1;  // none yet: chosen
    // The flag is cleared so that the later IsModified check sees only the dialog's change.
    doc.SetModifiedFlag(false);

    windows.system = [](SystemDialog& d) {
        d.OnStyle(1);  // Hattat 1: Rauf Yekta, fixed slopes
        return Ok();
    };
    dialogs.SystemCommand();
    EXPECT_EQ(doc.accidentalSystem, SYSTEM_RAUF_YEKTA);
    EXPECT_EQ(doc.drawingStyle, 1);
    EXPECT_EQ(doc.fixedSlopes, 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(sharp.symbols[SYSTEM_RAUF_YEKTA], 4);
    // Only the flat, which had no Rauf Yekta sign, gets one chosen: code 8.
    EXPECT_EQ(flat.symbols[SYSTEM_RAUF_YEKTA], 8);
    // The key-signature dialog previews in the new settings, and the figure
    // bar shows Rauf Yekta's accidentals.
    EXPECT_EQ(dialogs.KeySignature().GetSettings().accidentalSystem, SYSTEM_RAUF_YEKTA);
    EXPECT_EQ(doc.DrawingSettings().accidentalSystem, SYSTEM_RAUF_YEKTA);
    EXPECT_TRUE(host.hiddenButtons.count(32810));
    EXPECT_FALSE(host.hiddenButtons.count(32890));
    EXPECT_GT(host.invalidations, 0);
}
