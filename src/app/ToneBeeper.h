// Beeps as real tones: a sine of the asked frequency and length, queued on
// the sound card through SDL2, so that successive beeps (the error list's
// three rising tones) follow each other without blocking the window. When no
// audio device opens, the system bell stands in.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Beeper.h"

// The samples of one tone: mono, signed 16 bit, with short fades at both ends
// so that it starts and stops without a click.
std::vector<std::int16_t> ToneSamples(int frequency, int milliseconds, int sampleRate);

class ToneBeeper : public Beeper {
public:
    // `bell` sounds when there is no audio device (QApplication::beep).
    explicit ToneBeeper(std::function<void()> bell);
    ~ToneBeeper() override;
    ToneBeeper(const ToneBeeper&) = delete;
    ToneBeeper& operator=(const ToneBeeper&) = delete;

    void Beep(int frequency, int milliseconds) override;

    // Whether tones reach a device (tried on the first beep).
    bool HasDevice();
    // Every tone asked for so far, also those the bell stood in for.
    int ToneCount() const { return tones_; }

private:
    bool Open();
    // The device rests (and lets the sound server suspend) once the last
    // tone has played.
    void PauseWhenDone(int milliseconds);

    std::function<void()> bell_;
    std::uint32_t device_ = 0;
    int sampleRate_ = 0;
    bool tried_ = false;
    int tones_ = 0;
    QObject timers_;
};
