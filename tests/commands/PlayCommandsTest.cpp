// The commands that make sound and the checks' commands, through doubles of
// the ports: messages, questions, the temporary file, the sequencer. The
// commands that make sound check the score first and play nothing, open no
// dialog and ask nothing when the checks find a fault.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "check/CheckCommands.h"
#include "commands/PlayCommands.h"
#include "model/CRuvenkDoc.h"
#include "model/ScoreFile.h"
#include "perform/MidiDialog.h"
#include "perform/MidiFile.h"
#include "perform/PlaybackFakes.h"
#include "support/PerformScore.h"
#include "support/Recorders.h"

namespace {

namespace fs = std::filesystem;

class Commands : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ruvenk-commands-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const auto& m : prompter.messages) out.push_back(m.caption + ": " + m.text);
        return out;
    }
    // Runs "&Midi Yap"; `dialogAction` runs inside the dialog.
    CommandResult MidiYap(const std::function<void(MidiDialog&)>& dialogAction) {
        return MidiYapCommand(doc, prompter, dialogAction);
    }

    CRuvenkDoc doc;
    RecordingPrompter prompter;
    FakeSequencer sequencer;
    FakeStopWindow stopWindow;
    PlaybackPorts ports{sequencer, stopWindow};
    FakeFileChooser chooser;
    fs::path dir;
};

TEST_F(Commands, MidiYapOpensTheDialogOnlyForACleanScoreWithALeadingMetre) {
    int opened = 0;
    perform_test::BuildScore(doc, "H4/4 3*a |");
    CommandResult r = MidiYap([&](MidiDialog&) { ++opened; });
    EXPECT_EQ(r.status, CommandResult::Findings);
    ASSERT_EQ(r.findings.size(), 1u);
    EXPECT_EQ(r.findings[0].code, 6);

    perform_test::BuildScore(doc, "4*a | H4/4 4*a |");
    prompter.messages.clear();
    r = MidiYap([&](MidiDialog&) { ++opened; });
    EXPECT_EQ(r.status, CommandResult::Findings);  // the first measure comes before any metre

    perform_test::BuildScore(doc, "a");
    r = MidiYap([&](MidiDialog&) { ++opened; });
    EXPECT_EQ(r.status, CommandResult::Refused);
    EXPECT_EQ(
        Messages(),
        (std::vector<std::string>{"Ruvenk: Notada ölcü belirtilmemis.\nNota icra edilemedi."}));

    // A big usul: the MIDI commands never ask about sub-measures.
    perform_test::BuildScore(doc, "H16/4u38 4*a | 4*a | 4*a | 4*a ||");
    prompter.messages.clear();
    r = MidiYap([&](MidiDialog&) { ++opened; });
    EXPECT_EQ(r.status, CommandResult::Done);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(Commands, SaveWritesTheSameFileEachTime) {
    perform_test::BuildScore(doc, "H4/4u2t90 |: 4*a :| #55 4*b |");
    chooser.answer = (dir / "one.mid").string();
    MidiYap([&](MidiDialog& d) {
        EXPECT_EQ(d.Save(prompter, chooser), MidiDialog::Outcome::Done);
        chooser.answer = (dir / "two.mid").string();
        EXPECT_EQ(d.Save(prompter, chooser), MidiDialog::Outcome::Done);
    });
    ASSERT_EQ(chooser.requests.size(), 2u);
    EXPECT_EQ(chooser.requests[0].defaultExtension, "mid");
    EXPECT_EQ(chooser.requests[0].filter, "Midi (*.mid)|*.mid");
    EXPECT_TRUE(chooser.requests[0].askBeforeOverwrite);
    std::string one, two, error;
    ASSERT_TRUE(ReadFileBytes((dir / "one.mid").string(), one, error));
    ASSERT_TRUE(ReadFileBytes((dir / "two.mid").string(), two, error));
    EXPECT_EQ(one, two);
    EXPECT_FALSE(DescribeMidiFile(one).empty());
}

TEST_F(Commands, SaveCancelledRefusedOrFailing) {
    perform_test::BuildScore(doc, "H4/4t60 4*a |");
    MidiYap([&](MidiDialog& d) {
        chooser.answer.reset();
        EXPECT_EQ(d.Save(prompter, chooser), MidiDialog::Outcome::Cancelled);
        chooser.answer = (dir / "x.mid").string();
        d.values.fileTempo = 0;
        EXPECT_EQ(d.Save(prompter, chooser), MidiDialog::Outcome::Refused);
        d.values.fileTempo = 60;
        d.values.volume2 = 101;
        EXPECT_EQ(d.Save(prompter, chooser), MidiDialog::Outcome::Refused);
        d.values.volume2 = 100;
        chooser.answer = (dir / "no" / "such" / "x.mid").string();
        EXPECT_EQ(d.Save(prompter, chooser), MidiDialog::Outcome::Failed);
    });
    EXPECT_FALSE(fs::exists(dir / "x.mid"));
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{
                  "Midi Yap: Metronom: Dörtlük degeri 4 ile 60000000 arasinda bir tamsayi olmali.",
                  "Midi Yap: Lütfen 0 ile 100 arasinda bir tamsayi girin.",
                  "Midi: Kaydet: Midi dosyasi olusturulamadi:\ncannot write " +
                      (dir / "no" / "such" / "x.mid").string() + ": No such file or directory"}));
}

TEST_F(Commands, ListenPlaysATemporaryFileAndRemovesIt) {
    perform_test::BuildScore(doc, "H4/4u2t60 4*a |");
    std::string saved;
    chooser.answer = (dir / "saved.mid").string();
    MidiYap([&](MidiDialog& d) {
        EXPECT_EQ(d.Listen(prompter, ports), MidiDialog::Outcome::Done);
        d.Save(prompter, chooser);
    });
    EXPECT_EQ(sequencer.calls, (std::vector<std::string>{"open", "play", "close"}));
    EXPECT_EQ(stopWindow.shown, 1);
    // A fresh file in the temporary directory, gone after playing.
    EXPECT_EQ(fs::path(sequencer.path).parent_path(), fs::temp_directory_path());
    EXPECT_NE(sequencer.path.find("ruvenk-"), std::string::npos);
    EXPECT_FALSE(fs::exists(sequencer.path));
    std::string error;
    ASSERT_TRUE(ReadFileBytes((dir / "saved.mid").string(), saved, error));
    EXPECT_EQ(sequencer.bytes, saved);
}

TEST_F(Commands, SequencerErrorsAreSilentAndLeaveNoFile) {
    perform_test::BuildScore(doc, "H4/4t60 4*a |");
    sequencer.openResult = {4, "no audio device"};
    SequencerStatus status;
    MidiYap([&](MidiDialog& d) {
        EXPECT_EQ(d.Listen(prompter, ports, &status), MidiDialog::Outcome::Failed);
    });
    EXPECT_EQ(status.code, 4);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(stopWindow.shown, 0);
    EXPECT_FALSE(fs::exists(sequencer.path));
}

TEST_F(Commands, ListenCommandAsksAboutAMissingMetre) {
    perform_test::BuildScore(doc, "4*a");
    prompter.answers = {MessageAnswer::No};
    EXPECT_EQ(ListenCommand(doc, prompter, ports).status, CommandResult::Refused);
    EXPECT_TRUE(sequencer.calls.empty());
    prompter.answers = {MessageAnswer::Yes};
    EXPECT_EQ(ListenCommand(doc, prompter, ports).status, CommandResult::Done);
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.messages[1].text,
              "Notada, basta ölcü belirtilmemis.\nBuna  ragmen  icra  edilsin mi ?");
    EXPECT_EQ(prompter.messages[1].buttons, MessageButtons::YesNo);
    // The fixed choices, the time signature of a fresh dialog (3C AA) and a quarter = 60.
    const std::string text = DescribeMidiFile(sequencer.bytes);
    EXPECT_NE(text.find("  0 meta 58 3c aa 24 08\n  0 tempo 1000000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  0 program ch0 25\n"), std::string::npos);
    EXPECT_NE(text.find("  0 program ch1 77\n"), std::string::npos);
}

TEST_F(Commands, ListenCommandPlaysExactlyTheSelection) {
    // 0 H (a quarter = 120), 1..4 notes, 5 barline; the first note is A.
    perform_test::BuildScore(doc, "H4/4u2t120 n9/2 n10/2 n11/2 n12/2 |");
    std::vector<PerformedNote> listing;
    // "&Hepsini Sec": the cursor at the end, the mark at 1: every figure,
    // the leading section marker too, so its tempo is in force.
    doc.cursorIndex = doc.FigureCount();
    doc.markIndex = 1;
    PerformRange range = ListeningRange(doc);
    EXPECT_EQ(range.first, 0);
    EXPECT_EQ(range.end, 6);
    EXPECT_TRUE(range.selection);
    ListeningFile file = MakeListeningFile(doc, range, prompter, ListeningSettings(), &listing);
    ASSERT_TRUE(file.bytes);
    ASSERT_EQ(listing.size(), 4u);
    EXPECT_EQ(listing[0].index, 1);
    EXPECT_EQ(listing[0].soundTicks, 84 * 40);

    // A mark set after the second figure and the cursor after the fourth:
    // figures 1 to 3; no question, no metric check.
    doc.markIndex = 2;
    doc.cursorIndex = 4;
    listing.clear();
    file = MakeListeningFile(doc, ListeningRange(doc), prompter, ListeningSettings(), &listing);
    ASSERT_TRUE(file.bytes);
    std::vector<int> played;
    for (const auto& n : listing) played.push_back(n.index);
    EXPECT_EQ(played, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(prompter.messages.empty());
    // An insertion point of 0 counts as 1.
    doc.markIndex = 0;
    doc.cursorIndex = 2;
    EXPECT_EQ(ListeningRange(doc).first, 0);
    EXPECT_EQ(ListeningRange(doc).end, 2);
}

TEST_F(Commands, ListenCommandReportsFindings) {
    perform_test::BuildScore(doc, "H4/4 ( 4*a |");
    CommandResult r = ListenCommand(doc, prompter, ports);
    EXPECT_EQ(r.status, CommandResult::Findings);
    ASSERT_EQ(r.findings.size(), 1u);
    EXPECT_EQ(r.findings[0].code, 10);
    EXPECT_TRUE(sequencer.calls.empty());
}

TEST_F(Commands, PlayingStopsAtTheFindingsOfBothChecks) {
    // Formal findings come first, then the metric ones; findings go before the
    // question about a missing metre and before the refusal of "&Midi Yap".
    struct Case {
        const char* score;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"H4/4 ( 4*a |", {10}},           // formal: a tie that does not close
        {"H4/4 3*a |", {6}},              // metric: a short measure
        {"H4/4 3*a | 4*a ( |", {10, 6}},  // both: the formal one first
        {"( 4*a", {10}},                  // no metre: the finding, not the question
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        perform_test::BuildScore(doc, c.score);
        prompter.messages.clear();
        prompter.answers = {MessageAnswer::Yes};
        int opened = 0;
        for (const CommandResult& r :
             {ListenCommand(doc, prompter, ports), MidiYap([&](MidiDialog&) { ++opened; })}) {
            EXPECT_EQ(r.status, CommandResult::Findings);
            std::vector<int> codes;
            for (const Finding& f : r.findings) codes.push_back(f.code);
            EXPECT_EQ(codes, c.codes);
        }
        EXPECT_EQ(opened, 0);
        EXPECT_TRUE(sequencer.calls.empty());
        EXPECT_TRUE(prompter.messages.empty());
    }
    // A marked selection is checked formally only: its short measure plays.
    perform_test::BuildScore(doc, "H4/4 3*a |");
    doc.markIndex = 1;
    doc.cursorIndex = doc.FigureCount();
    EXPECT_EQ(ListenCommand(doc, prompter, ports).status, CommandResult::Done);
    EXPECT_EQ(sequencer.calls, (std::vector<std::string>{"open", "play", "close"}));
    doc.markIndex = -1;
}

TEST_F(Commands, CheckCommandsReportACleanScore) {
    perform_test::BuildScore(doc, "H4/4u2 4*a |");
    EXPECT_TRUE(FormalCheckCommand(doc, prompter).empty());
    EXPECT_TRUE(GeneralCheckCommand(doc, prompter).empty());
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{"Bicimsel denetim: Bicimsel hata bulunamadi",
                                        "Genel denetim: Herhangi bir hata bulunamadi"}));
    prompter.messages.clear();
    perform_test::BuildScore(doc, "H4/4u2 3*a |");
    EXPECT_TRUE(FormalCheckCommand(doc, prompter).empty());
    EXPECT_EQ(GeneralCheckCommand(doc, prompter).size(), 1u);
    EXPECT_EQ(prompter.messages.size(), 1u);
}

TEST_F(Commands, GeneralCheckAsksAboutSubMeasuresForBigUsuls) {
    // A double barline after the first sub-measure is wrong only when the
    // sub-measures are checked.
    perform_test::BuildScore(doc, "H16/4u38 4*a || 4*a | 4*a | 4*a | 4*a ||");
    prompter.answers = {MessageAnswer::Yes};
    auto findings = GeneralCheckCommand(doc, prompter);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].code, 7);
    EXPECT_EQ(prompter.messages[0].caption, "Ölcü denetimi");
    EXPECT_EQ(prompter.messages[0].buttons, MessageButtons::YesNo);
    prompter.answers = {MessageAnswer::No};
    findings = GeneralCheckCommand(doc, prompter);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].code, 6);
}

}  // namespace
