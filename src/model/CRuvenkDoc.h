// One open score: the figure array, the key signature, the title block and
// every setting that belongs to the score.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/DrawContext.h"
#include "model/sAriza.h"
#include "model/sFigur.h"

class Beeper;
class Prompter;

using FigureArray = std::vector<std::unique_ptr<sFigur>>;
using KeySignature = std::vector<std::unique_ptr<sAriza>>;

// Where reading a score file stopped: line and column from 1, and whether
// the file ended before the score did.
struct ReadPlace {
    int line = 0;
    int column = 0;
    bool atEnd = false;
};

class CRuvenkDoc {
public:
    CRuvenkDoc();
    ~CRuvenkDoc();
    CRuvenkDoc(const CRuvenkDoc&) = delete;
    CRuvenkDoc& operator=(const CRuvenkDoc&) = delete;

    // The ports through which refusals beep and reports are shown; a document
    // without them stays silent.
    void SetPorts(Beeper* beeper, Prompter* prompter);

    // --- new score, settings ---
    bool OnNewDocument();
    // The settings a drawing pass over this score draws with.
    DrawSettings DrawingSettings() const;
    // Lets the next new document count as the first of the process (tests).
    static void ResetNewDocumentCount();
    // A score opened from a file or imported: the program no longer starts
    // with an empty score, so the next new one runs the new-score dialogs.
    static void CountOpenedDocument();

    // --- the figure array ---
    // Inserts at the cursor; refused (HasRoomFor) in a score of MAX_FIGURES.
    void InsertFigure(std::unique_ptr<sFigur> figure);
    // Whether `count` more figures fit under MAX_FIGURES; when not, the user
    // is told (TooLargeMessage) and nothing should be added.
    bool HasRoomFor(int count);
    void RemoveFigure(int offset);
    void ClearFigures();
    sFigur* FigureAt(int offset) const;
    int FigureCount() const { return static_cast<int>(figures.size()); }

    // --- the key signature ---
    void AddKeyEntry(std::unique_ptr<sAriza> entry);
    void InsertKeyEntryFront(std::unique_ptr<sAriza> entry);
    void ClearKeySignature();
    sAriza* KeyEntry(int i) const;
    int KeySignatureCount() const { return static_cast<int>(keySignature.size()); }
    // Puts a natural on the middle line at the front when no entry is there.
    void EnsureMiddleLineEntry();
    // Replaces the key signature with that of a row of the makam table.
    void InstallMakamKeySignature(int makamRow);
    // After a change of accidental system: every accidental without a sign in
    // the new system chooses one.
    void ChooseMissingGlyphs();

    // --- the modified mark ---
    void SetModifiedFlag(bool modified = true) { modified_ = modified; }
    bool IsModified() const { return modified_; }

    // --- sizes ---
    // Staves per page as the sizes dialog shows them, and the staff distance
    // that a chosen number gives; 0 when the divisor is not positive.
    int StavesPerPage() const;
    static int StavesFor(int sizeFactor, int staffDistance);
    static int StaffDistanceFor(int sizeFactor, int stavesPerPage);
    static int LargestStavesPerPage(int sizeFactor);
    int LyricDistanceChoice() const { return (lyricGap + 6) / 2; }
    static int LyricGapFor(int choice) { return 2 * choice - 6; }
    static int SpareGapFor(int staffDistance, int lyricLineCount, int lyricGap) {
        return staffDistance - (3 * lyricLineCount + lyricGap + 24);
    }
    void RecomputeSpareGap() { spareGap = SpareGapFor(staffDistance, lyricLineCount, lyricGap); }

    // --- reading, writing and their reports ---
    // Runs the score file reader over `bytes` (see ScoreFile.h).
    void ReadFrom(std::string_view bytes);
    // The reader's reset of every setting before the first section.
    void ResetForReading();
    std::string WriteToBytes();
    // Shows the one-time report of a read error, if one is pending. The error
    // stays in loadError (laying out, checking and playing do not clear it)
    // until the score is read again or saved whole.
    void ReportLoadError();
    enum class SaveChoice { Save, SaveAs, Nothing };
    // What "Kaydet" does: a score from an old file asks first.
    SaveChoice ChooseSave();

    // --- fields ---
    std::string pathName;
    int voltaHeightDefault = 0;
    int sizeFactor = 28;
    int pendingAction = 1;
    int hideForm = 0;
    int hideMakam = 0;
    int hideLyricist = 0;
    int hideComposer = 0;
    int hideTitle = 0;
    std::string lyricist;
    std::string composer;
    std::string formName;
    std::string makamName;
    std::string title;
    int loadError = 0;
    ReadPlace loadErrorPlace;
    int fileVersion = 21;
    int lyricLineCount = 0;
    int staffDistance = 24;
    int lyricGap = -2;
    int spareGap = 2;
    int lastCursorIndex = 0;
    int cursorIndex = 0;
    int markIndex = -1;
    FigureArray figures;
    KeySignature keySignature;
    int showKomaValue = 0;
    int fixedSlopes = 0;
    int drawingStyle = 0;
    int accidentalSystem = 0;
    // The step unit of the pass that placed the figures last: their x and y
    // are in its device units.
    int layoutStepUnit = 6;
    // The distance between two staves in those units.
    int StaffSpacing() const { return staffDistance * layoutStepUnit; }

private:
    Beeper* beeper_;
    Prompter* prompter_;
    bool modified_ = false;
};

// The largest score the program accepts, in figures. A score file holds its
// figure count in six digits (999,999); the bound lies well below, where a
// score takes about 100 MB and a keystroke's relayout stays quick, a hundred
// times the longest real pieces. Typing, paste, reading and import refuse
// to go beyond it.
inline constexpr int MAX_FIGURES = 200000;
// What the user is told when an insert or paste would go beyond it.
inline constexpr std::string_view TOO_LARGE_MESSAGE =
    "Nota en fazla 200000 şekil alabilir; eklenmedi.";

// The key signature a row of the makam table installs under an accidental
// system, with the natural on the middle line when the row has no entry there.
KeySignature MakamKeySignature(int makamRow, int system);

// The message shown for each read error, by the section that failed (1..6).
std::string_view LoadErrorMessage(int loadError);
// Where reading stopped, for the user: "satır 7, sütun 12" or "satır 9,
// dosyanın sonunda".
std::string LoadErrorPlaceText(const ReadPlace& place);
// The one report of a score opened from a damaged file: the file, the
// fault, where reading stopped and what the editor does about it.
std::string DamagedFileReport(const CRuvenkDoc& doc);
