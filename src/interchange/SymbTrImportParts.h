// The importer's inside: the events read from the rows, the sections they
// fall into, the slots of the laid-out score (notes split at barlines,
// triplets grouped) and the warnings collected on the way.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "interchange/SymbTrImport.h"
#include "interchange/SymbTrNames.h"
#include "interchange/SymbTrReader.h"

namespace symbtr {

enum class Warn {
    NoUsulAtStart,
    UsulWithoutRow,
    UsulBeatsDiffer,
    UsulUnwritable,
    UsulChangeInsideMeasure,
    TempoImplausible,
    MakamWithoutRow,
    PitchOutOfRange,
    DurationNotWhole,
    DurationUnwritable,
    TripletUneven,
    TripletRest,
    TripletTie,
    TripletAcrossBarline,
    TripletAcrossSubMeasure,
    TripletUnfinished,
    GraceSyllable,
    RepeatWithoutMeasure,
    LastMeasurePadded,
    UnknownKod,
    RestWithoutDuration,
    BarlineElsewhere,
    LyricCharactersLost,
    Count,
};

// Collects warnings: one entry per kind, with its first row and a count.
class Warnings {
public:
    void Add(Warn kind, int row, std::string text);
    std::vector<ImportWarning> Sorted() const;

private:
    std::array<ImportWarning, static_cast<std::size_t>(Warn::Count)> byKind_{};
};

struct Event {
    enum Kind { Note, Rest, Grace, Label, RepeatMeasure } kind = Note;
    int row = 0;
    int units = 0;           // duration in 1/384 of a whole note (Note, Rest)
    SymbTrPitch pitch;       // Note, Grace: written pitch (moved by octaves onto our staff)
    int koma53 = 0;          // Note, Grace: the pitch in komas, in the chosen spelling
    bool staccato = false;   // LNS 50
    bool tieToNext = false;  // LNS 100 onto the same pitch
    std::string syllable;    // lyric line 1, with our hyphen for a word going on
    std::string text;        // Label
    double offset = 0.0;     // the source's position after the row, in usul cycles
    double tempo = 0.0;      // Note, Rest: the quarter-note tempo its Ms gives; 0 = none

    static Event Of(Kind kind, int row, std::string text = {}) {
        Event e;
        e.kind = kind;
        e.row = row;
        e.text = std::move(text);
        return e;
    }
};

struct Section {
    int row = 0;             // the usul row; 0 for notes before any usul row
    UsulMatch usul;          // row, metre, unit, name
    int metronome = 0;       // beats of the unit per minute, 0 = none
    int cycle = 0;           // units per usul cycle, 0 = free rhythm
    bool freeRhythm = false; // written as one measure as long as the section
    std::vector<int> lines;  // barline positions in a cycle, ascending, the last = cycle
    std::vector<int> beats;  // where beamed runs break inside a cycle, ascending
    std::vector<Event> events;
};

// One figure-sized step of the laid-out score.
struct Slot {
    enum Kind { Note, Rest, Barline, Marker, Tempo, Remark } kind = Note;
    int row = 0;
    int value = 0;  // duration code; 7 for a grace note
    bool dot = false;
    bool tripletStart = false, tripletEnd = false;
    bool tieToNext = false;
    int staffPos = 0;
    int komaTenths = 0;  // alteration the note needs
    int articulation = 0;
    int barline = 0;   // barline subtype
    int section = 0;   // Marker: index of the section
    int metronome = -1;  // Marker: beats per minute, -1 = the section's; Tempo: the new one
    double tempo = 0.0;  // Note, Rest: the quarter-note tempo of its row; 0 = none
    std::string text;  // syllable (Note, Rest) or remark text

    static Slot Of(Kind kind, int row) {
        Slot s;
        s.kind = kind;
        s.row = row;
        return s;
    }
    static Slot Bar(int row, int subtype) {
        Slot s = Of(Barline, row);
        s.barline = subtype;
        return s;
    }
};

// Where beamed runs break inside a cycle of `metre` beats of 1/`unit`, in
// units from the cycle's start: every quarter in metres of quarters and
// halves; in metres of eighths and shorter, at the usul's düm strokes (a, b,
// c, and the two-drum strokes g, h, k), the stretches between them divided
// into twos and a last three (aksak 9/8: 2+2+2+3, yürük semâî 6/8: 3+3);
// without a stroke pattern that fits, into twos and a last three.
std::vector<int> BeamBreaks(int usulRow, int metre, int unit);

// The metronome mark (beats of 1/`unit` per minute) of a quarter-note tempo,
// or 0 when a section marker cannot hold it (1 to 999).
int MetronomeOf(double quarterTempo, int unit);

// Rows to events and sections; the title slugs stay with the caller.
std::vector<Section> ReadSections(const std::vector<SymbTrRow>& rows, std::string_view usulSlug,
                                  const ImportOptions& options, Warnings& warnings);

// Sections to slots: barlines where cycles and sub-measures end, durations
// split into note values, triplets grouped; a metronome mark at every cycle
// whose tempo differs by more than a few percent from the one in force.
std::vector<Slot> LayOut(const std::vector<Section>& sections, Warnings& warnings);

}  // namespace symbtr
