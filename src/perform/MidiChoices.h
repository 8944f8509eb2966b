// The choices of the MIDI dialog: the two instrument lists with their General
// MIDI programs, the transposition levels (ahenk), and the dialog's values.
#pragma once

#include <array>
#include <string_view>

struct Instrument {
    std::string_view name;  // the list text
    int program;            // General MIDI program, counted from 0
    bool low;               // sounds an octave lower than the others
    bool legato;            // plays without articulation gaps (second list only)
};

inline constexpr int INSTRUMENT_COUNT = 11;
inline constexpr int NO_INSTRUMENT = 10;  // "1. Saz yok", "2. saz yok": no events
inline constexpr int AHENK_COUNT = 12;

// "1. Saz (telli / vurmali)" and "2. Saz (yayli / havali)".
extern const std::array<Instrument, INSTRUMENT_COUNT> INSTRUMENTS_1;
extern const std::array<Instrument, INSTRUMENT_COUNT> INSTRUMENTS_2;
// "Aheng :": index = semitones added before the fixed -3.
extern const std::array<std::string_view, AHENK_COUNT> AHENK_NAMES;
// "Kudüm :".
extern const std::array<std::string_view, 2> KUDUM_CHOICES;

// "Ayar :": how a note's koma amount becomes a pitch. The model bends each
// note by whole units of the bend's high byte (3.5 units per half koma plus a
// correction of the natural note); exact tuning plays every note at its
// 53-tone pitch with a 14-bit bend (perform/ExactTuning.h).
inline constexpr int TUNING_MODEL = 0;
inline constexpr int TUNING_EXACT = 1;
inline constexpr int TUNING_COUNT = 2;
// The list texts, and the words the command line and the settings use.
extern const std::array<std::string_view, TUNING_COUNT> TUNING_CHOICES;
extern const std::array<std::string_view, TUNING_COUNT> TUNING_NAMES;
// The tuning of a word of TUNING_NAMES, -1 for any other text.
int TuningByName(std::string_view name);

// The dialog's values, as its controls hold them.
struct MidiSettings {
    int ahenk = 3;        // "Mansur"
    int instrument1 = 4;  // "Klasik gitar"
    int instrument2 = 2;  // "Shakuhachi (Japon flütü)"
    int kudumOff = 0;     // 0 "Kudüm Var", 1 "Kudüm Yok"
    int volume1 = 90;     // 0..100
    int volume2 = 90;
    int kudumVolume = 90;
    int fileTempo = 60;     // quarter notes per minute written into the file
    int baseTempo = 60;     // the score's first metronome mark, as quarter notes per minute
    int timeSigMetre = 60;  // the file's time signature
    int timeSigUnit = 0;
    int tuning = TUNING_MODEL;
};

// Slowest and fastest tempo a file's tempo event can hold (three bytes of
// microseconds per quarter note).
inline constexpr int MIN_FILE_TEMPO = 4;
inline constexpr int MAX_FILE_TEMPO = 60000000;

// The message for a value the dialog refuses, or empty when every value fits.
std::string_view CheckMidiSettings(const MidiSettings& s);
