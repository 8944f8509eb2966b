// Göçürme: moving a piece, or a marked stretch of it, to another pitch level
// on the 53-tone grid. Every note sounds exactly the given number of komas
// higher or lower: its pitch is read as the player reads it (KomaPitch.h),
// moved, and written again on the staff position and with the accidental of
// the score's accidental system that give that pitch. Staff positions move by
// the number of steps that keeps the key signature's alterations smallest, so
// a melody keeps its shape on the staff; a note may take a neighbouring
// position when that spares it an accidental. The writer's accidentals stay
// (moved with their notes), and others are added only where the moved key and
// the accidentals of the measure require one. A whole piece takes its key
// signature along; a stretch is written against the key it stands in, and the
// notes after it in its measure keep their pitch.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class CRuvenkDoc;

struct TransposeRequest {
    // By a number of komas (53 to the octave), or so that the karar, the last
    // note moved (grace notes aside), comes to staff position `toStep` with
    // the alteration it has now.
    bool toStep = false;
    int komas = 0;
    int step = 0;
    // The figures moved, from `first` to `last`; the whole score, key
    // signature included, when `last` is below `first`.
    int first = 0;
    int last = -1;
};

// A note left with a pitch that no sign of the accidental system stands for.
struct UnsignedPitch {
    int index = 0;  // in the moved score
    int staffPos = 0;
    int komaTenths = 0;
};

struct TransposeReport {
    bool done = false;
    std::string refusal;  // why nothing was changed
    int komas = 0;        // the interval used
    int steps = 0;        // staff steps the notes moved by
    int notes = 0;        // notes moved
    bool keyMoved = false;
    // Notes and key-signature entries whose pitch no sign of the system
    // gives: shown with their koma numbers.
    std::vector<UnsignedPitch> withoutSign;
    std::vector<int> keyWithoutSign;  // staff positions of such key entries
    // Names of the catalogue's makams whose key signature gives the moved one.
    std::vector<std::string> makams;
};

// The largest interval asked for: two octaves either way.
inline constexpr int MAX_TRANSPOSE_KOMAS = 2 * 53;

TransposeReport Transpose(CRuvenkDoc& doc, const TransposeRequest& request);

// The report for the user, in Turkish, one finding a line.
std::string TransposeReportText(const TransposeReport& report);

// A staff position given as its letter ("L", "S", "d") or its number
// (0..22); -1 when the text names none.
int ParseStaffStep(std::string_view text);
