#include "audio/FluidSequencer.h"

#include <fcntl.h>
#include <fluidsynth.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "audio/CentDither.h"
#include "audio/FluidLog.h"
#include "audio/SoundFontLocator.h"
#include "model/OutputFile.h"

struct FluidSequencer::Handles {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_audio_driver_t* driver = nullptr;
    fluid_player_t* player = nullptr;
    std::unique_ptr<OutputFile> wav;  // the WAV file being rendered
    // Exact bends: one dither a channel, and the fine tune each was given last.
    std::vector<CentDither> dithers;
    std::vector<double> fineTunes;

    // Before each block of the synthesiser: every channel's fine tune for its
    // bend as it stands (see CentDither).
    void DitherBends();
    // The sound card's callback: renders `len` frames block by block,
    // dithering the bends before each.
    static int Process(void* data, int len, int nfx, float* fx[], int nout, float* out[]);
};

namespace {

// Whether the WAV file at `path` is as long as its header says: the
// synthesiser completes the header when it closes the file and reports no
// failure of that last write. A device or other non-regular file is taken
// as written.
bool WavComplete(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    unsigned char head[8] = {};
    const bool statted = ::fstat(fd, &st) == 0;
    const bool regular = statted && S_ISREG(st.st_mode);
    const bool read = regular && ::read(fd, head, sizeof head) == static_cast<ssize_t>(sizeof head);
    ::close(fd);
    if (statted && !regular) return true;
    if (!read || head[0] != 'R' || head[1] != 'I' || head[2] != 'F' || head[3] != 'F') return false;
    const unsigned long long size = head[4] | head[5] << 8 | head[6] << 16 |
                                    static_cast<unsigned long long>(head[7]) << 24;
    return static_cast<unsigned long long>(st.st_size) == size + 8;
}

// The synthesiser's block: pitches change only between blocks.
constexpr int BLOCK_FRAMES = 64;

// Gives the default pitch-wheel modulator the amount 12800 instead of 12700
// (99.22 cents per semitone), so that a bend is exactly its share of the
// range, and tunes every channel half a cent up, where DitherBends keeps the
// channels whose bend is a whole number of cents.
void ApplyExactBends(fluid_synth_t* synth) {
    fluid_mod_t* mod = new_fluid_mod();
    fluid_mod_set_source1(mod, FLUID_MOD_PITCHWHEEL,
                          FLUID_MOD_GC | FLUID_MOD_LINEAR | FLUID_MOD_BIPOLAR | FLUID_MOD_POSITIVE);
    fluid_mod_set_source2(
        mod, FLUID_MOD_PITCHWHEELSENS,
        FLUID_MOD_GC | FLUID_MOD_LINEAR | FLUID_MOD_UNIPOLAR | FLUID_MOD_POSITIVE);
    // The default modulator bends the fine tune (FluidSynth 2.x).
    fluid_mod_set_dest(mod, GEN_FINETUNE);
    fluid_mod_set_amount(mod, 12800.0);
    fluid_synth_add_default_mod(synth, mod, FLUID_SYNTH_OVERWRITE);
    delete_fluid_mod(mod);
    const int channels = fluid_synth_count_midi_channels(synth);
    for (int ch = 0; ch < channels; ++ch) fluid_synth_set_gen(synth, ch, GEN_FINETUNE, 0.5f);
}

}  // namespace

void FluidSequencer::Handles::DitherBends() {
    for (std::size_t i = 0; i < dithers.size(); ++i) {
        const int channel = static_cast<int>(i);
        int bend = 8192, range = 2;
        fluid_synth_get_pitch_bend(synth, channel, &bend);
        fluid_synth_get_pitch_wheel_sens(synth, channel, &range);
        const double fine = dithers[i].Next(100.0 * range * (bend - 8192) / 8192.0);
        if (fine != fineTunes[i]) {
            fluid_synth_set_gen(synth, channel, GEN_FINETUNE, static_cast<float>(fine));
            fineTunes[i] = fine;
        }
    }
}

int FluidSequencer::Handles::Process(void* data, int len, int nfx, float* fx[], int nout,
                                     float* out[]) {
    auto* h = static_cast<Handles*>(data);
    constexpr int MAX_BUFFERS = 16;
    if (nout < 1 || nout > MAX_BUFFERS || nfx > MAX_BUFFERS) return FLUID_FAILED;
    // Drivers without buffers of their own for the effects get them mixed
    // into the dry sound, as the synthesiser's own driver does.
    float* dry[MAX_BUFFERS];
    float* effects[MAX_BUFFERS];
    const int effectCount = nfx > 0 ? nfx : 4;
    for (int at = 0; at < len; at += BLOCK_FRAMES) {
        const int frames = std::min(BLOCK_FRAMES, len - at);
        for (int i = 0; i < nout; ++i) dry[i] = out[i] + at;
        for (int i = 0; i < effectCount; ++i) effects[i] = nfx > 0 ? fx[i] + at : dry[i % nout];
        h->DitherBends();
        if (fluid_synth_process(h->synth, frames, effectCount, effects, nout, dry) != FLUID_OK)
            return FLUID_FAILED;
    }
    return FLUID_OK;
}

FluidSequencer::FluidSequencer(FluidOptions options)
    : options_(std::move(options)), h_(new Handles) {
    CaptureFluidLog();
}

FluidSequencer::~FluidSequencer() {
    Close();
    delete h_;
}

SequencerStatus FluidSequencer::Fail(int code, const std::string& message) {
    std::string detail = TakeFluidLogMessage();
    Close();
    return {code, detail.empty() ? message : message + " (" + detail + ")"};
}

std::string FluidSequencer::FailureText(const SequencerStatus& status) {
    std::string cause;
    switch (status.code) {
        case ERROR_NO_SOUNDFONT:
            cause = "Genel MIDI ses kümesi (SoundFont) bulunamadı. fluid-soundfont-gm paketini "
                    "kurun ya da RUVENK_SOUNDFONT ile bir SoundFont dosyası gösterin.";
            break;
        case ERROR_SOUNDFONT: cause = "Ses kümesi (SoundFont) dosyası okunamadı."; break;
        case ERROR_NOT_MIDI: cause = "Midi dosyası okunamadı."; break;
        case ERROR_NO_DEVICE:
            cause = "Ses aygıtı bulunamadı: PulseAudio, ALSA ve JACK ile ses çıkışı açılamadı.";
            break;
        case ERROR_RENDER: cause = "Ses dosyası (WAV) yazılamadı."; break;
        case ERROR_NOT_OPEN: cause = "Çalınacak Midi dosyası açık değil."; break;
        case ERROR_SYNTH: cause = "Ses üreteci (FluidSynth) başlatılamadı."; break;
        default: cause = "Çalma sırasında bir hata oluştu."; break;
    }
    return "Nota çalınamadı.\n\n" + cause + (status.message.empty() ? "" : "\n\n(" + status.message + ")");
}

SequencerStatus FluidSequencer::Open(const std::string& path) {
    Close();
    TakeFluidLogMessage();
    soundFont_ = options_.soundFont.empty() ? FindSoundFont() : options_.soundFont;
    if (soundFont_.empty())
        return Fail(
            ERROR_NO_SOUNDFONT,
            "no General MIDI SoundFont found: install fluid-soundfont-gm or set RUVENK_SOUNDFONT");
    if (fluid_is_soundfont(soundFont_.c_str()) == 0)
        return Fail(ERROR_SOUNDFONT, "not a SoundFont: " + soundFont_);
    if (fluid_is_midifile(path.c_str()) == 0)
        return Fail(ERROR_NOT_MIDI, "not a MIDI file: " + path);

    h_->settings = new_fluid_settings();
    if (h_->settings == nullptr)
        return Fail(ERROR_SYNTH, "cannot create the synthesiser's settings");
    fluid_settings_setint(h_->settings, "player.reset-synth",
                          0);  // keep the tuning of the channels
    const bool render = !options_.wavPath.empty();
    if (render) {
        // The synthesiser writes a temporary file that replaces the target
        // only when the whole sound was written; it seeks back to complete
        // the header, so a device or pipe gets the file at the end.
        h_->wav = std::make_unique<OutputFile>();
        std::string error;
        OutputOptions output;
        output.seekable = true;
        if (!h_->wav->Open(options_.wavPath, error, output)) return Fail(ERROR_RENDER, error);
        fluid_settings_setstr(h_->settings, "audio.file.name", h_->wav->WritingPath().c_str());
        fluid_settings_setstr(h_->settings, "audio.file.type", "wav");
        fluid_settings_setstr(h_->settings, "player.timing-source", "sample");
        fluid_settings_setint(h_->settings, "synth.lock-memory", 0);
        // One rendered block is one block of the synthesiser, so the bends
        // are dithered before each.
        fluid_settings_setint(h_->settings, "audio.period-size", BLOCK_FRAMES);
    }
    h_->synth = new_fluid_synth(h_->settings);
    if (h_->synth == nullptr) return Fail(ERROR_SYNTH, "cannot create the synthesiser");
    if (fluid_synth_sfload(h_->synth, soundFont_.c_str(), 1) == FLUID_FAILED)
        return Fail(ERROR_SOUNDFONT, "cannot load the SoundFont " + soundFont_);
    if (options_.exactBends) {
        ApplyExactBends(h_->synth);
        const auto channels = static_cast<std::size_t>(fluid_synth_count_midi_channels(h_->synth));
        h_->dithers.assign(channels, CentDither{});
        h_->fineTunes.assign(channels, 0.5);
    }

    if (!render) {
        std::string tried;
        for (const std::string& name : options_.drivers) {
            fluid_settings_setstr(h_->settings, "audio.driver", name.c_str());
            // A driver that takes no callback still plays, each bend then
            // rounded to the nearest whole cent.
            if (!h_->dithers.empty())
                h_->driver = new_fluid_audio_driver2(h_->settings, &Handles::Process, h_);
            if (h_->driver == nullptr) h_->driver = new_fluid_audio_driver(h_->settings, h_->synth);
            if (h_->driver != nullptr) break;
            tried += (tried.empty() ? "" : ", ") + name;
        }
        if (h_->driver == nullptr)
            return Fail(ERROR_NO_DEVICE, "no audio device available (tried " + tried + ")");
    }
    h_->player = new_fluid_player(h_->synth);
    if (h_->player == nullptr || fluid_player_add(h_->player, path.c_str()) != FLUID_OK)
        return Fail(ERROR_NOT_MIDI, "cannot read the MIDI file " + path);
    return {};
}

SequencerStatus FluidSequencer::Play() {
    if (h_->player == nullptr) return {ERROR_NOT_OPEN, "no MIDI file is open"};
    if (fluid_player_play(h_->player) != FLUID_OK)
        return Fail(ERROR_NOT_MIDI, "cannot play the MIDI file");
    return options_.wavPath.empty() ? SequencerStatus{} : Render();
}

SequencerStatus FluidSequencer::Render() {
    fluid_file_renderer_t* renderer = new_fluid_file_renderer(h_->synth);
    if (renderer == nullptr)
        return Fail(ERROR_RENDER, "cannot write the WAV file " + options_.wavPath);
    bool written = true;
    while (fluid_player_get_status(h_->player) == FLUID_PLAYER_PLAYING) {
        h_->DitherBends();
        if (fluid_file_renderer_process_block(renderer) != FLUID_OK) {
            written = false;
            break;
        }
    }
    delete_fluid_file_renderer(renderer);  // completes the WAV header
    if (!written) return Fail(ERROR_RENDER, "cannot write the WAV file " + options_.wavPath);
    if (!WavComplete(h_->wav->WritingPath()))
        return Fail(ERROR_RENDER, "cannot write the WAV file " + options_.wavPath +
                                      ": the file is shorter than its header says");
    std::string error;
    if (!h_->wav->Commit(error)) return Fail(ERROR_RENDER, error);
    return {};
}

bool FluidSequencer::IsPlaying() const {
    return h_->player != nullptr && fluid_player_get_status(h_->player) == FLUID_PLAYER_PLAYING;
}

long FluidSequencer::CurrentTick() const {
    return h_->player != nullptr ? fluid_player_get_current_tick(h_->player) : -1;
}

void FluidSequencer::Stop() {
    if (h_->player != nullptr) fluid_player_stop(h_->player);
    if (h_->synth != nullptr) fluid_synth_all_sounds_off(h_->synth, -1);
}

void FluidSequencer::Close() {
    Stop();
    // The audio thread goes first, so that nothing plays from what is deleted.
    if (h_->driver != nullptr) delete_fluid_audio_driver(h_->driver);
    if (h_->player != nullptr) delete_fluid_player(h_->player);
    if (h_->synth != nullptr) delete_fluid_synth(h_->synth);
    if (h_->settings != nullptr) delete_fluid_settings(h_->settings);
    *h_ = Handles{};
}
