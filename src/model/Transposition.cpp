#include "model/Transposition.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <tuple>

#include "model/CRuvenkDoc.h"
#include "model/Catalogue.h"
#include "model/KomaPitch.h"
#include "model/sNokta.h"
#include "model/sNota.h"

namespace {

constexpr int LOWEST_POS = 0;
constexpr int HIGHEST_POS = static_cast<int>(NOTE_LETTERS.size()) - 1;
// Key-signature entries stand between G4 and G5, as the catalogue writes them.
constexpr int KEY_LOW = 8;
constexpr int KEY_HIGH = 15;
// Alterations in tenths of a koma: a whole tone, and the largest that the
// systems write as one step's sharp or flat (the bakiye and kücük mücenneb).
constexpr int MAX_ALTERATION = 90;
constexpr int HALF_TONE = 50;
// Where a key entry of a pitch class goes when the piece had none of it:
// flats and sharps in their usual places (F G A B C D E).
constexpr std::array<int, PITCH_CLASSES> FLAT_PLACE = {14, 8, 9, 10, 11, 12, 13};
constexpr std::array<int, PITCH_CLASSES> SHARP_PLACE = {14, 15, 9, 10, 11, 12, 13};
// The usual order of flats (B E A D G C F) and sharps (F C G D A E B), by class.
constexpr std::array<int, PITCH_CLASSES> FLAT_ORDER = {3, 6, 2, 5, 1, 4, 0};
constexpr std::array<int, PITCH_CLASSES> SHARP_ORDER = {0, 4, 1, 5, 2, 6, 3};

// The accidental of the system that gives `komaTenths` before a note on
// `staffPos`: one made from a symbol code when a code gives exactly that
// value there, else one holding the value with the sign nearest to it.
std::unique_ptr<sAriza> MakeAccidental(int staffPos, int komaTenths, int system) {
    for (int code = 0; code < SYMBOL_CODES; ++code) {
        auto a = std::make_unique<sAriza>(code, staffPos, system);
        if (a->komaTenths == komaTenths) return a;
    }
    auto a = std::make_unique<sAriza>(KEY_NATURAL, staffPos, system);
    a->komaTenths = komaTenths;
    a->symbols.fill(-1);
    a->ChooseGlyph(system);
    return a;
}

// Whether a sign of the system stands for exactly this alteration: a symbol
// code that gives it, or in a system that writes koma numbers, any value a
// sign is drawn for.
bool HasSign(int staffPos, int komaTenths, int system) {
    const AccidentalSystemRow& row = SystemRowOf(system);
    if (row.signs == SignRule::Numbered) {
        sAriza a(KEY_NATURAL, staffPos, system);
        a.komaTenths = komaTenths;
        return a.EffectiveKoma(system) >= row.thresholds[SYMBOL_CODES] &&
               a.EffectiveKoma(system) < row.thresholds[0];
    }
    for (int code = 0; code < SYMBOL_CODES; ++code)
        if (sAriza(code, staffPos, system).komaTenths == komaTenths) return true;
    return false;
}

int IntoKeyRange(int staffPos) {
    while (staffPos < KEY_LOW) staffPos += PITCH_CLASSES;
    while (staffPos > KEY_HIGH) staffPos -= PITCH_CLASSES;
    return staffPos;
}

// The key's alterations when every pitch moves by `komas` and every staff
// position by `steps`; the cost counts the alterations, with no sign a
// great cost.
int MovedKey(const ClassKomas& key, int komas, int steps, int system, ClassKomas& moved) {
    int cost = 0;
    for (int c = 0; c < PITCH_CLASSES; ++c) {
        const int p = 7 + c;  // F4..E5
        const int q = p + steps;
        const int v = 10 * (NaturalKomas(p) + komas) + key[static_cast<std::size_t>(c)] -
                      10 * NaturalKomas(q);
        moved[static_cast<std::size_t>(PitchClass(q))] = v;
        cost += std::abs(v) + (HasSign(IntoKeyRange(q), v, system) ? 0 : 10000);
    }
    return cost;
}

// Staff steps for an interval: those that keep the moved key's alterations
// smallest, the nearest to the interval's size in steps on a tie.
int StepsFor(const ClassKomas& key, int komas, int system) {
    const double ideal = komas * 7.0 / KOMAS_PER_OCTAVE;
    const int base = static_cast<int>(std::lround(ideal));
    int best = base, bestCost = std::numeric_limits<int>::max();
    for (int d : {base, base - 1, base + 1}) {
        ClassKomas moved{};
        const int cost = MovedKey(key, komas, d, system, moved);
        if (cost < bestCost || (cost == bestCost && std::abs(d - ideal) < std::abs(best - ideal))) {
            best = d;
            bestCost = cost;
        }
    }
    return best;
}

// The moved key signature: the piece's entries moved with it (those left
// without an alteration dropped, but for the middle line), then entries for
// the classes that became altered, flats and sharps in their usual order.
// An octave gives back the piece's own key signature.
KeySignature MovedKeySignature(const KeySignature& old, const ClassKomas& moved, int steps,
                               int system) {
    KeySignature entries;
    std::array<bool, PITCH_CLASSES> placed{};
    for (const auto& entry : old) {
        const int q = IntoKeyRange(entry->staffPos + steps);
        const auto c = static_cast<std::size_t>(PitchClass(q));
        if (placed[c] || (moved[c] == 0 && q != STAFF_T)) continue;
        placed[c] = true;
        entries.push_back(MakeAccidental(q, moved[c], system));
    }
    const auto middle = static_cast<std::size_t>(PitchClass(STAFF_T));
    if (!placed[middle]) {
        placed[middle] = true;
        entries.insert(entries.begin(), MakeAccidental(STAFF_T, moved[middle], system));
    }
    for (int c : FLAT_ORDER)
        if (!placed[static_cast<std::size_t>(c)] && moved[static_cast<std::size_t>(c)] < 0)
            entries.push_back(MakeAccidental(FLAT_PLACE[static_cast<std::size_t>(c)],
                                             moved[static_cast<std::size_t>(c)], system));
    for (int c : SHARP_ORDER)
        if (!placed[static_cast<std::size_t>(c)] && moved[static_cast<std::size_t>(c)] > 0)
            entries.push_back(MakeAccidental(SHARP_PLACE[static_cast<std::size_t>(c)],
                                             moved[static_cast<std::size_t>(c)], system));
    // The middle line first, then the flats, then the sharps, as the
    // catalogue writes them; within each the order above stays.
    auto group = [](const std::unique_ptr<sAriza>& e) {
        return e->staffPos == STAFF_T ? 0 : e->komaTenths < 0 ? 1 : 2;
    };
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const auto& a, const auto& b) { return group(a) < group(b); });
    return entries;
}

std::string TrimmedName(std::string_view name) {
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return std::string(name);
}

std::vector<std::string> MakamsWithKey(const ClassKomas& key, int system) {
    std::vector<std::string> names;
    for (int row = 0; row < MAKAM_COUNT; ++row) {
        if (KeyKomas(MakamKeySignature(row, system)) != key) continue;
        std::string name = TrimmedName(MAKAMS[static_cast<std::size_t>(row)].name);
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    return names;
}

const sNota* NoteAt(const FigureArray& figures, int i) {
    return i >= 0 && i < static_cast<int>(figures.size())
               ? As<sNota>(figures[static_cast<std::size_t>(i)].get())
               : nullptr;
}

// The accidental that belongs to the note at i: the figure right before it.
const sAriza* AccidentalOf(const FigureArray& figures, int i) {
    return i > 0 ? As<sAriza>(figures[static_cast<std::size_t>(i - 1)].get()) : nullptr;
}

}  // namespace

TransposeReport Transpose(CRuvenkDoc& doc, const TransposeRequest& request) {
    TransposeReport report;
    const FigureArray& old = doc.figures;
    const int count = static_cast<int>(old.size());
    const bool whole = request.last < request.first;
    const int first = whole ? 0 : std::clamp(request.first, 0, count);
    const int last = whole ? count - 1 : std::clamp(request.last, -1, count - 1);
    const int system = doc.accidentalSystem;
    report.keyMoved = whole;

    // Every note's pitch as it is played now.
    const ClassKomas key = KeyKomas(doc.keySignature);
    std::vector<int> pitch(old.size(), 0);
    KomaState state;
    state.SetKey(key);
    int karar = -1;
    for (int i = 0; i < count; ++i) {
        const sFigur& f = *old[static_cast<std::size_t>(i)];
        if (const sAriza* a = As<sAriza>(&f); a != nullptr) {
            if (const sNota* n = NoteAt(old, i + 1)) state.Alter(n->staffPos, a->komaTenths);
        } else if (const sNota* n = As<sNota>(&f)) {
            pitch[static_cast<std::size_t>(i)] = state.PitchTenths(n->staffPos);
            if (i >= first && i <= last && !n->IsGrace()) karar = i;
        } else if (KomaState::EndsAccidentals(f)) {
            state.Reset();
        }
    }
    if (karar < 0) {
        report.refusal = "Göçürülecek nota yok.";
        return report;
    }

    // The interval and the staff steps.
    if (request.toStep) {
        const int from = NoteAt(old, karar)->staffPos;
        if (request.step < LOWEST_POS || request.step > HIGHEST_POS) {
            report.refusal = "Karar için seçilen perde portede yok.";
            return report;
        }
        report.steps = request.step - from;
        report.komas = NaturalKomas(request.step) - NaturalKomas(from);
    } else {
        if (std::abs(request.komas) > MAX_TRANSPOSE_KOMAS) {
            report.refusal = "Göçürme en çok iki oktav (106 koma) olabilir.";
            return report;
        }
        report.komas = request.komas;
        report.steps = StepsFor(key, report.komas, system);
    }
    ClassKomas movedKey = key;
    KeySignature newKey;
    if (whole) {
        MovedKey(key, report.komas, report.steps, system, movedKey);
        newKey = MovedKeySignature(doc.keySignature, movedKey, report.steps, system);
        movedKey = KeyKomas(newKey);
    }

    // The figures written again in order, with the alterations in force in
    // the moved score.
    FigureArray moved;
    moved.reserve(old.size() + old.size() / 8);
    // Where each figure's place begins in the moved score: a note's begins
    // with its accidental, so the cursor and the mark stay before both.
    std::vector<int> newIndex(old.size() + 1, 0);
    std::vector<UnsignedPitch> withoutSign;
    state.SetKey(movedKey);
    int lastNotePos = -1;
    for (int i = 0; i < count; ++i) {
        newIndex[static_cast<std::size_t>(i)] = static_cast<int>(moved.size());
        const sFigur& f = *old[static_cast<std::size_t>(i)];
        if (As<sAriza>(&f) != nullptr && NoteAt(old, i + 1) != nullptr) continue;  // with its note
        if (const sNota* n = As<sNota>(&f)) {
            const bool inside = i >= first && i <= last;
            const sAriza* written = AccidentalOf(old, i);
            const int target =
                pitch[static_cast<std::size_t>(i)] + (inside ? 10 * report.komas : 0);
            const int home = n->staffPos + (inside ? report.steps : 0);
            // The position needing no accidental, then one with an exact sign,
            // then one altered by no more than five komas, then the
            // nearest to where the steps take the note. An alteration of a
            // whole tone or more is no spelling.
            int best = -1, bestAlter = 0;
            std::tuple<bool, bool, bool, int> bestRank;
            for (int q : {home, home - 1, home + 1}) {
                if (q < LOWEST_POS || q > HIGHEST_POS || (!inside && q != home)) continue;
                const int alter = target - 10 * NaturalKomas(q);
                if (std::abs(alter) >= MAX_ALTERATION) continue;
                const bool needs = written != nullptr || state.At(q) != alter;
                const std::tuple<bool, bool, bool, int> rank{
                    needs, needs && !HasSign(q, alter, system), std::abs(alter) > HALF_TONE,
                    std::abs(q - home)};
                if (best < 0 || rank < bestRank) {
                    best = q;
                    bestAlter = alter;
                    bestRank = rank;
                }
            }
            const bool bestNeeds = std::get<0>(bestRank);
            if (best < 0) {
                report.refusal = "Göçürülen notalardan biri (" + std::to_string(i + 1) +
                                 ". şekil) portenin dışına çıkıyor; nota değiştirilmedi.";
                return report;
            }
            if (bestNeeds) {
                if (!inside && written != nullptr) {
                    moved.push_back(CloneFigure(*written));
                } else {
                    moved.push_back(MakeAccidental(best, bestAlter, system));
                    if (!HasSign(best, bestAlter, system))
                        withoutSign.push_back(
                            {static_cast<int>(moved.size()) - 1, best, bestAlter});
                }
                state.Alter(best, bestAlter);
            }
            auto note = std::make_unique<sNota>(*n);
            note->staffPos = best;
            note->advance = sNota::AdvanceFor(best, note->value);
            moved.push_back(std::move(note));
            lastNotePos = best;
            if (inside) ++report.notes;
            continue;
        }
        auto copy = CloneFigure(f);
        if (auto* dot = As<sNokta>(copy.get()); dot != nullptr && NoteAt(old, i - 1) != nullptr)
            dot->staffPos = lastNotePos;
        if (KomaState::EndsAccidentals(f)) state.Reset();
        moved.push_back(std::move(copy));
    }
    newIndex[old.size()] = static_cast<int>(moved.size());
    if (static_cast<int>(moved.size()) > MAX_FIGURES) {
        report.refusal = std::string(TOO_LARGE_MESSAGE);
        return report;
    }

    // Everything checked: the score changes.
    // The cursor stays before the figure it stood before; a selection (from
    // the figure after the lower of mark and cursor, through the figure
    // before the higher) keeps the same figures.
    auto before = [&](int i) {
        return newIndex[static_cast<std::size_t>(std::clamp(i, 0, count))];
    };
    if (doc.markIndex >= 0) {
        const bool markLow = doc.markIndex <= doc.cursorIndex;
        const int low = std::min(doc.markIndex, doc.cursorIndex);
        const int high = std::max(doc.markIndex, doc.cursorIndex);
        const int newLow = low >= 1 ? before(low - 1) + 1 : low;
        const int newHigh = before(high);
        doc.markIndex = markLow ? newLow : newHigh;
        doc.cursorIndex = markLow ? newHigh : newLow;
    } else {
        doc.cursorIndex = before(doc.cursorIndex);
    }
    doc.figures = std::move(moved);
    if (whole) {
        for (const auto& entry : newKey)
            if (!HasSign(entry->staffPos, entry->komaTenths, system))
                report.keyWithoutSign.push_back(entry->staffPos);
        doc.keySignature = std::move(newKey);
        report.makams = MakamsWithKey(movedKey, system);
    }
    report.withoutSign = std::move(withoutSign);
    if (!report.withoutSign.empty() || !report.keyWithoutSign.empty()) doc.showKomaValue = 1;
    doc.SetModifiedFlag();
    report.done = true;
    return report;
}

std::string TransposeReportText(const TransposeReport& report) {
    if (!report.done) return report.refusal;
    std::string text = std::to_string(report.notes) + " nota " +
                       std::to_string(std::abs(report.komas)) + " koma " +
                       (report.komas < 0 ? "aşağı" : "yukarı") + " göçürüldü (porte üzerinde " +
                       std::to_string(std::abs(report.steps)) + " basamak).";
    if (report.keyMoved) {
        if (report.makams.empty()) {
            text += "\nDonanım da göçürüldü; katalogda bu donanımla yazılan makam yok.";
        } else {
            text += "\nDonanım da göçürüldü; bu donanımla yazılan makamlar: ";
            for (std::size_t i = 0; i < report.makams.size(); ++i)
                text += (i > 0 ? ", " : "") + report.makams[i];
            text += ".";
        }
    }
    auto komaText = [](int tenths) {
        std::string s = std::to_string(std::abs(tenths) / 10);
        if (tenths % 10 != 0) s += "," + std::to_string(std::abs(tenths) % 10);
        return (tenths < 0 ? "-" : "+") + s;
    };
    for (int pos : report.keyWithoutSign)
        text += "\nDonanımda " + std::string(1, NOTE_LETTERS[static_cast<std::size_t>(pos)]) +
                " perdesinin değişikliği için bu sistemde işaret yok; koma sayısıyla gösterildi.";
    if (!report.withoutSign.empty()) {
        text += "\nBu sistemde işareti olmayan " + std::to_string(report.withoutSign.size()) +
                " değişiklik koma sayısıyla gösterildi:";
        for (const UnsignedPitch& u : report.withoutSign)
            text += "\n  " + std::to_string(u.index + 1) + ". şekil: " +
                    std::string(1, NOTE_LETTERS[static_cast<std::size_t>(u.staffPos)]) + " " +
                    komaText(u.komaTenths) + " koma";
    }
    return text;
}

int ParseStaffStep(std::string_view text) {
    if (text.size() == 1) {
        const int pos = FindChar(text[0], NOTE_LETTERS);
        if (pos <= HIGHEST_POS) return pos;
    }
    if (text.empty() || text.size() > 2) return -1;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        value = 10 * value + (c - '0');
    }
    return value <= HIGHEST_POS ? value : -1;
}
