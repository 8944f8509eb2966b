/*
 * Makes tones as sine samples and queues them on an SDL audio device that is opened lazily, once,
 * on the first beep or device check. When the device cannot be opened, each beep calls the bell
 * callback instead. Each Beep counts the request, drops the tone when over a second of sound is
 * already queued, builds samples at the rate the device actually runs, queues them and unpauses
 * the device. PauseWhenDone then schedules a check that pauses the device once its queue has
 * drained, using timers owned by timers_.
 */
#include "app/ToneBeeper.h"

#include <SDL.h>

#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kRate = 44100;
constexpr double kAmplitude = 0.3 * 32767;
constexpr int kFadeMs = 5;
// Refusals typed in a hurry should not pile up more than this much sound.
constexpr std::uint32_t kMaxQueuedMs = 1000;

}  // namespace

std::vector<std::int16_t> ToneSamples(int frequency, int milliseconds, int sampleRate) {
    if (frequency <= 0 || milliseconds <= 0 || sampleRate <= 0) return {};
    // Multiplies in long long so that large lengths cannot overflow; e.g. 200 ms at 44100 Hz gives
    // 8820 samples.
    const int n = static_cast<int>(static_cast<long long>(sampleRate) * milliseconds / 1000);
    // The fade is 5 ms, at most half the tone and at least one sample: 220 samples at 44100 Hz,
    // but 132 for a 6 ms tone of 264 samples.
    const int fade = std::max(1, std::min(n / 2, sampleRate * kFadeMs / 1000));
    std::vector<std::int16_t> samples(static_cast<std::size_t>(n));
    const double step = 2.0 * M_PI * frequency / sampleRate;
    for (int i = 0; i < n; ++i) {
        double gain = 1.0;
        if (i < fade) gain = static_cast<double>(i) / fade;
        // The closing fade reaches zero gain exactly on the last sample.
        if (n - 1 - i < fade) gain = std::min(gain, static_cast<double>(n - 1 - i) / fade);
        samples[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(std::lround(kAmplitude * gain * std::sin(step * i)));
    }
    return samples;
}

ToneBeeper::ToneBeeper(std::function<void()> bell) : bell_(std::move(bell)) {}

ToneBeeper::~ToneBeeper() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    // Matches the SDL_InitSubSystem call in Open.
    if (tried_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool ToneBeeper::Open() {
    // Later calls return the first attempt's outcome; a failed open is not tried again.
    if (tried_) return device_ != 0;
    tried_ = true;
    // The window framework handles the signals; SDL must leave them alone.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, "Ruvenk");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    SDL_AudioSpec have{};
    // The device may choose another rate, so tones are built at have.freq rather than kRate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) return false;
    sampleRate_ = have.freq;
    return true;
}

bool ToneBeeper::HasDevice() {
    return Open();
}

void ToneBeeper::Beep(int frequency, int milliseconds) {
    ++tones_;
    if (!Open()) {
        if (bell_) bell_();
        return;
    }
    const std::uint32_t queuedBytes = SDL_GetQueuedAudioSize(device_);
    // Mono 16-bit audio takes two bytes a sample: 44100 / 1000 * 2 = 88 bytes a millisecond, after
    // integer division.
    const auto bytesPerMs = static_cast<std::uint32_t>(sampleRate_ / 1000 * 2);
    if (bytesPerMs > 0 && queuedBytes / bytesPerMs > kMaxQueuedMs) return;
    std::vector<std::int16_t> samples = ToneSamples(frequency, milliseconds, sampleRate_);
    if (samples.empty()) return;
    SDL_QueueAudio(device_, samples.data(),
                   static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t)));
    SDL_PauseAudioDevice(device_, 0);
    PauseWhenDone(
        static_cast<int>(bytesPerMs > 0 ? SDL_GetQueuedAudioSize(device_) / bytesPerMs : 0));
}

void ToneBeeper::PauseWhenDone(int milliseconds) {
    // The extra 100 ms is a margin; an earlier timer that finds later tones still queued leaves
    // the device running.
    QTimer::singleShot(milliseconds + 100, &timers_, [this] {
        if (device_ != 0 && SDL_GetQueuedAudioSize(device_) == 0) SDL_PauseAudioDevice(device_, 1);
    });
}
