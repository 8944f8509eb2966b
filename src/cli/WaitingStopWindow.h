// A stop window without a window, for the command-line tool: waits until the
// file has played to its end, or until an interrupt (Ctrl+C) stops it at once.
#pragma once

#include "platform/Sequencer.h"

class WaitingStopWindow : public StopWindow {
public:
    void WaitWhilePlaying(Sequencer& sequencer) override;
    // True when the last wait ended by an interrupt.
    bool Interrupted() const { return interrupted_; }

private:
    bool interrupted_ = false;
};
