// The rectangle of a dialog in which the score's own drawing shows a preview.
#pragma once

#include "platform/Surface.h"

struct PreviewArea {
    int left, top, right, bottom;
};

// Paints the area white before the preview is drawn into it.
inline void ClearPreview(Surface& surface, const PreviewArea& area) {
    ScopedPen pen(surface, Pen{1, COLOR_WHITE});
    ScopedBrush brush(surface, Brush{COLOR_WHITE});
    surface.Rectangle(area.left, area.top, area.right, area.bottom);
}
