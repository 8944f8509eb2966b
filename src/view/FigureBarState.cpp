/*
 * Keeps two sets of command numbers for the figure bars: the check buttons held down and the
 * second bar's hidden buttons.
 */
#include "view/FigureBarState.h"

#include "view/CommandTable.h"

bool FigureBarState::Check(int command, bool pressed) {
    if (!IsFigureCheckButton(command)) return false;
    if (!pressed) {
        pressed_.erase(command);
        return true;
    }
    // Pressing a note value first erases every id from NOTE_WHOLE to NOTE_64TH, so exactly one
    // note value stays down.
    if (IsNoteValueButton(command))
        for (int id = cmd::NOTE_WHOLE; id <= cmd::NOTE_64TH; ++id) pressed_.erase(id);
    pressed_.insert(command);
    return true;
}

void FigureBarState::ShowBar2Button(int command, bool show) {
    if (show)
        hidden_.erase(command);
    else
        hidden_.insert(command);
}
