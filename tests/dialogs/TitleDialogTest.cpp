/*
 * Checks the title dialog and the dialogs chained to it, with windows.shown recording the titles
 * of the dialogs opened, in order. A makam picked from the list installs its key signature, and
 * typed texts and hide flags reach the document on Ok. After the title command, outside Arel-Ezgi
 * the key-signature dialog opens whichever button was pressed; in Arel-Ezgi it opens after Ok only
 * when no key signature is installed. The new-score command runs the title, key-signature and
 * section dialogs in that order and stops at a Cancel.
 */
#include "dialogs/DialogHarness.h"
#include "model/Catalogue.h"
#include "model/sAriza.h"

namespace {

// Finds the row of a makam name by a linear search over MakamNames, returning −1 when the name is
// absent. The callers refuse −1 with ASSERT_GE.
int MakamRowNamed(std::string_view name) {
    auto names = TitleDialog::MakamNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

// Renders the key signature as space-separated position:code pairs, such as "10:6 14:2", reading
// each code for the document's current accidental system.
std::string KeySignatureOf(const CRuvenkDoc& doc) {
    std::string out;
    for (int i = 0; i < doc.KeySignatureCount(); ++i) {
        const sAriza* e = doc.KeyEntry(i);
        if (!out.empty()) out += ' ';
        out += std::to_string(e->staffPos) + ":" + std::to_string(e->symbols[doc.accidentalSystem]);
    }
    return out;
}

}  // namespace

TEST(TitleDialog, ListsEndAtTheEmptyName) {
    EXPECT_EQ(TitleDialog::MakamNames().size(), static_cast<std::size_t>(MAKAM_COUNT));
    // Names keep their trailing space, as in "Acem ", and lookups must match that exactly.
    EXPECT_EQ(TitleDialog::MakamNames().front(), "Acem ");
    for (std::string_view n : TitleDialog::FormNames()) EXPECT_FALSE(n.empty());
}

TEST_F(DialogTest, ChoosingAMakamInstallsItsKeySignature) {
    struct Case {
        const char* makam;
        const char* keySignature;
    };
    const Case cases[] = {
        {"Rast ", "10:6 14:2"},  // "T-f# ": the middle line is taken, no natural
        {"Buselik ", "10:5"},    // " ": a natural alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.makam);
        const int row = MakamRowNamed(c.makam);
        ASSERT_GE(row, 0);
        windows.title = [&](TitleDialog& d) {
            // OnMakamChosen installs the row's key signature, but the makam text is a field of its
            // own, so the test fills it as well.
            d.OnMakamChosen(row);
            d.texts[TitleDialog::MAKAM] = c.makam;
            return Ok();
        };
        windows.shown.clear();
        dialogs.TitleCommand();
        EXPECT_EQ(doc.makamName, c.makam);
        EXPECT_EQ(KeySignatureOf(doc), c.keySignature);
        // Arel-Ezgi with a key signature: no key-signature dialog follows.
        EXPECT_EQ(windows.shown, std::vector<std::string>{"Baslik"});
    }
}

TEST_F(DialogTest, TitleTextsAndFlagsGoToTheDocument) {
    windows.title = [](TitleDialog& d) {
        // texts run in the order title, makam, form, composer and lyricist, and each entry of
        // hidden becomes the matching hide flag as 0 or 1.
        d.texts = {"Gazel", "Hicaz (yazılmış)", "Şarkı", "Dede Efendi", "Yunus"};
        d.hidden = {false, true, false, true, false};
        return Ok();
    };
    // Cancelling the key-signature dialog that follows does not undo what the title dialog
    // applied.
    windows.keySignature = [](KeySignatureDialog&) { return DialogResult::Cancel; };
    dialogs.TitleCommand();
    EXPECT_EQ(doc.title, "Gazel");
    EXPECT_EQ(doc.makamName, "Hicaz (yazılmış)");
    EXPECT_EQ(doc.formName, "Şarkı");
    EXPECT_EQ(doc.composer, "Dede Efendi");
    EXPECT_EQ(doc.lyricist, "Yunus");
    EXPECT_EQ(doc.hideMakam, 1);
    EXPECT_EQ(doc.hideComposer, 1);
    EXPECT_EQ(doc.hideTitle + doc.hideForm + doc.hideLyricist, 0);
    EXPECT_TRUE(doc.IsModified());
    // A typed makam installs nothing: the empty key signature asks for one.
    EXPECT_EQ(doc.KeySignatureCount(), 0);
    EXPECT_EQ(windows.shown, (std::vector<std::string>{"Baslik", "Donanim ve Ölcü"}));
}

TEST_F(DialogTest, KeySignatureDialogFollowsEveryTitleDialogOutsideArelEzgi) {
    doc.accidentalSystem = SYSTEM_RAUF_YEKTA;
    doc.InstallMakamKeySignature(MakamRowNamed("Rast "));
    for (DialogResult answer : {DialogResult::Ok, DialogResult::Cancel}) {
        windows.shown.clear();
        // The key-signature dialog follows whichever button closed the title dialog.
        windows.title = [&](TitleDialog&) { return answer; };
        dialogs.TitleCommand();
        EXPECT_EQ(windows.shown, (std::vector<std::string>{"Baslik", "Donanim ve Ölcü"}));
    }
}

TEST_F(DialogTest, TitleCancelChangesNothing) {
    doc.InstallMakamKeySignature(MakamRowNamed("Rast "));
    doc.SetModifiedFlag(false);
    windows.title = [](TitleDialog& d) {
        d.texts[TitleDialog::TITLE].push_back('x');
        // Choosing row 0 would install another key signature, and Cancel must discard that as well
        // as the edited title.
        d.OnMakamChosen(0);
        return DialogResult::Cancel;
    };
    dialogs.TitleCommand();
    EXPECT_EQ(doc.title, "");
    EXPECT_EQ(KeySignatureOf(doc), "10:6 14:2");
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DialogTest, NewScoreRunsTitleKeySignatureAndSection) {
    windows.title = [](TitleDialog&) { return Ok(); };
    windows.keySignature = [](KeySignatureDialog&) { return Ok(); };
    windows.section = [](SectionDialog& d) {
        // With metre 4 and unit 4, the section dialog's Ok leaves the new score with one figure, a
        // KIND_HANE section marker.
        d.OnMetreChanged("4");
        d.OnUnitChanged("4");
        return Ok();
    };
    dialogs.OnCommand(menu::NEW_SCORE);
    EXPECT_EQ(windows.shown,
              (std::vector<std::string>{"Baslik", "Donanim ve Ölcü", "Hane - Usul "}));
    ASSERT_EQ(doc.FigureCount(), 1);
    EXPECT_EQ(doc.figures[0]->kind, KIND_HANE);
    EXPECT_EQ(KeySignatureOf(doc), "10:5");
}

// A new score whose dialog is cancelled stops there: no further dialog opens
// and no section marker is made.
TEST_F(DialogTest, NewScoreStopsAtACancelledDialog) {
    struct Case {
        DialogResult title, keySignature;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {DialogResult::Cancel, DialogResult::Ok, {"Baslik"}},
        {DialogResult::Ok, DialogResult::Cancel, {"Baslik", "Donanim ve Ölcü"}},
    };
    for (const Case& c : cases) {
        windows.shown.clear();
        windows.title = [&](TitleDialog&) { return c.title; };
        windows.keySignature = [&](KeySignatureDialog&) { return c.keySignature; };
        windows.section = [](SectionDialog&) { return Ok(); };
        dialogs.OnCommand(menu::NEW_SCORE);
        EXPECT_EQ(windows.shown, c.shown);
        EXPECT_EQ(doc.FigureCount(), 0);
    }
}
