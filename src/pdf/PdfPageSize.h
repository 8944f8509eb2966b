// The paper a PDF file is printed on: A4 or Letter, whole points, and the
// drawing's device units at `dpi` units to the inch (rounded to whole units,
// as the page the layout was made for).
#pragma once

struct PdfPageSize {
    int dpi = 600;
    int widthPoints = 595;
    int heightPoints = 842;
    int widthUnits = 0;
    int heightUnits = 0;
};

PdfPageSize PdfPaper(bool letter, int dpi);
