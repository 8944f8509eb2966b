/*
 * Tests the key-signature dialog: the entries its edits yield as text is typed, refused keystrokes
 * undone with a beep, and what Apply and KeySignatureCommand write to a document. The
 * KeySignatureTyping fixture drives a dialog directly, calling SetText then Refresh with a
 * recording beeper for every character. The DialogTest cases run the dialog through
 * KeySignatureCommand with a scripted window. Entries and KeySignatureOf render the dialog's
 * entries and the document's key signature as POS:CODE:KOMA strings, so that each case compares a
 * single string.
 */
#include <memory>
#include <sstream>

#include "dialogs/DialogHarness.h"
#include "model/sAriza.h"
#include "support/Recorders.h"
#include "view/TraceSurface.h"

namespace {

// The entries as "POS:CODE:KOMA" under Arel-Ezgi, blank-separated.
std::string Entries(const KeySignatureDialog& d) {
    // Every one of the EDITS slots is written, with an empty one shown as "-", so the string tells
    // which edit holds which entry; only edit 0 holding T- gives "10:6:-10 - - - - - -".
    std::string out;
    for (int i = 0; i < KeySignatureDialog::EDITS; ++i) {
        const sAriza* e = d.Entry(i);
        if (!out.empty()) out += ' ';
        out += e == nullptr ? "-"
                            : std::to_string(e->staffPos) + ":" + std::to_string(e->symbols[0]) +
                                  ":" + std::to_string(e->komaTenths);
    }
    return out;
}

// system picks which element of symbols is shown. Entries follow the document's stored order and
// have no empty markers, so an empty key signature gives "".
std::string KeySignatureOf(const CRuvenkDoc& doc, int system = 0) {
    std::string out;
    for (int i = 0; i < doc.KeySignatureCount(); ++i) {
        const sAriza* e = doc.KeyEntry(i);
        if (!out.empty()) out += ' ';
        out += std::to_string(e->staffPos) + ":" + std::to_string(e->symbols[system]) + ":" +
               std::to_string(e->komaTenths);
    }
    return out;
}

class KeySignatureTyping : public ::testing::Test {
protected:
    // The document given to Open is a local that ends with SetUp, so the tests work only on the
    // dialog's own state. The case loop below calls SetUp again to get a fresh dialog.
    void SetUp() override {
        made = std::make_unique<KeySignatureDialog>();
        CRuvenkDoc doc;
        made->Open(doc);
        made->Initialise();
    }
    // Types into edit i: each keystroke is one change of the edit.
    void Type(int i, const std::string& keys) {
        for (char c : keys) {
            // The keystroke is appended to the dialog's current text, so a key the dialog undoes
            // is not carried into the next keystroke.
            D().SetText(i, D().Text(i) + c);
            // Refresh after every character is what turns the text into an entry and beeps on a
            // refused key.
            D().Refresh(beeper);
        }
    }
    std::unique_ptr<KeySignatureDialog> made;
    KeySignatureDialog& D() { return *made; }
    RecordingBeeper beeper;
};

}  // namespace

// The letter T alone makes no entry; adding the sign "-" makes entry 0 at once, at position 10
// with code 6 and -10 koma, without a beep.
TEST_F(KeySignatureTyping, ALetterAloneShowsNothingTheSignShowsAtOnce) {
    Type(0, "T");
    EXPECT_EQ(D().Entry(0), nullptr);
    Type(0, "-");
    EXPECT_EQ(Entries(D()), "10:6:-10 - - - - - -");
    EXPECT_TRUE(beeper.beeps.empty());
}

// Edit 0 always takes f# first, so the refusals that depend on another edit have a name to clash
// with. text1 is what edit 1 keeps after the refused key: for "T-9" the 9 is dropped, leaving "T-"
// and its -10 entry.
TEST_F(KeySignatureTyping, RefusedKeystrokesAreUndoneWithA500HzBeep) {
    struct Case {
        const char* name;
        const char* first;   // typed into edit 0
        const char* second;  // then into edit 1
        const char* text1;   // edit 1 afterwards: its last accepted text
        const char* entries;
    };
    const Case cases[] = {
        {"a letter outside the note letters", "f#", "A#", "", "14:2:40 - - - - - -"},
        {"a character outside the accidentals", "f#", "TX", "", "14:2:40 - - - - - -"},
        {"the natural", "f#", "T=", "", "14:2:40 - - - - - -"},
        {"a note name another edit holds", "f#", "f-", "", "14:2:40 - - - - - -"},
        {"the same name in another octave", "f#", "F-", "", "14:2:40 - - - - - -"},
        {"a koma digit of 9", "f#", "T-9", "T-", "14:2:40 10:6:-10 - - - - -"},
        {"a digit that changes the sign", "f#", "T-5", "T-", "14:2:40 10:6:-10 - - - - -"},
        {"a sign Arel-Ezgi does not write", "f#", "T%", "", "14:2:40 - - - - - -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // SetUp builds a new dialog but not a new beeper, so the beeps of the previous case are
        // cleared here.
        beeper.beeps.clear();
        Type(0, c.first);
        Type(1, c.second);
        EXPECT_EQ(D().Text(1), c.text1);
        EXPECT_EQ(Entries(D()), c.entries);
        // ASSERT ends the test on a wrong count, before beeps[0] could be read out of range.
        ASSERT_EQ(beeper.beeps.size(), 1u);
        EXPECT_EQ(beeper.beeps[0].frequency, 500);
        EXPECT_EQ(beeper.beeps[0].milliseconds, 100);
    }
}

// A digit after the sign sets the koma in tenths: T-2 gives -20 and f#5 gives 50.
TEST_F(KeySignatureTyping, ADigitSetsTheKomas) {
    Type(0, "T-2");
    Type(1, "f#5");
    EXPECT_EQ(Entries(D()), "10:6:-20 14:2:50 - - - - -");
    EXPECT_TRUE(beeper.beeps.empty());
}

// Deleting the sign leaves edit 0 without an entry, so Apply writes only the natural on the middle
// line, 10:5:0.
TEST_F(KeySignatureTyping, DeletingTheSignLeavesNothingForOk) {
    Type(0, "T-");
    D().SetText(0, "T");
    D().Refresh(beeper);
    EXPECT_EQ(D().Entry(0), nullptr);
    CRuvenkDoc doc;
    doc.OnNewDocument();
    D().Apply(doc);
    EXPECT_EQ(KeySignatureOf(doc), "10:5:0");
}

TEST_F(DialogTest, KeySignaturesComeBackUnchanged) {
    // Every note name of the staff's octave once: the natural on the middle
    // line with six signs, or seven signs with one on the middle line.
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> entries;  // position, code
        std::vector<std::string> texts;
    };
    // Each pair matches the text at the same index: {14, 2} is shown as "f#4" and {9, 1} as "L*5".
    const std::vector<std::pair<int, int>> six = {{14, 2}, {11, 6}, {13, 8},
                                                  {8, 9},  {12, 4}, {9, 1}};
    const std::vector<std::string> sixTexts = {"f#4", "d-1", "mb4", "SB5", "r+1", "L*5"};
    std::vector<std::pair<int, int>> seven = {{10, 6}};
    seven.insert(seven.end(), six.begin(), six.end());
    std::vector<std::string> sevenTexts = {"T-1"};
    sevenTexts.insert(sevenTexts.end(), sixTexts.begin(), sixTexts.end());
    // The natural gets no edit text: this case uses sixTexts, so edit 0 shows "f#4".
    std::vector<std::pair<int, int>> natural = {{10, KEY_NATURAL}};
    natural.insert(natural.end(), six.begin(), six.end());
    const Case cases[] = {{"natural and six signs", natural, sixTexts},
                          {"seven signs", seven, sevenTexts}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.ClearKeySignature();
        for (auto [pos, code] : c.entries)
            doc.AddKeyEntry(std::make_unique<sAriza>(code, pos, doc.accidentalSystem));
        const std::string before = KeySignatureOf(doc);
        windows.keySignature = [&](KeySignatureDialog& d) {
            for (std::size_t i = 0; i < c.texts.size(); ++i)
                EXPECT_EQ(d.Text(static_cast<int>(i)), c.texts[i]);
            return Ok();
        };
        EXPECT_EQ(dialogs.KeySignatureCommand(), DialogResult::Ok);
        // Answering OK with the texts as shown must write back exactly the key signature that was
        // there.
        EXPECT_EQ(KeySignatureOf(doc), before);
        EXPECT_TRUE(host.beeper.beeps.empty());
    }
}

// The natural goes first and the typed entries follow in edit order: 10:5:0, then f# as 14:2:40
// and m- as 13:6:-10.
TEST_F(DialogTest, OkPutsANaturalOnTheMiddleLineFirst) {
    windows.keySignature = [](KeySignatureDialog& d) {
        d.SetText(0, "f#");
        d.SetText(1, "m-");
        return Ok();
    };
    dialogs.KeySignatureCommand();
    EXPECT_EQ(KeySignatureOf(doc), "10:5:0 14:2:40 13:6:-10");
    EXPECT_TRUE(doc.IsModified());
}

// Cancel writes nothing, yet the next KeySignatureCommand opens with the earlier text and its
// entry, because the key signature is still empty.
TEST_F(DialogTest, CancelChangesNothingButTheTextsStayForAnEmptyKeySignature) {
    windows.keySignature = [](KeySignatureDialog& d) {
        d.SetText(0, "f#");
        return DialogResult::Cancel;
    };
    dialogs.KeySignatureCommand();
    EXPECT_EQ(doc.KeySignatureCount(), 0);
    windows.keySignature = [](KeySignatureDialog& d) {
        EXPECT_EQ(d.Text(0), "f#");
        EXPECT_NE(d.Entry(0), nullptr);
        return DialogResult::Cancel;
    };
    dialogs.KeySignatureCommand();
}

// Preview geometry in screen units: the frame starts at (68b, 6b) and the clef bitmap at (72b,
// 10b). Five staff lines run from 68b + s to 127b - s at y = 17b + 2ks, so k = 0 gives 17b and k =
// 4 gives 17b + 8s.
TEST_F(DialogTest, KeySignaturePreviewDrawsClefEntriesAndLines) {
    windows.keySignature = [this](KeySignatureDialog& d) {
        d.SetText(0, "f#");
        RecordingBeeper beeper;
        d.Refresh(beeper);
        std::ostringstream log;
        ApproximateTextMeasurer measurer;
        TraceSurface surface(&log, measurer);
        d.Draw(surface);
        // The expected positions come from the view's screen metrics, the same ones the preview
        // draws with.
        const int b = view.ScreenMetrics().baseUnit, s = view.ScreenMetrics().stepUnit;
        std::string trace = log.str();
        EXPECT_NE(trace.find("rect " + std::to_string(68 * b) + " " + std::to_string(6 * b)),
                  std::string::npos);
        EXPECT_NE(trace.find("bitmap 188 " + std::to_string(72 * b) + " " + std::to_string(10 * b)),
                  std::string::npos);
        EXPECT_NE(trace.find("bitmap 349 "), std::string::npos);  // the sharp
        for (int k = 0; k < 5; ++k) {
            const int y = 17 * b + 2 * k * s;
            EXPECT_NE(trace.find("line " + std::to_string(68 * b + s) + " " + std::to_string(y) +
                                 " " + std::to_string(127 * b - s) + " " + std::to_string(y)),
                      std::string::npos);
        }
        return DialogResult::Cancel;
    };
    dialogs.KeySignatureCommand();
}
