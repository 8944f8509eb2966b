/*
 * Reads a TrueType font into memory and answers what text layout and PDF embedding ask of it: the
 * glyph for a character, a glyph's advance and outline bytes, pair kerning, line metrics, style
 * flags and names. FromFile and FromBytes hand the bytes to Parse, which indexes the table
 * directory as views into those bytes. It checks up front the tables that later lookups read
 * unguarded, then picks the character map, glyph classes and kerning source. ReadStyle works apart
 * from this, reading only the header, directory, head and name tables to report a file's family
 * and style.
 */
#include "pdf/TrueTypeFont.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "pdf/BigEndian.h"

namespace {

// The feature index that a language system stores when it has no required feature.
constexpr std::uint16_t kNoFeature = 0xffff;

// The offset of the range record (first glyph, last glyph, value) holding
// `glyph` among the `count` sorted records from `at`; 0 when none does.
std::size_t FindRange(const BigEndianReader& r, std::size_t at, unsigned count,
                      std::uint16_t glyph) {
    // Records must be sorted and must not overlap for this binary search; the offset returned is
    // never 0 on a hit, because callers pass `at` of 4 or more, so 0 can mean "not found".
    unsigned lo = 0, hi = count;
    while (lo < hi) {
        const unsigned mid = (lo + hi) / 2;
        const std::size_t range = at + 6 * mid;
        if (r.U16(range + 2) < glyph)
            lo = mid + 1;
        else if (r.U16(range) > glyph)
            hi = mid;
        else
            return range;
    }
    return 0;
}

// The index of `glyph` in a coverage table, or -1.
int CoverageIndex(const BigEndianReader& r, std::size_t at, std::uint16_t glyph) {
    // Format 1 lists covered glyphs in sorted order, and the index is the position in that list.
    // Format 2 lists ranges whose value is the coverage index of the range's first glyph.
    const unsigned format = r.U16(at);
    const unsigned count = r.U16(at + 2);
    if (format == 1) {
        unsigned lo = 0, hi = count;
        while (lo < hi) {
            const unsigned mid = (lo + hi) / 2;
            const unsigned g = r.U16(at + 4 + 2 * mid);
            if (g == glyph) return static_cast<int>(mid);
            if (g < glyph)
                lo = mid + 1;
            else
                hi = mid;
        }
    } else if (format == 2) {
        // For example, a range 10..20 starting at coverage index 5 gives glyph 13 the index 5 + 13
        // - 10 = 8.
        if (const std::size_t range = FindRange(r, at + 4, count, glyph); range != 0)
            return static_cast<int>(r.U16(range + 4) + glyph - r.U16(range));
    }
    return -1;
}

// The class of `glyph` in a class definition table (0 when unlisted).
unsigned ClassOf(const BigEndianReader& r, std::size_t at, std::uint16_t glyph) {
    // Format 1 is one array of classes for `count` glyphs from `start`: with start 50 and glyph
    // 55, the class is the word at at + 6 + 10. Format 2 is a list of sorted glyph ranges, each
    // holding one class.
    const unsigned format = r.U16(at);
    if (format == 1) {
        const unsigned start = r.U16(at + 2);
        const unsigned count = r.U16(at + 4);
        if (glyph >= start && glyph - start < count) return r.U16(at + 6 + 2 * (glyph - start));
    } else if (format == 2) {
        if (const std::size_t range = FindRange(r, at + 4, r.U16(at + 2), glyph); range != 0)
            return r.U16(range + 4);
    }
    return 0;
}

// Bytes of a value record of this format (every set bit is one 16-bit field).
unsigned ValueSize(unsigned format) {
    // For example, format 0x0005 (x placement and x advance) has two bits set, so it takes 4
    // bytes; only the low 8 bits count.
    return 2 * static_cast<unsigned>(__builtin_popcount(format & 0xff));
}

// The horizontal advance change in a value record, 0 when it has none.
int ValueAdvance(const BigEndianReader& r, std::size_t at, unsigned format) {
    if ((format & 4) == 0) return 0;
    // The x advance is the third possible field, after x and y placement, so its offset is two
    // bytes per lower bit set. With format 5, one lower bit is set, so the advance is at +2.
    return r.I16(at + 2 * static_cast<unsigned>(__builtin_popcount(format & 3)));
}

// Decodes big-endian UTF-16 into UTF-8. A trailing odd byte is dropped, and a lone surrogate is
// written out as its own three-byte sequence.
std::string Utf16ToUtf8(std::string_view be) {
    std::string out;
    for (std::size_t i = 0; i + 1 < be.size(); i += 2) {
        char32_t c = static_cast<unsigned char>(be[i]) << 8 | static_cast<unsigned char>(be[i + 1]);
        // A high surrogate joins the next unit only when that unit is a low surrogate. For
        // example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (c >= 0xd800 && c < 0xdc00 && i + 3 < be.size()) {
            const char32_t low =
                static_cast<unsigned char>(be[i + 2]) << 8 | static_cast<unsigned char>(be[i + 3]);
            if (low >= 0xdc00 && low < 0xe000) {
                c = 0x10000 + ((c - 0xd800) << 10) + (low - 0xdc00);
                i += 2;
            }
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xc0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3f));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xe0 | c >> 12);
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (c & 0x3f));
        } else {
            out += static_cast<char>(0xf0 | c >> 18);
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    return out;
}

// The family (name 1) and PostScript (name 6) names of a name table: the
// Windows Unicode names in US English first, then any Windows Unicode name,
// then the Macintosh Roman ones.
void ReadNames(std::string_view table, std::string& family, std::string& postScript) {
    const BigEndianReader r(table);
    const unsigned count = r.U16(2);
    const std::size_t strings = r.U16(4);
    // A lower rank wins. Rank 9 marks a record of no wanted platform, so it can never beat the
    // starting 9 and is never taken.
    int bestFamily = 9, bestPostScript = 9;
    for (unsigned i = 0; i < count && r.Has(6 + 12 * static_cast<std::size_t>(i), 12); ++i) {
        const std::size_t record = 6 + 12 * static_cast<std::size_t>(i);
        const unsigned platform = r.U16(record), encoding = r.U16(record + 2),
                       language = r.U16(record + 4), id = r.U16(record + 6);
        // The string offsets in the records count from the storage area, whose start the header
        // gives.
        const std::size_t at = strings + r.U16(record + 10), length = r.U16(record + 8);
        if ((id != 1 && id != 6) || !r.Has(at, length)) continue;
        const std::string_view text = table.substr(at, length);
        int rank = 9;
        if (platform == 3 && (encoding == 1 || encoding == 0))
            rank = language == 0x409 ? 0 : 1;
        else if (platform == 1 && encoding == 0)
            rank = 2;
        int& best = id == 1 ? bestFamily : bestPostScript;
        if (rank >= best) continue;
        best = rank;
        (id == 1 ? family : postScript) = platform == 3 ? Utf16ToUtf8(text) : std::string(text);
    }
}

// The bytes [at, at + length) of an open file; empty when they cannot be read.
std::string ReadRange(std::ifstream& in, std::uint64_t at, std::size_t length) {
    std::string data(length, '\0');
    // Clearing first lets a seek work after an earlier read hit the end of the file or failed,
    // which would otherwise leave the stream unusable.
    in.clear();
    in.seekg(static_cast<std::streamoff>(at));
    // A short read gives an empty string, so callers test emptiness, not length.
    if (!in.read(data.data(), static_cast<std::streamsize>(length))) return {};
    return data;
}

}  // namespace

// Reads only the 12-byte header, the table directory, the first 54 bytes of head and a name table
// of at most 1 MiB. This lets a folder's files be sorted by family and style without loading each
// whole file.
bool TrueTypeFont::ReadStyle(const std::string& path, Style& style) {
    std::ifstream in(path, std::ios::binary);
    const std::string header = ReadRange(in, 0, 12);
    const BigEndianReader h(header);
    // A file that cannot be opened reads as empty and fails here, as does an OpenType file with
    // PostScript outlines.
    if (header.empty() || (h.U32(0) != 0x00010000 && h.U32(0) != 0x74727565)) return false;
    const std::string directory = ReadRange(in, 12, 16 * static_cast<std::size_t>(h.U16(4)));
    const BigEndianReader d(directory);
    std::string head, names;
    for (std::size_t record = 0; record + 16 <= directory.size(); record += 16) {
        const std::string_view tag = d.Slice(record, 4);
        const std::uint32_t at = d.U32(record + 8), length = d.U32(record + 12);
        if (tag == "head" && length >= 54) head = ReadRange(in, at, 54);
        if (tag == "name" && length <= (1u << 20)) names = ReadRange(in, at, length);
    }
    if (head.size() < 54 || names.empty()) return false;
    // Bit 0 of head's macStyle marks bold and bit 1 marks italic.
    const unsigned macStyle = BigEndianReader(head).U16(44);
    std::string postScript;
    ReadNames(names, style.family, postScript);
    style.bold = (macStyle & 1) != 0;
    style.italic = (macStyle & 2) != 0;
    return !style.family.empty();
}

std::shared_ptr<const TrueTypeFont> TrueTypeFont::FromBytes(std::string bytes, std::string& error) {
    // The font owns its bytes, and every table view Parse makes points into `bytes_`, so the bytes
    // must not change once parsed.
    auto font = std::shared_ptr<TrueTypeFont>(new TrueTypeFont());
    font->bytes_ = std::move(bytes);
    if (!font->Parse(error)) return nullptr;
    return font;
}

std::shared_ptr<const TrueTypeFont> TrueTypeFont::FromFile(const std::string& path,
                                                           std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return nullptr;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    std::string data = size > 0 ? ReadRange(in, 0, static_cast<std::size_t>(size)) : std::string();
    if (data.empty()) {
        error = "cannot read " + path;
        return nullptr;
    }
    auto font = FromBytes(std::move(data), error);
    // The path is added in front of Parse's reason, so the message says which file failed.
    if (font == nullptr) error = path + ": " + error;
    return font;
}

std::string_view TrueTypeFont::Table(std::string_view tag) const {
    auto it = tables_.find(tag);
    return it == tables_.end() ? std::string_view() : it->second;
}

bool TrueTypeFont::Parse(std::string& error) {
    const BigEndianReader file(bytes_);
    const std::uint32_t version = file.U32(0);
    // The reader's Overran flag and the size both guard the 12-byte header that the version and
    // table count come from.
    if (file.Overran() || file.Size() < 12) {
        error = "too short for a font";
        return false;
    }
    if (version == 0x4f54544f) {  // 'OTTO'
        error = "an OpenType font with PostScript outlines, not TrueType outlines";
        return false;
    }
    if (version != 0x00010000 && version != 0x74727565) {  // 1.0 or 'true'
        error = "not a TrueType font";
        return false;
    }
    const unsigned count = file.U16(4);
    if (!file.Has(12, 16 * static_cast<std::size_t>(count))) {
        error = "the table directory runs past the end";
        return false;
    }
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t record = 12 + 16 * static_cast<std::size_t>(i);
        const std::string tag(file.Slice(record, 4));
        const std::uint32_t offset = file.U32(record + 8);
        const std::uint32_t length = file.U32(record + 12);
        if (!file.Has(offset, length)) {
            error = "table '" + tag + "' runs past the end";
            return false;
        }
        // A later record with the same tag replaces an earlier one.
        tables_[tag] = std::string_view(bytes_).substr(offset, length);
    }
    for (const char* required : {"head", "hhea", "maxp", "hmtx", "loca", "glyf"}) {
        if (tables_.count(required) == 0) {  // an empty glyf table is sound: no outlines
            error = std::string("no '") + required + "' table";
            return false;
        }
    }

    const BigEndianReader head(Table("head"));
    const BigEndianReader hhea(Table("hhea"));
    const BigEndianReader maxp(Table("maxp"));
    if (head.Size() < 54 || hhea.Size() < 36 || maxp.Size() < 6) {
        error = "a short head, hhea or maxp table";
        return false;
    }
    // head's units per em is at 18, its bounding box at 36 to 42, macStyle at 44 and the loca
    // format flag at 50. hhea's ascender and descender are at 4 and 6, and its metric count at 34.
    unitsPerEm_ = head.U16(18);
    if (unitsPerEm_ < 16 || unitsPerEm_ > 16384) {
        error = "units per em out of range";
        return false;
    }
    box_ = {head.I16(36), head.I16(38), head.I16(40), head.I16(42)};
    macStyle_ = head.U16(44);
    longOffsets_ = head.I16(50) != 0;
    glyphCount_ = maxp.U16(4);
    ascender_ = hhea.I16(4);
    descender_ = hhea.I16(6);
    metricCount_ = hhea.U16(34);
    // Advance clamps to metricCount_ - 1 and the loca check reads glyphCount_ + 1 entries, so both
    // counts must be at least 1, and the metrics may not outnumber the glyphs.
    if (glyphCount_ < 1 || metricCount_ < 1 || metricCount_ > glyphCount_) {
        error = "glyph or metric count out of range";
        return false;
    }
    hmtx_ = Table("hmtx");
    // hmtx holds a 4-byte advance and side bearing for each metric, then 2 bytes for each
    // remaining glyph.
    if (hmtx_.size() < 4 * static_cast<std::size_t>(metricCount_) +
                           2 * static_cast<std::size_t>(glyphCount_ - metricCount_)) {
        error = "the hmtx table is short";
        return false;
    }
    loca_ = Table("loca");
    glyf_ = Table("glyf");
    const std::size_t entry = longOffsets_ ? 4 : 2;
    if (loca_.size() < entry * (static_cast<std::size_t>(glyphCount_) + 1)) {
        error = "the loca table is short";
        return false;
    }
    const BigEndianReader loca(loca_);
    std::uint32_t previous = 0;
    // Short loca entries store half the offset. Requiring the offsets to rise and to stay inside
    // glyf lets GlyphData slice without checks.
    for (int g = 0; g <= glyphCount_; ++g) {
        const std::uint32_t at = longOffsets_ ? loca.U32(4 * static_cast<std::size_t>(g))
                                              : 2u * loca.U16(2 * static_cast<std::size_t>(g));
        if (at < previous || at > glyf_.size()) {
            error = "glyph " + std::to_string(g) + " lies outside the glyf table";
            return false;
        }
        previous = at;
    }

    // The hhea descender is negative and is stored as a positive depth, so -434 becomes 434. When
    // both values are zero the line metrics stay empty, unless OS/2 supplies them.
    lineMetrics_ = {ascender_, -descender_, true};
    if (ascender_ == 0 && descender_ == 0) lineMetrics_ = {};
    capHeight_ = 0;
    const BigEndianReader os2(Table("OS/2"));
    if (os2.Size() >= 78) {
        const unsigned fsType = os2.U16(8);
        // Embedding is refused for restricted-license fonts (low nibble 2 of fsType) and for
        // bitmap-only embedding (bit 9).
        mayEmbed_ = (fsType & 0xf) != 2 && (fsType & 0x200) == 0;
        const int familyClass = os2.I16(30) >> 8;
        const unsigned panoseFamily = os2.U8(32);
        const unsigned panoseSerif = os2.U8(33);
        // The high byte of the OS/2 family class decides serif when it is 1 to 7 but not 6. An
        // unclassed font falls back to its PANOSE serif style, when its PANOSE family is 2.
        if (familyClass >= 1 && familyClass <= 7 && familyClass != 6)
            serif_ = true;
        else if (familyClass == 0 && panoseFamily == 2)
            serif_ = panoseSerif >= 2 && panoseSerif <= 10;
        const unsigned fsSelection = os2.U16(62);
        const int typoAscent = os2.I16(68), typoDescent = os2.I16(70);
        const int winAscent = os2.U16(74), winDescent = os2.U16(76);
        // With fsSelection bit 7 (use typo metrics), the typographic ascent and descent apply.
        // Otherwise the Windows ascent and descent apply, which are already both positive.
        if ((fsSelection & 0x80) != 0) {
            if (typoAscent != 0 || typoDescent != 0)
                lineMetrics_ = {typoAscent, -typoDescent, true};
        } else if (winAscent != 0 || winDescent != 0) {
            lineMetrics_ = {winAscent, winDescent, false};
        }
        // sCapHeight exists only from OS/2 version 2, at offset 88.
        if (os2.U16(0) >= 2 && os2.Size() >= 90 && os2.I16(88) > 0) capHeight_ = os2.I16(88);
    }
    const BigEndianReader post(Table("post"));
    if (post.Size() >= 16) {
        // The italic angle is 16.16 fixed point: 0xFFF40000 gives -12.0.
        italicAngle_ = static_cast<std::int32_t>(post.U32(4)) / 65536.0;
        fixedPitch_ = post.U32(12) != 0;
    }
    // The character map must be read before the cap-height fallback below, which looks up the
    // glyph of 'H'.
    if (!ParseCharacterMap(error)) return false;
    if (capHeight_ == 0) {
        // Without the OS/2 cap height: the top of the capital H, else the ascender.
        const std::string_view h = GlyphData(GlyphOf('H'));
        // Bytes 8 to 9 of a glyph's header are its yMax. Fewer than 10 bytes means no outline, so
        // the ascender is used.
        capHeight_ = h.size() >= 10 ? BigEndianReader(h).I16(8) : ascender_;
    }
    ParseNames();
    ParseGlyphClasses();
    ParseKerning();
    return true;
}

bool TrueTypeFont::ParseCharacterMap(std::string& error) {
    const std::string_view table = Table("cmap");
    // With no cmap, GlyphOf finds an empty map and returns glyph 0 for every character.
    if (table.empty()) return true;  // a subset made for embedding maps by glyph id
    const BigEndianReader cmap(table);
    const unsigned count = cmap.U16(2);
    int bestRank = 99;
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t record = 4 + 8 * static_cast<std::size_t>(i);
        const unsigned platform = cmap.U16(record);
        const unsigned encoding = cmap.U16(record + 2);
        const std::uint32_t offset = cmap.U32(record + 4);
        // A record or subtable offset past the table stops the scan. The best map found so far, if
        // any, is kept.
        if (cmap.Overran() || offset >= table.size()) break;
        const unsigned format = cmap.U16(offset);
        if (format != 4 && format != 6 && format != 12) continue;
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        const bool symbol = platform == 3 && encoding == 0;
        if (!unicode && !symbol) continue;
        // A lower rank wins: format 12 before 4 and 6, Unicode before symbol encodings, Windows
        // before the Unicode platform. A Windows format 12 map ranks 0 and beats a Windows format
        // 4 map at 2.
        const int rank = (format == 12 ? 0 : 2) + (unicode ? 0 : 4) + (platform == 3 ? 0 : 1);
        if (rank >= bestRank) continue;
        // A subtable's own length is not trusted; it may run to the table's end.
        const std::string_view sub = table.substr(offset);
        const BigEndianReader r(sub);
        std::size_t need = 0;
        if (format == 4)
            need = 16 + 4 * static_cast<std::size_t>(r.U16(6) / 2);
        else if (format == 6)
            need = 10 + 2 * static_cast<std::size_t>(r.U16(8));
        else
            need = 16 + 12 * static_cast<std::size_t>(r.U32(12));
        // A chosen map that is too short for its own counts fails the whole font rather than being
        // skipped.
        if (r.Overran() || need > sub.size()) {
            error = "a character map runs past the end";
            return false;
        }
        cmap_ = sub;
        cmapFormat_ = format;
        bestRank = rank;
    }
    return true;
}

// Returns 0, the missing-glyph id, for an unmapped character and for any id the font does not
// have.
std::uint16_t TrueTypeFont::GlyphOf(char32_t c) const {
    const BigEndianReader r(cmap_);
    unsigned glyph = 0;
    if (cmapFormat_ == 6) {
        const unsigned first = r.U16(6);
        const unsigned count = r.U16(8);
        if (c >= first && c - first < count) glyph = r.U16(10 + 2 * (c - first));
    } else if (cmapFormat_ == 4) {
        if (c > 0xffff) return 0;
        const unsigned segments = r.U16(6) / 2;
        const std::size_t ends = 14, starts = 16 + 2 * segments, deltas = starts + 2 * segments,
                          ranges = deltas + 2 * segments;
        unsigned lo = 0, hi = segments;
        // Segments are sorted by end code, so the first end at or after c is the only segment that
        // can hold it.
        while (lo < hi) {  // the first segment ending at or after c
            const unsigned mid = (lo + hi) / 2;
            if (r.U16(ends + 2 * mid) < c)
                lo = mid + 1;
            else
                hi = mid;
        }
        if (lo == segments || r.U16(starts + 2 * lo) > c) return 0;
        const unsigned start = r.U16(starts + 2 * lo);
        const unsigned delta = r.U16(deltas + 2 * lo);
        const unsigned rangeOffset = r.U16(ranges + 2 * lo);
        // Without a range offset, the delta is added modulo 65536: a segment from 0x41 with delta
        // 0xFFE3 maps 'A' to (0x41 + 0xFFE3) & 0xffff = 0x24. With one, the offset counts from its
        // own slot in the array to the glyph array, and a nonzero entry also takes the delta.
        if (rangeOffset == 0) {
            glyph = (c + delta) & 0xffff;
        } else {
            glyph = r.U16(ranges + 2 * lo + rangeOffset + 2 * (c - start));
            if (glyph != 0) glyph = (glyph + delta) & 0xffff;
        }
    } else if (cmapFormat_ == 12) {
        std::uint32_t lo = 0, hi = r.U32(12);
        while (lo < hi) {
            const std::uint32_t mid = lo + (hi - lo) / 2;
            const std::size_t group = 16 + 12 * static_cast<std::size_t>(mid);
            if (r.U32(group + 4) < c)
                lo = mid + 1;
            else if (r.U32(group) > c)
                hi = mid;
            else {
                // A group maps its characters to consecutive glyphs from its start glyph.
                glyph = r.U32(group + 8) + (c - r.U32(group));
                break;
            }
        }
    }
    // A read past the map gives glyph 0 rather than a stray value.
    if (r.Overran() || glyph >= static_cast<unsigned>(glyphCount_)) return 0;
    return static_cast<std::uint16_t>(glyph);
}

int TrueTypeFont::Advance(std::uint16_t glyph) const {
    if (glyph >= glyphCount_) return 0;
    const BigEndianReader r(hmtx_);
    // Glyphs past the last metric share its advance: with 3 metrics, glyph 7 takes the advance of
    // metric 2.
    const int metric = std::min<int>(glyph, metricCount_ - 1);
    return r.U16(4 * static_cast<std::size_t>(metric));
}

std::string_view TrueTypeFont::GlyphData(std::uint16_t glyph) const {
    if (glyph >= glyphCount_) return {};
    const BigEndianReader loca(loca_);
    const std::uint32_t start = longOffsets_ ? loca.U32(4u * glyph) : 2u * loca.U16(2u * glyph);
    const std::uint32_t end =
        longOffsets_ ? loca.U32(4u * (glyph + 1u)) : 2u * loca.U16(2u * (glyph + 1u));
    // An empty view means the glyph has no outline, as a space usually has.
    return glyf_.substr(start, end - start);  // checked when the font was read
}

void TrueTypeFont::ParseNames() {
    ReadNames(Table("name"), familyName_, postScriptName_);
}

void TrueTypeFont::ParseGlyphClasses() {
    const std::string_view table = Table("GDEF");
    const BigEndianReader r(table);
    // Offset 4 of GDEF points to the glyph class table. A missing or out-of-range offset leaves no
    // classes, so every glyph reads as class 0.
    const unsigned offset = r.U16(4);
    if (!r.Overran() && offset != 0 && offset < table.size()) glyphClasses_ = table.substr(offset);
}

int TrueTypeFont::GlyphClass(std::uint16_t glyph) const {
    if (glyphClasses_.empty()) return 0;
    return static_cast<int>(ClassOf(BigEndianReader(glyphClasses_), 0, glyph));
}

bool TrueTypeFont::IsMark(std::uint16_t glyph) const {
    // GDEF class 3 marks a mark glyph; 1 is a base glyph and 2 a ligature.
    return GlyphClass(glyph) == 3;
}

bool TrueTypeFont::SkippedByKerning(std::uint16_t glyph) const {
    // For the older kern table, marks are skipped. For GPOS, the first lookup's flags decide:
    // ignore bases (bit 1), ligatures (bit 2) or marks (bit 3).
    if (kernLookups_.empty()) return oldKerning_.empty() ? false : IsMark(glyph);
    const unsigned flags = kernLookups_.front().flags;
    const int kind = GlyphClass(glyph);
    return (kind == 1 && (flags & 2) != 0) || (kind == 2 && (flags & 4) != 0) ||
           (kind == 3 && (flags & 8) != 0);
}

void TrueTypeFont::ParseKerning() {
    const std::string_view table = Table("GPOS");
    const BigEndianReader r(table);
    const std::size_t scripts = r.U16(4), features = r.U16(6), lookups = r.U16(8);
    // The default language of the Latin script, else of the default script.
    std::size_t langSys = 0;
    for (const char* wanted : {"latn", "DFLT", "dflt"}) {
        const unsigned count = r.U16(scripts);
        for (unsigned i = 0; i < count && langSys == 0 && !r.Overran(); ++i) {
            const std::size_t record = scripts + 2 + 6 * static_cast<std::size_t>(i);
            if (r.Slice(record, 4) != wanted) continue;
            const std::size_t script = scripts + r.U16(record + 4);
            // Offset 0 of a script table is its default language system. A zero offset means the
            // script has none, so the search goes on to the next tag.
            if (r.U16(script) != 0) langSys = script + r.U16(script);
        }
        if (langSys != 0) break;
    }
    // Each feature and each lookup is read once, however often the lists
    // name it, and no list is read past the table: a damaged table costs
    // work in proportion to its bytes.
    std::vector<bool> wantedLookups;
    if (langSys != 0 && !r.Overran()) {
        const unsigned featureCount = r.U16(features);
        std::vector<bool> listed(featureCount, false);
        if (const unsigned required = r.U16(langSys + 2);
            required != kNoFeature && required < featureCount)
            listed[required] = true;
        const unsigned count = r.U16(langSys + 4);
        for (unsigned i = 0; i < count && !r.Overran(); ++i) {
            const unsigned f = r.U16(langSys + 6 + 2 * static_cast<std::size_t>(i));
            if (f < featureCount) listed[f] = true;
        }
        for (unsigned f = 0; f < featureCount && !r.Overran(); ++f) {
            if (!listed[f]) continue;
            const std::size_t record = features + 2 + 6 * static_cast<std::size_t>(f);
            if (r.Slice(record, 4) != "kern") continue;
            const std::size_t feature = features + r.U16(record + 4);
            const unsigned lookupCount = r.U16(feature + 2);
            for (unsigned k = 0; k < lookupCount && !r.Overran(); ++k) {
                const unsigned index = r.U16(feature + 4 + 2 * static_cast<std::size_t>(k));
                // Lookups are collected by index and kept in lookup-list order, whatever order the
                // features name them in.
                if (index >= wantedLookups.size()) wantedLookups.resize(index + 1, false);
                wantedLookups[index] = true;
            }
        }
    }
    const unsigned lookupCount = r.U16(lookups);
    for (unsigned index = 0; index < wantedLookups.size(); ++index) {
        if (!wantedLookups[index]) continue;
        if (index >= lookupCount || r.Overran()) break;
        const std::size_t lookup =
            lookups + r.U16(lookups + 2 + 2 * static_cast<std::size_t>(index));
        const unsigned type = r.U16(lookup);
        Lookup kept;
        kept.flags = r.U16(lookup + 2);
        const unsigned subtables = r.U16(lookup + 4);
        for (unsigned k = 0; k < subtables && !r.Overran(); ++k) {
            std::size_t subtable = lookup + r.U16(lookup + 6 + 2 * static_cast<std::size_t>(k));
            unsigned subtype = type;
            // An extension subtable holds the real type at +2 and a 32-bit offset, from the
            // extension itself, at +4.
            if (type == 9) {  // an extension: the real subtable lies further on
                subtype = r.U16(subtable + 2);
                subtable += r.U32(subtable + 4);
            }
            // Only pair adjustment (type 2) subtables are kept, as offsets into GPOS that
            // PairValue reads.
            if (subtype == 2 && subtable < table.size())
                kept.subtables.push_back(static_cast<std::uint32_t>(subtable));
        }
        if (!kept.subtables.empty() && !r.Overran()) kernLookups_.push_back(std::move(kept));
    }
    // Any read past GPOS drops every lookup found, so the font falls back to the kern table.
    if (r.Overran()) kernLookups_.clear();
    if (!kernLookups_.empty()) return;

    // The older kerning table: horizontal format 0 subtables.
    const std::string_view kern = Table("kern");
    const BigEndianReader k(kern);
    if (k.U16(0) != 0) return;  // only the Windows version of the table
    std::size_t at = 4;
    const unsigned count = k.U16(2);
    for (unsigned i = 0; i < count && k.Has(at, 14); ++i) {
        const unsigned length = k.U16(at + 2);
        const unsigned coverage = k.U16(at + 4);
        // horizontal, kerning values, not cross-stream, format 0
        if ((coverage & 0xff07) == 0x0001) {
            const std::size_t pairs = k.U16(at + 6);
            // Each subtable keeps its 14-byte header plus its 6-byte pairs, as long as they all
            // lie in the table.
            if (k.Has(at + 14, 6 * pairs)) oldKerning_.push_back(kern.substr(at, 14 + 6 * pairs));
        }
        // A length under 14 would never move past this subtable, so the walk stops there.
        if (length < 14) break;
        at += length;
    }
}

bool TrueTypeFont::PairValue(std::uint32_t at, std::uint16_t left, std::uint16_t right,
                             int& value) const {
    const BigEndianReader r(Table("GPOS"));
    const unsigned format = r.U16(at);
    // Both formats put the coverage offset at +2 and the two value formats at +4 and +6. Only the
    // first glyph's value record is read for the advance.
    const int index = CoverageIndex(r, at + r.U16(at + 2), left);
    if (index < 0) return false;
    const unsigned format1 = r.U16(at + 4), format2 = r.U16(at + 6);
    const unsigned size1 = ValueSize(format1), size2 = ValueSize(format2);
    if (format == 1) {
        // The pair set count is at +8 and the set offsets at +10. Each set lists second glyphs in
        // sorted order, each followed by its two value records.
        if (static_cast<unsigned>(index) >= r.U16(at + 8)) return false;
        const std::size_t set = at + r.U16(at + 10 + 2 * static_cast<std::size_t>(index));
        const std::size_t recordSize = 2 + size1 + size2;
        unsigned lo = 0, hi = r.U16(set);
        while (lo < hi) {
            const unsigned mid = (lo + hi) / 2;
            const std::size_t record = set + 2 + recordSize * mid;
            const unsigned second = r.U16(record);
            if (second == right) {
                value = ValueAdvance(r, record + 2, format1);
                return !r.Overran();
            }
            if (second < right)
                lo = mid + 1;
            else
                hi = mid;
        }
        return false;
    }
    if (format == 2) {
        const unsigned class1 = ClassOf(r, at + r.U16(at + 8), left);
        const unsigned class2 = ClassOf(r, at + r.U16(at + 10), right);
        const unsigned count1 = r.U16(at + 12), count2 = r.U16(at + 14);
        if (class1 >= count1 || class2 >= count2) return false;
        // Class records are a row of count2 entries per first class. With count2 = 4 and 2-byte
        // records, classes 1 and 3 give at + 16 + (1 * 4 + 3) * 2 = at + 30.
        const std::size_t record =
            at + 16 + (static_cast<std::size_t>(class1) * count2 + class2) * (size1 + size2);
        value = ValueAdvance(r, record, format1);
        return !r.Overran();
    }
    return false;
}

int TrueTypeFont::OldKerning(std::uint16_t left, std::uint16_t right) const {
    // Pairs are sorted by left glyph then right, which is the order of this 32-bit key: left 5,
    // right 9 gives 0x00050009.
    const std::uint32_t key = static_cast<std::uint32_t>(left) << 16 | right;
    int total = 0;
    for (const std::string_view sub : oldKerning_) {
        const BigEndianReader r(sub);
        unsigned lo = 0, hi = r.U16(6);
        while (lo < hi) {
            const unsigned mid = (lo + hi) / 2;
            const std::uint32_t pair = r.U32(14 + 6 * static_cast<std::size_t>(mid));
            if (pair == key) {
                // The value follows the two glyph ids in each 6-byte pair. Every subtable that
                // holds the pair adds to the total.
                total += r.I16(14 + 6 * static_cast<std::size_t>(mid) + 4);
                break;
            }
            if (pair < key)
                lo = mid + 1;
            else
                hi = mid;
        }
    }
    return total;
}

int TrueTypeFont::Kerning(std::uint16_t left, std::uint16_t right) const {
    // The older table is used only when Parse found no GPOS kerning lookups.
    if (kernLookups_.empty()) return OldKerning(left, right);
    int total = 0;
    for (const Lookup& lookup : kernLookups_) {
        // The first subtable that holds the pair applies; the lookups add up.
        for (const std::uint32_t subtable : lookup.subtables) {
            int value = 0;
            // A zero value still counts as found: the pair's first subtable applies even when it
            // moves nothing.
            if (PairValue(subtable, left, right, value)) {
                total += value;
                break;
            }
        }
    }
    return total;
}
