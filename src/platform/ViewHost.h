// Port: what the score view needs from the window that shows it: the scroll
// position and client size, scrolling and repaint requests, the scrollable
// size, beeps and message boxes.
#pragma once

#include "platform/Beeper.h"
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
};
