// libFuzzer target of the TrueType font reader. Any input must either be
// refused with a reason or read into a font whose look-ups stay inside it,
// and whose subset reads back with the same glyph count and advances.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "pdf/TrueTypeFont.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto font =
        TrueTypeFont::FromBytes(std::string(reinterpret_cast<const char*>(data), size), error);
    if (font == nullptr) {
        if (error.empty()) std::abort();
        return 0;
    }
    std::set<std::uint16_t> glyphs;
    for (char32_t c : {U'A', U'V', U'ş', U'İ', char32_t{0x1f600}, char32_t{0xffff}}) {
        const std::uint16_t g = font->GlyphOf(c);
        if (g >= font->GlyphCount()) std::abort();
        glyphs.insert(g);
    }
    for (const std::uint16_t l : glyphs)
        for (const std::uint16_t r : glyphs) (void)font->Kerning(l, r);
    glyphs.insert(static_cast<std::uint16_t>(font->GlyphCount() - 1));
    std::map<std::uint16_t, std::uint16_t> ids;
    const auto subset = TrueTypeFont::FromBytes(font->Subset(glyphs, ids), error);
    if (subset == nullptr || subset->GlyphCount() != static_cast<int>(ids.size())) std::abort();
    for (const auto& [old, now] : ids)
        if (subset->Advance(now) != font->Advance(old)) std::abort();
    return 0;
}
