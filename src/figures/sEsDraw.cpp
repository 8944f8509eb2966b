// Drawing of a rest and its lyric syllables.
#include <iterator>

#include "figures/FigureDrawing.h"
#include "figures/GlyphTable.h"
#include "model/DrawContext.h"
#include "model/sEs.h"

namespace {

// Per value: the Barok glyph (style 0) and the calligraphic glyph (every
// other style), each with the distance in base units from the staff's y up to
// the glyph's top.
struct RestGlyph {
    GlyphId barokId;
    double barokRise;
    GlyphId otherId;
    double otherRise;
};

constexpr RestGlyph kRests[] = {
    // The whole rest's bar hangs from the fourth line, the half rest's sits on
    // the middle line.
    {GLYPH_REST_WHOLE_HALF, 26.3, GLYPH_REST_WHOLE_HALF, 26.3},         // whole
    {GLYPH_REST_WHOLE_HALF, 24.0, GLYPH_REST_WHOLE_HALF, 24.0},         // half
    {GLYPH_REST_QUARTER_BAROK, 28.0, GLYPH_REST_QUARTER_HATTAT, 28.0},  // quarter
    {GLYPH_REST_EIGHTH_BAROK, 25.4, GLYPH_REST_EIGHTH_HATTAT, 25.4},    // eighth
    {GLYPH_REST_16TH_BAROK, 25.4, GLYPH_REST_16TH_HATTAT, 25.4},        // sixteenth
    {GLYPH_REST_32ND_BAROK, 25.4, GLYPH_REST_32ND_HATTAT, 29.4},        // thirty-second
    {GLYPH_REST_64TH_BAROK, 29.4, GLYPH_REST_64TH_HATTAT, 29.4},        // sixty-fourth
};

}  // namespace

// Every style but Barok, including Modern and style numbers no dialog offers,
// takes the calligraphic rests. A value without a glyph draws no rest but
// still writes its syllables.
void sEs::Draw(FigureSpan, int, const DrawContext& dc, Surface& surface) {
    if (value >= 0 && value < static_cast<int>(std::size(kRests))) {
        const RestGlyph& g = kRests[value];
        const bool barok = dc.settings.drawingStyle == 0;
        const double rise = (barok ? g.barokRise : g.otherRise) * dc.metrics.baseUnit;
        DrawBitmap(barok ? g.barokId : g.otherId, x, Trunc(y - rise), dc, surface);
    }
    DrawLyricSyllables(lyrics, x, y, dc, surface);
}
