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
    int barokId;
    double barokRise;
    int otherId;
    double otherRise;
};

constexpr RestGlyph kRests[] = {
    {434, 26.3, 434, 26.3},  // whole: the bar hangs from the fourth line
    {434, 24.0, 434, 24.0},  // half: the bar sits on the middle line
    {422, 28.0, 440, 28.0},  // quarter
    {425, 25.4, 439, 25.4},  // eighth
    {424, 25.4, 438, 25.4},  // sixteenth
    {423, 25.4, 436, 29.4},  // thirty-second
    {428, 29.4, 437, 29.4},  // sixty-fourth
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
