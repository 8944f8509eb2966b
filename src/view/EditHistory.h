// The undo and redo history of one score. Every change is made inside an
// explicit transaction: Begin before it, Commit after it. A commit compares
// the score with a copy of it as it stood after the previous step and keeps,
// as one step, only what differs: the run of figures between the unchanged
// start and the unchanged end of the figure array (before and after), and the
// key signature and the document's settings and title texts when they
// changed. A step also keeps the cursor and the selection mark from before
// and after it, and its name for the menu. So a step costs memory in
// proportion to what it changed, whatever the size of the score.
//
// Transactions nest: an inner Begin joins the open one (a mouse drag is one
// step however many moves it has). A transaction with a merge key joins the
// step before it when that step has the same key, changed the same run of
// figures and no undo, redo or save came between (a lyric syllable typed one
// character at a time is one step).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "model/CRuvenkDoc.h"

class EditHistory {
public:
    explicit EditHistory(CRuvenkDoc& doc);
    ~EditHistory();
    EditHistory(const EditHistory&) = delete;
    EditHistory& operator=(const EditHistory&) = delete;

    // Forgets every step and takes the score as it is now as the start, and
    // as the saved state when the document is unmodified (a score just opened
    // or created).
    void Reset();

    // --- transactions ---
    void Begin(std::string name, long mergeKey = 0);
    // Ends the outermost transaction; true when it made or extended a step.
    bool Commit();
    bool InTransaction() const { return depth_ > 0; }

    // --- undo and redo ---
    bool CanUndo() const { return position_ > 0; }
    bool CanRedo() const { return position_ < steps_.size(); }
    // The names of the steps an undo or a redo would take back or make again.
    std::string UndoName() const;
    std::string RedoName() const;
    // Restores the score, cursor and mark as they were before (after) the
    // step; false when there is none. The modified mark follows: it is clear
    // exactly when the score is back at its saved state.
    bool Undo();
    bool Redo();

    // The score as it is now has been written to its file.
    void MarkSaved();
    // Counts the changes made, undone and redone: the score is as it was at
    // an earlier look when the revision is the same.
    std::size_t Revision() const { return revision_; }

    // Number of steps kept (undone ones included) and the bytes they and the
    // copy of the score take, roughly.
    std::size_t StepCount() const { return steps_.size(); }
    std::size_t Position() const { return position_; }
    std::size_t MemoryBytes() const;

    struct Settings;
    struct Step;

private:
    // Brings the copy up to the document where it changed outside any
    // transaction (the drawing pass and saving fill in derived values).
    void Absorb();
    std::unique_ptr<Step> Diff();
    bool MergeIntoLast(Step& step);
    void Apply(Step& step, bool undo);
    void SetModifiedFromPosition();

    CRuvenkDoc& doc_;
    // The score as it stood after the last step.
    FigureArray figures_;
    KeySignature keys_;
    std::unique_ptr<Settings> settings_;

    std::vector<std::unique_ptr<Step>> steps_;
    std::size_t position_ = 0;  // steps done
    std::size_t revision_ = 0;
    // Steps done when the score was saved; -1 when that state is no longer
    // reachable.
    long saved_ = 0;

    int depth_ = 0;
    std::string name_;
    long mergeKey_ = 0;
    int cursorBefore_ = 0;
    int markBefore_ = -1;
    bool mergeable_ = false;  // nothing came between the last step and now
};

// Whether two figures are the same for the score (kind, subtype, advance and
// every field the file stores or an edit sets; positions, stems and timing
// codes that the drawing pass and the checks write are left out).
bool SameFigure(const sFigur& a, const sFigur& b);
