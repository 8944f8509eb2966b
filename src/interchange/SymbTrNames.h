// Names in SymbTr files and how they meet our catalogue: the file name's
// makam, form, usul, title and composer slugs (lower-case ASCII, "_" for
// blanks), the usul names of usul rows, and the spelling variants between the
// collection and our tables.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Lower-case ASCII form of a UTF-8 text: Turkish letters lose their marks
// (ç→c, ğ→g, ı and İ→i, ö→o, ş→s, ü→u, â→a, î→i, û→u); other bytes stay.
std::string FoldTurkish(std::string_view text);
// The comparison key of a name: folded, keeping only letters and digits.
std::string NameKey(std::string_view text);

// The five slugs of "makam--form--usul--title--composer.txt" (any directory
// and extension removed); missing slugs are empty.
struct SymbTrFileName {
    std::string makam, form, usul, title, composer;
};
SymbTrFileName SplitSymbTrFileName(std::string_view path);

// The row of our makam table for a makam slug (aliases of the collection's
// spellings included), or -1.
int FindMakamRow(std::string_view slug);
// The row of our form table for a form slug, or -1.
int FindFormRow(std::string_view slug);

// Words whose Turkish spelling we know, by their NameKey.
class TurkishWords {
public:
    TurkishWords() = default;
    // Adds the words of our makam, form and usul tables.
    void AddCatalogue();
    // Adds a word; the first spelling added for a key stays.
    void Add(std::string_view word);
    // The known spelling of a slug word, or empty.
    std::string_view Find(std::string_view asciiWord) const;

private:
    std::unordered_map<std::string, std::string> words_;  // by NameKey
};

// A slug as words: "_" becomes a blank, each word takes its Turkish spelling
// when `words` knows it; `capitalizeAll` capitalizes every word, otherwise
// only the first (Turkish rules: i → İ).
std::string PrettySlug(std::string_view slug, const TurkishWords& words, bool capitalizeAll);

// The usul row that a SymbTr usul fits: matched by name (with the
// collection's aliases) and beat count; metres written at twice or half our
// beat count are rescaled (Düyek as 16/8 becomes 8/4, Devr-i Kebîr as 14/2
// becomes 28/4), which keeps the cycle's length.
struct UsulMatch {
    int row = -1;  // -1: no row fits
    int metre = 0;
    int unit = 0;
    std::string name;        // our table's name, or the file's when no row fits
    bool nameKnown = false;  // some row has the name, but not the beat count
};
UsulMatch MatchUsul(std::string_view name, int metre, int unit);

// Sub-measure lengths in beats for an usul row with more than 15 beats, as
// the usul table's measure-length string gives them; empty when it has none.
std::vector<int> SubMeasureBeats(int usulRow);
