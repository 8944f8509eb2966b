// A ViewHost for tests: a window of a given height scrolled to a position;
// records beeps, message boxes, scroll requests and repaint requests.
#pragma once

#include "platform/ViewHost.h"
#include "support/Recorders.h"

struct FakeViewHost : ViewHost {
    int scrollY = 0;
    int clientHeight = 100000;
    int scrollWidth = 0, scrollHeight = 0;
    int invalidations = 0;
    int newScoreCommands = 0;
    RecordingBeeper beeper;
    RecordingPrompter prompter;

    int ScrollY() const override { return scrollY; }
    int ClientHeight() const override { return clientHeight; }
    void SetScrollSize(int w, int h) override {
        scrollWidth = w;
        scrollHeight = h;
    }
    void ScrollToY(int y) override { scrollY = y; }
    void Invalidate() override { ++invalidations; }
    void RunNewScoreCommand() override { ++newScoreCommands; }
    void Beep(int f, int ms) override { beeper.Beep(f, ms); }
    MessageAnswer MessageBox(const std::string& c, const std::string& t, MessageIcon i,
                             MessageButtons b) override {
        return prompter.MessageBox(c, t, i, b);
    }
};
