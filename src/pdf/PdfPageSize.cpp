/*
 * Sets A4 or Letter paper in whole points and converts each side to device units at `dpi`.
 */
#include "pdf/PdfPageSize.h"

#include <cmath>

PdfPageSize PdfPaper(bool letter, int dpi) {
    PdfPageSize size;
    size.dpi = dpi;
    size.widthPoints = letter ? 612 : 595;
    size.heightPoints = letter ? 792 : 842;
    // Rounds to the nearest unit: A4's 595 points at 600 dpi give 4958.33, so 4958 units.
    auto units = [dpi](int points) {
        return static_cast<int>(std::lround(points * static_cast<double>(dpi) / 72.0));
    };
    size.widthUnits = units(size.widthPoints);
    size.heightUnits = units(size.heightPoints);
    return size;
}
