// Editing scripts: keys, characters, commands and mouse events applied to a
// view one line at a time through its editor (each change one step of the
// score's history), each followed by a repaint (a screen pass), as a window
// would do. Lines:
//
//   char C            one character: UTF-8, \xNN (a code-page-1254 byte) or \r
//   key NAME          Backspace Delete Left Right Home End Up Down PageDown PageUp Escape,
//                     with Shift+ and Ctrl+ before it for the keys held with it
//   cmd NUMBER        a tool-bar or menu command
//   press NUMBER      a figure-bar check button pressed ...
//   release NUMBER    ... or let up
//   mouse left|right|shift-left X Y    button down at document coordinates
//                     (shift-left: the left button with Shift held)
//   move X Y          the mouse moved
//   up X Y            the left button released
//   dblclick X Y      a double click at document coordinates (edits the
//                     section marker, volta, remark or title block there)
//   undo, redo        takes back the last step, or makes it again
//   answer yes|no|ok|cancel  the answer to the next message box or dialog
//   dialog NAME FIELD=VALUE ...  the result of the next dialog of that name
//
// Empty lines and lines starting with "#" are skipped.
#pragma once

#include <string>
#include <string_view>

#include "view/EditHistory.h"
#include "view/ScoreEditor.h"
#include "view/TraceSurface.h"

class CRuvenkView;
class ScriptHost;

class EditScript {
public:
    EditScript(CRuvenkView& view, ScriptHost& host);

    // Runs one line; false with a message in `error` when it cannot be run.
    bool RunLine(std::string_view line, std::string& error);
    // Runs the lines of a script; an error names the line.
    bool Run(std::string_view script, std::string& error);
    // The screen pass that follows every step.
    void Repaint();

    ScoreEditor& Editor() { return editor_; }
    EditHistory& History() { return history_; }

private:
    CRuvenkView& view_;
    ScriptHost& host_;
    EditHistory history_;
    ScoreEditor editor_;
    ApproximateTextMeasurer measurer_;
    TraceSurface surface_;
};

// The code-page-1254 byte a script's character stands for; false when the
// text is not one character of that code page or one of the escapes.
bool ScriptCharacter(std::string_view text, unsigned char& byte);
