/*
 * Checks how the sizes dialog converts between the document and its own fields. Load turns
 * sizeFactor, staffDistance and lyricGap into a size choice, staves per page and a lyric-distance
 * choice. Apply turns the edited fields back into the document and its drawing settings.
 * Staff-count edits are held to the chosen size's maximum with a beep, Check names the field that
 * is out of range, and the menu command writes only when the dialog ends with Ok.
 */
#include "dialogs/DialogHarness.h"
#include "support/Recorders.h"

TEST(SizesDialog, OpensFromTheDocument) {
    struct Case {
        int sizeFactor, staffDistance, lyricGap;
        int choice, staves, distance;
        const char* maximum;
    };
    // Sizes 28, 32 and 40 go with heights 259, 296 and 370 (see the next test), and every case
    // fits the same rule: for example (259 − 35) / 24 rounds down to 9 staves. The lyric choice is
    // (lyricGap + 6) / 2, so a gap of −2 gives choice 2.
    const Case cases[] = {
        {28, 24, -2, 0, 9, 2, "En fazla: 11"},
        {32, 22, -6, 1, 11, 0, "En fazla: 12"},
        {40, 20, 4, 2, 16, 5, "En fazla: 16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sizeFactor);
        CRuvenkDoc doc;
        doc.sizeFactor = c.sizeFactor;
        doc.staffDistance = c.staffDistance;
        doc.lyricGap = c.lyricGap;
        SizesDialog d;
        d.Load(doc);
        EXPECT_EQ(d.sizeChoice, c.choice);
        EXPECT_EQ(d.stavesPerPage, c.staves);
        EXPECT_EQ(d.distanceChoice, c.distance);
        EXPECT_EQ(d.MaximumText(), c.maximum);
    }
}

TEST(SizesDialog, OkConvertsBack) {
    struct Case {
        int choice, staves, lyricLines, distance;
        int sizeFactor, staffDistance, lyricGap, spareGap;
    };
    // The lyric gap comes out as 2 · distance − 6, so choices 2, 0 and 5 give −2, −6 and 4.
    const Case cases[] = {
        {0, 11, 0, 2, 28, 20, -2, -2},  // (259 - 35) / 11
        {2, 16, 1, 0, 40, 20, -6, -1},  // (370 - 35) / 16
        {1, 5, 5, 5, 32, 52, 4, 9},     // (296 - 35) / 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.staves);
        CRuvenkDoc doc;
        SizesDialog d;
        d.Load(doc);
        d.sizeChoice = c.choice;
        // Assigning sizeChoice directly skips OnSizeChoice, so the maximum that goes with the size
        // is set here by hand.
        d.maximum = CRuvenkDoc::LargestStavesPerPage(SizesDialog::SizeFactorOf(c.choice));
        d.stavesPerPage = c.staves;
        d.lyricLines = c.lyricLines;
        d.distanceChoice = c.distance;
        // Apply leaves the document alone when Check refuses its values, so a refusal here would
        // make every later expectation meaningless.
        ASSERT_EQ(d.Check().field, SizesDialog::Field::None);
        d.Apply(doc);
        EXPECT_EQ(doc.sizeFactor, c.sizeFactor);
        EXPECT_EQ(doc.staffDistance, c.staffDistance);
        EXPECT_EQ(doc.lyricGap, c.lyricGap);
        EXPECT_EQ(doc.spareGap, c.spareGap);
        EXPECT_EQ(doc.lyricLineCount, c.lyricLines);
        EXPECT_EQ(doc.DrawingSettings().staffDistance, c.staffDistance);
        EXPECT_TRUE(doc.IsModified());
    }
}

TEST(SizesDialog, LyricDistanceChoicesRoundTrip) {
    for (int k = 0; k <= 5; ++k) {
        CRuvenkDoc doc;
        doc.lyricGap = CRuvenkDoc::LyricGapFor(k);
        EXPECT_EQ(doc.lyricGap, 2 * k - 6);
        SizesDialog d;
        d.Load(doc);
        EXPECT_EQ(d.distanceChoice, k);
    }
}

TEST(SizesDialog, TooManyStavesComeDownToTheMaximumWithABeep) {
    RecordingBeeper beeper;
    CRuvenkDoc doc;
    SizesDialog d;
    d.Load(doc);
    d.OnSizeChoice(2, beeper);
    EXPECT_EQ(d.MaximumText(), "En fazla: 16");
    EXPECT_TRUE(beeper.beeps.empty());
    // OnStavesEdited returns true only when it had to change the value. Here 20 comes down to 16
    // with one beep at frequency 440, while 12 is left as typed.
    EXPECT_TRUE(d.OnStavesEdited(20, beeper));
    EXPECT_EQ(d.stavesPerPage, 16);
    ASSERT_EQ(beeper.beeps.size(), 1u);
    EXPECT_EQ(beeper.beeps[0].frequency, 440);
    EXPECT_FALSE(d.OnStavesEdited(12, beeper));
    // A smaller sign size holds fewer staves.
    d.OnSizeChoice(0, beeper);
    // Going back to size 0 lowers the maximum to 11, which pulls the 16 staves down to it and
    // beeps a second time.
    EXPECT_EQ(d.stavesPerPage, 11);
    EXPECT_EQ(beeper.beeps.size(), 2u);
}

TEST(SizesDialog, RefusesWhatTheLayoutCannotUse) {
    struct Case {
        int staves, lyricLines;
        SizesDialog::Field field;
        const char* message;
    };
    const Case cases[] = {
        {0, 0, SizesDialog::Field::Staves, "Bir sayfadaki porte sayısı 1 ile 11 arasında olmalı."},
        {-3, 0, SizesDialog::Field::Staves, "Bir sayfadaki porte sayısı 1 ile 11 arasında olmalı."},
        {9, 6, SizesDialog::Field::LyricLines,
         "Porte başına güfte satırı sayısı 0 ile 5 arasında olmalı."},
        {9, -1, SizesDialog::Field::LyricLines,
         "Porte başına güfte satırı sayısı 0 ile 5 arasında olmalı."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        CRuvenkDoc doc;
        SizesDialog d;
        d.Load(doc);
        d.stavesPerPage = c.staves;
        d.lyricLines = c.lyricLines;
        // Each case keeps the other field valid (9 staves or 0 lyric lines), so the one
        // out-of-range field is the one Check names.
        EXPECT_EQ(d.Check().field, c.field);
        EXPECT_EQ(d.Check().message, c.message);
        d.Apply(doc);  // refused values change nothing
        // 24 and 0 are the values of a new document, which shows that Apply wrote nothing.
        EXPECT_EQ(doc.staffDistance, 24);
        EXPECT_EQ(doc.lyricLineCount, 0);
    }
}

TEST_F(DialogTest, SizesCommandAppliesOnOkOnly) {
    // The callback plays the user's part: it edits the dialog and returns the button pressed.
    windows.sizes = [](SizesDialog& d) {
        d.stavesPerPage = 11;
        return DialogResult::Cancel;
    };
    dialogs.OnCommand(menu::SIZES);
    EXPECT_EQ(doc.staffDistance, 24);
    EXPECT_FALSE(doc.IsModified());
    windows.sizes = [](SizesDialog& d) {
        d.stavesPerPage = 11;
        return Ok();
    };
    dialogs.OnCommand(menu::SIZES);
    // After Ok, 11 staves give staff distance 20, the same as size choice 0 gives in
    // OkConvertsBack, and the view is repainted.
    EXPECT_EQ(doc.staffDistance, 20);
    EXPECT_GT(host.invalidations, 0);
}
