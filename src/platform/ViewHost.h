// Port: what the score view needs from the window that shows it: the scroll
// position and client size, scrolling and repaint requests, the scrollable
// size, beeps and message boxes, mouse capture, the figure bars' buttons and
// modal dialogs.
#pragma once

#include "platform/Beeper.h"
#include "platform/DialogLogic.h"
#include "platform/Prompter.h"

class ViewHost : public Beeper, public Prompter {
public:
    // Vertical scroll position and client height, in device units.
    virtual int ScrollY() const = 0;
    virtual int ClientHeight() const = 0;
    virtual void SetScrollSize(int width, int height) = 0;
    virtual void ScrollToY(int y) = 0;
    // Asks for another repaint (after a scroll that brings the cursor into sight).
    virtual void Invalidate() = 0;
    // The first drawing of a score made by "Yeni" runs the new-score dialogs.
    virtual void RunNewScoreCommand() {}

    // Horizontal scroll position, in device units.
    virtual int ScrollX() const { return 0; }
    // Mouse capture: moves are reported, also outside the window, until release.
    virtual void CaptureMouse() {}
    virtual void ReleaseMouse() {}

    // The two figure bars. CheckFigureButton sets a button's pressed state on
    // both bars; IsFigureButtonChecked reads it from the first bar, or from the
    // second when the first has no such button.
    virtual void CheckFigureButton(int /*command*/, bool /*pressed*/) {}
    virtual bool IsFigureButtonChecked(int /*command*/) const { return false; }
    // Hides (true) or shows (false) both figure bars.
    virtual void HideFigureBars(bool /*hide*/) {}
    virtual bool AreFigureBarsVisible() const { return true; }
    // Shows or hides one button of the second figure bar.
    virtual void ShowFigureBar2Button(int /*command*/, bool /*show*/) {}

    // Runs a dialog's logic modally. A host without dialog windows cancels.
    virtual DialogResult RunDialog(DialogLogic& /*dialog*/) { return DialogResult::Cancel; }
};
