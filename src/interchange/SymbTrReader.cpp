/*
 * Splits a SymbTr score's text into lines, requires a first line of thirteen tab-separated fields
 * starting with "Sira", and turns each later non-blank line into a SymbTrRow after checking its
 * integer, duration, offset and, for sounding rows, pitch fields. The first failure ends the read
 * with a Turkish message led by the row number, and the rows read before it stay in the vector.
 * ParsePitch53 and ParsePitchAE name the step differently and share ParseOctaveAndKomas for the
 * rest.
 */
#include "interchange/SymbTrReader.h"

#include <array>
#include <charconv>

namespace {

constexpr int COLUMNS = 13;
// Checked on the whole-number quotient pay / payda, so 129/2 (64.5) still passes while 130/2 (65)
// fails.
constexpr int MAX_WHOLES = 64;
// Komas from C to each natural step: C D E F G A B are 9 9 4 9 9 9 4 apart.
constexpr std::array<int, 7> STEP_KOMAS = {0, 9, 18, 22, 31, 40, 49};
// Solfège names in step order.
constexpr std::array<std::string_view, 7> STEP_NAMES = {"Do", "Re", "Mi", "Fa", "Sol", "La", "Si"};

// Enumerators are the fields' positions in a line, in the order COLUMN_NAMES spells them, so f[c]
// and COLUMN_NAMES[c] refer to the same column.
enum Column { SIRA, KOD, NOTA53, NOTA_AE, KOMA53, KOMA_AE, PAY, PAYDA, MS, LNS, BAS, SOZ1, OFFSET };
constexpr std::array<std::string_view, COLUMNS> COLUMN_NAMES = {
    "Sira",  "Kod", "Nota53", "NotaAE", "Koma53", "KomaAE", "Pay",
    "Payda", "Ms",  "LNS",    "Bas",    "Soz1",   "Offset"};

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ')) s.remove_suffix(1);
    return s;
}

// std::from_chars takes no leading '+', so one is removed first; trailing text ("12a"), an empty
// field and values outside int all fail.
bool ParseInt(std::string_view text, int& value) {
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc{} && ptr == end && !text.empty();
}

bool ParseDouble(std::string_view text, double& value) {
    text = TrimBlanks(text);
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc{} && ptr == end && !text.empty();
}

// Splits one line at tabs into exactly COLUMNS fields; false otherwise.
bool SplitFields(std::string_view line, std::array<std::string_view, COLUMNS>& fields, int& count) {
    count = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t tab = line.find('\t', start);
        std::string_view field = line.substr(
            start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        // Fields past the thirteenth are counted but not stored, so count gives the real number
        // for the error message: a line with no tab yields count 1, one with fourteen fields count
        // 14, both false.
        if (count < COLUMNS) fields[static_cast<std::size_t>(count)] = field;
        ++count;
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return count == COLUMNS;
}

std::string RowPrefix(int row) {
    return "satır " + std::to_string(row) + ": ";
}

}  // namespace

int SymbTrPitch::Koma53() const {
    // Octave + 1 puts C4 at 53 × 5 = 265; Fa5#3 gives 53 × 6 + 22 + 3 = 343.
    return 53 * (octave + 1) + STEP_KOMAS[static_cast<std::size_t>(step)] + komas;
}

namespace {

// The octave digit and the optional "#n" or "bn" after a step's name.
bool ParseOctaveAndKomas(std::string_view rest, int step, SymbTrPitch& pitch) {
    // "4b4" gives octave 4 and komas −4, while "4#10" and "4b0" fail; step and octave are written
    // even when the accidental then fails.
    if (rest.empty() || rest[0] < '0' || rest[0] > '9') return false;
    pitch.step = step;
    pitch.octave = rest[0] - '0';
    rest.remove_prefix(1);
    pitch.komas = 0;
    if (rest.empty()) return true;
    if (rest.size() != 2 || (rest[0] != '#' && rest[0] != 'b') || rest[1] < '1' || rest[1] > '9')
        return false;
    pitch.komas = (rest[0] == '#' ? 1 : -1) * (rest[1] - '0');
    return true;
}

}  // namespace

bool ParsePitch53(std::string_view text, SymbTrPitch& pitch) {
    text = TrimBlanks(text);
    for (int step = 0; step < 7; ++step) {
        std::string_view name = STEP_NAMES[static_cast<std::size_t>(step)];
        if (text.substr(0, name.size()) != name) continue;
        // "Sol" and "Si" share no prefix with a digit after it: no clash.
        return ParseOctaveAndKomas(text.substr(name.size()), step, pitch);
    }
    return false;
}

bool ParsePitchAE(std::string_view text, SymbTrPitch& pitch) {
    text = TrimBlanks(text);
    constexpr std::string_view LETTERS = "CDEFGAB";
    if (text.empty()) return false;
    const std::size_t step = LETTERS.find(text[0]);
    if (step == std::string_view::npos) return false;
    return ParseOctaveAndKomas(text.substr(1), static_cast<int>(step), pitch);
}

bool IsOrnamentKod(int kod) {
    switch (kod) {
        case 1:
        case 4:
        case 7:
        case 10:
        case 11:
        case 12:
        case 16:
        case 23:
        case 24:
        case 28:
        case 32:
        case 43:
        case 44:
            return true;
        default:
            return false;
    }
}

bool ReadSymbTrRows(std::string_view text, std::vector<SymbTrRow>& rows, std::string& error) {
    rows.clear();
    // A UTF-8 byte-order mark is skipped before the header check, so a file holding only a mark
    // counts as not SymbTr.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    rows.reserve(text.size() / 40);
    std::array<std::string_view, COLUMNS> f{};
    int lineNo = 0;
    // The header row is the first line, even when that is blank or missing.
    auto notSymbTr = [&] {
        error =
            "SymbTr notası değil: ilk satır Sira, Kod, Nota53, ... başlık satırı olmalı "
            "(13 sütun)";
        return false;
    };
    // An empty text has no header line at all, so it fails here rather than in the loop, which
    // never runs for it.
    if (text.empty()) return notSymbTr();
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Blank lines still advance the count, so a row's number is its file line minus one.
        const int row = lineNo++;  // the header is row 0
        // A blank first line is not skipped: splitting it gives one field, and the header check
        // fails.
        if (line.empty() && row != 0) continue;
        int count = 0;
        const bool complete = SplitFields(line, f, count);
        if (row == 0) {
            // Only the field count and the first name are checked; the other twelve header names
            // are not compared.
            if (!complete || TrimBlanks(f[SIRA]) != "Sira") return notSymbTr();
            continue;
        }
        if (!complete) {
            error = RowPrefix(row) + std::to_string(count) + " sütun var, " +
                    std::to_string(COLUMNS) + " olmalı";
            return false;
        }
        SymbTrRow r;
        r.row = row;
        // Columns are parsed in this order, so the first non-integer among them is the one named
        // in the message.
        for (Column c : {KOD, KOMA53, KOMA_AE, PAY, PAYDA, MS, LNS}) {
            int* target = c == KOD       ? &r.kod
                          : c == KOMA53  ? &r.koma53
                          : c == KOMA_AE ? &r.komaAE
                          : c == PAY    ? &r.pay
                          : c == PAYDA  ? &r.payda
                          : c == MS     ? &r.ms
                                        : &r.lns;
            if (!ParseInt(f[c], *target)) {
                error = RowPrefix(row) + std::string(COLUMN_NAMES[c]) + " '" + std::string(f[c]) +
                        "' tam sayı değil";
                return false;
            }
        }
        if (r.pay < 0 || r.payda < 0) {
            error = RowPrefix(row) + "eksi süre " + std::to_string(r.pay) + "/" +
                    std::to_string(r.payda);
            return false;
        }
        // No row lasts more than an usul cycle of 64 wholes (usul rows: beats).
        if (r.payda > 0 && r.pay / r.payda > MAX_WHOLES) {
            error = RowPrefix(row) + std::to_string(r.pay) + "/" + std::to_string(r.payda) +
                    " süresi çok uzun";
            return false;
        }
        if (r.payda == 0 && r.pay != 0 && r.pay != 99) {
            error = RowPrefix(row) + std::to_string(r.pay) + "/0 süresinin paydası yok";
            return false;
        }
        if (!ParseDouble(f[OFFSET], r.offset)) {
            error = RowPrefix(row) + "Offset '" + std::string(f[OFFSET]) + "' sayı değil";
            return false;
        }
        r.nota53 = std::string(TrimBlanks(f[NOTA53]));
        r.notaAE = std::string(TrimBlanks(f[NOTA_AE]));
        r.soz1 = std::string(f[SOZ1]);
        // Only note, grace and ornament rows need a pitch, and a rest ("Es") is exempt; NotaAE and
        // the Nota53 of other kinds are stored unchecked.
        const bool sounding = r.kod == KOD_NOTE || r.kod == KOD_GRACE || IsOrnamentKod(r.kod);
        if (sounding && !r.IsRest()) {
            SymbTrPitch p;
            if (!ParsePitch53(r.nota53, p)) {
                error = RowPrefix(row) + "'" + r.nota53 + "' sesi Nota53 yazımına uymuyor";
                return false;
            }
        }
        rows.push_back(std::move(r));
    }
    if (lineNo == 0) {
        error = "dosya boş";
        return false;
    }
    return true;
}
