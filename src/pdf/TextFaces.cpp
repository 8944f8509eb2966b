#include "pdf/TextFaces.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

namespace {

// The default cell height, for a font selected without one.
constexpr int kDefaultCellHeight = 16;
// Text is laid out in runs of at most this many UTF-16 units; no kerning
// crosses from one run into the next.
constexpr int kMaxRunLength = 4096;
// A tab advances to the next multiple of this many device units.
constexpr std::int64_t kTabStop64 = 80 * 64;
// Text ends at this character (a separator of alternative texts).
constexpr char32_t kTextEnd = 0x9c;
constexpr char32_t kReplacement = 0xfffd;

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Rounds to the nearest integer, halves upward (as Qt's qRound does).
std::int64_t RoundHalfUp(double v) {
    return static_cast<std::int64_t>(std::floor(v + 0.5));
}

// 1/64 units rounded to whole units.
int Round64(std::int64_t v) {
    return static_cast<int>((v + 32) >> 6);
}

// Characters the shaping hides: no glyph advance, no part in kerning.
bool DefaultIgnorable(char32_t c) {
    switch (c >> 8) {
        case 0x00:
            return c == 0xad;
        case 0x03:
            return c == 0x34f;
        case 0x06:
            return c == 0x61c;
        case 0x17:
            return c == 0x17b4 || c == 0x17b5;
        case 0x18:
            return c >= 0x180b && c <= 0x180e;
        case 0x20:
            return (c >= 0x200b && c <= 0x200f) || (c >= 0x202a && c <= 0x202e) ||
                   (c >= 0x2060 && c <= 0x206f);
        case 0xfe:
            return (c >= 0xfe00 && c <= 0xfe0f) || c == 0xfeff;
        case 0xff:
            return c >= 0xfff0 && c <= 0xfff8;
        default:
            return (c >= 0x1d173 && c <= 0x1d17a) || (c >= 0xe0000 && c <= 0xe0fff);
    }
}

// Bidirectional controls that start a run of another direction: no pair
// kerns across them.
bool OpensDirectionRun(char32_t c) {
    return c == 0x200f || c == 0x202a || c == 0x202b || c == 0x202d || c == 0x202e ||
           (c >= 0x2066 && c <= 0x2068);
}

// Characters of the right-to-left scripts (Hebrew, Arabic and their kin)
// but their combining marks: they make runs of their own, so no pair kerns
// across them. (Right-to-left text itself is not reordered here.)
bool RightToLeft(char32_t c) {
    const auto in = [c](char32_t first, char32_t last) { return c >= first && c <= last; };
    if (in(0x0591, 0x05bd) || c == 0x05bf || in(0x05c1, 0x05c2) || in(0x05c4, 0x05c5) ||
        c == 0x05c7 || in(0x0610, 0x061a) || in(0x064b, 0x065f) || c == 0x0670 ||
        in(0x06d6, 0x06dc) || in(0x06df, 0x06e4) || in(0x06e7, 0x06e8) || in(0x06ea, 0x06ed))
        return false;
    return in(0x0590, 0x08ff) || in(0xfb1d, 0xfdff) || in(0xfe70, 0xfefe) || in(0x10800, 0x10fff) ||
           in(0x1e800, 0x1efff);
}

// A space character that no face has is drawn with the face's space glyph
// and a width of its own: a fraction of the em (`emDivisor`), 4/18 em, a
// digit's or a full stop's advance, or half the space's advance.
struct SpaceStandIn {
    enum Kind { NONE, EM, EM_4_18, FIGURE, PUNCTUATION, NARROW, SPACE } kind = NONE;
    int emDivisor = 1;
};

SpaceStandIn SpaceStandInFor(char32_t c) {
    using K = SpaceStandIn;
    switch (c) {
        case 0x0020:
        case 0x00a0:
            return {K::SPACE};
        case 0x2000:
        case 0x2002:
            return {K::EM, 2};
        case 0x2001:
        case 0x2003:
        case 0x3000:
            return {K::EM, 1};
        case 0x2004:
            return {K::EM, 3};
        case 0x2005:
            return {K::EM, 4};
        case 0x2006:
            return {K::EM, 6};
        case 0x2007:
            return {K::FIGURE};
        case 0x2008:
            return {K::PUNCTUATION};
        case 0x2009:
            return {K::EM, 5};
        case 0x200a:
            return {K::EM, 16};
        case 0x202f:
            return {K::NARROW};
        case 0x205f:
            return {K::EM_4_18};
        default:
            return {};
    }
}

bool Continuation(unsigned char b) {
    return (b & 0xc0) == 0x80;
}

// Decodes UTF-8 as Qt does: a byte-order mark at the start is dropped, and
// every byte that does not begin a complete, shortest, valid sequence
// becomes one U+FFFD. Calls `visit` with each character; stops at U+009C.
template <typename Visit>
void DecodeUtf8(std::string_view text, Visit&& visit) {
    std::size_t i = 0;
    if (text.size() >= 3 && text.substr(0, 3) == "\xef\xbb\xbf") i = 3;
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    while (i < text.size()) {
        const unsigned char b = byte(i);
        char32_t c = kReplacement;
        std::size_t length = 1;
        if (b < 0x80) {
            c = b;
        } else if (b >= 0xc2 && b < 0xf5) {
            const std::size_t need = b < 0xe0 ? 2 : b < 0xf0 ? 3 : 4;
            const char32_t least = need == 2 ? 0x80 : need == 3 ? 0x800 : 0x10000;
            char32_t value = b & (need == 2 ? 0x1f : need == 3 ? 0x0f : 0x07);
            bool valid = i + need <= text.size();
            for (std::size_t k = 1; valid && k < need; ++k) {
                valid = Continuation(byte(i + k));
                value = value << 6 | (byte(i + k) & 0x3f);
            }
            if (valid && value >= least && !(value >= 0xd800 && value < 0xe000) &&
                value <= 0x10ffff) {
                c = value;
                length = need;
            }
        }
        if (c == kTextEnd) return;
        visit(c);
        i += length;
    }
}

// The family a face name selects.
int FamilyOf(std::string_view face, int sans, int narrow, int serif) {
    for (const char* name : {"Arial Narrow", "Liberation Sans Narrow", "Ruvenk Sans Narrow"})
        if (SameName(face, name)) return narrow;
    for (const char* name : {"Times New Roman", "Liberation Serif", "Ruvenk Serif"})
        if (SameName(face, name)) return serif;
    return sans;
}

}  // namespace

TextFaces::~TextFaces() = default;

std::unique_ptr<TextFaces> TextFaces::Open(const std::string& fontsFolder, std::string& error) {
    std::unique_ptr<TextFaces> faces(new TextFaces());
    std::error_code failed;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(fontsFolder, failed)) {
        const std::string extension = entry.path().extension().string();
        if (SameName(extension, ".ttf")) files.push_back(entry.path());
    }
    if (failed) {
        error = "cannot read the fonts folder " + fontsFolder + ": " + failed.message();
        return nullptr;
    }
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        TrueTypeFont::Style style;
        if (!TrueTypeFont::ReadStyle(path.string(), style)) continue;  // not a font of ours
        std::string family = style.family;
        for (const char* maker : {"Ruvenk ", "Liberation "})
            if (family.rfind(maker, 0) == 0) family.erase(0, std::string_view(maker).size());
        int index = -1;
        if (SameName(family, "Sans"))
            index = SANS;
        else if (SameName(family, "Sans Narrow"))
            index = NARROW;
        else if (SameName(family, "Serif"))
            index = SERIF;
        if (index < 0) continue;
        Slot& slot = faces->slots_[index][style.bold][style.italic];
        if (slot.path.empty()) slot.path = path.string();
    }
    const struct {
        Family family;
        bool bold;
        const char* name;
    } needed[] = {{NARROW, false, "Sans Narrow"},
                  {NARROW, true, "Sans Narrow Bold"},
                  {SERIF, true, "Serif Bold"},
                  {SANS, false, "Sans"},
                  {SANS, true, "Sans Bold"}};
    for (const auto& n : needed) {
        if (faces->slots_[n.family][n.bold][false].path.empty()) {
            error = fontsFolder + " has no font of the family " + n.name;
            return nullptr;
        }
    }
    return faces;
}

std::shared_ptr<const TrueTypeFont> TextFaces::Pick(int family, const Font& font) {
    const bool bold = font.weight >= 550;
    for (const auto& [b, i] : {std::pair{bold, font.italic}, {bold, false}, {false, false}}) {
        Slot& slot = slots_[family][b][i];
        if (!slot.loaded && !slot.path.empty()) {
            std::string error;
            slot.font = TrueTypeFont::FromFile(slot.path, error);
            slot.loaded = true;
        }
        if (slot.font != nullptr) return slot.font;
    }
    return nullptr;
}

namespace {

void SetScales(std::int64_t em64, std::int64_t units, std::int64_t& advance,
               std::int64_t& kerning) {
    advance = ((em64 << 16) + units / 2) / units;
    kerning = (em64 << 16) / units;
}

}  // namespace

const TextFaces::Scaled& TextFaces::Resolve(Sized& sized, int index) {
    Scaled& scaled = sized.faces[index];
    if (!scaled.resolved) {
        scaled.resolved = true;
        scaled.face = Pick(scaled.family, sized.font);
        if (scaled.face != nullptr)
            SetScales(static_cast<std::int64_t>(sized.pixelSize) * 64, scaled.face->UnitsPerEm(),
                      scaled.advanceScale, scaled.kerningScale);
    }
    return scaled;
}

TextFaces::Sized& TextFaces::SizeFor(const Font& font) {
    for (Sized& s : sized_)
        if (s.font == font) return s;
    const int family = FamilyOf(font.face, SANS, NARROW, SERIF);
    Sized s;
    s.font = font;
    int count = 0;
    s.faces[count++].family = family;
    // Characters the face lacks are looked for in the other families.
    for (const int other : {SANS, NARROW, SERIF})
        if (other != family) s.faces[count++].family = other;
    s.faces[0].resolved = true;
    s.faces[0].face = Pick(family, font);
    for (int other = 0; other < FAMILIES && s.faces[0].face == nullptr; ++other)
        s.faces[0].face = Pick(other, font);
    if (s.faces[0].face == nullptr) {
        sized_.push_back(std::move(s));
        return sized_.back();
    }

    const TrueTypeFont& face = *s.faces[0].face;
    const TrueTypeFont::LineMetrics line = face.LayoutLineMetrics();
    const int upem = face.UnitsPerEm();
    const auto ascent64 = [&](int pixels) {
        return RoundHalfUp(static_cast<double>(line.ascent) * pixels / upem * 64);
    };
    const auto descent64 = [&](int pixels) {
        const double v = static_cast<double>(line.descent) * pixels / upem * 64;
        return line.negated ? -RoundHalfUp(-v) : RoundHalfUp(v);
    };
    int pixels = 0;
    if (font.height < 0) {
        pixels = -font.height;  // a negative height is the em size itself
    } else {
        const int cell = font.height == 0 ? kDefaultCellHeight : font.height;
        double ratio = (static_cast<double>(ascent64(1000)) / 64.0 +
                        static_cast<double>(descent64(1000)) / 64.0) /
                       1000.0;
        if (ratio <= 0) ratio = 1.15;
        pixels = static_cast<int>(std::lround(cell / ratio));
    }
    pixels = std::max(1, pixels);
    s.pixelSize = pixels;
    s.ascent64 = ascent64(pixels);
    s.descent64 = descent64(pixels);
    SetScales(static_cast<std::int64_t>(pixels) * 64, upem, s.faces[0].advanceScale,
              s.faces[0].kerningScale);
    sized_.push_back(std::move(s));
    return sized_.back();
}

std::shared_ptr<const TrueTypeFont> TextFaces::FaceFor(const Font& font) {
    return SizeFor(font).faces[0].face;
}

int TextFaces::PixelSize(const Font& font) {
    return SizeFor(font).pixelSize;
}

// Lays the text out, calling visit(glyph, face, pen64, character, shown) for
// each character with the glyph and face (index into the sized font's faces)
// that show it and its pen position in 1/64 device unit; `shown` is false for
// a character that takes no room and shows nothing. Returns the advance.
//
// The rules are the painting surface's: each character takes the face's
// glyph, else the glyph of the first other family that has one (line breaks
// excepted), else the face's missing-glyph box; runs of one face are shaped
// apart, so no pair kerns across a change of face, a tab or a line break;
// mark glyphs take no room; invisible format characters take none and are
// passed over by the kerning; line and paragraph breaks take none.
template <typename Visit>
std::int64_t TextFaces::Layout(Sized& sized, std::string_view text, Visit&& visit) {
    if (sized.faces[0].face == nullptr) return 0;
    std::int64_t pen = 0;
    bool havePrevious = false;  // a glyph that may kern with the next one
    std::uint16_t previous = 0;
    int previousFace = 0;
    int runLength = 0;
    DecodeUtf8(text, [&](char32_t c) {
        const int units = c > 0xffff ? 2 : 1;
        if (c == '\t') {
            // A run of its own, reaching the next tab stop.
            const std::int64_t stops = (pen * 64 + kTabStop64 / 2) / kTabStop64 >> 6;
            pen = (stops + 1) * kTabStop64;
            havePrevious = false;
            runLength = 0;
            return;
        }
        if (runLength + units > kMaxRunLength) {
            havePrevious = false;
            runLength = 0;
        }
        runLength += units;
        const bool lineBreak = c == 0x0a || c == 0x0c || c == 0x0d || c == 0x2028 || c == 0x2029;
        int index = 0;
        std::uint16_t glyph = sized.faces[0].face->GlyphOf(c);
        for (int k = 1; glyph == 0 && !lineBreak && k < FAMILIES; ++k) {
            const Scaled& fallback = Resolve(sized, k);
            if (fallback.face == nullptr) continue;
            const std::uint16_t other = fallback.face->GlyphOf(c);
            if (other != 0) {
                index = k;
                glyph = other;
            }
        }
        if (index != previousFace) havePrevious = false;
        previousFace = index;
        if (lineBreak) {
            visit(glyph, index, pen, c, false);
            havePrevious = false;
            return;
        }
        const Scaled& scaled = sized.faces[index];
        const TrueTypeFont& face = *scaled.face;
        if (DefaultIgnorable(c)) {
            if (OpensDirectionRun(c)) havePrevious = false;
            visit(glyph, index, pen, c, false);
            return;
        }
        const auto advance64 = [&](std::uint16_t g) {
            return (face.Advance(g) * scaled.advanceScale + 32) / 64 >> 10;
        };
        std::int64_t advance = -1;  // the glyph's own unless a stand-in sets it
        if (glyph == 0) {
            const SpaceStandIn space = SpaceStandInFor(c);
            const std::uint16_t spaceGlyph = face.GlyphOf(' ');
            if (space.kind != SpaceStandIn::NONE && spaceGlyph != 0) {
                const std::int64_t em64 = static_cast<std::int64_t>(sized.pixelSize) * 64;
                glyph = spaceGlyph;
                switch (space.kind) {
                    case SpaceStandIn::EM:
                        advance = (em64 + space.emDivisor / 2) / space.emDivisor;
                        break;
                    case SpaceStandIn::EM_4_18:
                        advance = em64 * 4 / 18;
                        break;
                    case SpaceStandIn::FIGURE:
                        for (char32_t digit = '0'; digit <= '9' && advance < 0; ++digit)
                            if (face.GlyphOf(digit) != 0) advance = advance64(face.GlyphOf(digit));
                        break;
                    case SpaceStandIn::PUNCTUATION: {
                        std::uint16_t mark = face.GlyphOf('.');
                        if (mark == 0) mark = face.GlyphOf(',');
                        if (mark != 0) advance = advance64(mark);
                        break;
                    }
                    case SpaceStandIn::NARROW:
                        advance = advance64(spaceGlyph) / 2;
                        break;
                    default:
                        break;
                }
            }
        }
        const bool rightToLeft = RightToLeft(c);
        if (rightToLeft) havePrevious = false;
        const bool skipped = face.SkippedByKerning(glyph);
        if (havePrevious && !skipped) {
            const int kern = face.Kerning(previous, glyph);
            if (kern != 0) pen += (kern * scaled.kerningScale + 32768) >> 16;
        }
        visit(glyph, index, pen, c, true);
        if (advance >= 0)
            pen += advance;
        else if (!face.IsMark(glyph))
            pen += advance64(glyph);
        if (!skipped) {
            previous = glyph;
            havePrevious = !rightToLeft;
        }
    });
    return pen;
}

TextSize TextFaces::Measure(const Font& font, std::string_view text) {
    Sized& s = SizeFor(font);
    const std::int64_t width =
        Layout(s, text, [](std::uint16_t, int, std::int64_t, char32_t, bool) {});
    return {Round64(width), Round64(s.ascent64) + Round64(s.descent64)};
}

ShapedText TextFaces::Shape(const Font& font, std::string_view text) {
    Sized& s = SizeFor(font);
    ShapedText shaped;
    shaped.font = s.faces[0].face;
    shaped.pixelSize = s.pixelSize;
    shaped.ascent = Round64(s.ascent64);
    int numberOf[FAMILIES] = {0, -1, -1};  // face index → the glyphs' face number
    const std::int64_t width = Layout(
        s, text, [&](std::uint16_t glyph, int index, std::int64_t pen, char32_t c, bool shown) {
            if (!shown) {
                // A character that shows nothing belongs to the glyph before it.
                if (!shaped.glyphs.empty()) shaped.glyphs.back().chars += c;
                return;
            }
            if (numberOf[index] < 0) {
                shaped.fallbacks.push_back(s.faces[index].face);
                numberOf[index] = static_cast<int>(shaped.fallbacks.size());
            }
            shaped.glyphs.push_back({glyph, pen, std::u32string(1, c), numberOf[index]});
        });
    shaped.width = Round64(width);
    return shaped;
}
