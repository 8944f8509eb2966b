/*
 * Builds a MusicXML 4.0 partwise score, one part and one voice, from the document's figure list.
 * Run makes two passes. Analyse fills a NoteInfo per figure with the koma in force, the written
 * accidental, the dot and the tie, slur or triplet role. Walk then goes through the figures in
 * order, writing notes, rests and directions into the body string of the current Measure and
 * turning barline, volta and section figures into measure breaks and edge records. Measures are
 * serialized only at the end, so a barline figure can still set the right edge of a measure
 * already filled.
 */
#include "interchange/MusicXmlExport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string_view>
#include <vector>

#include "interchange/MusicXmlAccidentals.h"
#include "interchange/XmlWriter.h"
#include "model/CRuvenkDoc.h"
#include "model/Catalogue.h"
#include "model/ScoreFile.h"
#include "model/sAyirgac.h"
#include "model/sBag.h"
#include "model/sCreshendo.h"
#include "model/sDolap.h"
#include "model/sEs.h"
#include "model/sHane.h"
#include "model/sKayit.h"
#include "model/sNokta.h"
#include "model/sNota.h"
#include "model/sSenyo.h"
#include "walk/Durations.h"

namespace {

// Divisions per quarter note: our duration units, 384 to the whole note.
constexpr int DIVISIONS = WHOLE_NOTE_UNITS / 4;
// Indexed by duration code 0 to 6, whole to 64th; WriteNote and WriteRest clamp codes into this
// range before indexing.
constexpr std::array<std::string_view, 7> TYPE_NAMES = {"whole", "half", "quarter", "eighth",
                                                        "16th",  "32nd", "64th"};
// Step letters for (staffPos + 24) % 7, with octave (staffPos + 24) / 7: position 10 gives 34, so
// step B in octave 4.
constexpr std::array<char, 7> STEPS = {'C', 'D', 'E', 'F', 'G', 'A', 'B'};

// Kept non-negative below position zero: -3 % 7 is -3, plus 7 gives 4. Positions an octave apart
// share a class, which is how one accidental or key entry covers every octave.
int PitchClass(int staffPos) {
    return ((staffPos % 7) + 7) % 7;
}

// Strips only the space character from both ends; tabs stay. An all-space string becomes empty,
// which callers treat as absent.
std::string Trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

// Maps a power of two from 1 to 64 onto a type name: 8 gives "eighth". Any other unit returns
// empty, and Section then writes no metronome.
std::string BeatUnitName(int unit) {
    for (int v = 0; v < 7; ++v)
        if (unit == (1 << v)) return std::string(TYPE_NAMES[static_cast<std::size_t>(v)]);
    return {};
}

// One edge of a measure as gathered during the walk; nothing is written for it unless present is
// set.
struct Barline {
    bool present = false;
    std::string_view style;
    int repeat = 0;  // 1 forward, 2 backward
    std::string_view endingType;
    // endingNumber fills the number attribute; endingText is written only on a start ending.
    std::string endingNumber, endingText;
};

// One output measure. content turns true only when a note or rest is written, and NextMeasure and
// Closing use it to tell an empty measure from a filled one.
struct Measure {
    std::string body;
    Barline left, right;
    bool newSystem = false;
    bool content = false;
};

// What the analysis finds for each note figure.
struct NoteInfo {
    int koma = 0;         // alteration in force, tenths of a koma
    // Figure index; stays -1 when the figure before the note is not an accidental.
    int accidental = -1;  // index of the accidental written before it
    const sAriza* sign = nullptr;  // the sign in force (accidental or key entry); none: natural
    // Set only when the very next figure is a dot.
    bool dotted = false;
    // Filled by Bracket from paired bracket figures.
    bool triplet = false, tupletStart = false, tupletStop = false;
    bool tieStart = false, tieStop = false, slurStart = false, slurStop = false;
};

// MusicXmlText builds one per export and calls Run once; all members below are that run's state.
class Exporter {
public:
    Exporter(const CRuvenkDoc& doc, const MusicXmlOptions& options)
        : doc_(doc),
          figures_(doc.figures),
          system_(SystemIndex(doc.accidentalSystem)),
          options_(options) {}

    std::string Run() {
        // Analyse must come first, because Walk reads info_ for every note.
        Analyse();
        Walk();
        std::string out;
        // The reserved size is only an estimate.
        out.reserve(figures_.size() * 200 + 4096);
        XmlWriter w(out);
        w.Raw(
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
            "<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 4.0 Partwise//EN\" "
            "\"http://www.musicxml.org/dtds/partwise.dtd\">\n");
        w.Open("score-partwise", {{"version", "4.0"}});
        Header(w);
        w.Open("part", {{"id", "P1"}});
        // Measures are numbered from 1 in the order Walk made them.
        for (std::size_t m = 0; m < measures_.size(); ++m)
            WriteMeasure(w, measures_[m], static_cast<int>(m + 1), out);
        w.Close();
        w.Close();
        return out;
    }

private:
    // --- analysis: the koma in force, accidentals, dots, brackets ---

    void Analyse() {
        // One NoteInfo per figure, so indices match figures_.
        info_.assign(figures_.size(), {});
        std::array<int, 7> current{};
        std::array<const sAriza*, 7> currentSign{};
        // Key signature per pitch class; a class without an entry keeps koma 0 and a null sign,
        // read as natural.
        for (const auto& entry : doc_.keySignature) {
            const auto pc = static_cast<std::size_t>(PitchClass(entry->staffPos));
            keyKoma_[pc] = entry->komaTenths;
            keySign_[pc] = entry.get();
        }
        // The running state starts from the key.
        current = keyKoma_;
        currentSign = keySign_;
        for (std::size_t i = 0; i < figures_.size(); ++i) {
            const sFigur* f = figures_[i].get();
            const sNota* next =
                i + 1 < figures_.size() ? As<sNota>(figures_[i + 1].get()) : nullptr;
            switch (f->kind) {
                case KIND_AYIRGAC:
                    // Only measure bars restore the key; other barline subtypes leave accidentals
                    // in force.
                    if (IsMeasureBarSubtype(f->subtype)) {
                        current = keyKoma_;
                        currentSign = keySign_;
                    }
                    break;
                case KIND_HANE:
                // A section marker or a segno or coda sign also restores the key.
                case KIND_SENYO:
                    current = keyKoma_;
                    currentSign = keySign_;
                    break;
                case KIND_ARIZA:
                    // An accidental applies to the pitch class of the figure right after it, and
                    // only if that figure is a note; otherwise it changes nothing. The note
                    // records which figure was its accidental.
                    if (next != nullptr) {
                        const auto pc = static_cast<std::size_t>(PitchClass(next->staffPos));
                        current[pc] = static_cast<const sAriza*>(f)->komaTenths;
                        currentSign[pc] = static_cast<const sAriza*>(f);
                        info_[i + 1].accidental = static_cast<int>(i);
                    }
                    break;
                case KIND_NOTA: {
                    const auto pc = static_cast<std::size_t>(
                        PitchClass(static_cast<const sNota*>(f)->staffPos));
                    // The note takes the koma in force for its pitch class, whether from the key,
                    // an earlier accidental in the measure or its own.
                    info_[i].koma = current[pc];
                    info_[i].sign = currentSign[pc];
                    info_[i].dotted =
                        i + 1 < figures_.size() && figures_[i + 1]->kind == KIND_NOKTA;
                    break;
                }
                default:
                    break;
            }
        }
        // An end belongs to the nearest start before it; a start while
        // another is open pairs with nothing.
        int open = -1;
        // Start, start, end, end: the first start pairs with the first end, the second start is
        // ignored, and the second end finds nothing open.
        for (std::size_t i = 0; i < figures_.size(); ++i) {
            if (figures_[i]->kind != KIND_BAG) continue;
            if (figures_[i]->subtype == BAG_START) {
                if (open < 0) open = static_cast<int>(i);
                continue;
            }
            if (open < 0) continue;
            // Any bracket subtype other than BAG_START ends a bracket.
            Bracket(static_cast<std::size_t>(open), i, figures_[i]->subtype == BAG_TRIPLET_END);
            open = -1;
        }
    }

    // A bracket over notes of one pitch is a chain of ties, over several
    // pitches a slur; a triplet end makes it a triplet.
    void Bracket(std::size_t start, std::size_t end, bool triplet) {
        // Grace notes and figures that are not notes inside the bracket take no part.
        std::vector<std::size_t> notes;
        for (std::size_t k = start + 1; k < end; ++k)
            if (const sNota* n = As<sNota>(figures_[k].get()); n != nullptr && !n->IsGrace())
                notes.push_back(k);
        if (notes.empty()) return;
        // A triplet marks every note inside, even a single one, and opens and closes the tuplet on
        // the first and last.
        if (triplet) {
            for (std::size_t k : notes) info_[k].triplet = true;
            info_[notes.front()].tupletStart = true;
            info_[notes.back()].tupletStop = true;
            return;
        }
        // A tie or slur needs at least two notes.
        if (notes.size() < 2) return;
        const auto* first = static_cast<const sNota*>(figures_[notes.front()].get());
        bool samePitch = true;
        // Every note must have the first note's staff position and koma; the same step in another
        // octave or with another koma makes it a slur.
        for (std::size_t k : notes)
            samePitch = samePitch &&
                        static_cast<const sNota*>(figures_[k].get())->staffPos == first->staffPos &&
                        info_[k].koma == info_[notes.front()].koma;
        if (samePitch) {
            // Three notes give ties 1 to 2 and 2 to 3, so the middle note both stops and starts
            // one.
            for (std::size_t j = 0; j + 1 < notes.size(); ++j) {
                info_[notes[j]].tieStart = true;
                info_[notes[j + 1]].tieStop = true;
            }
        } else {
            info_[notes.front()].slurStart = true;
            info_[notes.back()].slurStop = true;
        }
    }

    // --- the walk in figure order ---

    Measure& Current() { return measures_.back(); }
    // The measure a closing barline belongs to: the current one, or the one
    // before when nothing has been written since the last barline.
    Measure& Closing() {
        // A single bar followed by a repeat end: the single bar already opened an empty measure,
        // so the repeat end marks the one before, which holds the notes. With only one measure,
        // the current one is used even if empty.
        if (!Current().content && measures_.size() > 1) return measures_[measures_.size() - 2];
        return Current();
    }
    void NextMeasure() {
        // An empty measure is reused rather than followed by another, so consecutive barlines make
        // no empty measures.
        if (!Current().content) return;
        measures_.emplace_back();
        // MusicXML accidentals end with the measure, so what the reader was shown is forgotten.
        shown_.clear();
        // A new-staff request made mid-measure takes effect here.
        Current().newSystem = newSystemPending_;
        newSystemPending_ = false;
    }

    void Walk() {
        measures_.emplace_back();
        // Lyric lines written per note: the document's count, limited to 0..LYRIC_LINES.
        lyricLines_ = std::clamp(doc_.lyricLineCount, 0, LYRIC_LINES);
        for (std::size_t i = 0; i < figures_.size(); ++i) {
            const sFigur* f = figures_[i].get();
            switch (f->kind) {
                case KIND_NOTA:
                case KIND_ES: {
                    // Body writes the opening attributes first if nothing has written them yet.
                    XmlWriter w(Body(nullptr), 3);
                    if (f->kind == KIND_NOTA)
                        WriteNote(w, static_cast<const sNota&>(*f), info_[i]);
                    else
                        WriteRest(w, static_cast<const sEs&>(*f));
                    Current().content = true;
                    break;
                }
                case KIND_AYIRGAC:
                    BarlineFigure(f->subtype);
                    break;
                case KIND_DOLAP:
                    Volta(static_cast<const sDolap&>(*f));
                    break;
                case KIND_HANE:
                    Section(static_cast<const sHane&>(*f));
                    break;
                case KIND_KAYIT: {
                    const auto& k = static_cast<const sKayit&>(*f);
                    XmlWriter w(Body(nullptr), 3);
                    // A remark becomes a words direction, below the staff when noteBelow is
                    // non-zero; it does not set the measure's content flag.
                    w.Open("direction", {{"placement", k.noteBelow != 0 ? "below" : "above"}});
                    w.Open("direction-type");
                    w.Leaf("words", k.noteText);
                    w.Close();
                    w.Close();
                    break;
                }
                case KIND_SENYO:
                    Sign(f->subtype);
                    break;
                case KIND_CRESHENDO:
                    Hairpin(f->subtype);
                    break;
                default:
                    break;
            }
        }
        // Drops a trailing empty measure left by a final barline; a score without notes keeps its
        // one measure.
        if (measures_.size() > 1 && !Current().content) measures_.pop_back();
        Body(nullptr);  // an empty score still states its divisions, key and clef
    }

    // The body of the current measure, opened with the first attributes
    // (divisions, key, clef and, from the first section marker, the time).
    std::string& Body(const sHane* marker) {
        std::string& body = Current().body;
        // Attributes are written once, into whichever measure's body is first asked for; later
        // calls just return the body.
        if (attributesWritten_) return body;
        attributesWritten_ = true;
        XmlWriter w(body, 3);
        w.Open("attributes");
        w.Leaf("divisions", std::to_string(DIVISIONS));
        Key(w);
        // Time appears here only when the first call comes from Section; otherwise a later Section
        // writes its own attributes block.
        if (marker != nullptr) Time(w, *marker);
        w.Open("clef");
        w.Leaf("sign", "G");
        w.Leaf("line", "2");
        w.Close();
        w.Close();
        return body;
    }

    void Key(XmlWriter& w) {
        // Only entries with a non-zero koma and a non-negative position are written.
        std::vector<const sAriza*> entries;
        for (const auto& e : doc_.keySignature)
            if (e->komaTenths != 0 && e->staffPos >= 0) entries.push_back(e.get());
        w.Open("key");
        // With no entries, a plain key of zero fifths. Otherwise a non-traditional key: step,
        // alter and accidental for each entry in order, then one key-octave per entry, numbered
        // from 1 in the same order.
        if (entries.empty()) {
            w.Leaf("fifths", "0");
        } else {
            for (const sAriza* e : entries) {
                w.Leaf("key-step",
                       std::string(1, STEPS[static_cast<std::size_t>((e->staffPos + 24) % 7)]));
                w.Leaf("key-alter", Alter(e->komaTenths));
                AccidentalLeaf(w, "key-accidental", *e);
            }
            for (std::size_t k = 0; k < entries.size(); ++k)
                w.Leaf("key-octave", std::to_string((entries[k]->staffPos + 24) / 7),
                       {{"number", std::to_string(k + 1)}});
        }
        w.Close();
    }

    static void Time(XmlWriter& w, const sHane& h) {
        // Writes nothing when metre or unit is zero or negative.
        if (h.metre <= 0 || h.unit <= 0) return;
        w.Open("time");
        w.Leaf("beats", std::to_string(h.metre));
        w.Leaf("beat-type", std::to_string(h.unit));
        w.Close();
    }

    std::string Alter(int komaTenths) const {
        // exactAlter chooses four-place semitones over rounding to quarter tones.
        return options_.exactAlter ? AlterText(komaTenths) : QuarterToneAlterText(komaTenths);
    }

    void AccidentalLeaf(XmlWriter& w, std::string_view name, const sAriza& a) const {
        // Named for the sign's symbol in the score's own accidental system.
        const MusicXmlAccidental acc =
            MusicXmlAccidentalFor(system_, a.SymbolIn(system_), a.komaTenths);
        if (acc.smufl.empty())
            w.Leaf(name, acc.value);
        else
            w.Leaf(name, acc.value, {{"smufl", std::string(acc.smufl)}});
    }

    void WriteNote(XmlWriter& w, const sNota& n, const NoteInfo& in) {
        // A grace note gets a slashed grace element, no duration, type eighth, no dot and no
        // lyrics.
        const bool grace = n.IsGrace();
        const int value = std::clamp(static_cast<int>(n.value), 0, 6);
        w.Open("note");
        if (grace) w.Empty("grace", {{"slash", "yes"}});
        w.Open("pitch");
        w.Leaf("step", std::string(1, STEPS[static_cast<std::size_t>((n.staffPos + 24) % 7)]));
        // An alteration that prints as "0" is left out.
        if (const std::string alter = Alter(in.koma); alter != "0") w.Leaf("alter", alter);
        w.Leaf("octave", std::to_string((n.staffPos + 24) / 7));
        w.Close();
        if (!grace)
            w.Leaf("duration",
                   std::to_string(NoteLength(value + (in.dotted ? 8 : 0) + (in.triplet ? 16 : 0))));
        // Stop comes before start, so a middle note of a tie chain carries both.
        if (in.tieStop) w.Empty("tie", {{"type", "stop"}});
        if (in.tieStart) w.Empty("tie", {{"type", "start"}});
        w.Leaf("voice", "1");
        w.Leaf("type", grace ? "eighth" : TYPE_NAMES[static_cast<std::size_t>(value)]);
        if (in.dotted && !grace) w.Empty("dot");
        // A reader keeps an accidental to the end of the MusicXML measure on
        // its own staff position; ours ends at every measure line (a
        // sub-measure line of a big usul too) and holds for the pitch in
        // every octave. Where the two differ, the sign in force is written.
        const int read = shown_.contains(n.staffPos)
                             ? shown_[n.staffPos]
                             : keyKoma_[static_cast<std::size_t>(PitchClass(n.staffPos))];
        // An accidental of +30 before position 10 gives a later note at position 3 (same class)
        // koma 30 from Analyse. shown_ has nothing for 3, so read is the key's value; the two
        // differ, and the sign in force is written again.
        if (in.accidental >= 0) {
            AccidentalLeaf(
                w, "accidental",
                static_cast<const sAriza&>(*figures_[static_cast<std::size_t>(in.accidental)]));
            // Recording what was shown keeps the next note at this position from repeating the
            // sign.
            shown_[n.staffPos] = in.koma;
        } else if (read != in.koma) {
            if (in.sign != nullptr)
                AccidentalLeaf(w, "accidental", *in.sign);
            else
                w.Leaf("accidental", "natural", {{"smufl", "accidentalNatural"}});
            shown_[n.staffPos] = in.koma;
        }
        // Three notes in the time of two.
        if (in.triplet) {
            w.Open("time-modification");
            w.Leaf("actual-notes", "3");
            w.Leaf("normal-notes", "2");
            w.Close();
        }
        const int art = n.articulation;
        // Codes 0 and 3 write no articulation. Codes 4 and above add an accent, and 5 and 6 also
        // add a tenuto or staccato.
        const bool anyArticulation = art == 1 || art == 2 || art >= 4;
        // notations is opened only when at least one child will be written.
        if (in.tieStart || in.tieStop || in.slurStart || in.slurStop || in.tupletStart ||
            in.tupletStop || anyArticulation) {
            w.Open("notations");
            if (in.tieStop) w.Empty("tied", {{"type", "stop"}});
            if (in.tieStart) w.Empty("tied", {{"type", "start"}});
            if (in.slurStart) w.Empty("slur", {{"type", "start"}, {"number", "1"}});
            if (in.slurStop) w.Empty("slur", {{"type", "stop"}, {"number", "1"}});
            if (in.tupletStart) w.Empty("tuplet", {{"type", "start"}, {"bracket", "yes"}});
            if (in.tupletStop) w.Empty("tuplet", {{"type", "stop"}});
            if (anyArticulation) {
                w.Open("articulations");
                if (art >= 4) w.Empty("accent");
                if (art == 1 || art == 5) w.Empty("tenuto");
                if (art == 2 || art == 6) w.Empty("staccato");
                w.Close();
            }
            w.Close();
        }
        if (!grace) Lyrics(w, n.lyrics);
        w.Close();
    }

    void WriteRest(XmlWriter& w, const sEs& r) {
        // Rests take no dot or tuplet from the analysis; their duration comes from the plain code.
        const int value = std::clamp(static_cast<int>(r.value), 0, 6);
        w.Open("note");
        w.Empty("rest");
        w.Leaf("duration", std::to_string(NoteLength(value)));
        w.Leaf("voice", "1");
        w.Leaf("type", TYPE_NAMES[static_cast<std::size_t>(value)]);
        Lyrics(w, r.lyrics);
        w.Close();
    }

    // Our convention: a syllable ending in "-" (or in a liaison "_")
    // continues its word into the next syllable of the line.
    void Lyrics(XmlWriter& w, const std::array<std::string, LYRIC_LINES>& lyrics) {
        // The syllables "ka-" then "lem" on one line give begin, then end; "a_" keeps its
        // underscore and leaves the word open. inWord_ carries over notes and rests of the line,
        // and an empty syllable changes nothing.
        for (int k = 0; k < lyricLines_; ++k) {
            std::string text = lyrics[static_cast<std::size_t>(k)];
            if (text.empty()) continue;
            const bool goesOn = text.back() == '-' || text.back() == '_';
            // A lone "-" is kept as the text.
            if (text.back() == '-' && text.size() > 1) text.pop_back();
            bool& cameIn = inWord_[static_cast<std::size_t>(k)];
            const std::string_view syllabic =
                cameIn ? (goesOn ? "middle" : "end") : (goesOn ? "begin" : "single");
            cameIn = goesOn;
            w.Open("lyric", {{"number", std::to_string(k + 1)}});
            w.Leaf("syllabic", syllabic);
            w.Leaf("text", text);
            w.Close();
        }
    }

    void BarlineFigure(int subtype) {
        switch (subtype) {
            case BAR_SINGLE:
                // In an usul of more than 15 beats a measure is the whole
                // cycle, as its time signature says; the single barlines of
                // its sub-measures stand inside it.
                if (bigUsul_ && Current().content) {
                    XmlWriter w(Body(nullptr), 3);
                    w.Open("barline", {{"location", "middle"}});
                    w.Leaf("bar-style", "regular");
                    w.Close();
                } else {
                    // Outside a big usul, or before any note of the measure, a single bar just
                    // starts a new measure.
                    NextMeasure();
                }
                break;
            case BAR_DOUBLE:
                // Closing barlines mark the measure holding the notes, then open the next.
                SetRight(Closing(), "light-light", 0);
                NextMeasure();
                break;
            case BAR_REPEAT_START:
                // A forward repeat goes on the left of the next measure to be filled.
                NextMeasure();
                SetLeftRepeat();
                break;
            case BAR_REPEAT_END:
                SetRight(Closing(), "light-heavy", 2);
                NextMeasure();
                break;
            case BAR_FINAL:
                SetRight(Closing(), "light-heavy", 0);
                NextMeasure();
                break;
            case BAR_DOUBLE_REPEAT:
                // Back-to-back repeat: backward on the closing measure, forward on the next.
                SetRight(Closing(), "light-heavy", 2);
                NextMeasure();
                SetLeftRepeat();
                break;
            case BAR_DASHED: {
                XmlWriter w(Body(nullptr), 3);
                w.Open("barline", {{"location", "middle"}});
                w.Leaf("bar-style", "dashed");
                w.Close();
                break;
            }
            case BAR_NEW_STAFF:
                // Mid-measure the break waits for the next measure; on an empty measure it applies
                // at once.
                if (Current().content)
                    newSystemPending_ = true;
                else
                    Current().newSystem = true;
                break;
            default:
                break;  // beam-group splits and gaps are not notation
        }
    }

    static void SetRight(Measure& m, std::string_view style, int repeat) {
        m.right.present = true;
        m.right.style = style;
        // A zero repeat keeps any backward repeat already set on that edge.
        if (repeat != 0) m.right.repeat = repeat;
    }

    void SetLeftRepeat() {
        Barline& b = Current().left;
        b.present = true;
        b.style = "heavy-light";
        b.repeat = 1;
        // Endings are counted from the last forward repeat.
        endingsSinceRepeat_ = 0;
    }

    void Volta(const sDolap& d) {
        if (d.subtype == DOLAP_START) {
            ++endingsSinceRepeat_;
            std::string number;
            // Collects the digits of the volta text and separates runs with ", ": "1. 3." gives
            // "1, 3", while "12." stays "12".
            for (std::size_t i = 0; i < d.voltaText.size(); ++i) {
                const char c = d.voltaText[i];
                if (c >= '0' && c <= '9') {
                    if (!number.empty() &&
                        (i == 0 || d.voltaText[i - 1] < '0' || d.voltaText[i - 1] > '9'))
                        number += ", ";
                    number += c;
                }
            }
            // Without digits, the count of endings since the last forward repeat is used.
            if (number.empty()) number = std::to_string(endingsSinceRepeat_);
            Barline& b = Current().left;
            b.present = true;
            b.endingType = "start";
            b.endingNumber = number;
            b.endingText = d.voltaText;
            // Remembered so the stop carries the start's number.
            openEnding_ = number;
        } else {
            // The stop goes on the right edge of the measure holding the ending's notes.
            Barline& b = Closing().right;
            b.present = true;
            b.endingType = "stop";
            b.endingNumber = openEnding_.empty() ? "1" : openEnding_;
        }
    }

    void Section(const sHane& h) {
        const bool first = !attributesWritten_;
        // A marker with unit 0 leaves bigUsul_ unchanged. Otherwise the usul is big when its table
        // entry has more than 15 beats, and an index outside the table makes it not big.
        if (h.unit != 0)
            bigUsul_ = h.usulIndex >= 0 && h.usulIndex < USUL_COUNT &&
                       USULS[static_cast<std::size_t>(h.usulIndex)].beats > 15;
        // The first marker puts its time inside the opening attributes; a later one gets an
        // attributes block of its own.
        XmlWriter w(Body(&h), 3);
        if (!first && h.metre > 0 && h.unit > 0) {
            w.Open("attributes");
            Time(w, h);
            w.Close();
        }
        const std::string beatUnit = BeatUnitName(h.unit);
        const std::string section = Trimmed(h.sectionName), usul = Trimmed(h.usulName);
        const bool metronome = h.metronome > 0 && !beatUnit.empty();
        // Without a tempo, section name or usul, no direction is written.
        if (!metronome && section.empty() && usul.empty()) return;
        w.Open("direction", {{"placement", "above"}});
        if (!section.empty()) {
            w.Open("direction-type");
            w.Leaf("words", section, {{"font-weight", "bold"}});
            w.Close();
        }
        if (metronome) {
            w.Open("direction-type");
            w.Open("metronome", {{"parentheses", "no"}});
            w.Leaf("beat-unit", beatUnit);
            w.Leaf("per-minute", std::to_string(h.metronome));
            w.Close();
            w.Close();
        }
        if (!usul.empty()) {
            w.Open("direction-type");
            w.Leaf("words", usul);
            w.Close();
        }
        if (metronome) {
            // Tempo in quarter notes per minute: 60 per eighth gives 30.
            const double quarters = h.metronome * 4.0 / h.unit;
            w.Empty("sound", {{"tempo", DecimalText(quarters)}});
        }
        w.Close();
    }

    static std::string DecimalText(double x) {
        // At most two decimals, trailing zeros cut: 66.666 rounds to 6667, giving "66.67"; 40.5
        // gives "40.5"; 40.05 gives "40.05".
        const long rounded = std::lround(x * 100.0);
        std::string text = std::to_string(rounded / 100);
        if (rounded % 100 != 0) {
            const long frac = std::labs(rounded % 100);
            text += (frac < 10 ? ".0" : ".") + std::to_string(frac);
            while (text.back() == '0') text.pop_back();
        }
        return text;
    }

    // Segno signs: the first of a kind marks the place, the second sends the
    // player back to it; a coda sign first jumps, then marks the coda.
    void Sign(int subtype) {
        // Subtypes are clamped to 0..3, and signsSeen_ counts each kind separately.
        const int kind = std::clamp(subtype, 0, 3);
        const int seen = signsSeen_[static_cast<std::size_t>(kind)]++;
        XmlWriter w(Body(nullptr), 3);
        w.Open("direction", {{"placement", "above"}});
        w.Open("direction-type");
        // Each segno kind has its own id, so the second sign of a kind jumps back to the first of
        // that kind.
        const std::string id = kind == KODA ? "coda" : "segno" + std::to_string(kind);
        if (kind == KODA) {
            w.Empty("coda");
            w.Close();
            // The first coda sign jumps with tocoda; later ones mark the coda where the jump
            // lands.
            w.Empty("sound", {{seen == 0 ? "tocoda" : "coda", id}});
        } else if (seen == 0) {
            w.Empty("segno");
            w.Close();
            w.Empty("sound", {{"segno", id}});
        } else {
            // A repeated segno of the same kind writes D.S. text and a dalsegno jump.
            w.Leaf("words", "D.S.");
            w.Close();
            w.Empty("sound", {{"dalsegno", id}});
        }
        w.Close();
    }

    void Hairpin(int subtype) {
        std::string_view type;
        switch (subtype) {
            case CRESC_START:
                type = "crescendo";
                break;
            case DECRESC_START:
                type = "diminuendo";
                break;
            case CRESC_END:
            case DECRESC_END:
                type = "stop";
                break;
            default:
                return;  // a mark whose role is still open
        }
        XmlWriter w(Body(nullptr), 3);
        w.Open("direction", {{"placement", "below"}});
        w.Open("direction-type");
        // All wedges share number 1.
        w.Empty("wedge", {{"type", std::string(type)}, {"number", "1"}});
        w.Close();
        w.Close();
    }

    // --- writing ---

    void Header(XmlWriter& w) const {
        const std::string title = Trimmed(doc_.title), composer = Trimmed(doc_.composer),
                          lyricist = Trimmed(doc_.lyricist), makam = Trimmed(doc_.makamName),
                          form = Trimmed(doc_.formName);
        // Each metadata item is written only when it is non-empty after trimming.
        if (!title.empty()) {
            w.Open("work");
            w.Leaf("work-title", title);
            w.Close();
        }
        w.Open("identification");
        if (!composer.empty()) w.Leaf("creator", composer, {{"type", "composer"}});
        if (!lyricist.empty()) w.Leaf("creator", lyricist, {{"type", "lyricist"}});
        w.Open("encoding");
        w.Leaf("software", "Ruvenk");
        w.Empty("supports", {{"element", "accidental"}, {"type", "yes"}});
        w.Close();
        if (!makam.empty() || !form.empty()) {
            w.Open("miscellaneous");
            if (!makam.empty()) w.Leaf("miscellaneous-field", makam, {{"name", "makam"}});
            if (!form.empty()) w.Leaf("miscellaneous-field", form, {{"name", "form"}});
            w.Close();
        }
        w.Close();
        // The title block as printed: hidden items stay in the metadata only.
        auto credit = [&](std::string_view type, const std::string& text,
                          std::string_view justify) {
            w.Open("credit", {{"page", "1"}});
            w.Leaf("credit-type", type);
            w.Leaf("credit-words", text, {{"justify", std::string(justify)}, {"valign", "top"}});
            w.Close();
        };
        // A hide flag other than 0 keeps the item out of the printed credits but not out of the
        // metadata.
        if (!title.empty() && doc_.hideTitle == 0) credit("title", title, "center");
        std::string subtitle = doc_.hideMakam == 0 ? makam : std::string{};
        // Makam and form share one subtitle, joined by a space.
        if (doc_.hideForm == 0 && !form.empty()) subtitle += (subtitle.empty() ? "" : " ") + form;
        if (!subtitle.empty()) credit("subtitle", subtitle, "center");
        if (!composer.empty() && doc_.hideComposer == 0) credit("composer", composer, "right");
        if (!lyricist.empty() && doc_.hideLyricist == 0)
            credit("lyricist", "Güfte: " + lyricist, "right");
        w.Open("part-list");
        w.Open("score-part", {{"id", "P1"}});
        // The part name is present but marked not to print.
        w.Leaf("part-name", "Nota", {{"print-object", "no"}});
        // One instrument, so that readers need not guess one: a piano, as
        // our playback's first instrument.
        w.Open("score-instrument", {{"id", "P1-I1"}});
        w.Leaf("instrument-name", "Piyano");
        w.Close();
        w.Open("midi-instrument", {{"id", "P1-I1"}});
        w.Leaf("midi-channel", "1");
        w.Leaf("midi-program", "1");
        w.Close();
        w.Close();
        w.Close();
    }

    static void WriteBarline(XmlWriter& w, const Barline& b, std::string_view location) {
        if (!b.present) return;
        w.Open("barline", {{"location", std::string(location)}});
        if (!b.style.empty()) w.Leaf("bar-style", b.style);
        // Only a start ending carries the volta text; the order inside is style, ending, repeat.
        if (b.endingType == "start")
            w.Leaf("ending", b.endingText, {{"number", b.endingNumber}, {"type", "start"}});
        else if (!b.endingType.empty())
            w.Empty("ending", {{"number", b.endingNumber}, {"type", std::string(b.endingType)}});
        if (b.repeat == 1) w.Empty("repeat", {{"direction", "forward"}});
        if (b.repeat == 2) w.Empty("repeat", {{"direction", "backward"}});
        w.Close();
    }

    static void WriteMeasure(XmlWriter& w, const Measure& m, int number, std::string& out) {
        w.Open("measure", {{"number", std::to_string(number)}});
        // A new-system break on the first measure is left out.
        if (m.newSystem && number > 1) w.Empty("print", {{"new-system", "yes"}});
        WriteBarline(w, m.left, "left");
        // The body was serialized earlier into its own string and is spliced here between the two
        // barlines.
        out += m.body;
        WriteBarline(w, m.right, "right");
        w.Close();
    }

    const CRuvenkDoc& doc_;
    const FigureArray& figures_;
    const int system_;
    const MusicXmlOptions options_;
    // Indexed like figures_.
    std::vector<NoteInfo> info_;
    std::array<int, 7> keyKoma_{};
    std::array<const sAriza*, 7> keySign_{};
    std::map<int, int> shown_;  // staff position: the koma a reader holds in this measure
    std::vector<Measure> measures_;
    // Set by the first Body call; Section reads it to know whether its marker comes first.
    bool attributesWritten_ = false;
    // A new-staff bar seen mid-measure, applied by NextMeasure.
    bool newSystemPending_ = false;
    // Set by Section; while true, single bars inside a measure write middle barlines.
    bool bigUsul_ = false;
    int lyricLines_ = 0;
    // Per lyric line, whether the last syllable left its word open.
    std::array<bool, LYRIC_LINES> inWord_{};
    std::array<int, 4> signsSeen_{};
    int endingsSinceRepeat_ = 0;
    // Number of the open ending, reused by its stop.
    std::string openEnding_;
};

}  // namespace

std::string MusicXmlText(const CRuvenkDoc& doc, const MusicXmlOptions& options) {
    // The whole document is built in memory.
    return Exporter(doc, options).Run();
}

bool ExportMusicXml(const CRuvenkDoc& doc, const std::string& path, std::string& error,
                    const MusicXmlOptions& options) {
    // Returns what WriteFileBytes reports, with its message in error.
    return WriteFileBytes(path, MusicXmlText(doc, options), error);
}
