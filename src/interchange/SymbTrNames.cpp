/*
 * Turns Turkish names and file-name slugs into comparable keys and looks them up in the catalogue
 * tables. FoldTurkish replaces the listed two-byte letters with ASCII letters and lower-cases
 * ASCII, and NameKey then keeps only ASCII letters and digits, so differently accented or spaced
 * spellings share one key. Slugs pass through the alias tables before being compared with keys
 * built from each catalogue row's name; rows are scanned in order and the first match wins.
 * TurkishWords indexes catalogue words by key so PrettySlug can restore accents and capitals, and
 * MatchUsul combines a name match with a beat check.
 */
#include "interchange/SymbTrNames.h"

#include <array>
#include <cctype>

#include "model/Catalogue.h"

namespace {

// Two-byte UTF-8 Turkish letters and their plain ASCII letter.
struct Fold {
    // The two bytes of one letter, compared byte for byte against the input.
    unsigned char lead, trail;
    char ascii;
};
constexpr std::array<Fold, 22> FOLDS = {{
    {0xC3, 0xA7, 'c'}, {0xC3, 0x87, 'c'},  // ç Ç
    {0xC4, 0x9F, 'g'}, {0xC4, 0x9E, 'g'},  // ğ Ğ
    {0xC4, 0xB1, 'i'}, {0xC4, 0xB0, 'i'},  // ı İ
    {0xC3, 0xB6, 'o'}, {0xC3, 0x96, 'o'},  // ö Ö
    {0xC5, 0x9F, 's'}, {0xC5, 0x9E, 's'},  // ş Ş
    {0xC3, 0xBC, 'u'}, {0xC3, 0x9C, 'u'},  // ü Ü
    {0xC3, 0xA2, 'a'}, {0xC3, 0x82, 'a'},  // â Â
    {0xC3, 0xAE, 'i'}, {0xC3, 0x8E, 'i'},  // î Î
    {0xC3, 0xBB, 'u'}, {0xC3, 0x9B, 'u'},  // û Û
    {0xC3, 0xAA, 'e'}, {0xC3, 0x8A, 'e'},  // ê Ê
    {0xC3, 0xB4, 'o'}, {0xC3, 0x94, 'o'},  // ô Ô
}};

// Lower-case Turkish letters and their capitals, as UTF-8.
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> CAPITALS = {{
    {"ç", "Ç"},
    {"ğ", "Ğ"},
    {"ı", "I"},
    {"ö", "Ö"},
    {"ş", "Ş"},
    {"ü", "Ü"},
    {"â", "Â"},
    {"î", "Î"},
    {"û", "Û"},
    {"i", "İ"},
}};

// Makam slugs of the collection spelled otherwise than our table, as name
// keys: slug key, then the key of our row's name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 11> MAKAM_ALIASES = {{
    {"nihavent", "nihavend"},
    {"suzinak", "suznak"},
    {"sedaraban", "seddiaraban"},
    {"hicazuzzal", "uzzal"},
    {"yenicargah", "cargah"},
    {"zirgulelisuzinak", "zirgulelisuznak"},
    {"hicazzirgule", "zirgulelihicaz"},
    {"bayati", "beyati"},
    {"bayatiaraban", "beyatiaraban"},
    {"bayatiarabanbuselik", "beyatiarabanbuselik"},
    {"bayatibuselik", "beyatibuselik"},
}};

// Form slugs spelled otherwise than our table.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> FORM_ALIASES = {{
    {"nakisbeste", "nakisbaeste"},
    {"mevlit", "mevlid"},
    {"ayin", "ayiniserif"},
    {"sazsemai", "sazsemaisi"},
    {"karci", "karce"},
}};

// Usul names of the collection spelled otherwise than our table.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> USUL_ALIASES = {{
    {"agirevfer", "evfer"},
    {"frenkcin", "firenkcin"},
    {"cenkiharbi", "cengiharbi"},
    {"turkaksak", "turkaksagi"},
}};

// A key absent from the table comes back unchanged, so aliases only redirect the spellings they
// list.
std::string_view Alias(std::string_view key, const auto& table) {
    for (const auto& [from, to] : table)
        if (from == key) return to;
    return key;
}

// Drops a parenthesised part ("Hafîf (ağır)") and a trailing Roman numeral
// that numbers a variant ("Yürük Semâî III").
std::string UsulKey(std::string_view name) {
    std::string cleaned;
    // Counts open parentheses; a stray ')' is clamped at zero so that it cannot hide the text
    // after it.
    int depth = 0;
    for (char c : name) {
        if (c == '(')
            ++depth;
        else if (c == ')')
            depth = depth > 0 ? depth - 1 : 0;
        else if (depth == 0)
            cleaned += c == '_' ? ' ' : c;
    }
    // Trailing blanks are trimmed so that the numeral test below sees the numeral as a true
    // suffix.
    std::string folded = FoldTurkish(cleaned);
    while (!folded.empty() && folded.back() == ' ') folded.pop_back();
    // At most one numeral is removed, and the size check keeps a name that is nothing but a
    // numeral: "semai iii" becomes "semai", while " i" alone stays.
    for (std::string_view numeral : {" iii", " ii", " iv", " v", " i"}) {
        if (folded.size() > numeral.size() &&
            folded.compare(folded.size() - numeral.size(), numeral.size(), numeral) == 0) {
            folded.resize(folded.size() - numeral.size());
            break;
        }
    }
    // NameKey then drops the blanks and punctuation that are still left.
    return NameKey(folded);
}

}  // namespace

std::string FoldTurkish(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        // A byte of 0x80 or more starts a pair only when another byte follows it; a lone last byte
        // falls through and is copied.
        if (c >= 0x80 && i + 1 < text.size()) {
            auto t = static_cast<unsigned char>(text[i + 1]);
            bool folded = false;
            for (const Fold& f : FOLDS) {
                if (f.lead == c && f.trail == t) {
                    out += f.ascii;
                    folded = true;
                    break;
                }
            }
            if (folded) {
                ++i;
                continue;
            }
        }
        // Non-ASCII bytes that are not in FOLDS are copied unchanged, so std::tolower only ever
        // sees ASCII.
        out += c < 0x80 ? static_cast<char>(std::tolower(c)) : static_cast<char>(c);
    }
    return out;
}

std::string NameKey(std::string_view text) {
    std::string folded = FoldTurkish(text), key;
    for (char c : folded)
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) key += c;
    return key;
}

SymbTrFileName SplitSymbTrFileName(std::string_view path) {
    // Directory and extension are stripped; dot > 0 keeps a name that starts with a dot whole.
    if (auto slash = path.find_last_of("/\\"); slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    if (auto dot = path.rfind('.'); dot != std::string_view::npos && dot > 0)
        path = path.substr(0, dot);
    // Five "--"-separated fields; any fields after the last one found stay empty.
    std::array<std::string, 5> parts;
    std::size_t start = 0;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        std::size_t sep = path.find("--", start);
        // The last slug takes the rest (a composer slug may hold "--" no more).
        if (k + 1 == parts.size() || sep == std::string_view::npos) {
            parts[k] = std::string(path.substr(start));
            break;
        }
        parts[k] = std::string(path.substr(start, sep - start));
        start = sep + 2;
    }
    return {parts[0], parts[1], parts[2], parts[3], parts[4]};
}

int FindMakamRow(std::string_view slug) {
    // The alias is applied to the slug's key, so the alias tables hold keys rather than spellings.
    const std::string key{Alias(NameKey(slug), MAKAM_ALIASES)};
    // A slug with no letters or digits gives -1 and never matches a row.
    if (key.empty()) return -1;
    for (int i = 0; i < MAKAM_COUNT; ++i)
        if (NameKey(MAKAMS[static_cast<std::size_t>(i)].name) == key) return i;
    return -1;
}

int FindFormRow(std::string_view slug) {
    const std::string key{Alias(NameKey(slug), FORM_ALIASES)};
    if (key.empty()) return -1;
    for (int i = 0; i < FORM_COUNT; ++i)
        if (NameKey(FORMS[static_cast<std::size_t>(i)]) == key) return i;
    return -1;
}

void TurkishWords::AddCatalogue() {
    // Splits on single blanks; the blank > start check skips the empty words that doubled blanks
    // would give.
    auto addWords = [this](std::string_view name) {
        std::size_t start = 0;
        while (start < name.size()) {
            std::size_t blank = name.find(' ', start);
            if (blank == std::string_view::npos) blank = name.size();
            if (blank > start) Add(name.substr(start, blank - start));
            start = blank + 1;
        }
    };
    for (const MakamRow& m : MAKAMS) addWords(m.name);
    for (std::string_view f : FORMS) addWords(f);
    for (const UsulRow& u : USULS) addWords(u.name);
}

void TurkishWords::Add(std::string_view word) {
    std::string key = NameKey(word);
    // Words with no letters or digits are not indexed.
    if (!key.empty()) words_.emplace(std::move(key), std::string(word));
}

std::string_view TurkishWords::Find(std::string_view asciiWord) const {
    auto it = words_.find(NameKey(asciiWord));
    // An unknown word yields an empty view, which PrettySlug reads as not found and then keeps the
    // slug's own spelling.
    return it == words_.end() ? std::string_view{} : std::string_view(it->second);
}

namespace {

std::string Capitalize(std::string_view word) {
    // Multibyte lower-case letters are handled here because std::toupper works on single bytes;
    // "i" becomes the dotted capital and the dotless letter becomes "I".
    for (const auto& [lower, upper] : CAPITALS)
        if (word.substr(0, lower.size()) == lower)
            return std::string(upper) + std::string(word.substr(lower.size()));
    std::string out(word);
    if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

}  // namespace

std::string PrettySlug(std::string_view slug, const TurkishWords& words, bool capitalizeAll) {
    std::string out;
    std::size_t start = 0;
    bool first = true;
    // The <= lets the word after the last underscore be handled, and empty words from doubled
    // underscores are skipped.
    while (start <= slug.size()) {
        std::size_t sep = slug.find('_', start);
        if (sep == std::string_view::npos) sep = slug.size();
        std::string_view word = slug.substr(start, sep - start);
        if (!word.empty()) {
            std::string_view known = words.Find(word);
            std::string spelled = known.empty() ? std::string(word) : std::string(known);
            // The first word is always capitalized; with capitalizeAll false, "hicaz_sarki" gives
            // a capital only on its first word.
            if (first || capitalizeAll) spelled = Capitalize(spelled);
            if (!out.empty()) out += ' ';
            out += spelled;
            first = false;
        }
        start = sep + 1;
    }
    return out;
}

UsulMatch MatchUsul(std::string_view name, int metre, int unit) {
    UsulMatch match;
    match.metre = metre;
    match.unit = unit;
    // The trimmed source name stays as the result's name whenever no row fits.
    std::string trimmed(name);
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    match.name = trimmed;
    const std::string key{Alias(UsulKey(name), USUL_ALIASES)};
    // A missing key or a metre or unit outside 1..9999 leaves the match without a row; the upper
    // bound keeps the doubling below inside int range.
    if (key.empty() || metre <= 0 || unit <= 0 || metre > 9999 || unit > 9999) return match;

    // Fits the row when the beats agree, or agree after doubling or halving
    // both metre and unit.
    auto fit = [&](int row) {
        const int beats = USULS[static_cast<std::size_t>(row)].beats;
        // For a row of 8 beats: metre 8 with unit 8 stays (8,8); metre 4 with unit 8 doubles to
        // (8,16); metre 16 with unit 16 halves to (8,8). An odd unit is never halved.
        if (beats == metre) return std::pair{metre, unit};
        if (beats == 2 * metre && unit > 0) return std::pair{2 * metre, 2 * unit};
        if (2 * beats == metre && unit % 2 == 0 && unit > 0) return std::pair{metre / 2, unit / 2};
        return std::pair{0, 0};
    };
    auto take = [&](int row, std::pair<int, int> mu) {
        match.row = row;
        match.metre = mu.first;
        match.unit = mu.second;
        match.name = std::string(USULS[static_cast<std::size_t>(row)].name);
    };
    // Exact names first, then names that contain the key ("Devr-i Revân"
    // in "Sarki Devr-i Revâni"), in table order.
    for (bool exact : {true, false}) {
        for (int row = 0; row < USUL_COUNT; ++row) {
            const std::string rowKey = NameKey(USULS[static_cast<std::size_t>(row)].name);
            const bool named =
                exact ? rowKey == key : key.size() >= 4 && rowKey.find(key) != std::string::npos;
            if (!named) continue;
            // Set even when the beats then fail to fit, so the caller can tell a metre mismatch
            // from an unknown name.
            match.nameKnown = true;
            if (auto mu = fit(row); mu.first > 0) {
                take(row, mu);
                return match;
            }
        }
    }
    return match;
}

std::vector<int> SubMeasureBeats(int row) {
    if (row < 0 || row >= USUL_COUNT) return {};
    const UsulRow& u = USULS[static_cast<std::size_t>(row)];
    // An usul of 15 beats or fewer gets no sub-measures; a longer one gets one beat count per
    // character of measureLengths, each read as a single digit.
    if (u.beats <= 15) return {};
    std::vector<int> beats;
    for (char c : u.measureLengths) beats.push_back(c - '0');
    return beats;
}
