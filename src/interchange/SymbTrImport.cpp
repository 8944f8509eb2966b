// The importer's entry points and its last step: slots to figures, with the
// accidentals each note needs against the koma state of its pitch class in
// the measure, exactly as playback keeps that state.
#include "interchange/SymbTrImport.h"

#include <algorithm>
#include <array>
#include <memory>

#include "interchange/StaffBreaks.h"
#include "interchange/SymbTrImportParts.h"
#include "model/CRuvenkDoc.h"
#include "model/Catalogue.h"
#include "model/ScoreFile.h"
#include "model/sAyirgac.h"
#include "model/sBag.h"
#include "model/sEs.h"
#include "model/sHane.h"
#include "model/sKayit.h"
#include "model/sNokta.h"
#include "model/sNota.h"

namespace {

using namespace symbtr;

// Koma values (tenths) of the Arel-Ezgi creation codes.
constexpr std::array<std::pair<int, int>, 8> AREL_EZGI_CODES = {{
    {80, 0},
    {50, 1},
    {40, 2},
    {10, 4},
    {0, KEY_NATURAL},
    {-10, 6},
    {-40, 8},
    {-50, 9},
}};

// Staff position modulo 7, kept in 0..6 for positions below the middle as well: -1 gives ((-1 % 7)
// + 7) % 7 = 6, the same class as 6 and 13.
int PitchClass(int staffPos) {
    return ((staffPos % 7) + 7) % 7;
}

// An accidental of exactly `komaTenths`, made under the Arel-Ezgi system:
// the code of the nearest Arel-Ezgi amount, then the exact value, which keeps
// that sign as long as it covers the value (2 and 3 komas show the koma
// sharp, 6 and 7 the küçük mücenneb, and so on).
std::unique_ptr<sAriza> MakeAccidental(int komaTenths) {
    // Takes the table entry whose koma amount lies nearest; on equal distances min_element keeps
    // the earlier entry. For 20 tenths the distances are 60, 30, 20, 10, 20, 30, 60, 70, so the
    // code of 10 tenths is chosen.
    auto nearest =
        std::min_element(AREL_EZGI_CODES.begin(), AREL_EZGI_CODES.end(), [&](auto a, auto b) {
            return std::abs(a.first - komaTenths) < std::abs(b.first - komaTenths);
        });
    auto accidental = std::make_unique<sAriza>(nearest->second, -1, SYSTEM_AREL_EZGI);
    // The exact amount is set only when the chosen code's own amount differs, as for 20 tenths on
    // the code of 10.
    if (accidental->komaTenths != komaTenths)
        accidental->ChangeAccidental(komaTenths, -1, SYSTEM_AREL_EZGI);
    return accidental;
}

// True only for the eight amounts in the table; any other amount makes the import switch on the
// koma numbers beside the signs.
bool ArelEzgiAmount(int komaTenths) {
    return std::any_of(AREL_EZGI_CODES.begin(), AREL_EZGI_CODES.end(),
                       [&](auto c) { return c.first == komaTenths; });
}

// Construct only after the key signature is installed, since the constructor copies it. The koma
// in force per pitch class returns to the key at every marker, tempo mark and measure barline.
class FigureBuilder {
public:
    FigureBuilder(CRuvenkDoc& doc, ImportReport& report) : doc_(doc), report_(report) {
        // Pitch classes missing from the key signature stay at 0; when two entries share a class,
        // the later one wins.
        for (const auto& entry : doc.keySignature)
            key_[static_cast<std::size_t>(PitchClass(entry->staffPos))] = entry->komaTenths;
        current_ = key_;
    }

    // Each slot gives its figures in order; a Marker slot's section index must lie inside
    // `sections`.
    void Build(const std::vector<Section>& sections, const std::vector<Slot>& slots) {
        for (const Slot& s : slots) {
            switch (s.kind) {
                case Slot::Marker:
                    Marker(sections[static_cast<std::size_t>(s.section)], s.metronome);
                    break;
                case Slot::Tempo: {
                    // A metronome mark alone: metre, unit and usul stay.
                    auto h = std::make_unique<sHane>();
                    h->SetMetronome(s.metronome);
                    doc_.InsertFigure(std::move(h));
                    // A tempo figure also starts a measure for accidentals, as a marker does.
                    current_ = key_;
                    break;
                }
                case Slot::Barline:
                    Barline(s.barline);
                    break;
                case Slot::Remark:
                    Label(s.text);
                    break;
                case Slot::Note:
                    Note(s);
                    break;
                case Slot::Rest:
                    Rest(s);
                    break;
            }
        }
    }

    bool HasLyrics() const { return hasLyrics_; }
    bool HasOtherAmounts() const { return otherAmounts_; }

private:
    void Marker(const Section& sec, int metronome) {
        auto h = std::make_unique<sHane>();
        // Values outside the marker's fields are clamped rather than refused: metre 0..999, unit
        // 0..99.
        h->SetMetre(std::clamp(sec.usul.metre, 0, 999));
        h->SetUnit(std::clamp(sec.usul.unit, 0, 99));
        h->SetUsulIndex(sec.usul.row);
        // A slot metronome of -1 means the section's own mark.
        h->SetMetronome(metronome >= 0 ? metronome : sec.metronome);
        h->usulName = sec.usul.name;
        doc_.InsertFigure(std::move(h));
        current_ = key_;
    }

    // A label where a section marker stands names that section: the marker
    // draws it at the top of its texts, where it covers neither the
    // metronome nor the usul. Anywhere else it is a remark above the staff.
    void Label(const std::string& text) {
        // Only the marker just inserted takes the label, and only once: a second label straight
        // after it finds the name set and becomes an sKayit remark.
        if (!doc_.figures.empty())
            if (auto* h = As<sHane>(doc_.figures.back().get()); h && h->sectionName.empty()) {
                h->sectionName = text;
                return;
            }
        doc_.InsertFigure(std::make_unique<sKayit>(text, 0));
    }

    void Barline(int subtype) {
        doc_.InsertFigure(std::make_unique<sAyirgac>(subtype));
        // Other barline subtypes are inserted but leave accidentals and the measure count alone.
        if (IsMeasureBarSubtype(subtype)) {
            current_ = key_;  // accidentals end at the barline
            ++report_.measures;
        }
    }

    // A bracket opens before a triplet's first note or the first note of a tied chain. For A
    // (tied) then B: A opens it and counts one tie, B finds it open, inserts BAG_END and closes
    // it.
    void Note(const Slot& s) {
        if (s.tripletStart || (s.tieToNext && !tieOpen_))
            doc_.InsertFigure(std::make_unique<sBag>(BAG_START));
        if (s.tieToNext && !s.tripletStart) tieOpen_ = true;
        // A reference, so the amount written here holds for later notes of this pitch class until
        // the next reset. With a key of -10 for the class, a note at -10 needs no sign; a note at
        // 0 gets one, and a second 0 in the measure needs none.
        int& koma = current_[static_cast<std::size_t>(PitchClass(s.staffPos))];
        if (koma != s.komaTenths) {
            doc_.InsertFigure(MakeAccidental(s.komaTenths));
            koma = s.komaTenths;
            ++report_.accidentals;
            if (!ArelEzgiAmount(s.komaTenths)) otherAmounts_ = true;
        }
        auto note = std::make_unique<sNota>(s.staffPos, s.value);
        note->articulation = s.articulation;
        // Grace notes never carry a syllable, even when the slot has one.
        if (s.value != VALUE_GRACE && !s.text.empty()) {
            note->lyrics[0] = s.text;
            hasLyrics_ = true;
        }
        doc_.InsertFigure(std::move(note));
        ++report_.notes;
        // The dot comes right after its note, before any triplet end or tie end.
        if (s.dot) doc_.InsertFigure(std::make_unique<sNokta>(s.staffPos));
        if (s.tripletEnd) doc_.InsertFigure(std::make_unique<sBag>(BAG_TRIPLET_END));
        if (tieOpen_) {
            if (s.tieToNext) {
                ++report_.ties;
            } else {
                doc_.InsertFigure(std::make_unique<sBag>(BAG_END));
                tieOpen_ = false;
            }
        }
    }

    // Rests take a syllable but leave the koma state and tie bracket untouched.
    void Rest(const Slot& s) {
        auto rest = std::make_unique<sEs>(s.value);
        if (!s.text.empty()) {
            rest->lyrics[0] = s.text;
            hasLyrics_ = true;
        }
        doc_.InsertFigure(std::move(rest));
        ++report_.rests;
    }

    CRuvenkDoc& doc_;
    ImportReport& report_;
    // key_ holds the key signature's koma per pitch class; current_ holds what is in force in the
    // current measure.
    std::array<int, 7> key_{};
    std::array<int, 7> current_{};
    // True from a tied chain's first note until the note that does not tie on.
    bool tieOpen_ = false;
    bool hasLyrics_ = false;
    bool otherAmounts_ = false;
};

// Whole words of the lyrics, for restoring Turkish letters in the title.
void AddLyricWords(const std::vector<Section>& sections, TurkishWords& words) {
    // Characters collect across syllables until one does not end in '-'; hyphens are dropped and a
    // space ends a word. "ab-" then "cd" gives "abcd".
    std::string word;
    auto flush = [&] {
        if (!word.empty()) words.Add(word);
        word.clear();
    };
    for (const Section& s : sections)
        for (const Event& e : s.events) {
            if (e.syllable.empty()) continue;
            for (char c : e.syllable) {
                if (c == ' ')  // a liaison joins two words
                    flush();
                else if (c != '-')
                    word += c;
            }
            // A syllable ending in '-' leaves its word open for the next event's syllable.
            if (e.syllable.back() != '-') flush();
        }
    flush();
}

// The settings of a new score, without the questions a new score asks.
void ResetDocument(CRuvenkDoc& doc) {
    doc.ClearFigures();
    doc.ClearKeySignature();
    doc.loadError = 0;
    doc.fileVersion = 21;
    doc.pendingAction = 0;
    doc.showKomaValue = 0;
    doc.fixedSlopes = 0;
    doc.drawingStyle = 0;
    doc.accidentalSystem = SYSTEM_AREL_EZGI;
    doc.lyricLineCount = 0;
    doc.spareGap = 2;
    doc.lyricGap = -2;
    doc.staffDistance = 24;
    doc.sizeFactor = 28;
    doc.voltaHeightDefault = 0;
    doc.hideTitle = doc.hideComposer = doc.hideLyricist = doc.hideMakam = doc.hideForm = 0;
    doc.lyricist.clear();
}

void FillTitle(CRuvenkDoc& doc, const SymbTrFileName& name, const std::vector<Section>& sections,
               Warnings& warnings) {
    // Makam, form and composer are spelt from the catalogue words alone; the title first tries
    // words from the lyrics, then the catalogue.
    TurkishWords tableWords;
    tableWords.AddCatalogue();
    TurkishWords lyricWords;
    AddLyricWords(sections, lyricWords);
    lyricWords.AddCatalogue();

    const int makam = FindMakamRow(name.makam);
    if (makam >= 0) {
        doc.makamName = std::string(MAKAMS[static_cast<std::size_t>(makam)].name);
        // A known makam gives its table name and its key signature; an unknown one gives the slug
        // with a trailing space, only the middle-line entry, and a warning on row 0 (the file
        // name).
        doc.InstallMakamKeySignature(makam);
    } else {
        doc.makamName =
            name.makam.empty() ? std::string{} : PrettySlug(name.makam, tableWords, true) + " ";
        doc.EnsureMiddleLineEntry();
        if (!name.makam.empty())
            warnings.Add(Warn::MakamWithoutRow, 0,
                         "'" + name.makam + "' makamı makam tablomuzda yok: donanım yazılmadı");
    }
    const int form = FindFormRow(name.form);
    // Order of choice: the table's form name, then empty for no form, then the spelt slug with a
    // trailing space.
    doc.formName = form >= 0           ? std::string(FORMS[static_cast<std::size_t>(form)])
                   : name.form.empty() ? std::string{}
                                       : PrettySlug(name.form, tableWords, true) + " ";
    doc.title = PrettySlug(name.title, lyricWords, false);
    doc.composer = PrettySlug(name.composer, tableWords, true);
}

}  // namespace

std::string_view SpellingName(Spelling spelling) {
    // Any value but Exact gives "notation".
    return spelling == Spelling::Exact ? "exact" : "notation";
}

bool ParseSpelling(std::string_view text, Spelling& spelling) {
    if (text == "notation")
        spelling = Spelling::Notation;
    else if (text == "exact")
        spelling = Spelling::Exact;
    else
        return false;
    return true;
}

std::string FormatWarning(const ImportWarning& w) {
    // Row 12 with count 3 gives "satır 12: TEXT (3 satır)"; row 0 gives "dosya adı: TEXT".
    std::string text =
        (w.row > 0 ? "satır " + std::to_string(w.row) : std::string("dosya adı")) + ": " + w.text;
    if (w.count > 1) text += " (" + std::to_string(w.count) + " satır)";
    return text;
}

bool ImportSymbTrText(std::string_view text, std::string_view fileName, CRuvenkDoc& doc,
                      std::string& error, ImportReport* report, const ImportOptions& options) {
    std::vector<SymbTrRow> rows;
    // A read failure returns here, before `doc` is touched.
    if (!ReadSymbTrRows(text, rows, error)) return false;
    // Every row gives a figure or more: a file of more rows than a score may
    // have figures is refused before anything is built.
    auto tooLarge = [&](std::size_t count) {
        error = "nota " + std::to_string(count) + " şekil olurdu; bir nota en fazla " +
                std::to_string(MAX_FIGURES) + " şekil alabilir";
        return false;
    };
    // Each row yields at least one figure, so this check needs no building and leaves `doc` as it
    // was.
    if (rows.size() > static_cast<std::size_t>(MAX_FIGURES)) return tooLarge(rows.size());
    const SymbTrFileName name = SplitSymbTrFileName(fileName);

    Warnings warnings;
    const std::vector<Section> sections = ReadSections(rows, name.usul, options, warnings);
    const std::vector<Slot> slots = LayOut(sections, warnings);

    ImportReport counts;
    counts.spelling = options.spelling;
    // The order matters: reset, then FillTitle installs the key signature, then the builder copies
    // it.
    ResetDocument(doc);
    FillTitle(doc, name, sections, warnings);
    // Room for the slots plus a quarter more for the accidentals, dots, brackets and breaks put
    // between them.
    doc.figures.reserve(slots.size() * 5 / 4);
    FigureBuilder builder(doc, counts);
    builder.Build(sections, slots);
    // Breaks are placed only once every figure exists, with a per-staff capacity from the key
    // signature's width and the size factor.
    InsertStaffBreaks(doc.figures, StaffCapacity(doc.KeySignatureCount(), doc.sizeFactor));
    // Breaks can push a score past the limit only now; `doc` is then reset, so it is left empty
    // rather than half built.
    if (doc.FigureCount() > MAX_FIGURES) {
        const std::size_t count = doc.figures.size();
        ResetDocument(doc);
        return tooLarge(count);
    }
    if (builder.HasLyrics()) {
        doc.lyricLineCount = 1;
        // With one lyric line: 3*1 - 2 + 24 + 2 = 27.
        doc.staffDistance = 3 * doc.lyricLineCount + doc.lyricGap + 24 + doc.spareGap;
    }
    // Amounts the Arel-Ezgi signs do not tell apart (2, 3, 6, 7 komas) show
    // their number beside the sign.
    bool otherKey = false;
    for (const auto& entry : doc.keySignature)
        otherKey = otherKey || !ArelEzgiAmount(entry->komaTenths);
    // The koma numbers are shown when any note accidental or key signature entry is outside the
    // table.
    doc.showKomaValue = builder.HasOtherAmounts() || otherKey ? 1 : 0;
    doc.cursorIndex = 0;
    doc.lastCursorIndex = 0;
    doc.markIndex = -1;
    doc.SetModifiedFlag(true);

    counts.warnings = warnings.Sorted();
    // The report is filled only on success and only when asked for; its warnings are sorted.
    if (report != nullptr) *report = std::move(counts);
    return true;
}

bool ImportSymbTr(const std::string& path, CRuvenkDoc& doc, std::string& error,
                  ImportReport* report, const ImportOptions& options) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes, error)) return false;
    // The whole path serves as the file name for the title. Import errors get the path as prefix;
    // a read error keeps ReadFileBytes' own message.
    if (!ImportSymbTrText(bytes, path, doc, error, report, options)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}
