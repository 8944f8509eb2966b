// FluidSynth's messages: kept for the error texts of the sequencer instead of
// being printed to standard error.
#pragma once

#include <string>

// Installs the log handler (once per process).
void CaptureFluidLog();
// The last error or warning FluidSynth reported, and forgets it.
std::string TakeFluidLogMessage();
