/*
 * Reads glyph names from the font's CFF table so glyphs can be drawn by name. ReadCffGlyphNames
 * walks the CFF header, then the Name, Top DICT and String INDEXes in sequence. It takes the
 * charset and CharStrings offsets from the first Top DICT and maps each custom glyph name to its
 * glyph id. EmmentalerFont tries candidate files in order, keeps the first that loads with names,
 * and serves outlines through QRawFont.
 */
#include "qt/EmmentalerFont.h"

#include <QDir>
#include <QFileInfo>
#include <QVersionNumber>
#include <algorithm>
#include <utility>

namespace {

// A bounds-checked big-endian reader over a CFF table.
class CffReader {
public:
    explicit CffReader(const QByteArray& data) : data_(data) {}

    bool Has(qsizetype pos, qsizetype n) const {
        // Compares `n` with `size - pos` rather than `pos + n` with `size`, so huge values cannot
        // overflow the check.
        return pos >= 0 && n >= 0 && pos <= data_.size() && n <= data_.size() - pos;
    }
    quint32 Byte(qsizetype pos) const { return static_cast<quint8>(data_[pos]); }
    quint32 Card(qsizetype pos, int size) const {
        quint32 v = 0;
        for (int i = 0; i < size; ++i) v = (v << 8) | Byte(pos + i);
        return v;
    }
    const QByteArray& Data() const { return data_; }

private:
    const QByteArray& data_;
};

// An INDEX structure: the byte ranges of its items.
struct CffIndex {
    std::vector<std::pair<qsizetype, qsizetype>> items;  // start, length
    qsizetype end = 0;                                   // first byte after it
    bool ok = false;
};

CffIndex ReadIndex(const CffReader& r, qsizetype pos) {
    CffIndex index;
    // An INDEX starts with a 2-byte count; a count of 0 is the whole INDEX, just those 2 bytes.
    if (!r.Has(pos, 2)) return index;
    quint32 count = r.Card(pos, 2);
    if (count == 0) {
        index.end = pos + 2;
        index.ok = true;
        return index;
    }
    if (!r.Has(pos + 2, 1)) return index;
    int offSize = static_cast<int>(r.Byte(pos + 2));
    if (offSize < 1 || offSize > 4) return index;
    qsizetype offsets = pos + 3;
    // The count + 1 offsets, each offSize bytes wide, must all be in range before any of them is
    // read.
    if (!r.Has(offsets, static_cast<qsizetype>(count + 1) * offSize)) return index;
    // Offsets are 1-based from the byte before the data. For example, pos 10, count 2 and offSize
    // 1 put the offsets at 13..15 and dataStart at 15, so offset 1 is byte 16.
    qsizetype dataStart = offsets + static_cast<qsizetype>(count + 1) * offSize - 1;
    quint32 previous = r.Card(offsets, offSize);
    for (quint32 i = 1; i <= count; ++i) {
        quint32 next = r.Card(offsets + static_cast<qsizetype>(i) * offSize, offSize);
        // Offsets must not decrease, and each item must lie inside the table; otherwise `ok` stays
        // false.
        if (next < previous || !r.Has(dataStart + previous, next - previous)) return index;
        index.items.emplace_back(dataStart + previous, next - previous);
        previous = next;
    }
    // The last offset marks the end of the data, so the next structure starts here.
    index.end = dataStart + previous;
    index.ok = true;
    return index;
}

// The integer operands of the Top DICT operators we need: charset (15) and
// CharStrings (17).
struct TopDict {
    qsizetype charset = -1;
    qsizetype charStrings = -1;
};

TopDict ReadTopDict(const CffReader& r, qsizetype pos, qsizetype length) {
    TopDict dict;
    std::vector<long> operands;
    qsizetype end = pos + length;
    while (pos < end) {
        quint32 b0 = r.Byte(pos);
        // Bytes 0..21 are operators, and 12 is an escape: its next byte is added to 1200. An
        // operator takes the last operand pushed before it and clears the stack.
        if (b0 <= 21) {  // operator
            int op = static_cast<int>(b0);
            ++pos;
            if (b0 == 12) {
                op = 1200 + static_cast<int>(pos < end ? r.Byte(pos) : 0);
                ++pos;
            }
            if (!operands.empty()) {
                if (op == 15) dict.charset = operands.back();
                if (op == 17) dict.charStrings = operands.back();
            }
            operands.clear();
        } else if (b0 == 28 && pos + 2 < end) {
            operands.push_back(static_cast<qint16>(r.Card(pos + 1, 2)));
            pos += 3;
        } else if (b0 == 29 && pos + 4 < end) {
            operands.push_back(static_cast<qint32>(r.Card(pos + 1, 4)));
            pos += 5;
        } else if (b0 == 30) {  // real number: nibbles up to the 0xf terminator
            ++pos;
            while (pos < end) {
                quint32 b = r.Byte(pos++);
                if ((b & 0x0f) == 0x0f || (b >> 4) == 0x0f) break;
            }
            // Real numbers are skipped and stand on the stack as 0, since the two offsets sought
            // are integers.
            operands.push_back(0);
        } else if (b0 >= 32 && b0 <= 246) {
            // One-byte integers: byte 139 is 0, 32 is -107 and 246 is 107.
            operands.push_back(static_cast<long>(b0) - 139);
            pos += 1;
        } else if (b0 >= 247 && b0 <= 250 && pos + 1 < end) {
            // Two-byte positive integers: byte 247 followed by 0 gives 108, and 250 followed by
            // 255 gives 1131.
            operands.push_back((static_cast<long>(b0) - 247) * 256 + r.Byte(pos + 1) + 108);
            pos += 2;
        } else if (b0 >= 251 && b0 <= 254 && pos + 1 < end) {
            operands.push_back(-(static_cast<long>(b0) - 251) * 256 - r.Byte(pos + 1) - 108);
            pos += 2;
        } else {
            // Ends the scan on an unknown byte, or when a number's bytes would run past `end`,
            // keeping what was found so far.
            break;  // malformed
        }
    }
    return dict;
}

// Strings with an id below this are the standard strings of the format.
constexpr quint32 kStandardStrings = 391;

}  // namespace

QHash<QString, quint32> ReadCffGlyphNames(const QByteArray& cff) {
    QHash<QString, quint32> names;
    CffReader r(cff);
    if (!r.Has(0, 4)) return names;
    // Byte 2 of the header is its size, which is where the Name INDEX begins.
    qsizetype headerSize = r.Byte(2);
    CffIndex nameIndex = ReadIndex(r, headerSize);
    if (!nameIndex.ok) return names;
    CffIndex topIndex = ReadIndex(r, nameIndex.end);
    if (!topIndex.ok || topIndex.items.empty()) return names;
    CffIndex stringIndex = ReadIndex(r, topIndex.end);
    if (!stringIndex.ok) return names;
    // Only the first font of the table is read.
    TopDict top = ReadTopDict(r, topIndex.items[0].first, topIndex.items[0].second);
    if (top.charset <= 2 || top.charStrings <= 0) return names;  // predefined charsets only
    CffIndex charStrings = ReadIndex(r, top.charStrings);
    if (!charStrings.ok) return names;
    // The CharStrings count is the glyph count, which bounds how many charset entries are read.
    const auto glyphCount = static_cast<quint32>(charStrings.items.size());

    auto name = [&](quint32 sid) -> QString {
        // String ids below 391 name standard strings, which are not in the table's String INDEX.
        // They give an empty name and are not added.
        if (sid < kStandardStrings) return {};
        quint32 i = sid - kStandardStrings;
        if (i >= stringIndex.items.size()) return {};
        auto [start, length] = stringIndex.items[i];
        return QString::fromLatin1(cff.constData() + start, length);
    };
    auto add = [&](quint32 gid, quint32 sid) {
        QString n = name(sid);
        // If a name occurs twice, the first glyph id is kept.
        if (!n.isEmpty() && !names.contains(n)) names.insert(n, gid);
    };

    qsizetype pos = top.charset;
    if (!r.Has(pos, 1)) return names;
    quint32 format = r.Byte(pos++);
    // Starting at 1 keeps glyph 0 out of the map, so a lookup result of 0 always means missing.
    quint32 gid = 1;  // glyph 0 is .notdef and is not listed
    if (format == 0) {
        while (gid < glyphCount && r.Has(pos, 2)) {
            add(gid++, r.Card(pos, 2));
            pos += 2;
        }
    } else if (format == 1 || format == 2) {
        int leftSize = format == 1 ? 1 : 2;
        while (gid < glyphCount && r.Has(pos, 2 + leftSize)) {
            quint32 first = r.Card(pos, 2);
            quint32 left = r.Card(pos + 2, leftSize);
            pos += 2 + leftSize;
            // A range covers left + 1 glyphs. For example, format 1 with first 400 and left 2
            // gives three glyphs, with string ids 400, 401 and 402, which are String INDEX items
            // 9, 10 and 11.
            for (quint32 k = 0; k <= left && gid < glyphCount; ++k) add(gid++, first + k);
        }
    }
    return names;
}

EmmentalerFont::EmmentalerFont(const QString& path) {
    // An explicit path is the only candidate. Otherwise the installed versions are tried, newest
    // first.
    QStringList candidates = path.isEmpty() ? CandidatePaths() : QStringList{path};
    for (const QString& candidate : candidates) {
        // The first file that loads with names wins. If all fail, source_ and problem_ describe
        // the last one tried.
        if (Load(candidate)) return;
    }
    if (candidates.isEmpty()) {
        // With nothing to try, source_ shows the pattern searched instead of a file.
        source_ = QStringLiteral("/usr/share/lilypond/*/fonts/otf/emmentaler-20.otf");
        problem_ = QStringLiteral("no Emmentaler font found (Debian package lilypond-fonts)");
    }
}

QStringList EmmentalerFont::CandidatePaths() {
    QStringList paths;
    QDir root(QStringLiteral("/usr/share/lilypond"));
    QStringList versions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(versions.begin(), versions.end(), [](const QString& a, const QString& b) {
        // Versions are compared numerically, so "2.24.1" sorts before "2.9.0"; a string comparison
        // would reverse them.
        return QVersionNumber::fromString(a) > QVersionNumber::fromString(b);
    });
    for (const QString& version : versions) {
        QString file = root.filePath(version + QStringLiteral("/fonts/otf/emmentaler-20.otf"));
        if (QFileInfo::exists(file)) paths << file;
    }
    return paths;
}

bool EmmentalerFont::Load(const QString& path) {
    // source_ is set before the checks, so a failure reports which file was tried.
    source_ = path;
    QRawFont raw(path, kPixelsPerEm);
    if (!raw.isValid()) {
        problem_ = QStringLiteral("cannot read the font file ") + path;
        return false;
    }
    // The table tag ends in a space; the four characters "CFF " are the tag.
    QHash<QString, quint32> names = ReadCffGlyphNames(raw.fontTable("CFF "));
    if (names.isEmpty()) {
        problem_ = QStringLiteral("the font file has no glyph names: ") + path;
        return false;
    }
    // raw_ and the names are replaced only when both steps succeed, so a failed try keeps an
    // earlier good state.
    raw_ = raw;
    indexByName_ = std::move(names);
    loaded_ = true;
    problem_.clear();
    return true;
}

quint32 EmmentalerFont::GlyphIndex(const QString& name) const {
    return indexByName_.value(name, 0);
}

std::optional<QPainterPath> EmmentalerFont::Glyph(const QString& name) const {
    if (!loaded_) return std::nullopt;
    quint32 index = GlyphIndex(name);
    if (index == 0) return std::nullopt;
    QPainterPath path = raw_.pathForGlyph(index);
    // An existing name can still have an empty outline; that case is also reported as missing.
    if (path.isEmpty()) return std::nullopt;
    return path;
}

const EmmentalerFont& EmmentalerFont::Default() {
    // A function-local static is built once, on the first call, and the language makes that
    // initialization thread-safe.
    static const EmmentalerFont font;
    return font;
}
