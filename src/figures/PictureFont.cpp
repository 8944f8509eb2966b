/*
 * Fingerprints the glyph table with 64-bit FNV-1a over the layout constants and each row's id,
 * width and height, and numbers font glyphs by a row's position in AllGlyphs().
 */
#include "figures/PictureFont.h"

#include <cstdint>

#include "figures/GlyphTable.h"

std::string PictureTableStamp() {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    auto mix = [&hash](int value) {
        for (int k = 0; k < 4; ++k) {
            hash ^= (static_cast<std::uint32_t>(value) >> (8 * k)) & 0xffu;
            hash *= 1099511628211ull;
        }
    };
    mix(1);  // the layout's version
    mix(PICTURE_UNITS_PER_PIXEL);
    mix(PICTURE_UNITS_PER_EM);
    for (const GlyphInfo& info : AllGlyphs()) {
        mix(info.id);
        mix(info.width);
        mix(info.height);
    }
    std::string stamp;
    for (int k = 7; k >= 0; --k) stamp.push_back(static_cast<char>((hash >> (8 * k)) & 0xffu));
    return stamp;
}

int PictureGlyphIndex(const GlyphInfo& info) {
    // info must be an element of AllGlyphs(); row 0 gives glyph 1, just past .notdef.
    return static_cast<int>(&info - AllGlyphs().data()) + 1;
}
