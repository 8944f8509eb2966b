// The tool's two modules, loaded only by the commands that need them: the
// drawing module (Qt: pictures, PDF pages, draw logs) and the synthesiser
// (FluidSynth: playing and WAV files). Every other command starts without
// the window system, fonts or sound libraries.
#pragma once

#include <memory>
#include <string>

#include "audio/FluidSequencer.h"
#include "cli/CliCommon.h"
#include "platform/Sequencer.h"

// Entry points of the modules, looked up by these names.
inline constexpr const char* DRAW_MODULE = "ruvenk-cli-draw";
inline constexpr const char* DRAW_ENTRY = "ruvenk_cli_draw";
inline constexpr const char* DRAW_FINISH = "ruvenk_cli_draw_finish";
inline constexpr const char* SYNTH_MODULE = "ruvenk-cli-synth";
inline constexpr const char* SYNTH_ENTRY = "ruvenk_cli_new_sequencer";

// The drawing module's entry: runs subcommand `command` ("render", "trace",
// "glyphs") with its arguments and returns its exit code.
using DrawEntry = int(const char* command, const Args* args);
// Ends what the drawing module started, before the program exits.
using DrawFinish = void();
// The synthesiser module's entry: a new FluidSynth sequencer.
using SynthEntry = Sequencer*(const FluidOptions* options);

// The folder of the running program, with its closing slash; empty when
// unknown.
std::string ProgramFolder();

// The address of `entry` in module `name`, which is loaded from the
// program's own folder on first use; null, with the reason in `error`, when
// the module or the entry is missing.
void* FindModuleEntry(const char* name, const char* entry, std::string& error);

// Runs a drawing command in the drawing module; EXIT_USAGE (message
// printed) when the module cannot be loaded.
int RunDrawCommand(const char* command, const Args& args);
// Lets the drawing module end its work when it was loaded; call before exit.
void FinishModules();

// The sequencer of the command line: FluidSynth from the synthesiser module,
// loaded when a file is first opened. A missing module is reported as a
// sequencer error.
class ModuleSequencer : public Sequencer {
public:
    explicit ModuleSequencer(FluidOptions options) : options_(std::move(options)) {}

    SequencerStatus Open(const std::string& path) override;
    SequencerStatus Play() override;
    bool IsPlaying() const override { return real_ && real_->IsPlaying(); }
    void Stop() override {
        if (real_) real_->Stop();
    }
    void Close() override {
        if (real_) real_->Close();
    }

private:
    FluidOptions options_;
    std::unique_ptr<Sequencer> real_;
};
