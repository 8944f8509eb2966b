/*
 * Routes FluidSynth's panic, error and warning messages into one mutex-guarded string that keeps
 * only the latest, and silences info and debug output.
 */
#include "audio/FluidLog.h"

#include <fluidsynth.h>

#include <mutex>

namespace {

std::mutex g_logMutex;
std::string g_lastMessage;

void Keep(int, const char* message, void*) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_lastMessage = message != nullptr ? message : "";
}

}  // namespace

void CaptureFluidLog() {
    // call_once makes repeated calls, such as one per sequencer, install the handlers just once.
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN})
            fluid_set_log_function(level, Keep, nullptr);
        for (int level : {FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
    });
}

std::string TakeFluidLogMessage() {
    std::lock_guard<std::mutex> lock(g_logMutex);
    std::string m;
    m.swap(g_lastMessage);
    return m;
}
