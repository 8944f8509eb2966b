// Rows to events: durations in units, pitches, syllables and labels, ties,
// grouped into sections at the usul rows with their usul row and tempo.
#include <algorithm>
#include <cmath>

#include "interchange/SymbTrImportParts.h"
#include "model/Catalogue.h"

namespace symbtr {

void Warnings::Add(Warn kind, int row, std::string text) {
    ImportWarning& w = byKind_[static_cast<std::size_t>(kind)];
    if (w.count == 0) {
        w.row = row;
        w.text = std::move(text);
    }
    ++w.count;
}

std::vector<ImportWarning> Warnings::Sorted() const {
    std::vector<ImportWarning> out;
    for (const ImportWarning& w : byKind_)
        if (w.count > 0) out.push_back(w);
    std::stable_sort(out.begin(), out.end(),
                     [](const ImportWarning& a, const ImportWarning& b) { return a.row < b.row; });
    return out;
}

namespace {

constexpr int WHOLE = 384;
constexpr int LNS_TIE = 100;
constexpr int LNS_STACCATO = 50;
// Plausible quarter-note tempos; the collection's lie between 30 and 240.
constexpr double SLOWEST_TEMPO = 20.0;
constexpr double FASTEST_TEMPO = 300.0;

// Letters of a UTF-8 cell, counted by case: ASCII and the two-byte Turkish
// letters.
void CountCases(std::string_view cell, int& upper, int& lower) {
    upper = lower = 0;
    static constexpr std::string_view UPPER2[] = {"Ç", "Ğ", "İ", "Ö", "Ş", "Ü", "Â", "Î", "Û"};
    static constexpr std::string_view LOWER2[] = {"ç", "ğ", "ı", "ö", "ş", "ü", "â", "î", "û"};
    for (std::size_t i = 0; i < cell.size(); ++i) {
        const char c = cell[i];
        if (c >= 'A' && c <= 'Z')
            ++upper;
        else if (c >= 'a' && c <= 'z')
            ++lower;
        else if (static_cast<unsigned char>(c) >= 0x80) {
            std::string_view two = cell.substr(i, 2);
            for (std::string_view u : UPPER2)
                if (two == u) ++upper;
            for (std::string_view l : LOWER2)
                if (two == l) ++lower;
        }
    }
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Section labels: upper-case words ("SAZ", "1. HANE", "TESLİM") and
// bracketed directions ("[Başa]"); single capitals ("A", "Â") are syllables.
bool IsLabel(std::string_view cell) {
    std::string_view t = Trim(cell);
    if (!t.empty() && t.front() == '[') return true;
    int upper = 0, lower = 0;
    CountCases(t, upper, lower);
    return lower == 0 && upper >= 2;
}

// Our lyric convention: a syllable that continues its word ends in "-"
// (a liaison "_" already shows the link); one or two trailing blanks in the
// cell end the word or the lyric line.
std::string Syllable(std::string_view cell) {
    std::size_t blanks = 0;
    while (blanks < cell.size() && cell[cell.size() - 1 - blanks] == ' ') ++blanks;
    std::string core(Trim(cell));
    if (core.empty() || core == ".") return {};
    if (blanks == 0 && core.back() != '_' && core.back() != '-') core += '-';
    return core;
}

double QuarterTempo(const SymbTrRow& r) {
    return 240000.0 * r.pay / (static_cast<double>(r.payda) * r.ms);
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    auto mid = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), mid, values.end());
    return *mid;
}

std::string ModulationText(std::string_view cell) {
    std::string_view makam = Trim(cell.substr(0, cell.find('@')));
    int row = FindMakamRow(makam);
    if (row >= 0) return std::string(Trim(MAKAMS[static_cast<std::size_t>(row)].name));
    TurkishWords words;
    words.AddCatalogue();
    return PrettySlug(makam, words, true);
}

class SectionReader {
public:
    SectionReader(std::string_view usulSlug, const ImportOptions& options, Warnings& warnings)
        : usulSlug_(usulSlug), options_(options), warnings_(warnings) {}

    std::vector<Section> Read(const std::vector<SymbTrRow>& rows) {
        for (const SymbTrRow& r : rows) {
            switch (r.kod) {
                case KOD_USUL:
                    StartSection(r);
                    break;
                case KOD_PHRASE:
                case KOD_MODULATION_END:
                    break;
                case KOD_MODULATION_START:
                    if (!Trim(r.soz1).empty())
                        Add(Event::Of(Event::Label, r.row, ModulationText(r.soz1)));
                    break;
                case KOD_REPEAT_MEASURE:
                    Add(Event::Of(Event::RepeatMeasure, r.row));
                    break;
                default:
                    Sounding(r);
                    break;
            }
        }
        FinishTempo();
        LinkTies();
        return std::move(sections_);
    }

private:
    Section& Current(int row) {
        if (sections_.empty()) {
            warnings_.Add(Warn::NoUsulAtStart, row,
                          "notes before any usul row: the score starts without a metre");
            sections_.emplace_back();
            tempos_.emplace_back();
        }
        return sections_.back();
    }

    void Add(Event e) { Current(e.row).events.push_back(std::move(e)); }

    void StartSection(const SymbTrRow& r) {
        FinishTempo();
        Section s;
        s.row = r.row;
        std::string name(Trim(r.soz1));
        if (name.empty() && sections_.empty()) name = usulSlug_;
        s.usul = MatchUsul(name, r.pay, r.payda);
        const std::string written = "usul '" + s.usul.name + "' (" + std::to_string(r.pay) + "/" +
                                    std::to_string(r.payda) + ")";
        if (s.usul.row < 0 && s.usul.nameKnown)
            warnings_.Add(Warn::UsulBeatsDiffer, r.row,
                          written + " has another beat count in our usul table: no usul row");
        else if (s.usul.row < 0)
            warnings_.Add(Warn::UsulWithoutRow, r.row, written + " has no row in our usul table");
        // A section marker holds three digits of metre and two of unit.
        if (s.usul.metre > 999 || s.usul.unit > 99) {
            warnings_.Add(Warn::UsulUnwritable, r.row, written + " cannot be written: no metre");
            s.usul.metre = s.usul.unit = 0;
        }
        if (s.usul.metre > 0 && s.usul.unit > 0 && s.usul.metre * WHOLE % s.usul.unit == 0)
            s.cycle = s.usul.metre * WHOLE / s.usul.unit;
        if (s.cycle > 0) {
            int at = 0;
            for (int beats : SubMeasureBeats(s.usul.row)) {
                at += beats * WHOLE / s.usul.unit;
                if (at < s.cycle) s.lines.push_back(at);
            }
            s.lines.push_back(s.cycle);
        }
        sections_.push_back(std::move(s));
        tempos_.emplace_back();
    }

    void Sounding(const SymbTrRow& r) {
        const bool known = r.kod == KOD_NOTE || r.kod == KOD_GRACE || IsOrnamentKod(r.kod);
        SymbTrPitch pitch;
        const bool pitched = !r.IsRest() && Pitch(r, pitch);
        if (!known && !r.IsRest() && !pitched) {
            warnings_.Add(Warn::UnknownKod, r.row,
                          "row type " + std::to_string(r.kod) + " left out");
            return;
        }
        if (!known)
            warnings_.Add(Warn::UnknownKod, r.row,
                          "row type " + std::to_string(r.kod) + " imported as a note");

        int units = 0;
        if (r.payda > 0) {
            const long long num = static_cast<long long>(WHOLE) * r.pay;
            units = static_cast<int>((num + r.payda / 2) / r.payda);
            if (num % r.payda != 0)
                warnings_.Add(Warn::DurationNotWhole, r.row,
                              "duration " + std::to_string(r.pay) + "/" + std::to_string(r.payda) +
                                  " is no whole number of 1/384 notes: rounded");
        }
        Event e = Event::Of(Event::Note, r.row);
        e.units = units;
        e.pitch = pitch;
        e.offset = r.offset;
        if (r.IsRest()) {
            if (units == 0) {
                warnings_.Add(Warn::RestWithoutDuration, r.row, "a rest without duration left out");
                return;
            }
            e.kind = Event::Rest;
        } else {
            e.kind = (r.kod == KOD_GRACE || units == 0) ? Event::Grace : Event::Note;
            e.units = e.kind == Event::Grace ? 0 : units;
            e.staccato = r.lns == LNS_STACCATO;
            e.tieToNext = r.lns == LNS_TIE;  // kept only when the next note has the same pitch
            FitStaff(e);
        }
        if (IsLabel(r.soz1)) {
            Add(Event::Of(Event::Label, r.row, std::string(Trim(r.soz1))));
        } else {
            e.syllable = Syllable(r.soz1);
        }
        if (e.kind == Event::Grace && !e.syllable.empty()) {
            graceSyllable_ = std::move(e.syllable);
            graceSyllableRow_ = r.row;
            e.syllable.clear();
        } else if (e.kind != Event::Grace && !graceSyllable_.empty()) {
            warnings_.Add(Warn::GraceSyllable, graceSyllableRow_,
                          "a syllable on a grace note moved to the next note or rest");
            if (e.syllable.empty()) e.syllable = std::move(graceSyllable_);
            graceSyllable_.clear();
        }
        Current(r.row);
        if (units > 0 && r.ms > 0 && r.payda > 0) tempos_.back().push_back(QuarterTempo(r));
        Add(std::move(e));
    }

    // The row's pitch in the chosen spelling; a row without a readable
    // Arel-Ezgi spelling keeps its exact one.
    bool Pitch(const SymbTrRow& r, SymbTrPitch& pitch) const {
        if (options_.spelling == Spelling::Notation && ParsePitchAE(r.notaAE, pitch)) return true;
        return ParsePitch53(r.nota53, pitch);
    }

    // Pitches beyond our staff positions 0..22 move by octaves.
    void FitStaff(Event& e) {
        const int original = e.pitch.octave;
        while (e.pitch.StaffPos() > 22) --e.pitch.octave;
        while (e.pitch.StaffPos() < 0) ++e.pitch.octave;
        if (e.pitch.octave != original)
            warnings_.Add(Warn::PitchOutOfRange, e.row,
                          "a pitch beyond our staff's positions written an octave " +
                              std::string(e.pitch.octave < original ? "lower" : "higher"));
        e.koma53 = e.pitch.Koma53() + 53 * (original - e.pitch.octave);
    }

    // The metronome of the section just read: the median tempo of its rows,
    // so that a few nonsense durations do not count. A tempo no piece has
    // gives way to that of the last section in the same usul, else of the
    // section before.
    void FinishTempo() {
        for (; tempoDone_ < sections_.size(); ++tempoDone_) {
            Section& s = sections_[tempoDone_];
            double q = Median(tempos_[tempoDone_]);
            if (q > 0.0 && (q < SLOWEST_TEMPO || q > FASTEST_TEMPO)) {
                const double kept = KeptTempo(tempoDone_);
                warnings_.Add(Warn::TempoImplausible, s.row == 0 ? 1 : s.row,
                              "durations in Ms give a quarter-note tempo of " +
                                  std::to_string(std::lround(q)) +
                                  (kept > 0.0 ? ": an earlier tempo kept" : ": no metronome"));
                q = kept;
            }
            quarterTempo_.push_back(q);
            if (q > 0.0 && s.usul.unit > 0)
                s.metronome =
                    std::clamp(static_cast<int>(std::lround(q * s.usul.unit / 4.0)), 1, 999);
        }
    }

    double KeptTempo(std::size_t section) const {
        const UsulMatch& usul = sections_[section].usul;
        for (std::size_t k = section; k-- > 0;)
            if (quarterTempo_[k] > 0.0 && sections_[k].usul.name == usul.name &&
                sections_[k].usul.metre == usul.metre && sections_[k].usul.unit == usul.unit)
                return quarterTempo_[k];
        for (std::size_t k = section; k-- > 0;)
            if (quarterTempo_[k] > 0.0) return quarterTempo_[k];
        return 0.0;
    }

    // A tie of LNS 100 holds only onto a next note of the same pitch.
    void LinkTies() {
        Event* last = nullptr;
        for (Section& s : sections_)
            for (Event& e : s.events) {
                if (e.kind == Event::Label) continue;
                if (last != nullptr && last->tieToNext)
                    last->tieToNext = e.kind == Event::Note && e.koma53 == last->koma53;
                last = &e;
            }
        if (last != nullptr) last->tieToNext = false;
    }

    std::string usulSlug_;
    const ImportOptions& options_;
    Warnings& warnings_;
    std::vector<Section> sections_;
    std::vector<std::vector<double>> tempos_;
    std::size_t tempoDone_ = 0;
    std::vector<double> quarterTempo_;  // per section finished, 0 = none
    std::string graceSyllable_;
    int graceSyllableRow_ = 0;
};

}  // namespace

std::vector<Section> ReadSections(const std::vector<SymbTrRow>& rows, std::string_view usulSlug,
                                  const ImportOptions& options, Warnings& warnings) {
    return SectionReader(usulSlug, options, warnings).Read(rows);
}

}  // namespace symbtr
