// The rows of a SymbTr plain-text score: a header row, then one row per
// event, thirteen tab-separated columns each. This file only splits and
// validates; SymbTrImport turns the rows into a score.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A pitch spelled in the 53-tone notation of the Nota53 column: a natural
// step C..B (0..6), an octave digit and a signed number of komas.
struct SymbTrPitch {
    int step = 0;    // 0 C, 1 D, 2 E, 3 F, 4 G, 5 A, 6 B
    int octave = 0;  // C4 is middle C
    int komas = 0;   // +n for "#n", -n for "bn"

    // Staff position on the treble staff (G3 = 1, B4 = 10, G6 = 22).
    int StaffPos() const { return 7 * octave + step - 24; }
    // Absolute pitch in komas, 53 to the octave, C4 = 265.
    int Koma53() const;
};

// Parses "Do5", "Si4b4", "Fa5#3" (solfège step, octave digit, optional
// accidental of 1 to 9 komas). False when the text is not such a pitch.
bool ParsePitch53(std::string_view text, SymbTrPitch& pitch);
// Parses the NotaAE column's spelling: "D5", "B4b1", "F5#4" (letter C..B,
// octave digit, optional accidental of 1 to 9 komas).
bool ParsePitchAE(std::string_view text, SymbTrPitch& pitch);

struct SymbTrRow {
    int row = 0;  // data row number, counted from 1 after the header
    int kod = 0;  // row type
    std::string nota53;
    std::string notaAE;  // the Arel-Ezgi spelling of the same pitch
    int koma53 = 0;
    int komaAE = 0;
    int pay = 0;       // duration (or usul metre) numerator
    int payda = 0;     // denominator
    int ms = 0;        // duration in milliseconds
    int lns = 0;       // percentage that sounds; the usul id on usul rows
    std::string soz1;  // lyric syllable or usul name, trailing blanks kept
    double offset = 0.0;

    bool IsRest() const { return nota53 == "Es"; }
};

// Splits `text` (the whole file, UTF-8) into rows. A byte-order mark, CR
// before LF and a missing last line end are accepted. On a malformed file it
// returns false with a message naming the row ("row 12: ...").
bool ReadSymbTrRows(std::string_view text, std::vector<SymbTrRow>& rows, std::string& error);

// Row types the importer knows.
inline constexpr int KOD_NOTE = 9;
inline constexpr int KOD_GRACE = 8;
inline constexpr int KOD_REPEAT_MEASURE = 35;
inline constexpr int KOD_USUL = 51;
inline constexpr int KOD_PHRASE = 53;
inline constexpr int KOD_MODULATION_START = 54;
inline constexpr int KOD_MODULATION_END = 55;
// Notes carrying an ornament, imported as plain notes.
bool IsOrnamentKod(int kod);
