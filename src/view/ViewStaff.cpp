// Staves and page headers of the drawing pass.
#include <string>

#include "figures/GlyphTable.h"
#include "model/CRuvenkDoc.h"
#include "platform/Surface.h"
#include "view/CRuvenkView.h"
#include "view/InkRecorder.h"

namespace {

// Converts a height given in base units to the pass's integer font size by truncation: 8.5 at a
// base unit of 4 gives 34. Every header text uses weight 800, not italic.
Font HeaderFont(double heightInBaseUnits, int baseUnit) {
    return Font{"Arial Narrow", static_cast<int>(heightInBaseUnits * baseUnit), 800, false};
}

}  // namespace

// Clef, key signature and the five lines of one staff. The lines come last so
// that they cross the white backgrounds of the clef and the signs.
void CRuvenkView::DrawStaff(int staffY, Surface& surface) {
    const Metrics& m = pass_.metrics;
    const int b = m.baseUnit;
    const int u = m.stepUnit;
    int style = doc_.drawingStyle;
    // Drawing style 0 takes the barok clef glyph and every other style the hattat one; the glyph
    // is placed at staffY minus 36 base units.
    DrawBitmap(style == 0 ? GLYPH_CLEF_BAROK : GLYPH_CLEF_HATTAT, m.lineStart, staffY - 36 * b,
               pass_, surface);

    // The slot of entry i is fixed by its index at 10 + 6·i base units from the line start. Entry
    // 2 at a base unit of 2 lands 44 units in, so a skipped natural leaves its slot empty. The
    // position is written into the document's entry before it is drawn.
    for (int i = 0; i < doc_.KeySignatureCount(); ++i) {
        sAriza& entry = *doc_.KeyEntry(i);
        if (entry.SymbolIn(doc_.accidentalSystem) == KEY_NATURAL) continue;
        entry.x = m.lineStart + 10 * b + 6 * b * i;
        entry.y = staffY - 11 * b;
        entry.DrawInKeySignature(style, pass_, surface);
    }

    ScopedPen pen(surface, Pen{2, COLOR_BLACK});
    // k = 0..4 puts the lines at staffY minus 15, 13, 11, 9 and 7 step units, two step units
    // apart, each running from lineStart to lineEnd.
    for (int k = 0; k <= 4; ++k) {
        int ly = staffY - (15 - 2 * k) * u;
        surface.MoveTo(m.lineStart, ly);
        surface.LineTo(m.lineEnd, ly);
    }
    ++staffCloseCount;
}

void CRuvenkView::DrawFirstPageHeader(Surface& surface) {
    // On screen the texts' ink is noted: a double click on it opens the
    // title block.
    if (!surface.IsPrinting()) {
        InkRecorder ink(surface, dialogInk_, -1);
        return DrawHeaderTexts(ink);
    }
    DrawHeaderTexts(surface);
}

void CRuvenkView::DrawHeaderTexts(Surface& surface) {
    const Metrics& m = pass_.metrics;
    const int u = m.stepUnit;
    bool printing = surface.IsPrinting();

    if (!doc_.hideTitle && !doc_.title.empty()) {
        ScopedFont font(surface, HeaderFont(printing ? 8.5 : 10.0, m.baseUnit));
        int width = surface.GetTextExtent(doc_.title).width;
        surface.TextOut((m.lineStart + m.lineEnd - width) / 2, 6 * u, doc_.title);
    }

    ScopedFont font(surface, HeaderFont(printing ? 6.0 : 7.5, m.baseUnit));
    std::string makam = doc_.hideMakam ? "" : doc_.makamName;
    std::string form = doc_.hideForm ? "" : doc_.formName;
    // A space joins the two only when both are present. Either one alone is printed bare, and with
    // both hidden or empty nothing is drawn.
    std::string makamLine = makam.empty() || form.empty() ? makam + form : makam + " " + form;
    if (!makamLine.empty()) {
        int width = surface.GetTextExtent(makamLine).width;
        surface.TextOut((m.lineStart + m.lineEnd - width) / 2, 11 * u, makamLine);
    }

    std::string lyricist = doc_.hideLyricist || doc_.lyricist.empty() ? "" : "Güfte: " + doc_.lyricist;
    std::string composer = doc_.hideComposer ? "" : doc_.composer;
    // Lyricist and composer share one left edge, set by the wider of the two, so both lines end no
    // later than lineEnd. A hidden line is measured as an empty string.
    int width = std::max(surface.GetTextExtent(lyricist).width, surface.GetTextExtent(composer).width);
    int x = m.lineEnd - width;
    if (!lyricist.empty()) surface.TextOut(x, 7 * u, lyricist);
    if (!composer.empty()) surface.TextOut(x, 11 * u, composer);
}

void CRuvenkView::DrawPageHeader(int staffY, Surface& surface) {
    const Metrics& m = pass_.metrics;
    const int u = m.stepUnit;
    bool printing = surface.IsPrinting();
    // A shown title prefixes the number, as in "Deneme - Sayfa 3". Printing numbers from
    // printPage_ and sets the text 6 step units from the top; the screen uses page_ and staffY
    // minus 28 step units.
    int pageNumber = printing ? printPage_ : page_;
    std::string text;
    if (!doc_.hideTitle && !doc_.title.empty()) text = doc_.title + " - ";
    text += "Sayfa " + std::to_string(pageNumber);
    ScopedFont font(surface, HeaderFont(printing ? 6.0 : 7.5, m.baseUnit));
    int width = surface.GetTextExtent(text).width;
    surface.TextOut(m.lineEnd - width, printing ? 6 * u : staffY - 28 * u, text);
}
