// Texts typed for remarks and voltas are stored without double quotes, which
// end a text in the score file: each becomes two apostrophes.
#pragma once

#include <string>
#include <string_view>

inline std::string ReplaceQuotes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '"')
            out += "''";
        else
            out += c;
    }
    return out;
}
