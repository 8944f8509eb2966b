// Importing a SymbTr plain-text score as a score of ours, in the Arel-Ezgi
// system: title block from the file name, the makam's key signature, a
// section marker at the start and at every usul change, barlines where usul
// cycles end, pitches as staff positions with koma accidentals (spelt as the
// tradition's notation writes them, or exactly as the 53-tone column has them),
// durations as our note values (tied where no single value fits), triplets,
// ties, staccato, grace notes, lyrics in line 1 and section labels as staff
// remarks. What cannot be written exactly is imported as closely as possible
// and reported once per kind, with the first row it concerns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class CRuvenkDoc;

struct ImportWarning {
    int row = 0;       // first data row it concerns; 0 for the file name
    int count = 0;     // rows it concerns
    std::string text;  // what was done, in a sentence
};

// Where notes take their staff position and koma amount from: the Arel-Ezgi
// notation (NotaAE/KomaAE, the amounts of the key signatures, so the page
// shows an accidental only where the tradition's notation has one), or the
// exact 53-tone spelling (Nota53/Koma53), which plays every note at its
// 53-tone pitch.
enum class Spelling { Notation, Exact };

struct ImportOptions {
    Spelling spelling = Spelling::Notation;
    // The usul of the first section as the user corrected it (the import
    // dialog), in place of the name its usul row gives, with that row's
    // beats. Empty: the row's name, or the file name's usul where the row
    // names none.
    std::string firstUsul;
};

// "notation" or "exact"; ParseSpelling gives false for any other text.
std::string_view SpellingName(Spelling spelling);
bool ParseSpelling(std::string_view text, Spelling& spelling);

struct ImportReport {
    Spelling spelling = Spelling::Notation;  // the spelling used
    int notes = 0;        // note figures, grace notes included
    int rests = 0;        // rest figures
    int accidentals = 0;  // accidental figures before notes
    int ties = 0;         // tied pairs of notes
    int measures = 0;     // measure barlines (sub-measure lines included)
    std::vector<ImportWarning> warnings;
};

// "satır R: TEXT" ("dosya adı: TEXT") and, for more than one row, "(N satır)":
// the texts are Turkish, as the editor shows them.
std::string FormatWarning(const ImportWarning& warning);

// Imports the SymbTr text `text`, whose file name (for the title block) is
// `fileName`, replacing everything in `doc`. A malformed file gives false and
// a message naming the row in `error`, and leaves `doc` as it was. A score
// of more than MAX_FIGURES figures is refused too (`doc` then left empty
// when that shows only once it was built).
bool ImportSymbTrText(std::string_view text, std::string_view fileName, CRuvenkDoc& doc,
                      std::string& error, ImportReport* report = nullptr,
                      const ImportOptions& options = {});

// The same from a file on disk.
bool ImportSymbTr(const std::string& path, CRuvenkDoc& doc, std::string& error,
                  ImportReport* report = nullptr, const ImportOptions& options = {});
