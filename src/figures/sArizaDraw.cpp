// Drawing an accidental's sign and koma number; the key signature at the head
// of every staff draws its entries through the same code.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "figures/AccidentalSigns.h"
#include "figures/GlyphTable.h"
#include "model/DrawContext.h"
#include "model/sAriza.h"
#include "platform/Surface.h"

namespace {

// Drops the fraction, toward zero for negative values too.
int Trunc(double v) {
    return static_cast<int>(v);
}

// Prints the koma magnitude in whole units with %g, so -15 tenths shows "1.5" and 40 shows "4";
// the text colour is set back to black afterward.
void DrawKomaNumber(int x, int y, int komaTenths, bool small, Color color, const DrawContext& dc,
                    Surface& surface) {
    char text[16];
    std::snprintf(text, sizeof text, "%g", std::abs(komaTenths) / 10.0);
    int height = (small ? 5 : 7) * dc.metrics.baseUnit;
    ScopedFont font(surface, Font{"", height, 400, false});
    surface.SetTextColor(color);
    surface.TextOut(x, y, text);
    surface.SetTextColor(COLOR_BLACK);
}

}  // namespace

// A numbered system takes its shape from komaTenths through DirectionShape and prints the number
// except for 0 and the row's plain flat and sharp; other systems take the shape from the system's
// code and print the number only when showKomaValue is set.
void sAriza::DrawSign(int ya, bool barok, bool small, const DrawContext& dc,
                      Surface& surface) const {
    const int su = dc.metrics.stepUnit;
    const int bu = dc.metrics.baseUnit;
    const AccidentalSystemRow& row = SystemRowOf(dc.settings.accidentalSystem);
    // True when komaTenths is not a multiple of ten, e.g. 15; a full-size sign and its number then
    // start one base unit right of x instead of a step or two steps.
    const bool tenthOnly = komaTenths % 10 != 0;

    if (row.signs == SignRule::Numbered) {
        int shape = DirectionShape(komaTenths);
        const SignPicture& pic = SignPictureFor(shape, barok, small);
        // The full-size engraved flat ignores its picture's vertical factor and hangs from ya
        // itself.
        double f = barok && !small && shape == SHAPE_FLAT ? 0.0 : pic.factor;
        int signX = small ? x + su : (tenthOnly ? x + bu : x + su);
        DrawBitmap(pic.glyph, signX, Trunc(ya + f * su), dc, surface);
        if (komaTenths != row.plainFlat && komaTenths != 0 && komaTenths != row.plainSharp) {
            if (small)
                DrawKomaNumber(x + 2 * su, ya - bu, komaTenths, true, COLOR_BLACK, dc, surface);
            else
                DrawKomaNumber(tenthOnly ? x + bu : x + 2 * su, Trunc(ya - 3.5 * bu), komaTenths,
                               false, COLOR_BLACK, dc, surface);
        }
        return;
    }

    int shape = CodeShape(row, SymbolIn(dc.settings.accidentalSystem));
    if (shape != SHAPE_NONE) {
        const SignPicture& pic = SignPictureFor(shape, barok, small);
        // shiftedX is taken only by the small engraved sign.
        int shiftedX = dc.settings.showKomaValue ? x - su : x;
        int signX =
            barok ? (small ? shiftedX + 3 * su : x + 2 * bu) : (small ? x + 2 * su : x + 3 * bu);
        DrawBitmap(pic.glyph, signX, Trunc(ya + pic.factor * su), dc, surface);
    }
    // Drawn in blue and skipped when printing.
    if (dc.settings.showKomaValue && !surface.IsPrinting()) {
        if (small)
            DrawKomaNumber(x + 2 * su, ya - bu, komaTenths, true, COLOR_BLUE, dc, surface);
        else
            DrawKomaNumber(tenthOnly ? x + bu : x + 2 * su, Trunc(ya - (barok ? 3.5 : 4.5) * bu),
                           komaTenths, false, COLOR_BLUE, dc, surface);
    }
}

void sAriza::Draw(FigureSpan figures, int index, const DrawContext& dc, Surface& surface) {
    const int su = dc.metrics.stepUnit;
    const int bu = dc.metrics.baseUnit;
    const std::size_t nextIndex = static_cast<std::size_t>(index) + 1;
    // FollowNext receives null when the accidental is the last figure.
    FollowNext(nextIndex < figures.size() ? figures[nextIndex].get() : nullptr,
               dc.settings.accidentalSystem);

    // ya rises one step per staff position, with an eleven-base-unit offset that
    // DrawInKeySignature does not apply.
    int ya = y - staffPos * su - 11 * bu;
    if (staffPos == -1) {
        // No note follows: a red box marks the accidental, whose sign then
        // stands on the middle line.
        ScopedPen pen(surface, {2, COLOR_RED});
        surface.Rectangle(x + Trunc(bu / 3.0), y - 6 * su, x + 9 * bu, y - 18 * su);
        // Places the sign as if its staff position were 10.
        ya = y - 10 * su - 11 * bu;
    }
    // Drawing style 0 takes the engraved pictures; a nonzero forGrace takes the small ones.
    DrawSign(ya, dc.settings.drawingStyle == 0, forGrace != 0, dc, surface);
}

// Style 0 uses the Barok pictures; every other style the calligraphic ones,
// as the accidentals in the score do. Grace sizes are never used here.
void sAriza::DrawInKeySignature(int style, const DrawContext& dc, Surface& surface) const {
    int ya = y - staffPos * dc.metrics.stepUnit;
    DrawSign(ya, style == 0, false, dc, surface);
}
