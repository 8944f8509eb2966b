// The synthesiser module of the command-line tool: FluidSynth, loaded only
// to play a score or render it to a WAV file.
#include "audio/FluidSequencer.h"
#include "cli/CliModules.h"

extern "C" __attribute__((visibility("default"))) Sequencer* ruvenk_cli_new_sequencer(
    const FluidOptions* options) {
    return new FluidSequencer(*options);
}

static_assert(std::is_same_v<decltype(ruvenk_cli_new_sequencer), SynthEntry>);
