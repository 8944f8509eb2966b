// The editing half of a score window, apart from the drawing pass: every key,
// character, command and mouse event that may change the score runs here as
// one transaction of the score's history, so that it can be undone and redone
// as one step; and the commands that act on the history itself ("Geri Al",
// "Yinele") and on figures already in the score (editing a section marker,
// volta, remark or the title block in its dialog).
#pragma once

#include <functional>
#include <string>

#include "view/CRuvenkView.h"
#include "view/EditCommands.h"
#include "view/EditHistory.h"

class ScoreEditor {
public:
    // The command numbers of undo and redo (menu "&Isle", tool bar, keys).
    static constexpr int UNDO = 57643;
    static constexpr int REDO = 57644;

    // `history` belongs to the score and is shared by all its windows.
    ScoreEditor(CRuvenkView& view, EditHistory& history);

    CRuvenkView& View() { return view_; }
    // The editing commands themselves, without transactions.
    EditCommands& Commands() { return commands_; }
    CRuvenkDoc& Document() { return view_.Document(); }
    EditHistory& History() { return history_; }

    // --- input, each one step when it changes the score ---
    void OnChar(unsigned char ch);
    void OnKeyDown(EditCommands::Key key, EditCommands::Modifiers modifiers = {});
    // The editing commands, undo and redo; false when there is none of that number.
    bool OnCommand(int command);
    void OnRButtonDown(int x, int y);
    // A press on a section marker, volta or remark selects it; elsewhere it
    // enters or picks up a note, and the drag that follows, to the release,
    // is one step.
    void OnLButtonDown(int x, int y);
    // Moves the dragged note, or with no button held shows the note a click
    // would enter.
    void OnMouseMove(int x, int y);
    void OnLButtonUp(int x, int y);
    // Shift and a left click: the selection stretches to the click; nothing
    // is entered, and no step is made.
    void OnShiftLButtonDown(int x, int y);
    // The mouse left the window: no preview.
    void OnMouseLeave() { commands_.ClearHover(); }
    // Whether a press has opened a drag whose release has not come: its step
    // stays open (keys typed meanwhile join it) and undo waits for it.
    bool Dragging() const { return dragging_; }
    // Double click (client coordinates): the dialog of the section marker,
    // volta or remark whose ink is there, or of the title block; false when
    // there is none. It never enters anything: the press before it has done
    // a single click's work, and a press on such ink only selects.
    bool OnLButtonDblClk(int x, int y);

    // Any other change of the score (the settings dialogs, an import) as one
    // step named `name`.
    void Change(const std::string& name, const std::function<void()>& change);

    bool Undo();
    bool Redo();
    // The menu texts "&Geri Al: NAME" and "&Yinele: NAME" (without a name
    // when there is nothing to undo or redo).
    std::string UndoText() const;
    std::string RedoText() const;

    // --- editing figures already in the score ---
    // The section marker, volta start or staff remark whose ink (as the last
    // screen pass drew it) is at the document point, -1 for none; a volta's
    // bracket and number, which its end draws, stand for its start.
    int EditableFigureAt(int x, int y) const;
    // Whether the document point lies in the title block of the first page.
    bool InTitleBlock(int x, int y) const;
    // Opens the dialog of figure `index` filled with its values; OK changes
    // the figure in place. False when the figure has no dialog.
    bool EditFigure(int index);
    // The figure selected alone, when it has a dialog (a volta end stands
    // for its start); -1 otherwise.
    int SelectedEditableFigure() const;

    // The name of the step a command makes.
    static std::string StepName(int command);

private:
    void Repaint();

    CRuvenkView& view_;
    EditCommands commands_;
    EditHistory& history_;
    bool dragging_ = false;
};
