/*
 * Splits a TrueType font into its tables with FontTables and expands the Windows Unicode BMP map
 * of format 4 into one glyph per character. From that array it writes a single format 6 map and
 * rebuilds the name table around the new family. It drops the signature table and joins the tables
 * again with AssembleFont, so the glyph, metric and hinting tables pass through unchanged.
 * FontFamilyName reads the same name records that RenamedNames rewrites. DirectMapFont reports a
 * failure as empty bytes with the reason in `error`.
 */
#include "qt/TextFonts.h"

#include <algorithm>
#include <vector>

#include "qt/FontTables.h"

namespace {

// Platform 3, encoding 1 marks the Windows Unicode BMP subtables of the cmap and the matching name
// records.
constexpr unsigned kWindows = 3;
constexpr unsigned kUnicodeBmp = 1;
// A format 6 table's length is 16 bits: 10 bytes of header, 2 per character.
constexpr unsigned kMostCharacters = (0xFFFF - 10) / 2;

// The glyph of every character of the Basic Multilingual Plane, from the
// Windows Unicode map of format 4; empty when there is none.
std::vector<std::uint16_t> GlyphsByCharacter(const QByteArray& cmap) {
    // Encoding records follow the 4-byte header, 8 bytes each: platform, encoding and a 32-bit
    // subtable offset. The first Windows Unicode record whose subtable has format 4 is used.
    const unsigned subtables = ReadU16(cmap, 2);
    for (unsigned i = 0; i < subtables; ++i) {
        const qsizetype record = 4 + 8 * static_cast<qsizetype>(i);
        if (ReadU16(cmap, record) != kWindows || ReadU16(cmap, record + 2) != kUnicodeBmp) continue;
        const qsizetype at = ReadU32(cmap, record + 4);
        if (ReadU16(cmap, at) != 4) continue;
        // The stored value is twice the segment count, and 2 reserved bytes separate the end codes
        // from the start codes. With 10 segments, the arrays start at at+14, at+36, at+56 and
        // at+76.
        const unsigned segments = ReadU16(cmap, at + 6) / 2;
        const qsizetype ends = at + 14;
        const qsizetype starts = ends + 2 * segments + 2;
        const qsizetype deltas = starts + 2 * segments;
        const qsizetype offsets = deltas + 2 * segments;
        std::vector<std::uint16_t> glyphs(0x10000, 0);
        for (unsigned s = 0; s < segments; ++s) {
            const unsigned end = ReadU16(cmap, ends + 2 * s);
            const unsigned start = ReadU16(cmap, starts + 2 * s);
            const unsigned delta = ReadU16(cmap, deltas + 2 * s);
            const qsizetype offsetAt = offsets + 2 * s;
            const unsigned offset = ReadU16(cmap, offsetAt);
            // Stopping below 0xFFFF leaves out the closing segment's character and keeps `c` from
            // wrapping when `end` is 0xFFFF.
            for (unsigned c = start; c <= end && c < 0xFFFF; ++c) {
                unsigned glyph = 0;
                if (offset == 0) {
                    // The delta is added modulo 65536: character 0x41 with delta 0xFFE3 maps to
                    // glyph 0x24.
                    glyph = (c + delta) & 0xFFFF;
                } else {
                    // A range offset counts from its own position in the array. A zero read there
                    // means no glyph and gets no delta.
                    glyph = ReadU16(cmap, offsetAt + offset + 2 * (c - start));
                    if (glyph != 0) glyph = (glyph + delta) & 0xFFFF;
                }
                glyphs[c] = static_cast<std::uint16_t>(glyph);
            }
        }
        return glyphs;
    }
    return {};
}

// A character map with one Windows Unicode table of format 6.
QByteArray DirectCmap(const std::vector<std::uint16_t>& glyphs, int& dropped) {
    // Unmapped characters (glyph 0) are trimmed at both ends. If only 0x20 to 0x7E are mapped,
    // then first is 0x20, last is 0x7F and the table holds 95 entries.
    unsigned first = 0;
    while (first < glyphs.size() && glyphs[first] == 0) ++first;
    unsigned last = static_cast<unsigned>(glyphs.size());
    while (last > first && glyphs[last - 1] == 0) --last;
    // At most kMostCharacters entries are written; mapped characters past that are counted in
    // `dropped`, not stored.
    const unsigned end = std::min(last, first + kMostCharacters);
    dropped = 0;
    for (unsigned c = end; c < last; ++c) dropped += glyphs[c] != 0;
    FontBytes b;
    b.U16(0);  // version
    b.U16(1);  // one table
    b.U16(kWindows);
    b.U16(kUnicodeBmp);
    // The subtable follows the 4-byte header and the single 8-byte record.
    b.U32(12);
    b.U16(6);
    b.U16(10 + 2 * (end - first));
    b.U16(0);  // language
    b.U16(first);
    b.U16(end - first);
    for (unsigned c = first; c < end; ++c) b.U16(glyphs[c]);
    return b.Data();
}

// The name table with the copy's family: names 1, 4 and 6 (and the
// typographic family, 16) are the new family's; the copyright, style,
// version and licence names are kept. Windows Unicode names only, which is
// what font readers look for.
QByteArray RenamedNames(const QByteArray& name, const QString& family) {
    // The header holds format, record count and string storage offset. The 12-byte records start
    // at offset 6.
    const unsigned count = ReadU16(name, 2);
    const qsizetype strings = ReadU16(name, 4);
    QString style = QStringLiteral("Regular");
    std::vector<std::pair<unsigned, QByteArray>> kept;  // name id → UTF-16 bytes
    for (unsigned i = 0; i < count; ++i) {
        const qsizetype record = 6 + 12 * static_cast<qsizetype>(i);
        if (ReadU16(name, record) != kWindows || ReadU16(name, record + 2) != kUnicodeBmp ||
            ReadU16(name, record + 4) != 0x0409)
            continue;
        const unsigned id = ReadU16(name, record + 6);
        const QByteArray text =
            name.mid(strings + ReadU16(name, record + 10), ReadU16(name, record + 8));
        // The subfamily name, stored as big-endian UTF-16, becomes the style; without one the
        // style stays Regular.
        if (id == 2) {
            style.clear();
            for (qsizetype k = 0; k + 1 < text.size(); k += 2)
                style += QChar(static_cast<char16_t>(ReadU16(text, k)));
        }
        if (id == 0 || id == 2 || id == 5 || id == 13 || id == 14) kept.emplace_back(id, text);
    }
    auto utf16 = [](const QString& s) {
        FontBytes b;
        for (QChar ch : s) b.U16(ch.unicode());
        return b.Data();
    };
    // "Regular" is left out of the full name. Family "Sans" with style "Bold Italic" gives "Sans
    // Bold Italic" and the PostScript name "Sans-BoldItalic".
    const QString full = style == QLatin1String("Regular") ? family : family + u' ' + style;
    kept.emplace_back(1, utf16(family));
    kept.emplace_back(3, utf16(QStringLiteral("Ruvenk: ") + full));
    kept.emplace_back(4, utf16(full));
    const QString postscript =
        QString(family).remove(u' ') +
        (style == QLatin1String("Regular") ? QString() : u'-' + QString(style).remove(u' '));
    kept.emplace_back(6, utf16(postscript));
    // Records are written in ascending name id order.
    std::sort(kept.begin(), kept.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    FontBytes out, texts;
    out.U16(0);
    out.U16(static_cast<unsigned>(kept.size()));
    // String offsets in each record count from this storage start, which follows the header and
    // all records.
    out.U16(static_cast<unsigned>(6 + 12 * kept.size()));
    for (const auto& [id, text] : kept) {
        out.U16(kWindows);
        out.U16(kUnicodeBmp);
        out.U16(0x0409);
        out.U16(id);
        out.U16(static_cast<unsigned>(text.size()));
        out.U16(static_cast<unsigned>(texts.Size()));
        texts.Append(text);
    }
    out.Append(texts.Data());
    return out.Data();
}

}  // namespace

// Returns the first Windows Unicode family record of any language.
QString FontFamilyName(const QByteArray& font) {
    const QByteArray name = FontTables(font)["name"];
    const unsigned count = ReadU16(name, 2);
    const qsizetype strings = ReadU16(name, 4);
    for (unsigned i = 0; i < count; ++i) {
        const qsizetype record = 6 + 12 * static_cast<qsizetype>(i);
        if (ReadU16(name, record) != kWindows || ReadU16(name, record + 2) != kUnicodeBmp ||
            ReadU16(name, record + 6) != 1)
            continue;
        const QByteArray text =
            name.mid(strings + ReadU16(name, record + 10), ReadU16(name, record + 8));
        QString family;
        for (qsizetype k = 0; k + 1 < text.size(); k += 2)
            family += QChar(static_cast<char16_t>(ReadU16(text, k)));
        return family;
    }
    return {};
}

QByteArray DirectMapFont(const QByteArray& font, const QString& family, QString& error,
                         int* dropped) {
    std::map<QByteArray, QByteArray> tables = FontTables(font);
    // The copy needs glyph outlines and a name table to rename.
    if (tables.empty() || !tables.contains("glyf") || !tables.contains("name")) {
        error = QStringLiteral("not a TrueType font");
        return {};
    }
    const std::vector<std::uint16_t> glyphs = GlyphsByCharacter(tables["cmap"]);
    if (glyphs.empty()) {
        error = QStringLiteral("no Unicode character map of format 4");
        return {};
    }
    int beyond = 0;
    tables["cmap"] = DirectCmap(glyphs, beyond);
    if (dropped != nullptr) *dropped = beyond;
    tables["name"] = RenamedNames(tables["name"], family);
    tables.erase("DSIG");  // a signature of the original
    return AssembleFont(tables);
}
