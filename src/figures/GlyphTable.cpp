#include "figures/GlyphTable.h"

#include <algorithm>

#include "model/DrawContext.h"
#include "platform/Surface.h"

namespace {

// Sorted by id.
constexpr GlyphInfo kGlyphs[] = {
    {7, 61, 180, "Barok", "flat, straight bowl"},
    {131, 66, 142, "Hattat", "quarter, stem down"},
    {132, 66, 142, "Hattat", "whole-note head"},
    {133, 66, 209, "Hattat", "half note, stem down"},
    {134, 66, 154, "Hattat", "quarter, stem up"},
    {135, 66, 189, "Hattat", "half note, stem up"},
    {139, 93, 60, "Barok", "whole note"},
    {142, 76, 283, "Barok", "quarter, stem down"},
    {143, 76, 283, "Barok", "half note, stem down"},
    {144, 76, 283, "Barok", "half note, stem up"},
    {145, 76, 283, "Barok", "quarter, stem up"},
    {146, 76, 199, "Barok", "stem extension down"},
    {147, 76, 210, "Barok", "stem extension up"},
    {149, 63, 81, "Hattat", "short stem piece"},
    {150, 102, 56, "Hattat", "head on a ledger line, with its ledger stroke"},
    {156, 61, 189, "Hattat", "head, stem down, above the staff"},
    {160, 44, 148, "Hattat", "head, stem up, below the staff"},
    {162, 61, 123, "Hattat", "stem piece"},
    {163, 66, 163, "Hattat", "long stem piece"},
    {164, 53, 47, "Hattat", "Hattat 2 head, odd position"},
    {165, 58, 47, "Hattat", "Hattat 2 head, even position"},
    {168, 74, 57, "Barok", "beamed head"},
    {171, 66, 66, "Hattat", "beamed head, stem up"},
    {173, 66, 68, "Hattat", "beamed head, stem down"},
    {179, 79, 249, "Barok", "eighth, stem down"},
    {180, 75, 173, "Barok", "extra flag, stem down"},
    {181, 125, 243, "Barok", "eighth, stem up"},
    {182, 69, 172, "Barok", "extra flag, stem up"},
    {183, 83, 186, "Barok", "flag alone, stem down"},
    {184, 125, 184, "Barok", "flag alone, stem up"},
    {188, 173, 463, "Barok", "treble clef"},
    {191, 163, 390, "Hattat", "treble clef"},
    {192, 144, 411, "Hattat", "repeat start"},
    {193, 144, 411, "Hattat", "repeat end"},
    {194, 174, 411, "Hattat", "double repeat"},
    {334, 40, 124, "Barok", "plain flat, small"},
    {335, 60, 180, "Barok", "flat with slash"},
    {336, 44, 122, "Barok", "flat with slash, small"},
    {337, 47, 180, "Barok", "reversed flat"},
    {338, 35, 119, "Barok", "reversed flat, small"},
    {339, 71, 180, "Barok", "flat with one bar"},
    {340, 48, 120, "Barok", "flat with one bar, small"},
    {341, 79, 180, "Barok", "flat with two bars"},
    {342, 53, 116, "Barok", "flat with two bars, small"},
    {343, 69, 180, "Barok", "flat with arrowhead"},
    {344, 65, 116, "Barok", "flat with arrowhead, small"},
    {346, 40, 91, "Barok", "flat, straight bowl, small"},
    {347, 35, 172, "Barok", "natural"},
    {348, 24, 108, "Barok", "natural, small"},
    {349, 51, 159, "Barok", "sharp"},
    {350, 34, 92, "Barok", "sharp, small"},
    {351, 34, 140, "Barok", "single-vertical sharp"},
    {352, 26, 88, "Barok", "single-vertical sharp, small"},
    {353, 45, 191, "Barok", "single vertical, three bars"},
    {354, 30, 112, "Barok", "single vertical, three bars, small"},
    {355, 68, 154, "Barok", "two verticals, three bars"},
    {356, 46, 103, "Barok", "two verticals, three bars, small"},
    {357, 51, 180, "Barok", "plain flat"},
    {358, 34, 123, "Barok", "sharp, dot on each vertical, small"},
    {359, 34, 123, "Barok", "sharp, one dot, small"},
    {360, 51, 165, "Barok", "sharp, dot on each vertical"},
    {361, 51, 165, "Barok", "sharp, one dot"},
    {386, 28, 92, "Hattat", "natural, small"},
    {387, 38, 88, "Hattat", "plain flat, small"},
    {388, 51, 138, "Hattat", "flat with slash"},
    {389, 42, 87, "Hattat", "flat with slash, small"},
    {390, 43, 141, "Hattat", "reversed flat"},
    {391, 31, 90, "Hattat", "reversed flat, small"},
    {392, 56, 139, "Hattat", "flat with one bar"},
    {393, 47, 85, "Hattat", "flat with one bar, small"},
    {394, 55, 139, "Hattat", "flat with two bars"},
    {395, 46, 90, "Hattat", "flat with two bars, small"},
    {396, 58, 143, "Hattat", "flat with arrowhead"},
    {397, 49, 91, "Hattat", "flat with arrowhead, small"},
    {398, 57, 141, "Hattat", "flat, straight bowl"},
    {399, 41, 89, "Hattat", "flat, straight bowl, small"},
    {400, 38, 160, "Hattat", "natural"},
    {401, 41, 144, "Hattat", "plain flat"},
    {402, 53, 107, "Hattat", "sharp, dot on each vertical, small"},
    {403, 53, 86, "Hattat", "sharp, small"},
    {404, 44, 124, "Hattat", "single-vertical sharp"},
    {405, 33, 84, "Hattat", "single-vertical sharp, small"},
    {406, 64, 148, "Hattat", "single vertical, three bars"},
    {407, 49, 99, "Hattat", "single vertical, three bars, small"},
    {408, 79, 151, "Hattat", "two verticals, three bars"},
    {409, 63, 98, "Hattat", "two verticals, three bars, small"},
    {410, 62, 163, "Hattat", "sharp, one dot"},
    {411, 53, 106, "Hattat", "sharp, one dot, small"},
    {412, 60, 162, "Hattat", "sharp, dot on each vertical"},
    {413, 62, 136, "Hattat", "sharp"},
    {419, 90, 203, "Barok", "grace note"},
    {420, 84, 188, "Hattat", "grace note"},
    {421, 23, 24, "common", "augmentation dot"},
    {422, 78, 175, "Barok", "quarter rest"},
    {423, 85, 166, "Barok", "32nd rest"},
    {424, 77, 141, "Barok", "16th rest"},
    {425, 57, 105, "Barok", "eighth rest"},
    {428, 99, 247, "Barok", "64th rest"},
    {434, 89, 27, "common", "whole and half rest"},
    {436, 88, 226, "Hattat", "32nd rest"},
    {437, 100, 267, "Hattat", "64th rest"},
    {438, 76, 158, "Hattat", "16th rest"},
    {439, 65, 107, "Hattat", "eighth rest"},
    {440, 59, 199, "Hattat", "quarter rest"},
    // Metronome notes: small notes with stems up, about one text line high.
    {443, 60, 96, "common", "metronome eighth"},
    {444, 40, 96, "common", "metronome quarter"},
    {445, 60, 96, "common", "metronome sixteenth"},
    {446, 40, 96, "common", "metronome half"},
    {448, 84, 133, "common", "segno"},
    {450, 108, 127, "common", "second segno"},
    {451, 104, 114, "common", "coda"},
    {452, 107, 69, "common", "fermata"},
};

}  // namespace

std::span<const GlyphInfo> AllGlyphs() { return kGlyphs; }

const GlyphInfo* FindGlyph(int id) {
    auto glyphs = AllGlyphs();
    auto it = std::lower_bound(glyphs.begin(), glyphs.end(), id,
                               [](const GlyphInfo& g, int v) { return g.id < v; });
    return it != glyphs.end() && it->id == id ? &*it : nullptr;
}

void DrawBitmap(int id, int x, int y, const DrawContext& dc, Surface& surface) {
    const GlyphInfo* g = FindGlyph(id);
    if (g == nullptr) return;
    int su = dc.metrics.stepUnit;
    surface.DrawBitmap(id, x, y, g->width * su / 30, g->height * su / 30);
}
