// Rows to events: durations in units, pitches, syllables and labels, ties,
// grouped into sections at the usul rows with their usul row and tempo.
#include <algorithm>
#include <cmath>

#include "interchange/SymbTrImportParts.h"
#include "model/Catalogue.h"
#include "model/Cp1254.h"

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

// A label glued to the syllable after it ("2. HANEve", "SAZgel"): the
// upper-case words and the syllable, split where the first lower-case letter
// begins; false when the cell is no such pair.
bool SplitGluedLabel(std::string_view cell, std::string& label, std::string& rest) {
    std::string_view t = Trim(cell);
    std::size_t i = 0;
    for (; i < t.size(); ++i) {
        int upper = 0, lower = 0;
        CountCases(t.substr(i, static_cast<unsigned char>(t[i]) >= 0x80 ? 2 : 1), upper, lower);
        if (lower > 0) break;
        if (static_cast<unsigned char>(t[i]) >= 0x80) ++i;
    }
    if (i == 0 || i >= t.size()) return false;
    int upper = 0, lower = 0;
    CountCases(t.substr(0, i), upper, lower);
    if (upper < 2) return false;
    label = std::string(Trim(t.substr(0, i)));
    rest = std::string(cell.substr(cell.find(t) + i));
    return true;
}

// Our lyric convention: a syllable that continues its word ends in "-"; one
// or two trailing blanks in the cell end the word or the lyric line. A
// liaison "_" joins a word's last syllable to the next word's first, sung as
// one: printed as a Turkish edition prints it, with a blank in its place
// ("man_ol" → "man ol"); at the end of a cell it ends the word.
std::string Syllable(std::string_view cell) {
    std::size_t blanks = 0;
    while (blanks < cell.size() && cell[cell.size() - 1 - blanks] == ' ') ++blanks;
    std::string core(Trim(cell));
    if (core.empty() || core == ".") return {};
    bool liaison = false;
    while (!core.empty() && core.back() == '_') {
        core.pop_back();
        liaison = true;
    }
    std::replace(core.begin(), core.end(), '_', ' ');
    core = std::string(Trim(core));
    if (core.empty()) return {};
    if (blanks == 0 && !liaison && core.back() != '-') core += '-';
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
                          "usul satırından önce notalar var: nota ölçüsüz başlıyor");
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
        if (usulRows_++ == 0 && !options_.firstUsul.empty())
            name = options_.firstUsul;
        else if (name.empty() && sections_.empty())
            name = usulSlug_;
        s.usul = MatchUsul(name, r.pay, r.payda);
        const std::string written = "'" + s.usul.name + "' usulü (" + std::to_string(r.pay) + "/" +
                                    std::to_string(r.payda) + ")";
        if (s.usul.row < 0 && s.usul.nameKnown)
            warnings_.Add(Warn::UsulBeatsDiffer, r.row,
                          written +
                              " usul tablomuzda başka bir vuruş sayısıyla geçiyor: tablodan "
                              "usul alınmadı");
        else if (s.usul.row < 0)
            warnings_.Add(Warn::UsulWithoutRow, r.row, written + " usul tablomuzda yok");
        // A section marker holds three digits of metre and two of unit.
        if (s.usul.metre > 999 || s.usul.unit > 99) {
            warnings_.Add(Warn::UsulUnwritable, r.row, written + " yazılamıyor: ölçü yazılmadı");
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
            s.beats = BeamBreaks(s.usul.row, s.usul.metre, s.usul.unit);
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
                          std::to_string(r.kod) + " türündeki satır atlandı");
            return;
        }
        if (!known)
            warnings_.Add(Warn::UnknownKod, r.row,
                          std::to_string(r.kod) + " türündeki satır nota olarak aktarıldı");

        int units = 0;
        if (r.payda > 0) {
            const long long num = static_cast<long long>(WHOLE) * r.pay;
            units = static_cast<int>((num + r.payda / 2) / r.payda);
            if (num % r.payda != 0)
                warnings_.Add(Warn::DurationNotWhole, r.row,
                              std::to_string(r.pay) + "/" + std::to_string(r.payda) +
                                  " süresi 1/384'lük notanın tam katı değil: yuvarlandı");
        }
        Event e = Event::Of(Event::Note, r.row);
        e.units = units;
        e.pitch = pitch;
        e.offset = r.offset;
        if (r.IsRest()) {
            if (units == 0) {
                warnings_.Add(Warn::RestWithoutDuration, r.row, "süresi olmayan bir es atlandı");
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
        // The score file holds Turkish text: other letters (Hebrew, Arabic,
        // emoji, combining marks) are written as '?', and the user is told.
        if (const std::string lost = Cp1254Unwritable(r.soz1); !lost.empty())
            warnings_.Add(Warn::LyricCharactersLost, r.row,
                          "güftedeki " + std::to_string(Utf8Length(lost)) + " karakter (" + lost +
                              ") nota dosyasına yazılamaz, '?' olarak kaydedilir");
        std::string label, rest;
        if (IsLabel(r.soz1)) {
            Add(Event::Of(Event::Label, r.row, std::string(Trim(r.soz1))));
        } else if (SplitGluedLabel(r.soz1, label, rest)) {
            Add(Event::Of(Event::Label, r.row, std::move(label)));
            e.syllable = Syllable(rest);
        } else {
            e.syllable = Syllable(r.soz1);
        }
        if (e.kind == Event::Grace && !e.syllable.empty()) {
            graceSyllable_ = std::move(e.syllable);
            graceSyllableRow_ = r.row;
            e.syllable.clear();
        } else if (e.kind != Event::Grace && !graceSyllable_.empty()) {
            warnings_.Add(Warn::GraceSyllable, graceSyllableRow_,
                          "çarpma notasındaki hece sonraki notaya ya da ese taşındı");
            if (e.syllable.empty()) e.syllable = std::move(graceSyllable_);
            graceSyllable_.clear();
        }
        Current(r.row);
        if (units > 0 && r.ms > 0 && r.payda > 0) {
            e.tempo = QuarterTempo(r);
            tempos_.back().push_back(e.tempo);
        }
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
                          "porteye sığmayan bir ses oktav " +
                              std::string(e.pitch.octave < original ? "pes" : "tiz") + " yazıldı");
        e.koma53 = e.pitch.Koma53() + 53 * (original - e.pitch.octave);
    }

    // The metronome of the section just read: the median tempo of its rows,
    // so that a few nonsense durations do not count. A tempo the section
    // marker cannot hold gives way to that of the last section in the same
    // usul, else of the section before.
    void FinishTempo() {
        for (; tempoDone_ < sections_.size(); ++tempoDone_) {
            Section& s = sections_[tempoDone_];
            if (s.row > 0 && s.cycle == 0 && (s.usul.metre == 0 || s.usul.unit == 0))
                FreeRhythm(s);
            double q = Median(tempos_[tempoDone_]);
            if (q > 0.0 && s.usul.unit > 0 && MetronomeOf(q, s.usul.unit) == 0) {
                const double kept = KeptTempo(tempoDone_);
                warnings_.Add(Warn::TempoImplausible, s.row == 0 ? 1 : s.row,
                              "Ms sütunundaki süreler dörtlük için " +
                                  std::to_string(std::lround(q)) + " hızını veriyor" +
                                  (kept > 0.0 ? ": önceki hız korundu" : ": metronom yazılmadı"));
                q = kept;
            }
            quarterTempo_.push_back(q);
            if (q > 0.0 && s.usul.unit > 0) s.metronome = MetronomeOf(q, s.usul.unit);
        }
    }

    // A section in free rhythm (no metre, or one no marker can hold) becomes
    // one measure as long as the section, under a metre of quarters (or of
    // the shortest value that writes it), so that it plays and passes the
    // metric check with no barline inside; the usul text says "Serbest".
    static void FreeRhythm(Section& s) {
        int total = 0;
        for (const Event& e : s.events)
            if (e.kind == Event::Note || e.kind == Event::Rest) total += e.units;
        if (total <= 0) return;
        for (int unit : {4, 8, 16, 32, 64, 2, 1}) {
            if (total * unit % WHOLE != 0 || total * unit / WHOLE > 999) continue;
            s.usul.metre = total * unit / WHOLE;
            s.usul.unit = unit;
            s.usul.row = -1;
            if (s.usul.name.empty()) s.usul.name = "Serbest";
            s.cycle = total;
            s.freeRhythm = true;
            s.lines = {total};
            s.beats = BeamBreaks(-1, s.usul.metre, unit);
            return;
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
    int usulRows_ = 0;  // usul rows read so far
    const ImportOptions& options_;
    Warnings& warnings_;
    std::vector<Section> sections_;
    std::vector<std::vector<double>> tempos_;
    std::size_t tempoDone_ = 0;
    std::vector<double> quarterTempo_;  // per section finished, 0 = none
    std::string graceSyllable_;
    int graceSyllableRow_ = 0;
};

// Stretches of `beats` beats as beamed groups of two and a last three.
void SplitStretch(int start, int beats, std::vector<int>& breaks) {
    int at = start;
    while (beats - (at - start) > 3) {
        at += 2;
        breaks.push_back(at);
    }
}

}  // namespace

int MetronomeOf(double quarterTempo, int unit) {
    const long long m = std::llround(quarterTempo * unit / 4.0);
    return m >= 1 && m <= 999 ? static_cast<int>(m) : 0;
}

std::vector<int> BeamBreaks(int usulRow, int metre, int unit) {
    std::vector<int> breaks;
    if (metre <= 0 || unit <= 0 || WHOLE % unit != 0) return breaks;
    const int beat = WHOLE / unit;  // units of one beat
    if (unit <= 4) {
        const int step = WHOLE / 4;
        for (int at = step; at < metre * beat; at += step) breaks.push_back(at);
        return breaks;
    }
    // Düm strokes of the usul, in beats; strokes of half and quarter beats
    // do not start a group.
    std::vector<int> starts;
    if (usulRow >= 0 && usulRow < USUL_COUNT) {
        const UsulRow& u = USULS[static_cast<std::size_t>(usulRow)];
        int at = 0;
        bool whole = true;
        for (std::size_t i = 0; i + 1 < u.strokes.size(); i += 2) {
            const char letter = u.strokes[i], length = u.strokes[i + 1];
            if (whole && std::string_view("abcghk").find(letter) != std::string_view::npos)
                starts.push_back(at);
            if (length >= '1' && length <= '6') {
                at += length - '0';
            } else {
                whole = false;  // half and quarter beats: the pattern is no guide
                break;
            }
        }
        if (!whole || at != metre) starts.clear();
    }
    // A stroke one beat after the last group start joins that group.
    std::vector<int> groups = {0};
    for (int at : starts)
        if (at - groups.back() >= 2 && metre - at >= 2) groups.push_back(at);
    groups.push_back(metre);
    starts = std::move(groups);
    std::vector<int> beats;  // in beats
    for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
        if (k > 0) beats.push_back(starts[k]);
        SplitStretch(starts[k], starts[k + 1] - starts[k], beats);
    }
    for (int b : beats)
        if (b > 0 && b < metre) breaks.push_back(b * beat);
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
    return breaks;
}

std::vector<Section> ReadSections(const std::vector<SymbTrRow>& rows, std::string_view usulSlug,
                                  const ImportOptions& options, Warnings& warnings) {
    return SectionReader(usulSlug, options, warnings).Read(rows);
}

}  // namespace symbtr
