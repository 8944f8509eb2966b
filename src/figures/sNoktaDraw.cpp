// Drawing of an augmentation dot beside the note it lengthens.
#include <cstddef>

#include "figures/FigureDrawing.h"
#include "figures/GlyphTable.h"
#include "model/DrawContext.h"
#include "model/sNokta.h"
#include "model/sNota.h"

void sNokta::Draw(FigureSpan figures, int index, const DrawContext& dc, Surface& surface) {
    const int su = dc.metrics.stepUnit;
    const int bu = dc.metrics.baseUnit;
    // After a note the dot keeps a fixed distance from the head and takes
    // the head's position, wherever the note has been moved since; after
    // anything else it stands at its own x and position.
    int left = x;
    int pos = staffPos;
    if (index > 0 && static_cast<std::size_t>(index - 1) < figures.size()) {
        if (const sNota* note = As<sNota>(figures[index - 1].get())) {
            left = note->x + 9 * bu;
            pos = note->staffPos;
        }
    }
    // A note on a line gets its dot in the space below; a note in a space
    // gets it level with the head.
    const int top = y - pos * su - (pos % 2 == 0 ? bu : 3 * bu);
    DrawBitmap(GLYPH_DOT, left, top, dc, surface);
}
