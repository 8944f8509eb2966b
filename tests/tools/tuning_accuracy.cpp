// How exactly the two tunings sound through FluidSynth: sustained flute notes
// of many koma amounts on several staff positions, rendered to WAV in the
// model and in exact tuning, each note's fundamental measured against the same
// key played unbent (which cancels the SoundFont's own tuning of the sample)
// and compared with the note's 53-tone pitch. Prints the count, the mean and
// the worst error in cents of each tuning.
// Usage: tuning_accuracy [--notes] [SOUNDFONT]
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "audio/FluidSequencer.h"
#include "audio/PitchMeasure.h"
#include "check/FormalCheck.h"
#include "model/CRuvenkDoc.h"
#include "perform/ExactTuning.h"
#include "perform/MidiDialog.h"
#include "perform/MidiFile.h"
#include "perform/TempMidiFile.h"
#include "support/PerformScore.h"
#include "walk/sIcra.h"

namespace {

namespace fs = std::filesystem;

// Koma amounts in tenths: every sign of the five accidental systems and the
// half komas between them.
constexpr int AMOUNTS[] = {-80, -50, -45, -40, -35, -30, -25, -20, -15, -10,
                           10,  15,  20,  25,  30,  35,  40,  45,  50,  55, 80};
// A, C and E of the middle octave: three different fractions of a cent.
constexpr int POSITIONS[] = {9, 11, 13};
constexpr int FLUTE = 4;               // "Flüt" in the second list, an octave up
constexpr int TEMPO = 60;                 // quarter notes per minute
constexpr double NOTE_SECONDS = 240.0 / TEMPO;
constexpr int WHOLE_NOTE_TICKS = 30720;   // 7680 ticks per quarter

struct Note {
    int staffPos, tenths;
    double cents;  // the 53-tone pitch the flute must sound
};

std::vector<Note> Notes() {
    std::vector<Note> notes;
    for (int pos : POSITIONS)
        for (int t : AMOUNTS)
            notes.push_back({pos, t, ExactCents(pos, t, 12)});  // "Mansur", an octave up
    return notes;
}

std::string Score(const std::vector<Note>& notes) {
    std::string s = "H4/4t60";
    for (const Note& n : notes)
        s += " #" + std::to_string(n.tenths) + " n" + std::to_string(n.staffPos) + "/0 |";
    return s;
}

// The MIDI dialog's file of the notes in `tuning`, played by the flute alone.
std::string FluteFile(const std::vector<Note>& notes, int tuning) {
    CRuvenkDoc doc;
    perform_test::BuildScore(doc, Score(notes));
    sIcra walker(doc.figures, 0, doc.FigureCount());
    FormalCheck(walker, doc.StaffSpacing());
    MidiDialog dialog(doc, walker);
    dialog.values.instrument1 = NO_INSTRUMENT;
    dialog.values.instrument2 = FLUTE;
    dialog.values.kudumOff = 1;
    dialog.values.tuning = tuning;
    dialog.values.fileTempo = TEMPO;
    return dialog.MakeFile();
}

// The keys of `keys`, each a whole note, unbent, on the flute.
std::string UnbentFile(const std::vector<int>& keys) {
    MidiSettings s;
    s.instrument1 = NO_INSTRUMENT;
    s.instrument2 = FLUTE;
    s.kudumOff = 1;
    s.fileTempo = TEMPO;
    MidiTracks tracks;
    for (int key : keys)
        AddNoteEvents(tracks.buffers[1], key, BEND_CENTRE, WHOLE_NOTE_TICKS - 1920, 1920, 100, 1);
    return WriteMidiFile(s, tracks);
}

// The note-on keys of the flute's track, in order.
std::vector<int> FluteKeys(const std::string& midi) {
    std::vector<int> keys;
    const std::string text = DescribeMidiFile(midi);
    std::size_t at = 0;
    while ((at = text.find(" on ch1 ", at)) != std::string::npos) {
        at += 8;
        keys.push_back(std::stoi(text.substr(at)));
    }
    return keys;
}

Wave Render(const std::string& midi, const std::string& soundFont, const std::string& wav) {
    std::string error;
    auto file = TempMidiFile::Create(midi, error);
    if (!file) {
        std::fprintf(stderr, "tuning_accuracy: %s\n", error.c_str());
        return {};
    }
    FluidSequencer sequencer({soundFont, wav});
    SequencerStatus status = sequencer.Open(file->Path());
    if (status.Ok()) status = sequencer.Play();
    sequencer.Close();
    if (!status.Ok()) {
        std::fprintf(stderr, "tuning_accuracy: %s\n", status.message.c_str());
        return {};
    }
    Wave w = ReadWave(wav);
    fs::remove(wav);
    return w;
}

double KeyHz(int key) {
    return 440.0 * std::pow(2.0, (key - 69) / 12.0);
}

// The steady part of the i-th whole note.
double Measure(const Wave& w, std::size_t i, double near) {
    const double start = static_cast<double>(i) * NOTE_SECONDS;
    return MeasurePitch(w, start + 0.5, start + NOTE_SECONDS - 1.0, near);
}

}  // namespace

int main(int argc, char** argv) {
    // --notes: one line per note as well.
    const bool detail = argc > 1 && std::string(argv[1]) == "--notes";
    const std::string soundFont = argc > (detail ? 2 : 1) ? argv[detail ? 2 : 1] : std::string{};
    const std::string wav =
        (fs::temp_directory_path() / ("ruvenk-tuning-" + std::to_string(::getpid()) + ".wav"))
            .string();
    const std::vector<Note> notes = Notes();
    const char* names[] = {"model", "exact"};
    std::string files[2];
    std::vector<int> keys[2];
    std::vector<int> allKeys;
    for (int t = 0; t < 2; ++t) {
        files[t] = FluteFile(notes, t);
        keys[t] = FluteKeys(files[t]);
        if (keys[t].size() != notes.size()) {
            std::fprintf(stderr, "tuning_accuracy: %zu notes in the %s file, %zu expected\n",
                         keys[t].size(), names[t], notes.size());
            return 1;
        }
        allKeys.insert(allKeys.end(), keys[t].begin(), keys[t].end());
    }
    std::sort(allKeys.begin(), allKeys.end());
    allKeys.erase(std::unique(allKeys.begin(), allKeys.end()), allKeys.end());

    const Wave unbent = Render(UnbentFile(allKeys), soundFont, wav);
    if (unbent.mono.size() < allKeys.size() * static_cast<std::size_t>(NOTE_SECONDS * unbent.sampleRate))
        return 1;
    std::map<int, double> keyHz;
    for (std::size_t i = 0; i < allKeys.size(); ++i)
        keyHz[allKeys[i]] = Measure(unbent, i, KeyHz(allKeys[i]));

    std::printf("%zu flute notes, %zu koma amounts on %zu staff positions, against the unbent key\n",
                notes.size(), std::size(AMOUNTS), std::size(POSITIONS));
    for (int t = 0; t < 2; ++t) {
        const Wave w = Render(files[t], soundFont, wav);
        if (w.mono.size() < notes.size() * static_cast<std::size_t>(NOTE_SECONDS * w.sampleRate))
            return 1;
        double sum = 0, worst = 0;
        int worstIndex = 0;
        for (std::size_t i = 0; i < notes.size(); ++i) {
            const int key = keys[t][i];
            const double wanted = notes[i].cents - 100.0 * key;  // above the unbent key
            const double f = Measure(w, i, keyHz[key] * std::pow(2.0, wanted / 1200.0));
            const double error = std::abs(Cents(f, keyHz[key]) - wanted);
            if (detail)
                std::printf("%s %d %d key %d wanted %.3f measured %.3f rounded %.3f\n", names[t],
                            notes[i].staffPos, notes[i].tenths, key, wanted, Cents(f, keyHz[key]),
                            std::floor(wanted + 0.5));
            sum += error;
            if (error > worst) {
                worst = error;
                worstIndex = static_cast<int>(i);
            }
        }
        std::printf("  %s: mean %.3f cents, worst %.3f cents (staff position %d, %d tenths)\n",
                    names[t], sum / static_cast<double>(notes.size()), worst,
                    notes[static_cast<std::size_t>(worstIndex)].staffPos,
                    notes[static_cast<std::size_t>(worstIndex)].tenths);
    }
    return 0;
}
