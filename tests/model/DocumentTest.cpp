// The document: a new score's settings, its drawing settings, the sizes
// formulas, makam key signatures, the read-error report and the save question.
#include <gtest/gtest.h>

#include "model/CRuvenkDoc.h"
#include "model/Catalogue.h"
#include "model/sNota.h"
#include "support/Recorders.h"

namespace {

// Each test gets a fresh document whose beeps and message boxes go to recorders, so the test can
// read back what the user would have heard or seen.
class Document : public ::testing::Test {
protected:
    void SetUp() override {
        // The count of new documents is reset through the class, so all documents share it;
        // resetting it makes the first OnNewDocument in each test the first one, whatever ran
        // before.
        CRuvenkDoc::ResetNewDocumentCount();
        doc.SetPorts(&beeper, &prompter);
    }
    RecordingBeeper beeper;
    RecordingPrompter prompter;
    // Declared after the recorders, so it is destroyed before them while its ports still point at
    // live objects.
    CRuvenkDoc doc;
};

TEST_F(Document, NewScoreHasTheDefaults) {
    // Non-default values and a key entry are set first, so the asserts below show that
    // OnNewDocument resets them rather than keeping them.
    doc.accidentalSystem = 3;
    doc.drawingStyle = 2;
    doc.AddKeyEntry(std::make_unique<sAriza>(2, 14, 3));
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.sizeFactor, 28);
    EXPECT_EQ(doc.staffDistance, 24);
    EXPECT_EQ(doc.lyricGap, -2);
    EXPECT_EQ(doc.spareGap, 2);
    EXPECT_EQ(doc.lyricLineCount, 0);
    EXPECT_EQ(doc.fileVersion, 21);
    EXPECT_EQ(doc.loadError, 0);
    EXPECT_EQ(doc.KeySignatureCount(), 0);
    EXPECT_EQ(doc.cursorIndex, 0);
    EXPECT_EQ(doc.markIndex, -1);
    EXPECT_EQ(doc.voltaHeightDefault, 0);
    EXPECT_EQ(doc.accidentalSystem, 0);
    EXPECT_EQ(doc.drawingStyle, 0);
    EXPECT_EQ(doc.DrawingSettings().accidentalSystem, 0);
    EXPECT_EQ(doc.DrawingSettings().drawingStyle, 0);
    EXPECT_TRUE(doc.title.empty());
    EXPECT_EQ(doc.hideTitle, 0);
}

// After the reset, doc is the first new document and gets pendingAction 0; second and third, made
// without ports, each get 1.
TEST_F(Document, OnlyTheFirstNewScoreSkipsTheNewScoreDialogs) {
    doc.OnNewDocument();
    EXPECT_EQ(doc.pendingAction, 0);
    CRuvenkDoc second, third;
    second.OnNewDocument();
    third.OnNewDocument();
    EXPECT_EQ(second.pendingAction, 1);
    EXPECT_EQ(third.pendingAction, 1);
}

TEST_F(Document, DrawingSettingsCopyTheDocumentsSettings) {
    doc.OnNewDocument();
    doc.accidentalSystem = 4;
    doc.fixedSlopes = 1;
    doc.showKomaValue = 1;
    doc.drawingStyle = 3;
    doc.lyricLineCount = 2;
    doc.lyricGap = 4;
    doc.staffDistance = 30;
    // Taken after the fields change, the settings must carry every one of them; a field left out
    // of the copy would be drawn with its old value.
    const DrawSettings s = doc.DrawingSettings();
    EXPECT_EQ(s.accidentalSystem, 4);
    EXPECT_EQ(s.fixedSlopes, 1);
    EXPECT_EQ(s.showKomaValue, 1);
    EXPECT_EQ(s.drawingStyle, 3);
    EXPECT_EQ(s.lyricLineCount, 2);
    EXPECT_EQ(s.lyricGap, 4);
    EXPECT_EQ(s.staffDistance, 30);
}

TEST_F(Document, SizesFormulas) {
    doc.OnNewDocument();
    // A new score, with size factor 28 and staff distance 24, fits 9 staves; its lyric gap of -2
    // is choice 2.
    EXPECT_EQ(doc.StavesPerPage(), 9);
    EXPECT_EQ(doc.LyricDistanceChoice(), 2);
    // The largest staff count for a size pairs with a staff distance of 20: size 28 gives 11
    // staves and StaffDistanceFor(28, 11) is 20, as 40 with 16 is; zero staves gives 0.
    EXPECT_EQ(CRuvenkDoc::StaffDistanceFor(40, 16), 20);
    EXPECT_EQ(CRuvenkDoc::StaffDistanceFor(28, 11), 20);
    EXPECT_EQ(CRuvenkDoc::StaffDistanceFor(28, 0), 0);
    EXPECT_EQ(CRuvenkDoc::StavesFor(32, 0), 0);
    EXPECT_EQ(CRuvenkDoc::LargestStavesPerPage(28), 11);
    EXPECT_EQ(CRuvenkDoc::LargestStavesPerPage(32), 12);
    EXPECT_EQ(CRuvenkDoc::LargestStavesPerPage(40), 16);
    const int gaps[] = {-6, -4, -2, 0, 2, 4};
    // LyricGapFor maps choice k to 2k - 6, from -6 for k 0 to 4 for k 5, and LyricDistanceChoice
    // gives k back from the stored gap.
    for (int k = 0; k <= 5; ++k) {
        EXPECT_EQ(CRuvenkDoc::LyricGapFor(k), gaps[k]);
        doc.lyricGap = gaps[k];
        EXPECT_EQ(doc.LyricDistanceChoice(), k);
    }
    // With no lyric lines and the default gap of -2, staff distance 24 leaves the new score's
    // spare gap of 2; one lyric line brings it to -1.
    EXPECT_EQ(CRuvenkDoc::SpareGapFor(24, 0, -2), 2);
    EXPECT_EQ(CRuvenkDoc::SpareGapFor(24, 1, -2), -1);
}

TEST_F(Document, ChoosingAMakamInstallsItsKeySignature) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> entries;  // staff position, sign
    } cases[] = {
        {"Rast ", {{10, 6}, {14, 2}}},
        {"Buselik ", {{10, 5}}},
        {"Bend-i Hisâr ", {{10, 5}, {14, 4}, {8, 2}, {12, 2}}},
        {"Kürdîli Hicazkâr ", {{10, 9}, {13, 9}, {9, 8}}},
        {"Mâhûr ", {{10, 5}, {14, 1}}},
    };
    doc.OnNewDocument();
    for (auto& c : cases) {
        // Rows are matched by their whole name, trailing blank included; if two rows share a name,
        // the later one is taken.
        int row = -1;
        for (int i = 0; i < MAKAM_COUNT; ++i)
            if (MAKAMS[i].name == c.name) row = i;
        ASSERT_GE(row, 0) << c.name;
        // Clearing the flag first shows that the install itself marks the document modified.
        doc.SetModifiedFlag(false);
        doc.InstallMakamKeySignature(row);
        EXPECT_TRUE(doc.IsModified());
        // The ASSERT stops the test before the entry loop can ask for more entries than were made.
        ASSERT_EQ(doc.KeySignatureCount(), static_cast<int>(c.entries.size())) << c.name;
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            // Entries come in the listed order, each with its staff position and the sign in
            // symbols[0], the slot of system 0 that a new document uses.
            EXPECT_EQ(doc.KeyEntry(static_cast<int>(i))->staffPos, c.entries[i].first) << c.name;
            EXPECT_EQ(doc.KeyEntry(static_cast<int>(i))->symbols[0], c.entries[i].second) << c.name;
        }
    }
}

TEST_F(Document, EveryMakamGivesAKeySignatureWithTheMiddleLine) {
    doc.OnNewDocument();
    for (int row = 0; row < MAKAM_COUNT; ++row) {
        // Installing on the same document row after row checks that each install replaces the
        // previous signature, since the count is held to this row's own pairs.
        doc.InstallMakamKeySignature(row);
        // Dropping the closing blank and halving gives the number of pairs; one entry more is
        // allowed, and in every case there must be an entry on staff position 10.
        int pairs = static_cast<int>(MAKAMS[row].keySignature.size() - 1) / 2;
        bool hasT = false;
        for (int i = 0; i < doc.KeySignatureCount(); ++i) hasT |= doc.KeyEntry(i)->staffPos == 10;
        EXPECT_TRUE(hasT) << row;
        EXPECT_GE(doc.KeySignatureCount(), pairs) << row;
        EXPECT_LE(doc.KeySignatureCount(), pairs + 1) << row;
    }
}

TEST_F(Document, ReadErrorIsReportedOnce) {
    // The bytes stop inside section 1, so the read fails there with loadError 1.
    doc.ReadFrom("R21\r\n0");  // cut in section 1
    EXPECT_EQ(doc.loadError, 1);
    doc.ReportLoadError();
    // The second call must not show a second box.
    doc.ReportLoadError();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].caption, "Dosyada hata");
    // The box text is exactly the report built by DamagedFileReport, which holds the section
    // message and the place where reading stopped.
    EXPECT_EQ(prompter.messages[0].text, DamagedFileReport(doc));
    EXPECT_NE(prompter.messages[0].text.find("Dosyada, formatta hata var!"), std::string::npos);
    EXPECT_NE(prompter.messages[0].text.find("satır 2, dosyanın sonunda"), std::string::npos);
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Warning);
    // Afterwards only pendingAction has moved, to 0; the test further down shows that no report is
    // made when pendingAction is not -1.
    EXPECT_EQ(doc.loadError, 1);  // told once, but the error stays with the document
    EXPECT_EQ(doc.pendingAction, 0);
}

// The box's own event loop may paint the window again, and the paint asks for
// the report: it is still told once.
TEST_F(Document, ReadErrorIsReportedOnceWhenTheBoxAsksAgain) {
    // A prompter that calls ReportLoadError again from inside its box, as a repaint would; the
    // limit of five stops endless recursion if the document allowed nested reports.
    struct Reentrant : Prompter {
        CRuvenkDoc* doc = nullptr;
        int boxes = 0;
        MessageAnswer MessageBox(const std::string&, const std::string&, MessageIcon,
                                 MessageButtons) override {
            if (++boxes < 5) doc->ReportLoadError();
            return MessageAnswer::Ok;
        }
    } reentrant;
    reentrant.doc = &doc;
    doc.SetPorts(&beeper, &reentrant);
    doc.ReadFrom("R21\r\n0");
    doc.ReportLoadError();
    // One box means the nested calls were refused, so the document must count the report as made
    // before it shows the box, not after.
    EXPECT_EQ(reentrant.boxes, 1);
}

// The report names the file and the line and column where reading stopped.
TEST_F(Document, ReadErrorTellsWhereReadingStopped) {
    // A small whole score (the sample Buselik piece) and damaged copies of it.
    const std::string whole =
        "R21\r\n01T=\r\n000003\r\n<\r\n004\r\n04\r\n000\r\n02\r\n0\r\n\"\"\r\n\"Sofyan\"\r\n>T4 "
        "/\r\n\\\r\n\"\"0\r\n\"\"0\r\n\"\"0\r\n\"Buselik "
        "\"0\r\n\"\"0\r\n0240001-01-0228\\\r\n\"\"-/\r\n\\\r\n-"
        "00=....";
    // Returns a copy of the whole score with the first occurrence of from replaced by to.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string bytes = whole;
        return bytes.replace(bytes.find(from), from.size(), to);
    };
    // Each case gives the section that failed (loadError), the line and column, and whether
    // reading ran off the end; the column is checked only when it did not.
    struct Case {
        std::string bytes;
        int section, line, column;
        bool atEnd;
    };
    const Case cases[] = {
        {"X21\r\n", 1, 1, 1, false},  // not a score file
        // Two stray characters in the figures' line: reading stops on it.
        {replaced(">T4 /", ">@@T4 /"), 4, 12, 4, false},
        {whole.substr(0, 40), 3, 9, 0, true},  // cut after line 8
    };
    for (const Case& c : cases) {
        CRuvenkDoc d;
        d.ReadFrom(c.bytes);
        // The path is set after the read, so the report takes the path when it is built, not when
        // the read failed.
        d.pathName = "/notalar/saba.rvk";
        EXPECT_EQ(d.loadError, c.section) << c.bytes;
        EXPECT_EQ(d.loadErrorPlace.line, c.line) << c.bytes;
        EXPECT_EQ(d.loadErrorPlace.atEnd, c.atEnd) << c.bytes;
        if (!c.atEnd) {
            EXPECT_EQ(d.loadErrorPlace.column, c.column) << c.bytes;
        }
        const std::string report = DamagedFileReport(d);
        EXPECT_NE(report.find("/notalar/saba.rvk"), std::string::npos);
        EXPECT_NE(report.find(LoadErrorPlaceText(d.loadErrorPlace)), std::string::npos);
    }
    // Read whole again, the document has neither error nor place.
    CRuvenkDoc d;
    // A failed read followed by a good one: the second read clears both the error and its place.
    d.ReadFrom("X");
    d.ReadFrom(whole);
    EXPECT_EQ(d.loadError, 0);
    EXPECT_EQ(d.loadErrorPlace.line, 0);
}

TEST_F(Document, NoReportWithoutAReadOrWithoutAnError) {
    doc.OnNewDocument();
    // Each of these two calls lacks one of the two conditions, an error or a read, and neither may
    // show a box.
    doc.loadError = 3;  // not from a read: pendingAction is not -1
    doc.ReportLoadError();
    doc.loadError = 0;
    doc.pendingAction = -1;
    doc.ReportLoadError();
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(Document, LoadErrorMessages) {
    const char* texts[] = {"Dosyada, formatta hata var!",       "Dosyada, donanimda hata var!",
                           "Dosyada, notalarda hata var!",      "Dosyada, parametrelerde hata var!",
                           "Dosyada, güftede hata var!",        "Dosyada, sistemlerde hata var!"};
    // Codes 1 to 6 each have their section message; 0 and 7, outside that range, give an empty
    // string.
    for (int e = 1; e <= 6; ++e) EXPECT_EQ(LoadErrorMessage(e), texts[e - 1]);
    EXPECT_EQ(LoadErrorMessage(0), "");
    EXPECT_EQ(LoadErrorMessage(7), "");
}

TEST_F(Document, SavingAnOldScoreAsksFirst) {
    struct Case {
        MessageAnswer answer;
        CRuvenkDoc::SaveChoice choice;
    } cases[] = {
        {MessageAnswer::Yes, CRuvenkDoc::SaveChoice::SaveAs},
        {MessageAnswer::No, CRuvenkDoc::SaveChoice::Save},
        {MessageAnswer::Cancel, CRuvenkDoc::SaveChoice::Nothing},
    };
    for (auto c : cases) {
        // Reset in each round so every ChooseSave sees an old score; the queued answer is the one
        // reply to that round's question.
        doc.fileVersion = 10;
        prompter.answers = {c.answer};
        EXPECT_EQ(doc.ChooseSave(), c.choice);
    }
    ASSERT_EQ(prompter.messages.size(), 3u);
    EXPECT_EQ(prompter.messages[0].caption, "Kaydet");
    EXPECT_EQ(prompter.messages[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Question);
    // rfind from position 0 tests that the text starts with this prefix; the two blanks are part
    // of the expected text.
    EXPECT_EQ(prompter.messages[0].text.rfind("Nota eski sürüm  bir dosyadan;\nisim", 0), 0u);

    // A saved score is version 21: no question any more.
    doc.WriteToBytes();
    // Writing stores the score as version 21, so ChooseSave saves without asking and no fourth
    // message appears.
    EXPECT_EQ(doc.ChooseSave(), CRuvenkDoc::SaveChoice::Save);
    EXPECT_EQ(prompter.messages.size(), 3u);
}

// Writing clears the modified mark and leaves pendingAction at -1, the value a read leaves too.
TEST_F(Document, WritingClearsTheModifiedMark) {
    doc.OnNewDocument();
    doc.InsertFigure(std::make_unique<sNota>(10, 2));
    EXPECT_TRUE(doc.IsModified());
    doc.WriteToBytes();
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.pendingAction, -1);
}

TEST_F(Document, ChangingTheSystemGivesEveryAccidentalASign) {
    doc.OnNewDocument();
    // The key signature and the accidental get their signs in system 0; switching to system 2 and
    // calling ChooseMissingGlyphs fills slot 2 of each, and slot 0 keeps what it had.
    doc.InstallMakamKeySignature(112);  // Rast: T- f#
    doc.InsertFigure(std::make_unique<sAriza>(0, -1, doc.accidentalSystem));
    doc.accidentalSystem = 2;
    doc.ChooseMissingGlyphs();
    // One koma down on the middle line is that system's plain note there.
    EXPECT_EQ(doc.KeyEntry(0)->symbols[2], KEY_NATURAL);
    EXPECT_EQ(doc.KeyEntry(1)->symbols[2], 2);
    EXPECT_EQ(As<sAriza>(doc.figures[0].get())->symbols[2], 0);
    EXPECT_EQ(doc.KeyEntry(0)->symbols[0], 6);  // the old system's signs stay
}

}  // namespace

namespace {

// The largest score: an insert beyond it is refused with a message, a score
// of that size writes and reads back, and a file that claims more figures is
// a read error in its figure section.
TEST_F(Document, TheLargestScoreIsKeptTo) {
    doc.OnNewDocument();
    // The array is filled to one short of MAX_FIGURES with push_back rather than InsertFigure, so
    // the filling brings no message or beep; reserve keeps the pushes from reallocating.
    doc.figures.reserve(MAX_FIGURES);
    while (doc.FigureCount() < MAX_FIGURES - 1) doc.figures.push_back(std::make_unique<sNota>(10, 2));
    // With the cursor at the end the insert appends and reaches MAX_FIGURES silently; the next
    // insert is refused with TOO_LARGE_MESSAGE and one beep, and the count stays the same.
    doc.cursorIndex = doc.FigureCount();
    doc.InsertFigure(std::make_unique<sNota>(12, 2));
    EXPECT_EQ(doc.FigureCount(), MAX_FIGURES);
    EXPECT_TRUE(prompter.messages.empty());
    doc.InsertFigure(std::make_unique<sNota>(12, 2));
    EXPECT_EQ(doc.FigureCount(), MAX_FIGURES);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, TOO_LARGE_MESSAGE);
    EXPECT_EQ(beeper.beeps.size(), 1u);

    // The full score must write out and read back whole.
    std::string bytes = doc.WriteToBytes();
    CRuvenkDoc again;
    again.ReadFrom(bytes);
    EXPECT_EQ(again.loadError, 0);
    EXPECT_EQ(again.FigureCount(), MAX_FIGURES);
    // The test finds the figure count line and raises it by one, then puts one more note right
    // after its six digits and line end (count + 8); the file now claims one figure past the
    // limit, and the read fails in section 3.
    const std::size_t count = bytes.find("200000\r\n");
    ASSERT_NE(count, std::string::npos);
    bytes.replace(count, 6, "200001");
    bytes.insert(count + 8, "4a");  // one more note
    again.ReadFrom(bytes);
    EXPECT_EQ(again.loadError, 3);
}

}  // namespace
