// The history on a document alone: steps keep only what changed, undo and
// redo give back the exact bytes, cursor and mark, transactions nest and
// merge, and the modified mark follows the saved state.
#include <gtest/gtest.h>

#include <functional>

#include "model/CRuvenkDoc.h"
#include "support/ScoreBuilder.h"
#include "view/EditHistory.h"

namespace {

// Snapshot compared whole: the defaulted equality checks bytes, cursor and mark together, so an
// undo that restores the figures but leaves the cursor or mark elsewhere still fails.
struct State {
    std::string bytes;
    int cursor;
    int mark;
    bool operator==(const State&) const = default;
};

// Writing marks a document saved: the mark is kept as it was.
State Now(CRuvenkDoc& doc) {
    const bool modified = doc.IsModified();
    State s{doc.WriteToBytes(), doc.cursorIndex, doc.markIndex};
    // Restoring the flag lets the undo and redo loops read IsModified right after taking a
    // snapshot, as if no write had happened.
    doc.SetModifiedFlag(modified);
    return s;
}

// Each call builds a new owned figure, since InsertFigure takes it by unique_ptr.
std::unique_ptr<sNota> Note(int pos) { return std::make_unique<sNota>(pos, 2); }

class HistoryTest : public ::testing::Test {
protected:
    // The history is built last, after the cursor is set and the flag cleared, so its starting
    // point is this unmodified state; the undo loop relies on that when it expects the flag to
    // clear at the first state.
    void SetUp() override {
        doc.OnNewDocument();
        AddFigures(doc, "H4/4 N10/2 N11/2 B0 N12/3 N13/3 N14/2 B0");
        doc.cursorIndex = 3;
        doc.SetModifiedFlag(false);
        history = std::make_unique<EditHistory>(doc);
    }
    CRuvenkDoc doc;
    std::unique_ptr<EditHistory> history;
};

}  // namespace

TEST_F(HistoryTest, UndoAndRedoGiveBackBytesCursorAndMarkOfEveryKindOfChange) {
    using Change = std::function<void(CRuvenkDoc&)>;
    // Each change touches a different part of what the bytes hold: figure count, one field of a
    // figure, a lyric, a section metre, document fields, the key signature, the mark, a figure
    // replaced in place, and the whole list.
    const std::pair<const char*, Change> changes[] = {
        {"insert", [](CRuvenkDoc& d) { d.InsertFigure(Note(3)); }},
        {"remove", [](CRuvenkDoc& d) { d.RemoveFigure(-1), --d.cursorIndex; }},
        {"re-pitch", [](CRuvenkDoc& d) { static_cast<sNota&>(*d.figures[1]).staffPos = 20; }},
        {"lyric", [](CRuvenkDoc& d) { static_cast<sNota&>(*d.figures[2]).lyrics[1] = "ya"; }},
        {"section", [](CRuvenkDoc& d) { static_cast<sHane&>(*d.figures[0]).SetMetre(9); }},
        {"title", [](CRuvenkDoc& d) { d.title = "Peşrev"; }},
        {"settings", [](CRuvenkDoc& d) { d.staffDistance = 30, d.drawingStyle = 2; }},
        {"key signature", [](CRuvenkDoc& d) { d.InstallMakamKeySignature(3); }},
        {"mark", [](CRuvenkDoc& d) { d.markIndex = 2, d.InsertFigure(Note(7)); }},
        {"last figure", [](CRuvenkDoc& d) { d.figures.back() = std::make_unique<sEs>(4); }},
        {"clear", [](CRuvenkDoc& d) { d.markIndex = -1, d.ClearFigures(); }},
    };
    std::vector<State> states{Now(doc)};
    for (const auto& [name, change] : changes) {
        history->Begin(name);
        change(doc);
        // The flag is raised by hand, as an edit command would, so that Commit and later undos
        // have a modified state to track.
        doc.SetModifiedFlag();
        ASSERT_TRUE(history->Commit()) << name;
        EXPECT_EQ(history->UndoName(), name);
        states.push_back(Now(doc));
    }
    // With 11 changes there are 12 states; undoing from index 11 down to 1 must land on states[i -
    // 1] each time, and only the last undo, reaching states[0], clears the modified flag.
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(history->Undo());
        EXPECT_EQ(Now(doc), states[i - 1]) << "undo " << changes[i - 1].first;
        EXPECT_EQ(doc.IsModified(), i - 1 != 0);
    }
    EXPECT_FALSE(history->Undo());
    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(history->Redo());
        EXPECT_EQ(Now(doc), states[i]) << "redo " << changes[i - 1].first;
        EXPECT_TRUE(doc.IsModified());
    }
    EXPECT_FALSE(history->Redo());
}

TEST_F(HistoryTest, NestedTransactionsAreOneStepAndNoChangeIsNoStep) {
    history->Begin("Fare");
    doc.InsertFigure(Note(5));
    for (int pos : {6, 7, 8}) {
        history->Begin("move");
        static_cast<sNota&>(*doc.FigureAt(-1)).staffPos = pos;
        // An inner Commit is not a step of its own: it returns false and its change joins the
        // outer transaction.
        EXPECT_FALSE(history->Commit());
    }
    EXPECT_TRUE(history->Commit());
    EXPECT_EQ(history->StepCount(), 1u);
    EXPECT_EQ(history->UndoName(), "Fare");

    // A cursor move is no step; a dialog confirmed unchanged leaves the mark clear.
    history->MarkSaved();
    history->Begin("Sol");
    --doc.cursorIndex;
    doc.SetModifiedFlag();
    // Only the cursor moved, so no step is recorded, and because MarkSaved came just before, the
    // raised flag is brought back to clear.
    EXPECT_FALSE(history->Commit());
    EXPECT_EQ(history->StepCount(), 1u);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(HistoryTest, CharactersOfOneSyllableMergeIntoOneStep) {
    // Undo puts copies in place: the lyrics are looked up afresh every time.
    auto lyric = [this](int i) -> std::string& {
        return static_cast<sNota&>(*doc.figures[static_cast<std::size_t>(i)]).lyrics[0];
    };
    for (char c : std::string("yar")) {
        // Three transactions with the same name and argument, each adding one character to the
        // same lyric, collapse into the single step counted below.
        history->Begin("Güfte", 1);
        lyric(1) += c;
        history->Commit();
    }
    EXPECT_EQ(history->StepCount(), 1u);
    // The next syllable is a step of its own, and so is a character after a save.
    history->Begin("Güfte", 1);
    lyric(2) = "a";
    history->Commit();
    // A save ends the merging, so the "b" that follows is a third step.
    history->MarkSaved();
    history->Begin("Güfte", 1);
    lyric(2) += "b";
    history->Commit();
    EXPECT_EQ(history->StepCount(), 3u);
    // Undo order traced: "ab" goes back to "a", then the second syllable empties while "yar"
    // stays, then "yar" goes in one step.
    history->Undo();
    EXPECT_EQ(lyric(2), "a");
    history->Undo();
    EXPECT_EQ(lyric(2), "");
    EXPECT_EQ(lyric(1), "yar");
    history->Undo();
    EXPECT_EQ(lyric(1), "");
}

TEST_F(HistoryTest, TheModifiedMarkFollowsTheSavedState) {
    for (int pos : {1, 2, 3}) {
        history->Begin("Nota");
        doc.InsertFigure(Note(pos));
        history->Commit();
    }
    history->MarkSaved();
    // Together these two calls stand for a save: the history records the point and the document
    // drops its flag.
    doc.SetModifiedFlag(false);
    history->Undo();
    EXPECT_TRUE(doc.IsModified());
    history->Redo();
    EXPECT_FALSE(doc.IsModified());
    // After undoing past the save and changing something else, the saved
    // state can no longer be reached.
    history->Undo();
    history->Begin("Nota");
    doc.InsertFigure(Note(9));
    history->Commit();
    history->Undo();
    EXPECT_TRUE(doc.IsModified());
    history->Undo();
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(HistoryTest, AChangeOfLengthOutsideATransactionStartsAFreshHistory) {
    history->Begin("Nota");
    doc.InsertFigure(Note(4));
    history->Commit();
    // This insertion bypasses the history, so the recorded steps no longer match the document;
    // Undo refuses and leaves it as it is, and the step count falls to zero.
    doc.InsertFigure(Note(5));  // never made inside a transaction
    const State now = Now(doc);
    EXPECT_FALSE(history->Undo());
    EXPECT_EQ(Now(doc), now);
    EXPECT_EQ(history->StepCount(), 0u);
}

TEST(HistoryMemory, StepsOnALargeScoreKeepOnlyWhatChanged) {
    CRuvenkDoc doc;
    doc.OnNewDocument();
    std::string score;
    for (int i = 0; i < 1000; ++i) score += "N10/3 N12/3 N14/3 N12/3 B0 ";
    AddFigures(doc, score);
    // Every fifth figure, the first note of each group, gets a lyric, so the score's bytes include
    // lyrics too.
    for (int i = 0; i < 5000; i += 5) static_cast<sNota&>(*doc.figures[i]).lyrics[0] = "hece";
    ASSERT_EQ(doc.FigureCount(), 5000);
    EditHistory history(doc);
    const std::size_t start = history.MemoryBytes();
    const std::string original = doc.WriteToBytes();
    for (int step = 0; step < 1000; ++step) {
        history.Begin("Nota");
        // The cursor jumps around the score in steps of 37; even steps insert a note there and odd
        // steps remove figure 0.
        doc.cursorIndex = (step * 37) % doc.FigureCount();
        if (step % 2 == 0)
            doc.InsertFigure(Note(step % 20));
        else
            doc.RemoveFigure(0);
        history.Commit();
    }
    EXPECT_EQ(history.StepCount(), 1000u);
    // At most 2000 bytes per step on average: far less than a copy of a 5000-figure score for each
    // step.
    EXPECT_LT(history.MemoryBytes() - start, 1000u * 2000u);  // a few figures' worth per step
    while (history.Undo()) {
    }
    EXPECT_EQ(doc.WriteToBytes(), original);
}
