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
        std::string reason;
        auto font = TrueTypeFont::FromFile(path.string(), reason);
        if (font == nullptr) continue;  // not one of ours; the check below names what lacks
        std::string family = font->FamilyName();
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
        auto& slot = faces->faces_[index][font->Bold()][font->Italic()];
        if (slot == nullptr) slot = std::move(font);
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
        if (faces->faces_[n.family][n.bold][false] == nullptr) {
            error = fontsFolder + " has no font of the family " + n.name;
            return nullptr;
        }
    }
    return faces;
}

const TextFaces::Sized& TextFaces::SizeFor(const Font& font) {
    for (const Sized& s : sized_)
        if (s.font == font) return s;
    const int family = FamilyOf(font.face, SANS, NARROW, SERIF);
    const bool bold = font.weight >= 550;
    std::shared_ptr<const TrueTypeFont> face = faces_[family][bold][font.italic];
    if (face == nullptr) face = faces_[family][bold][false];
    if (face == nullptr) face = faces_[family][false][false];
    if (face == nullptr) face = faces_[SANS][bold][false];
    const TrueTypeFont::LineMetrics line = face->LayoutLineMetrics();
    const int upem = face->UnitsPerEm();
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
    Sized s;
    s.font = font;
    s.face = face.get();
    s.shared = face;
    s.pixelSize = pixels;
    s.ascent64 = ascent64(pixels);
    s.descent64 = descent64(pixels);
    const std::int64_t em64 = static_cast<std::int64_t>(pixels) * 64;
    s.advanceScale = ((em64 << 16) + upem / 2) / upem;
    s.kerningScale = (em64 << 16) / upem;
    sized_.push_back(std::move(s));
    return sized_.back();
}

std::shared_ptr<const TrueTypeFont> TextFaces::FaceFor(const Font& font) {
    return SizeFor(font).shared;
}

int TextFaces::PixelSize(const Font& font) {
    return SizeFor(font).pixelSize;
}

// Lays the text out, calling visit(glyph, pen64, character) for each glyph
// with its pen position in 1/64 device unit; returns the text's advance.
template <typename Visit>
std::int64_t TextFaces::Layout(const Sized& sized, std::string_view text, Visit&& visit) const {
    const TrueTypeFont& face = *sized.face;
    std::int64_t pen = 0;
    bool havePrevious = false;  // a glyph that may kern with the next one
    std::uint16_t previous = 0;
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
        const std::uint16_t glyph = face.GlyphOf(c);
        if (DefaultIgnorable(c)) {
            visit(glyph, pen, c, false);
            return;
        }
        if (havePrevious && !face.SkippedByKerning(glyph)) {
            const int kern = face.Kerning(previous, glyph);
            if (kern != 0) pen += (kern * sized.kerningScale + 32768) >> 16;
        }
        visit(glyph, pen, c, true);
        if (!face.IsMark(glyph)) {
            const std::int64_t linear = (face.Advance(glyph) * sized.advanceScale + 32) / 64;
            pen += linear >> 10;
        }
        if (!face.SkippedByKerning(glyph)) {
            previous = glyph;
            havePrevious = true;
        }
    });
    return pen;
}

TextSize TextFaces::Measure(const Font& font, std::string_view text) {
    const Sized& s = SizeFor(font);
    const std::int64_t width = Layout(s, text, [](std::uint16_t, std::int64_t, char32_t, bool) {});
    return {Round64(width), Round64(s.ascent64) + Round64(s.descent64)};
}

ShapedText TextFaces::Shape(const Font& font, std::string_view text) {
    const Sized& s = SizeFor(font);
    ShapedText shaped;
    shaped.font = s.shared;
    shaped.pixelSize = s.pixelSize;
    shaped.ascent = Round64(s.ascent64);
    const std::int64_t width =
        Layout(s, text, [&](std::uint16_t glyph, std::int64_t pen, char32_t c, bool shown) {
            if (!shown) {
                // A hidden character belongs to the glyph before it.
                if (!shaped.glyphs.empty()) shaped.glyphs.back().chars += c;
                return;
            }
            shaped.glyphs.push_back({glyph, static_cast<std::int32_t>(pen), std::u32string(1, c)});
        });
    shaped.width = Round64(width);
    return shaped;
}
