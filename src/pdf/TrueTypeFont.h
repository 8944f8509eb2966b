// A TrueType font (glyph outlines in the glyf table) read from its bytes:
// the character map, the metrics text is laid out with, pair kerning, the
// facts a PDF font descriptor states, and subsets for embedding.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// A font file of these tables (tag → contents), in tag order, with the
// table directory, every check sum and the head table's check sum adjustment.
std::string AssembleFontFile(const std::map<std::string, std::string>& tables);

class TrueTypeFont {
public:
    // Parses a TrueType (glyf-outline) font; null with the reason in `error`
    // for anything else or a damaged file. Every offset and length is checked.
    static std::shared_ptr<const TrueTypeFont> FromBytes(std::string bytes, std::string& error);
    static std::shared_ptr<const TrueTypeFont> FromFile(const std::string& path,
                                                        std::string& error);

    // The family name and the bold and italic bits of the font file at
    // `path`, read from its table directory, head and name tables alone (a
    // look over a folder of fonts without reading them whole); false for a
    // file that is no TrueType font.
    struct Style {
        std::string family;
        bool bold = false;
        bool italic = false;
    };
    static bool ReadStyle(const std::string& path, Style& style);

    int UnitsPerEm() const { return unitsPerEm_; }
    int GlyphCount() const { return glyphCount_; }
    // The glyph of a character through the character map (formats 4, 6 and
    // 12); 0 when unmapped.
    std::uint16_t GlyphOf(char32_t c) const;
    // The advance width in font units.
    int Advance(std::uint16_t glyph) const;
    // The change of the left glyph's advance when `right` follows it, in font
    // units: the pair kerning of the positioning table's kerning feature for
    // Latin text, or of the older kerning table when there is none.
    int Kerning(std::uint16_t left, std::uint16_t right) const;

    // What a PDF font descriptor states.
    int Ascender() const { return ascender_; }    // hhea
    int Descender() const { return descender_; }  // hhea, negative below the baseline
    int CapHeight() const { return capHeight_; }  // OS/2, else the top of H
    struct Box {
        int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    };
    Box FontBox() const { return box_; }
    double ItalicAngle() const { return italicAngle_; }
    bool FixedPitch() const { return fixedPitch_; }
    // From the OS/2 family class or PANOSE serif style; best effort.
    bool Serif() const { return serif_; }
    bool Bold() const { return (macStyle_ & 1) != 0; }
    bool Italic() const { return (macStyle_ & 2) != 0; }
    std::string PostScriptName() const { return postScriptName_; }  // name 6
    std::string FamilyName() const { return familyName_; }          // name 1
    // Whether the licence bits (OS/2 fsType) allow embedding in a document.
    bool MayEmbed() const { return mayEmbed_; }

    // The line metrics a text layout uses, in font units: from hhea, replaced
    // by the OS/2 typographic values when the font asks for them, else by its
    // Windows ascent and descent. `descent` is positive below the baseline;
    // `negated` tells that it was read as a negative number (hhea, OS/2
    // typographic) and turned, which matters when its scaled value is rounded.
    struct LineMetrics {
        int ascent = 0;
        int descent = 0;
        bool negated = true;
    };
    LineMetrics LayoutLineMetrics() const { return lineMetrics_; }
    // A mark glyph (class 3 of the glyph definitions): laid out with no
    // advance of its own.
    bool IsMark(std::uint16_t glyph) const;
    // A glyph the kerning passes over when looking for the right glyph of a pair.
    bool SkippedByKerning(std::uint16_t glyph) const;

    // A TrueType font holding only glyph 0 and `glyphs` (plus the glyphs
    // composite glyphs are made of), renumbered 0..n-1 (0 stays .notdef, then
    // ascending old ids); `newIds` gets old id → new id for every kept glyph.
    // Keeps head, hhea, maxp, loca, glyf, hmtx, cvt, fpgm and prep, with a
    // minimal post table; no character map (a CID-keyed PDF font maps by id).
    // Without hinting, the cvt, fpgm and prep tables and every glyph's
    // instructions are left out: for readers that draw outlines unhinted
    // (PDF viewers), a much smaller font.
    enum class Hinting { KEEP, DROP };
    std::string Subset(const std::set<std::uint16_t>& glyphs,
                       std::map<std::uint16_t, std::uint16_t>& newIds,
                       Hinting hinting = Hinting::KEEP) const;

    // The bytes of one glyph's outline in the glyf table (empty for none).
    std::string_view GlyphData(std::uint16_t glyph) const;
    // The whole file, as read.
    std::string_view FileBytes() const { return bytes_; }
    // The contents of table `tag`; empty when absent.
    std::string_view Table(std::string_view tag) const;

private:
    struct Lookup {
        std::uint16_t flags = 0;
        std::vector<std::uint32_t> subtables;  // pair-positioning subtables (GPOS offsets)
    };
    bool Parse(std::string& error);
    bool ParseCharacterMap(std::string& error);
    void ParseNames();
    void ParseKerning();
    void ParseGlyphClasses();
    int GlyphClass(std::uint16_t glyph) const;
    bool PairValue(std::uint32_t subtable, std::uint16_t left, std::uint16_t right,
                   int& value) const;
    int OldKerning(std::uint16_t left, std::uint16_t right) const;

    std::string bytes_;
    std::map<std::string, std::string_view, std::less<>> tables_;
    int unitsPerEm_ = 0;
    int glyphCount_ = 0;
    int metricCount_ = 0;
    bool longOffsets_ = false;
    std::string_view hmtx_, loca_, glyf_;
    std::string_view cmap_;  // the chosen subtable
    int cmapFormat_ = 0;
    int ascender_ = 0, descender_ = 0, capHeight_ = 0;
    LineMetrics lineMetrics_;
    Box box_;
    double italicAngle_ = 0;
    bool fixedPitch_ = false;
    bool serif_ = false;
    unsigned macStyle_ = 0;
    bool mayEmbed_ = true;
    std::string postScriptName_, familyName_;
    std::vector<Lookup> kernLookups_;           // GPOS pair lookups of the kerning feature
    std::vector<std::string_view> oldKerning_;  // kern table format 0 subtables
    std::string_view glyphClasses_;             // GDEF class definition
};
