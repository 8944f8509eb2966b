/*
 * Gives out two-byte codes per TrueType face and later turns each face into six PDF objects: a
 * Type0 font, its CIDFontType2 descendant, the descriptor, the subset program, a code-to-glyph map
 * and a ToUnicode map. Code records a glyph's width and characters on its first use. Write subsets
 * the face to the shown glyphs, and the CIDToGIDMap turns each code into the glyph's renumbered id
 * in the subset. Use must come before Code for a face. Write reads the shown lists as they stand,
 * so it belongs after the last Code.
 */
#include "pdf/PdfFonts.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <set>

#include "pdf/PdfNumber.h"
#include "pdf/PdfObjects.h"
#include "pdf/TrueTypeFont.h"

// codeOfGlyph and shown index each other: a glyph with code c sits at shown[c - 1], and code 0
// marks a glyph not yet shown, which is why codes start at 1.
struct PdfFonts::Face {
    std::shared_ptr<const TrueTypeFont> font;
    std::vector<std::uint16_t> codeOfGlyph;  // by glyph id; 0 while unused
    struct Shown {
        std::uint16_t glyph = 0;
        int width = 0;  // thousandths of the em
        std::u32string characters;
    };
    std::vector<Shown> shown;  // by code - 1
};

namespace {

// The font's name as a PDF name may hold it (letters, digits and a few marks).
std::string SafeName(const std::string& name) {
    std::string out;
    for (char c : name) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        if (plain) out.push_back(c);
    }
    // A name with no allowed character becomes "Font", so the BaseFont name never ends at the plus
    // sign.
    return out.empty() ? std::string("Font") : out;
}

// Six capitals that tell one subset of a face from another, as subsets'
// names begin ("ABCDEF+Name").
std::string SubsetTag(const std::vector<std::uint16_t>& glyphs, int number) {
    // Starts from a value mixed with the face's number, then xors in each glyph id's low byte and
    // then its high byte, multiplying after each; two faces showing the same glyphs therefore
    // still get different tags.
    std::uint32_t hash = 2166136261u ^ static_cast<std::uint32_t>(number);
    for (std::uint16_t g : glyphs) {
        hash = (hash ^ (g & 0xffu)) * 16777619u;
        hash = (hash ^ (g >> 8)) * 16777619u;
    }
    std::string tag;
    // Six base-26 digits of the hash, lowest first, each turned into a letter from A to Z.
    for (int k = 0; k < 6; ++k) {
        tag.push_back(static_cast<char>('A' + hash % 26));
        hash /= 26;
    }
    return tag + "+";
}

double Thousandths(int units, int unitsPerEm) {
    // Font units into thousandths of the em, e.g. 1024 units of a 2048-unit em gives 500.
    return units * 1000.0 / unitsPerEm;
}

std::string Ref(int id) {
    std::string s;
    AppendPdfInt(s, id);
    s += " 0 R";
    return s;
}

// The character map from codes to the characters they show.
std::string ToUnicode(const std::vector<std::string>& entries) {
    std::string cmap =
        "/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def\n"
        "/CMapName/Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000><FFFF>\nendcodespacerange\n";
    // Entries go in blocks of at most 100, so 250 entries make blocks of 100, 100 and 50.
    for (std::size_t start = 0; start < entries.size(); start += 100) {
        const std::size_t count = std::min<std::size_t>(100, entries.size() - start);
        AppendPdfInt(cmap, static_cast<long long>(count));
        cmap += " beginbfchar\n";
        for (std::size_t k = start; k < start + count; ++k) cmap += entries[k];
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend\n";
    return cmap;
}

void AppendCode(std::string& out, unsigned code) {
    out += '<';
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Four hex digits, highest first: code 26 becomes <001A>.
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kDigits[(code >> shift) & 0xf]);
    out += '>';
}

}  // namespace

PdfFonts::PdfFonts() = default;
PdfFonts::~PdfFonts() = default;

int PdfFonts::Use(const std::shared_ptr<const TrueTypeFont>& font) {
    // Faces match by pointer, so two separately loaded copies of one font are two faces; a face's
    // number is its index plus one.
    for (std::size_t k = 0; k < faces_.size(); ++k)
        if (faces_[k]->font == font) return static_cast<int>(k) + 1;
    auto face = std::make_unique<Face>();
    face->font = font;
    // One slot per glyph, all 0 (unused); a negative glyph count gives an empty table.
    face->codeOfGlyph.assign(static_cast<std::size_t>(std::max(0, font->GlyphCount())), 0);
    faces_.push_back(std::move(face));
    return static_cast<int>(faces_.size());
}

std::uint16_t PdfFonts::Code(int number, std::uint16_t glyph, std::u32string_view characters) {
    // at throws for a number that Use never returned.
    Face& face = *faces_.at(static_cast<std::size_t>(number - 1));
    if (glyph >= face.codeOfGlyph.size()) glyph = 0;  // not in the font: its .notdef
    std::uint16_t& code = face.codeOfGlyph[glyph];
    // Only a glyph's first use records its width and characters; later uses get the same code
    // whatever characters they pass.
    if (code == 0) {
        const int width = static_cast<int>(
            std::lround(Thousandths(face.font->Advance(glyph), face.font->UnitsPerEm())));
        face.shown.push_back({glyph, width, std::u32string(characters)});
        // The code is the new count of shown glyphs, so the first glyph gets 1.
        code = static_cast<std::uint16_t>(face.shown.size());
    }
    return code;
}

std::string PdfFonts::Write(PdfObjects& objects) const {
    std::string resources;
    for (std::size_t k = 0; k < faces_.size(); ++k) {
        const Face& face = *faces_[k];
        const TrueTypeFont& font = *face.font;
        const int number = static_cast<int>(k) + 1;
        std::set<std::uint16_t> glyphs;
        std::vector<std::uint16_t> order;
        // glyphs is the set Subset needs; order keeps first-use order, so the tag also depends on
        // the sequence.
        for (const Face::Shown& s : face.shown) {
            glyphs.insert(s.glyph);
            order.push_back(s.glyph);
        }
        std::map<std::uint16_t, std::uint16_t> newIds;
        // PDF readers draw outlines unhinted: the hinting programs would only
        // weigh the file.
        const std::string program = font.Subset(glyphs, newIds, TrueTypeFont::Hinting::DROP);
        const std::string name = SubsetTag(order, number) + SafeName(font.PostScriptName());
        const int upm = font.UnitsPerEm();

        const int type0 = objects.Reserve();
        const int cidFont = objects.Reserve();
        const int descriptor = objects.Reserve();
        const int file = objects.Reserve();
        const int cidToGid = objects.Reserve();
        const int toUnicode = objects.Reserve();

        std::string dict = "/Length1 ";
        // /Length1 is the program's size before compression, which WriteStream may apply.
        AppendPdfInt(dict, static_cast<long long>(program.size()));
        objects.WriteStream(file, dict, program);

        std::string map;  // two bytes a code, from code 0 (.notdef) on
        map.append(2, '\0');
        // Code c takes bytes 2c and 2c + 1, so shown[0] (code 1) lands at bytes 2 and 3.
        for (const Face::Shown& s : face.shown) {
            const auto it = newIds.find(s.glyph);
            // A glyph missing from newIds maps to 0, the subset's .notdef.
            const std::uint16_t gid = it != newIds.end() ? it->second : 0;
            map.push_back(static_cast<char>(gid >> 8));
            map.push_back(static_cast<char>(gid & 0xff));
        }
        objects.WriteStream(cidToGid, "", map);

        std::vector<std::string> entries;
        for (std::size_t c = 0; c < face.shown.size(); ++c) {
            // A glyph shown with no characters gets no entry in the character map.
            if (face.shown[c].characters.empty()) continue;
            std::string entry;
            AppendCode(entry, static_cast<unsigned>(c + 1));
            entry += '<';
            // Each character as UTF-16 hex, a surrogate pair above U+FFFF.
            for (char32_t ch : face.shown[c].characters) AppendPdfUtf16(entry, ch);
            entry += ">\n";
            entries.push_back(std::move(entry));
        }
        objects.WriteStream(toUnicode, "", ToUnicode(entries));

        const TrueTypeFont::Box box = font.FontBox();
        std::string d = "<</Type/FontDescriptor/FontName/" + name + "/Flags ";
        // Flag bits: 1 for fixed pitch, 2 for serif, 4 for symbolic (always set), and 64 when the
        // italic angle is nonzero.
        AppendPdfInt(d, (font.FixedPitch() ? 1 : 0) | (font.Serif() ? 2 : 0) | 4 |
                            (font.ItalicAngle() != 0 ? 64 : 0));
        d += "/FontBBox[";
        for (int v : {box.xMin, box.yMin, box.xMax, box.yMax}) {
            AppendPdfNumber(d, Thousandths(v, upm), 0);
            d += ' ';
        }
        // Turns the trailing space into the closing bracket.
        d.back() = ']';
        d += "/ItalicAngle ";
        AppendPdfNumber(d, font.ItalicAngle(), 2);
        d += "/Ascent ";
        AppendPdfNumber(d, Thousandths(font.Ascender(), upm), 0);
        d += "/Descent ";
        AppendPdfNumber(d, Thousandths(font.Descender(), upm), 0);
        d += "/CapHeight ";
        AppendPdfNumber(d, Thousandths(font.CapHeight(), upm), 0);
        d += "/StemV 80/FontFile2 " + Ref(file) + ">>";
        objects.Write(descriptor, d);

        std::string c = "<</Type/Font/Subtype/CIDFontType2/BaseFont/" + name +
                        "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>"
                        "/FontDescriptor " +
                        Ref(descriptor) + "/CIDToGIDMap " + Ref(cidToGid) + "/W[1[";
        // /W[1[w1 w2 ...]] lists widths for consecutive codes from 1, in the order of shown.
        for (const Face::Shown& s : face.shown) {
            AppendPdfInt(c, s.width);
            c += ' ';
        }
        // With no glyph shown, the added space is what back() turns into ']', so the '[' is kept.
        if (face.shown.empty()) c += ' ';
        c.back() = ']';
        c += "]>>";
        objects.Write(cidFont, c);

        objects.Write(type0, "<</Type/Font/Subtype/Type0/BaseFont/" + name +
                                 "/Encoding/Identity-H/DescendantFonts[" + Ref(cidFont) +
                                 "]/ToUnicode " + Ref(toUnicode) + ">>");
        // Resource name /F plus the face's number, the same number Use returned.
        resources += "/F";
        AppendPdfInt(resources, number);
        resources += ' ' + Ref(type0);
    }
    return resources;
}
