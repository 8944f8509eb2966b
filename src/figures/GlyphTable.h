// Every glyph the figures draw with DrawBitmap: its id, its size in glyph
// pixels (30 pixels make one step unit) and a short description. The pictures
// themselves belong to the glyph atlas of the painting surface.
#pragma once

#include <span>
#include <string_view>

class Surface;
struct DrawContext;

struct GlyphInfo {
    int id;
    int width;   // pixels
    int height;  // pixels
    std::string_view family;  // "Barok", "Hattat", "common", ...
    std::string_view name;
};

std::span<const GlyphInfo> AllGlyphs();
// The glyph of an id, or null for an id no figure uses.
const GlyphInfo* FindGlyph(int id);

// Draws glyph `id` with its top-left corner at (x, y), scaled to
// width·stepUnit/30 × height·stepUnit/30 device units. Unknown ids draw nothing.
void DrawBitmap(int id, int x, int y, const DrawContext& dc, Surface& surface);

// Glyph ids named by the drawing code.
enum GlyphId : int {
    GLYPH_CLEF_BAROK = 188,
    GLYPH_CLEF_HATTAT = 191,
};
