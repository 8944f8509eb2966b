/*
 * Polls the sequencer every 20 ms while a SIGINT handler only sets a flag. The handler is
 * installed just for the wait and the previous one is put back after it.
 */
#include "cli/WaitingStopWindow.h"

#include <chrono>
#include <csignal>
#include <thread>

namespace {

volatile std::sig_atomic_t g_interrupt = 0;

extern "C" void OnInterrupt(int) {
    g_interrupt = 1;
}

}  // namespace

void WaitingStopWindow::WaitWhilePlaying(Sequencer& sequencer) {
    g_interrupt = 0;
    interrupted_ = false;
    auto previous = std::signal(SIGINT, OnInterrupt);
    while (sequencer.IsPlaying()) {
        if (g_interrupt != 0) {
            sequencer.Stop();
            interrupted_ = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // SIG_ERR means installing the handler failed, so the default action is restored.
    std::signal(SIGINT, previous == SIG_ERR ? SIG_DFL : previous);
}
