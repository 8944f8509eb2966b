/*
 * Converts between code page 1254 bytes and UTF-8. The bytes 0x80 to 0xFF are first mapped to code
 * points by one function. The reverse map is built from that same function, so reading and writing
 * agree byte for byte. ASCII passes through unchanged both ways. Reading never fails. Writing
 * turns code points missing from the reverse map into '?'. Cp1254Unwritable uses the same decoder
 * to report exactly those characters.
 */
#include "model/Cp1254.h"

#include <array>
#include <cstdint>
#include <unordered_map>

namespace {

// Code points of the bytes 0x80..0x9F; the undefined ones keep their own value.
constexpr std::array<char32_t, 32> kHigh80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x008E, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178,  // 98..9F
};

char32_t ByteToCodePoint(std::uint8_t b) {
    // Bytes 0x80..0x9F come from the table. Above that, a byte is its own code point except for
    // the six letters below.
    if (b >= 0x80 && b < 0xA0) return kHigh80[b - 0x80];
    switch (b) {
        case 0xD0: return 0x011E;  // Ğ
        case 0xDD: return 0x0130;  // İ
        case 0xDE: return 0x015E;  // Ş
        case 0xF0: return 0x011F;  // ğ
        case 0xFD: return 0x0131;  // ı
        case 0xFE: return 0x015F;  // ş
        default: return b;
    }
}

const std::unordered_map<char32_t, std::uint8_t>& CodePointToByte() {
    // Built once, on the first call, by running every high byte through ByteToCodePoint. A code
    // point outside its results, such as U+FFFD, is never found.
    static const std::unordered_map<char32_t, std::uint8_t> map = [] {
        std::unordered_map<char32_t, std::uint8_t> m;
        for (int b = 0x80; b <= 0xFF; ++b) m[ByteToCodePoint(static_cast<std::uint8_t>(b))] = static_cast<std::uint8_t>(b);
        return m;
    }();
    return map;
}

void AppendUtf8(std::string& out, char32_t cp) {
    // Every code point passed in comes from ByteToCodePoint and stays below 0x10000, so three
    // bytes suffice. For example, 0x011F becomes 0xC4 0x9F.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 character at text[i]; advances i. Returns U+FFFD for a
// broken sequence (one byte is consumed).
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    auto b0 = static_cast<std::uint8_t>(text[i++]);
    if (b0 < 0x80) return b0;
    // The lead byte gives the count of continuation bytes: 0xF0..0xF7 three, 0xE0..0xEF two,
    // 0xC2..0xDF one. Stray continuation bytes, 0xC0, 0xC1 and 0xF8 upward get -1 and are refused.
    int extra = b0 >= 0xF0 && b0 < 0xF8 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC2 && b0 < 0xE0 ? 1 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) > text.size()) return 0xFFFD;
    // Keeps the lead byte's payload bits: 0x1F for two-byte sequences, 0x0F for three, 0x07 for
    // four.
    char32_t cp = b0 & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        auto b = static_cast<std::uint8_t>(text[i + static_cast<std::size_t>(k)]);
        // The index has not moved past the continuation bytes, so only the lead byte is consumed
        // and the bad byte is decoded afresh.
        if ((b & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<std::size_t>(extra);
    return cp;
}

}  // namespace

std::string Cp1254ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char c : bytes) {
        auto b = static_cast<std::uint8_t>(c);
        if (b < 0x80)
            out += c;
        else
            AppendUtf8(out, ByteToCodePoint(b));
    }
    return out;
}

std::string Utf8ToCp1254(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto& map = CodePointToByte();
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = NextCodePoint(text, i);
        if (cp < 0x80) {
            out += static_cast<char>(cp);
            continue;
        }
        auto it = map.find(cp);
        out += it != map.end() ? static_cast<char>(it->second) : '?';
    }
    return out;
}

std::string Cp1254Unwritable(std::string_view text) {
    std::string lost;
    const auto& map = CodePointToByte();
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const char32_t cp = NextCodePoint(text, i);
        // Appends the original bytes of the character. A broken sequence decodes to U+FFFD, which
        // the map lacks, so its one byte is reported.
        if (cp >= 0x80 && map.find(cp) == map.end()) lost.append(text.substr(start, i - start));
    }
    return lost;
}

int Utf8Length(std::string_view text) {
    int n = 0;
    for (char c : text)
        if ((static_cast<std::uint8_t>(c) & 0xC0) != 0x80) ++n;
    return n;
}
