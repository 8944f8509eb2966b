/*
 * Tests saving and closing a score against real files in a temporary folder, and the helpers that
 * name files. Chooser stands in for the save-as dialog: it records every suggested path and
 * returns a preset answer, where nullopt means the dialog was cancelled. RecordingPrompter records
 * each message and replays its queued answers in order, so each case queues one answer for each
 * question it expects. SaveTest gives each test a folder of its own and a new document holding one
 * note, with the beeper and prompter set as its ports.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "dialogs/SaveCommands.h"
#include "model/CRuvenkDoc.h"
#include "model/ScoreFile.h"
#include "model/sNota.h"
#include "support/Recorders.h"

namespace fs = std::filesystem;

namespace {

// offered records the suggestion even when answer is nullopt, so a test can see that the chooser
// was asked and then cancelled.
struct Chooser : ScorePathChooser {
    std::optional<std::string> answer;
    std::vector<std::string> offered;
    std::optional<std::string> ChooseScorePath(const std::string& suggested) override {
        offered.push_back(suggested);
        return answer;
    }
};

// The read error is discarded; tests compare only the bytes.
std::string Contents(const fs::path& p) {
    std::string bytes, error;
    ReadFileBytes(p.string(), bytes, error);
    return bytes;
}

class SaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name joins the random seed and the test name, so tests get separate folders,
        // and remove_all clears whatever an earlier run left there.
        dir = fs::temp_directory_path() /
              ("ruvenk-save-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The ports are set before OnNewDocument.
        doc.SetPorts(&beeper, &prompter);
        doc.OnNewDocument();
        doc.InsertFigure(std::make_unique<sNota>(10, 2));
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
    RecordingBeeper beeper;
    RecordingPrompter prompter;
    Chooser chooser;
    CRuvenkDoc doc;
};

}  // namespace

// A score without a path offers the window title plus ".rvk" ("Yeni1.rvk") and is saved where the
// chooser answers; the file holds exactly WriteToBytes and the modified mark is cleared.
TEST_F(SaveTest, ANewScoreAsksForANameAndIsThenSaved) {
    chooser.answer = (dir / "a.rvk").string();
    EXPECT_TRUE(SaveScore(doc, "Yeni1", prompter, chooser));
    EXPECT_EQ(chooser.offered, std::vector<std::string>{"Yeni1.rvk"});
    EXPECT_EQ(doc.pathName, (dir / "a.rvk").string());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(Contents(dir / "a.rvk"), doc.WriteToBytes());
    // Saved again: no question, no name asked.
    chooser.offered.clear();
    doc.SetModifiedFlag();
    EXPECT_TRUE(SaveScore(doc, "a.rvk", prompter, chooser));
    EXPECT_TRUE(chooser.offered.empty());
    EXPECT_TRUE(prompter.messages.empty());
}

// A file of version 10 prompts a "Kaydet" question first. Yes goes to the chooser and writes
// new.rvk, No writes over old.rvk, and Cancel writes nothing. Any write moves fileVersion to 21.
TEST_F(SaveTest, AnOldFileAsksFirst) {
    struct Case {
        MessageAnswer answer;
        bool chooserAsked;
        bool written;
    };
    const Case cases[] = {
        {MessageAnswer::Yes, true, true},
        {MessageAnswer::No, false, true},
        {MessageAnswer::Cancel, false, false},
    };
    for (const Case& c : cases) {
        doc.pathName = (dir / "old.rvk").string();
        doc.fileVersion = 10;
        doc.SetModifiedFlag();
        prompter.messages.clear();
        prompter.answers = {c.answer};
        chooser.offered.clear();
        chooser.answer = (dir / "new.rvk").string();
        // Both files are removed before each case, so the exists checks below reflect this case
        // alone.
        fs::remove(dir / "old.rvk");
        fs::remove(dir / "new.rvk");
        EXPECT_EQ(SaveScore(doc, "old.rvk", prompter, chooser), c.written);
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.messages[0].caption, "Kaydet");
        EXPECT_EQ(!chooser.offered.empty(), c.chooserAsked);
        EXPECT_EQ(fs::exists(dir / "new.rvk"), c.chooserAsked);
        EXPECT_EQ(fs::exists(dir / "old.rvk"), c.written && !c.chooserAsked);
        EXPECT_EQ(doc.fileVersion, c.written ? 21 : 10);
    }
}

// The folder does not exist, so the write fails. No answers the old-version question and keeps the
// same path. The second message is an error naming the target, and both the modified mark and the
// version stay.
TEST_F(SaveTest, AFailedSaveKeepsTheOldFileAndTheModifiedMark) {
    const fs::path target = dir / "missing-folder" / "score.rvk";
    doc.pathName = target.string();
    doc.fileVersion = 10;
    prompter.answers = {MessageAnswer::No};
    EXPECT_FALSE(SaveScore(doc, "score.rvk", prompter, chooser));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.fileVersion, 10);
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.messages[1].caption, "Ruvenk");
    EXPECT_EQ(prompter.messages[1].icon, MessageIcon::Error);
    EXPECT_NE(prompter.messages[1].text.find(target.string()), std::string::npos);
    EXPECT_FALSE(fs::exists(target));
}

// Closing a modified score asks with Yes, No and Cancel. Yes saves and closes, No closes without
// saving, and Cancel keeps the score open.
TEST_F(SaveTest, ClosingAModifiedScoreAsks) {
    struct Case {
        MessageAnswer answer;
        bool mayClose;
        bool saved;
    };
    const Case cases[] = {
        {MessageAnswer::Yes, true, true},
        {MessageAnswer::No, true, false},
        {MessageAnswer::Cancel, false, false},
    };
    for (const Case& c : cases) {
        doc.pathName = (dir / "c.rvk").string();
        // The file is removed first, so its existence shows whether this case saved.
        fs::remove(dir / "c.rvk");
        doc.SetModifiedFlag();
        prompter.messages.clear();
        prompter.answers = {c.answer};
        EXPECT_EQ(MayCloseScore(doc, "c.rvk", prompter, chooser), c.mayClose);
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.messages[0].text, SaveQuestion("c.rvk"));
        EXPECT_EQ(prompter.messages[0].buttons, MessageButtons::YesNoCancel);
        EXPECT_EQ(fs::exists(dir / "c.rvk"), c.saved);
    }
    // An unmodified score closes without a question.
    doc.SetModifiedFlag(false);
    prompter.messages.clear();
    EXPECT_TRUE(MayCloseScore(doc, "c.rvk", prompter, chooser));
    EXPECT_TRUE(prompter.messages.empty());
}

TEST(SaveCommands, FileTitle) {
    // FileTitle keeps only the last component of the path.
    EXPECT_EQ(FileTitle("/a/b/buselik.rvk"), "buselik.rvk");
    EXPECT_EQ(FileTitle("buselik.rvk"), "buselik.rvk");
}

// A read-only file is replaced only when the user says so, and keeps its
// permissions; the read error of the score goes once it is saved whole.
TEST_F(SaveTest, AReadOnlyFileAsksBeforeItIsReplaced) {
    // The file is made read-only by leaving out every write permission.
    const fs::path target = dir / "ro.rvk";
    std::ofstream(target) << "old";
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
    doc.pathName = target.string();
    // loadError 3 marks the score as read from a damaged file, which adds a question of its own
    // before the read-only one.
    doc.loadError = 3;
    // Over the damaged original (No to a new name), then No to the read-only file.
    prompter.answers = {MessageAnswer::No, MessageAnswer::No};
    EXPECT_FALSE(SaveScore(doc, "ro.rvk", prompter, chooser));
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.messages[1].text, ReadOnlyQuestion(target.string()));
    EXPECT_EQ(prompter.messages[1].buttons, MessageButtons::YesNo);
    EXPECT_EQ(Contents(target), "old");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.loadError, 3);

    // The second No of the damaged question keeps the same path; Yes to the read-only question
    // replaces the file. The new file starts with "R21", keeps its permissions, and loadError is
    // cleared.
    prompter.answers = {MessageAnswer::No, MessageAnswer::Yes};
    EXPECT_TRUE(SaveScore(doc, "ro.rvk", prompter, chooser));
    EXPECT_EQ(Contents(target).substr(0, 3), "R21");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.loadError, 0);
}

// A score read from a damaged file never replaces it without the user's
// choice: Save asks first, and its default (Yes) saves under a new name.
TEST_F(SaveTest, ADamagedOriginalIsReplacedOnlyWhenTheUserSaysSo) {
    struct Case {
        MessageAnswer answer;
        std::optional<std::string> chosen;  // the name given in the save dialog
        bool written;
        bool originalKept;
    };
    const Case cases[] = {
        {MessageAnswer::Yes, "kurtarilan.rvk", true, true},
        {MessageAnswer::Yes, std::nullopt, false, true},  // the save dialog cancelled
        {MessageAnswer::Cancel, std::nullopt, false, true},
        {MessageAnswer::No, std::nullopt, true, false},  // over the original, as chosen
    };
    // The damaged bytes are rewritten at the top of each case, so "originalKept" reflects this
    // case alone.
    const fs::path original = dir / "hasarli.rvk";
    for (const Case& c : cases) {
        std::ofstream(original, std::ios::binary) << "damaged bytes";
        fs::remove(dir / "kurtarilan.rvk");
        doc.pathName = original.string();
        doc.loadError = 3;
        doc.SetModifiedFlag(false);
        prompter.messages.clear();
        prompter.answers = {c.answer};
        chooser.offered.clear();
        // A nullopt answer stands for the save dialog being cancelled after Yes.
        chooser.answer = c.chosen ? std::optional((dir / *c.chosen).string()) : std::nullopt;
        EXPECT_EQ(SaveScore(doc, "hasarli.rvk", prompter, chooser), c.written);
        ASSERT_GE(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.messages[0].text, DamagedSaveQuestion(original.string()));
        EXPECT_EQ(prompter.messages[0].buttons, MessageButtons::YesNoCancel);
        EXPECT_EQ(Contents(original) == "damaged bytes", c.originalKept);
        if (c.answer == MessageAnswer::Yes) {
            // Yes suggests a new name in the same folder: the original stem plus " (kurtarılan)",
            // keeping ".rvk".
            EXPECT_EQ(chooser.offered,
                      std::vector<std::string>{(dir / "hasarli (kurtarılan).rvk").string()});
        } else {
            EXPECT_TRUE(chooser.offered.empty());
        }
        // Saved whole, the score is no longer a damaged one; else it still is.
        EXPECT_EQ(doc.loadError, c.written ? 0 : 3);
        // The path moves to the chosen name only when a write under that name succeeded; otherwise
        // it stays the original.
        EXPECT_EQ(doc.pathName,
                  c.written && c.chosen ? (dir / *c.chosen).string() : original.string());
    }
    // Closing a changed score asks to save it, and that save asks again.
    doc.pathName = original.string();
    doc.loadError = 3;
    doc.SetModifiedFlag();
    std::ofstream(original, std::ios::binary) << "damaged bytes";
    prompter.messages.clear();
    // Yes to the close question starts a save, and Cancel to its damaged-file question stops it,
    // so the score may not close and the original stays as it was.
    prompter.answers = {MessageAnswer::Yes, MessageAnswer::Cancel};
    EXPECT_FALSE(MayCloseScore(doc, "hasarli.rvk", prompter, chooser));
    EXPECT_EQ(Contents(original), "damaged bytes");
}

// The title wins over the window title; "/", ":", "?" and "*" give way to single blanks, while
// blanks and dots at the ends are trimmed. When nothing is left and the window title is empty,
// "Ruvenk" is used. A score with a path keeps that path and changes only its extension.
TEST(SaveCommands, NamesOfferedFromTheScore) {
    struct Case {
        std::string title, pathName, windowTitle, extension, expected;
    };
    const Case cases[] = {
        {"Hicâz Peşrev", "", "Yeni1", "rvk", "Hicâz Peşrev.rvk"},
        {"", "", "Yeni1", "rvk", "Yeni1.rvk"},
        {"Op. 2", "", "Yeni1", "mid", "Op. 2.mid"},  // a dot in the title stays
        {"a/b: c?*", "", "Yeni1", "pdf", "a b c.pdf"},
        {"  ..gizli.  ", "", "Yeni1", "rvk", "gizli.rvk"},
        {"/\\:", "", "", "rvk", "Ruvenk.rvk"},
        {"Başlık", "/notalar/saba.rvk", "saba.rvk", "musicxml", "/notalar/saba.musicxml"},
    };
    for (const Case& c : cases) {
        CRuvenkDoc d;
        d.title = c.title;
        d.pathName = c.pathName;
        EXPECT_EQ(SuggestedPath(d, c.windowTitle, c.extension), c.expected) << c.title;
    }
    // Long titles are cut between characters, under 100 bytes.
    std::string longTitle;
    // "ş" is two bytes in UTF-8, so 80 of them make 160 bytes. A cut under 100 bytes with an even
    // size shows that no character was split.
    for (int i = 0; i < 80; ++i) longTitle += "ş";
    const std::string name = FileNameFromTitle(longTitle);
    EXPECT_LE(name.size(), 100u);
    EXPECT_EQ(name.size() % 2, 0u);
}
