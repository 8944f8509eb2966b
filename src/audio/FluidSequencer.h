// The Sequencer port on FluidSynth: plays a Standard MIDI File with a General
// MIDI SoundFont through the sound card, or renders it to a WAV file.
#pragma once

#include <string>
#include <vector>

#include "platform/Sequencer.h"

struct FluidOptions {
    std::string soundFont;  // empty: FindSoundFont()
    std::string wavPath;    // set: Play renders the whole file into this WAV file
    std::vector<std::string> drivers{"pulseaudio", "alsa", "jack"};
    // Exact pitch bends: the default bend modulator gives 99.22 cents per
    // semitone and pitches are cut to whole cents; the correction makes a
    // bend its exact share of the range and dithers between the two whole
    // cents around it (CentDither). Off only to measure the difference.
    bool exactBends = true;
};

class FluidSequencer : public Sequencer {
public:
    enum Error {
        ERROR_NO_SOUNDFONT = 1,
        ERROR_SOUNDFONT = 2,
        ERROR_NOT_MIDI = 3,
        ERROR_NO_DEVICE = 4,
        ERROR_RENDER = 5,
        ERROR_NOT_OPEN = 6,
        ERROR_SYNTH = 7,
    };

    explicit FluidSequencer(FluidOptions options = {});
    ~FluidSequencer() override;
    FluidSequencer(const FluidSequencer&) = delete;
    FluidSequencer& operator=(const FluidSequencer&) = delete;

    SequencerStatus Open(const std::string& path) override;
    // Live: starts and returns at once. WAV: renders the whole file first.
    SequencerStatus Play() override;
    bool IsPlaying() const override;
    void Stop() override;
    void Close() override;
    long CurrentTick() const override;

    // What went wrong, in Turkish, for a message box: the cause by the
    // status's code, the adapter's own text below it.
    static std::string FailureText(const SequencerStatus& status);

    // The SoundFont the last Open used.
    const std::string& SoundFont() const { return soundFont_; }

private:
    SequencerStatus Fail(int code, const std::string& message);
    SequencerStatus Render();

    FluidOptions options_;
    std::string soundFont_;
    struct Handles;
    Handles* h_;
};
