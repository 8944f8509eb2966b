// Reading TrueType fonts: damaged files refused, character maps of every
// format read, pair kerning, the descriptor facts, and subsets that read back
// with the same glyphs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "pdf/BigEndian.h"
#include "pdf/TrueTypeFont.h"

namespace {

// The Liberation fonts the system has (the program's text fonts are copies of them).
std::string Liberation(const std::string& file) {
    for (const char* folder :
         {"/usr/share/fonts/truetype/liberation/", "/usr/share/fonts/truetype/liberation2/"}) {
        const std::string path = folder + file;
        if (std::filesystem::exists(path)) return path;
    }
    return {};
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    return std::move(data).str();
}

#define NEED_FONT(path) \
    if ((path).empty()) GTEST_SKIP() << "the Liberation fonts are not installed"

// The tables of a font file, for building variants of it.
std::map<std::string, std::string> TablesOf(const TrueTypeFont& font) {
    std::map<std::string, std::string> tables;
    for (const char* tag : {"head", "hhea", "maxp", "hmtx", "loca", "glyf", "cmap", "OS/2", "post",
                            "name", "GPOS", "GDEF", "kern", "cvt ", "fpgm", "prep"}) {
        const std::string_view data = font.Table(tag);
        if (!data.empty()) tables[tag] = std::string(data);
    }
    return tables;
}

std::shared_ptr<const TrueTypeFont> Read(std::string bytes) {
    std::string error;
    auto font = TrueTypeFont::FromBytes(std::move(bytes), error);
    EXPECT_NE(font, nullptr) << error;
    return font;
}

std::string CmapWith(const std::string& subtable, unsigned platform, unsigned encoding) {
    BigEndianWriter w;
    w.U16(0);
    w.U16(1);
    w.U16(platform);
    w.U16(encoding);
    w.U32(12);
    w.Bytes(subtable);
    return std::move(w.Data());
}

TEST(TrueTypeFontTest, RefusesWhatIsNoSoundTrueTypeFont) {
    const std::string path = Liberation("LiberationSansNarrow-Regular.ttf");
    NEED_FONT(path);
    const std::string good = ReadAll(path);
    std::string error;
    ASSERT_NE(TrueTypeFont::FromBytes(good, error), nullptr) << error;
    const auto font = Read(good);
    const auto tables = TablesOf(*font);

    auto without = [&](const char* tag) {
        auto t = tables;
        t.erase(tag);
        return AssembleFontFile(t);
    };
    auto with = [&](const char* tag, std::string data) {
        auto t = tables;
        t[tag] = std::move(data);
        return AssembleFontFile(t);
    };
    std::string badDirectory = good;
    badDirectory[12 + 8] = '\x7f';  // the first table's offset far past the end
    std::string badLoca = tables.at("loca");
    badLoca[badLoca.size() / 2] = '\x7f';  // a glyph beyond the glyf table
    std::string zeroEm = tables.at("head");
    zeroEm[18] = zeroEm[19] = 0;
    std::string manyGlyphs = tables.at("maxp");
    manyGlyphs[4] = manyGlyphs[5] = '\xff';  // more glyphs than loca and hmtx hold
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"garbage", "this is no font at all, just some words"},
        {"PostScript outlines", std::string("OTTO") + good.substr(4)},
        {"a collection", std::string("ttcf") + good.substr(4)},
        {"cut in the directory", good.substr(0, 40)},
        {"cut in the tables", good.substr(0, good.size() / 2)},
        {"a table beyond the end", badDirectory},
        {"no glyf table", without("glyf")},
        {"no head table", without("head")},
        {"a short hmtx table", with("hmtx", tables.at("hmtx").substr(0, 100))},
        {"a short loca table", with("loca", tables.at("loca").substr(0, 100))},
        {"a glyph beyond glyf", with("loca", badLoca)},
        {"no units per em", with("head", zeroEm)},
        {"more glyphs than tables", with("maxp", manyGlyphs)},
        {"a short head table", with("head", tables.at("head").substr(0, 40))},
        {"a character map past the end",
         with("cmap", CmapWith(std::string("\0\4\0\40\0\0\xff\xfe", 8), 3, 1))},
    };
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_EQ(TrueTypeFont::FromBytes(c.bytes, reason), nullptr) << c.what;
        EXPECT_FALSE(reason.empty()) << c.what;
    }
    EXPECT_EQ(TrueTypeFont::FromFile("/no/such/font.ttf", error), nullptr);
    EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos);
}

TEST(TrueTypeFontTest, ReadsCharacterMapsOfEveryFormat) {
    const std::string path = Liberation("LiberationSansNarrow-Regular.ttf");
    NEED_FONT(path);
    const auto original = Read(ReadAll(path));
    const std::uint16_t a = original->GlyphOf('A');
    ASSERT_NE(a, 0);
    EXPECT_EQ(original->GlyphOf(0x4e2d), 0);   // a character the font lacks
    EXPECT_EQ(original->GlyphOf(0x1f600), 0);  // beyond the Basic Multilingual Plane
    EXPECT_NE(original->GlyphOf(U'ş'), 0);
    EXPECT_NE(original->GlyphOf(U'ş'), original->GlyphOf(U'ğ'));

    // Format 4: one segment by delta (A..C → 10..12), one through the glyph
    // id array (a..b → 20, 0), and the closing segment.
    BigEndianWriter f4;
    f4.U16(4);
    f4.U16(0);
    f4.U16(0);
    f4.U16(6);  // three segments
    f4.U16(4);
    f4.U16(1);
    f4.U16(2);
    for (unsigned end : {0x43u, 0x62u, 0xffffu}) f4.U16(end);
    f4.U16(0);
    for (unsigned start : {0x41u, 0x61u, 0xffffu}) f4.U16(start);
    for (int delta : {10 - 0x41, 5, 1}) f4.I16(delta);
    f4.U16(0);
    f4.U16(4);  // from this entry to the glyph id array: two entries on
    f4.U16(0);
    f4.U16(15);  // 'a' → 15 + 5
    f4.U16(0);   // 'b' unmapped
    // Format 6: 0x100.. → 7, 8, 9.
    BigEndianWriter f6;
    f6.U16(6);
    f6.U16(16);
    f6.U16(0);
    f6.U16(0x100);
    f6.U16(3);
    for (unsigned g : {7u, 8u, 9u}) f6.U16(g);
    // Format 12: U+1F600..U+1F602 → 30..32, and a group past the glyph count.
    BigEndianWriter f12;
    f12.U16(12);
    f12.U16(0);
    f12.U32(40);
    f12.U32(0);
    f12.U32(2);
    for (std::uint32_t v : {0x1f600u, 0x1f602u, 30u, 0x20000u, 0x20001u, 0xfffeu}) f12.U32(v);

    const struct {
        const char* what;
        std::string subtable;
        unsigned platform, encoding;
        std::vector<std::pair<char32_t, int>> expect;
    } cases[] = {
        {"format 4",
         f4.Data(),
         3,
         1,
         {{'A', 10}, {'C', 12}, {'D', 0}, {'a', 20}, {'b', 0}, {'@', 0}}},
        {"format 6", f6.Data(), 0, 3, {{0x100, 7}, {0x102, 9}, {0xff, 0}, {0x103, 0}}},
        {"format 12",
         f12.Data(),
         3,
         10,
         {{0x1f600, 30}, {0x1f602, 32}, {0x1f603, 0}, {0x20000, 0}}},
    };
    for (const auto& c : cases) {
        auto tables = TablesOf(*original);
        tables["cmap"] = CmapWith(c.subtable, c.platform, c.encoding);
        const auto font = Read(AssembleFontFile(tables));
        ASSERT_NE(font, nullptr) << c.what;
        for (const auto& [character, glyph] : c.expect)
            EXPECT_EQ(font->GlyphOf(character), glyph)
                << c.what << " U+" << std::hex << static_cast<std::uint32_t>(character);
    }
}

TEST(TrueTypeFontTest, KernsPairsAsTheShaperDoes) {
    const std::string path = Liberation("LiberationSansNarrow-Regular.ttf");
    NEED_FONT(path);
    const auto font = Read(ReadAll(path));
    auto kern = [&](const TrueTypeFont& f, char32_t l, char32_t r) {
        return f.Kerning(f.GlyphOf(l), f.GlyphOf(r));
    };
    EXPECT_LT(kern(*font, 'A', 'V'), 0);
    EXPECT_LT(kern(*font, 'T', 'o'), 0);
    EXPECT_LT(kern(*font, 'L', 'T'), 0);
    EXPECT_EQ(kern(*font, 'a', 'b'), 0);
    EXPECT_EQ(kern(*font, 'V', 'A'), kern(*font, 'A', 'V'));

    // Without the positioning table the older kerning table serves.
    auto tables = TablesOf(*font);
    tables.erase("GPOS");
    BigEndianWriter k;
    k.U16(0);
    k.U16(1);
    k.U16(0);
    k.U16(14 + 2 * 6);
    k.U16(0x0001);
    k.U16(2);
    k.U16(12);
    k.U16(1);
    k.U16(0);
    const std::uint16_t a = font->GlyphOf('A'), v = font->GlyphOf('V'), w = font->GlyphOf('W');
    for (auto [l, r, value] : {std::tuple{a, v, -123}, std::tuple{a, w, -45}}) {
        k.U16(l);
        k.U16(r);
        k.I16(value);
    }
    tables["kern"] = k.Data();
    const auto old = Read(AssembleFontFile(tables));
    EXPECT_EQ(old->Kerning(a, v), -123);
    EXPECT_EQ(old->Kerning(a, w), -45);
    EXPECT_EQ(old->Kerning(v, a), 0);
}

TEST(TrueTypeFontTest, StatesWhatAFontDescriptorNeeds) {
    const struct {
        const char* file;
        const char* postScript;
        const char* family;
        bool serif, fixed, italic, bold;
    } cases[] = {
        {"LiberationSansNarrow-Regular.ttf", "LiberationSansNarrow", "Liberation Sans Narrow",
         false, false, false, false},
        {"LiberationSansNarrow-Bold.ttf", "LiberationSansNarrow-Bold", "Liberation Sans Narrow",
         false, false, false, true},
        {"LiberationSerif-Bold.ttf", "LiberationSerif-Bold", "Liberation Serif", true, false, false,
         true},
        {"LiberationMono-Italic.ttf", "LiberationMono-Italic", "Liberation Mono", false, true, true,
         false},
    };
    for (const auto& c : cases) {
        const std::string path = Liberation(c.file);
        NEED_FONT(path);
        const auto font = Read(ReadAll(path));
        EXPECT_EQ(font->PostScriptName(), c.postScript);
        EXPECT_EQ(font->FamilyName(), c.family);
        EXPECT_EQ(font->Serif(), c.serif) << c.file;
        EXPECT_EQ(font->FixedPitch(), c.fixed) << c.file;
        EXPECT_EQ(font->ItalicAngle() < 0, c.italic) << c.file;
        EXPECT_EQ(font->Italic(), c.italic) << c.file;
        EXPECT_EQ(font->Bold(), c.bold) << c.file;
        EXPECT_EQ(font->UnitsPerEm(), 2048);
        EXPECT_TRUE(font->MayEmbed());
        EXPECT_GT(font->Ascender(), font->CapHeight());
        EXPECT_LT(font->Descender(), 0);
        const TrueTypeFont::Box box = font->FontBox();
        EXPECT_LT(box.xMin, box.xMax);
        EXPECT_LE(box.yMin, font->Descender());
        EXPECT_GT(box.yMax, font->Ascender() / 2);
    }
}

TEST(TrueTypeFontTest, SubsetKeepsTheGlyphsAskedForAndTheirParts) {
    const std::string path = Liberation("LiberationSansNarrow-Regular.ttf");
    NEED_FONT(path);
    const auto font = Read(ReadAll(path));
    std::set<std::uint16_t> asked;
    for (char32_t c : std::u32string(U"AVşİ")) asked.insert(font->GlyphOf(c));
    asked.insert(static_cast<std::uint16_t>(font->GlyphCount() + 5));  // no such glyph: ignored
    std::map<std::uint16_t, std::uint16_t> ids;
    const std::string bytes = font->Subset(asked, ids);
    const auto subset = Read(bytes);
    ASSERT_NE(subset, nullptr);

    // Ascending old ids, .notdef first; every composite's parts kept.
    ASSERT_EQ(static_cast<int>(ids.size()), subset->GlyphCount());
    EXPECT_EQ(ids.at(0), 0);
    int expectedNew = 0;
    for (const auto& [old, now] : ids) EXPECT_EQ(now, expectedNew++);
    int composites = 0;
    for (const auto& [old, now] : ids) {
        EXPECT_EQ(subset->Advance(now), font->Advance(old));
        const std::string_view before = font->GlyphData(old);
        const std::string_view after = subset->GlyphData(now);
        ASSERT_EQ(before.size(), after.size());
        const BigEndianReader b(before), a(after);
        if (before.size() >= 10 && b.I16(0) < 0) {
            ++composites;
            // Each component's id is the new id of the old one; the rest is unchanged.
            std::size_t at = 10;
            for (;;) {
                const unsigned flags = b.U16(at);
                ASSERT_EQ(ids.count(b.U16(at + 2)), 1u);
                EXPECT_EQ(a.U16(at + 2), ids.at(b.U16(at + 2)));
                EXPECT_EQ(a.U16(at), flags);
                at += 4 + ((flags & 1) != 0 ? 4 : 2) +
                      ((flags & 8) != 0      ? 2
                       : (flags & 0x40) != 0 ? 4
                       : (flags & 0x80) != 0 ? 8
                                             : 0);
                if ((flags & 0x20) == 0) break;
            }
            EXPECT_EQ(after.substr(at), before.substr(at));
        } else {
            EXPECT_EQ(after, before);
        }
    }
    EXPECT_GT(composites, 0);                    // ş and İ are a base letter and an accent
    EXPECT_GT(static_cast<int>(ids.size()), 5);  // .notdef, A, V, ş, İ and their parts
    EXPECT_EQ(subset->Table("fpgm"), font->Table("fpgm"));
    EXPECT_EQ(subset->Table("prep"), font->Table("prep"));
    EXPECT_EQ(subset->UnitsPerEm(), font->UnitsPerEm());
    EXPECT_LT(bytes.size(), ReadAll(path).size() / 4);

    // Without hinting: the same glyphs, outlines and advances, no programs and
    // no glyph instructions.
    std::map<std::uint16_t, std::uint16_t> plainIds;
    const auto plain = Read(font->Subset(asked, plainIds, TrueTypeFont::Hinting::DROP));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plainIds, ids);
    for (const char* program : {"cvt ", "fpgm", "prep"}) EXPECT_TRUE(plain->Table(program).empty());
    int instructed = 0;
    for (const auto& [old, now] : ids) {
        EXPECT_EQ(plain->Advance(now), font->Advance(old));
        const std::string_view before = font->GlyphData(old), after = plain->GlyphData(now);
        const BigEndianReader b(before), a(after);
        if (before.size() < 10 || b.I16(0) < 0) continue;
        // A simple glyph: header and contour ends, then no instructions, then
        // the same flags and points.
        const std::size_t length = 10 + 2 * static_cast<std::size_t>(b.I16(0));
        const std::size_t instructions = b.U16(length);
        if (instructions > 0) ++instructed;
        EXPECT_EQ(after.substr(0, length), before.substr(0, length));
        EXPECT_EQ(a.U16(length), 0u);
        // (Each glyph's bytes run to the next 4-byte boundary.)
        const std::string_view points = before.substr(length + 2 + instructions);
        EXPECT_EQ(after.substr(length + 2, points.size()), points);
        EXPECT_LT(after.size() - (length + 2 + points.size()), 4u);
    }
    EXPECT_GT(instructed, 0);

    // Only .notdef when nothing is asked for.
    const auto empty = Read(font->Subset({}, ids));
    EXPECT_EQ(empty->GlyphCount(), 1);
    EXPECT_EQ(ids.size(), 1u);

    // A font whose glyphs have no outlines at all (an empty glyf table).
    auto tables = TablesOf(*font);
    tables["glyf"].clear();
    tables["loca"].assign(4 * (static_cast<std::size_t>(font->GlyphCount()) + 1), '\0');
    tables["head"][50] = 0;
    tables["head"][51] = 1;
    const auto blank = Read(AssembleFontFile(tables));
    ASSERT_NE(blank, nullptr);
    const auto blankSubset = Read(blank->Subset(asked, ids));
    ASSERT_NE(blankSubset, nullptr);
    EXPECT_EQ(blankSubset->GlyphCount(), static_cast<int>(ids.size()));
}

// A missing-glyph box made of another glyph: the part is kept too.
TEST(TrueTypeFontTest, SubsetKeepsThePartsOfAComposedMissingGlyph) {
    const std::string path = Liberation("LiberationSansNarrow-Regular.ttf");
    NEED_FONT(path);
    const auto font = Read(ReadAll(path));
    const std::uint16_t a = font->GlyphOf('A');
    BigEndianWriter glyf, loca;
    for (int g = 0; g < font->GlyphCount(); ++g) {
        loca.U32(static_cast<std::uint32_t>(glyf.Size()));
        if (g == 0) {
            for (int v : {-1, 0, 0, 100, 100}) glyf.I16(v);  // one part, its box
            glyf.U16(0x0002);                                // offsets as bytes
            glyf.U16(a);
            glyf.U16(0);
        } else {
            glyf.Bytes(font->GlyphData(static_cast<std::uint16_t>(g)));
        }
    }
    loca.U32(static_cast<std::uint32_t>(glyf.Size()));
    auto tables = TablesOf(*font);
    tables["glyf"] = glyf.Data();
    tables["loca"] = loca.Data();
    tables["head"][50] = 0;
    tables["head"][51] = 1;
    const auto composed = Read(AssembleFontFile(tables));
    ASSERT_NE(composed, nullptr);
    std::map<std::uint16_t, std::uint16_t> ids;
    const auto subset = Read(composed->Subset({}, ids));
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids.at(a), 1);
    EXPECT_EQ(BigEndianReader(subset->GlyphData(0)).U16(12), 1);
}

// The check sums readers verify: every table's (the head table's counting
// its adjustment as 0) and the whole file's, which the head table's
// adjustment brings to 0xB1B0AFBA. A head copied from another font carries
// that font's adjustment, which must not enter the sums.
TEST(TrueTypeFontTest, AssembledFileHasTrueCheckSums) {
    const std::string path = Liberation("LiberationSans-Regular.ttf");
    NEED_FONT(path);
    const auto font = Read(ReadAll(path));
    const auto tables = TablesOf(*font);
    ASSERT_NE(BigEndianReader(tables.at("head")).U32(8), 0u);  // the original's adjustment
    const std::string file = AssembleFontFile(tables);
    const BigEndianReader r(file);
    const auto sum = [](std::string data) {
        data.resize((data.size() + 3) / 4 * 4, '\0');
        std::uint32_t total = 0;
        for (std::size_t i = 0; i < data.size(); i += 4) total += BigEndianReader(data).U32(i);
        return total;
    };
    EXPECT_EQ(sum(file), 0xb1b0afbau);
    for (unsigned i = 0; i < r.U16(4); ++i) {
        const std::size_t entry = 12 + 16 * i;
        std::string table = file.substr(r.U32(entry + 8), r.U32(entry + 12));
        const std::string tag = file.substr(entry, 4);
        if (tag == "head") table.replace(8, 4, 4, '\0');
        EXPECT_EQ(sum(table), r.U32(entry + 4)) << tag;
    }
}

}  // namespace

// A small font whose positioning table lists one kerning feature 65,535
// times, each naming 65,535 lookups: read in proportion to its bytes (each
// feature and lookup once), it opens or is refused at once, never taking
// gigabytes. Its bytes are also a seed of the font fuzzer.
TEST(TrueTypeFontTest, AKerningFeatureListedOverAndOverIsReadOnce) {
    const std::string hex =
        "00010000000800800003000047504f53000000000000008c000000b4676c79660000002c000000b80000003268"
        "656164"
        "00000000000000ec0000003668686561000000000000012400000024686d747800000000000001480000000c6b"
        "65726e"
        "0000000000000154000000186c6f6361000000000000016c000000106d617870000000000000017c0000002000"
        "160000"
        "0000002c6c61746e000001f402bc000200fe0101007874002061006d747800000000000001480000000c6b6572"
        "6e0000"
        "000000000154000000186c6f6361000000000000016c000000106d617870000000000000017c00000000010000"
        "000000"
        "000301f40003ffff0c000200580000e800000001000000140001000100000000000000001f0003000000010078"
        "740020"
        "610000fd020000bc4400000000000000ec000000376868020000000000000000010000000000000301f40003ff"
        "ff0c00"
        "020058000000000100000014000100010006000000000001000003000000000000000000000000200000003100"
        "010000"
        "00030000000000000000000000000000000000000000000000000000";
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    ASSERT_EQ(bytes.size(), 412u);
    std::string error;
    const auto font = TrueTypeFont::FromBytes(bytes, error);
    if (font != nullptr) {
        EXPECT_EQ(font->Kerning(1, 1), 0);
    } else {
        EXPECT_FALSE(error.empty());
    }
}
