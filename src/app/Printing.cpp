/*
 * Prints the score view through Qt's printing classes. Every entry point first runs a drawing pass
 * onto a TraceSurface so the view has page tables, then DrawPages clamps the wanted range, paints
 * each page through its own QtSurface and finishes with the view's OnEndPrinting. PrintPages sends
 * ordinary output straight to the QPrinter, but a printer set to write a named PDF file is
 * replaced by a QPdfWriter over an OutputFile that is committed only when pages were drawn. The
 * dialog, print-all and preview paths differ only in how they choose the pages.
 */
#include "app/Printing.h"

#include <QFile>
#include <QPageSetupDialog>
#include <QPdfWriter>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>

#include "model/OutputFile.h"
#include "qt/OutputDevice.h"
#include "qt/QtSurface.h"
#include "view/CRuvenkView.h"
#include "view/TraceSurface.h"

// Draws the whole view once onto a TraceSurface measured with Qt fonts; nothing is displayed, and
// the pass is run for the layout it leaves in the view.
void LayOutForPrinting(CRuvenkView& view) {
    QtTextMeasurer measurer;
    TraceSurface layout(nullptr, measurer);
    view.OnDraw(layout);
}

namespace {

// Draws the pages onto a printer, a preview or a PDF writer.
int DrawPages(CRuvenkView& view, QPagedPaintDevice& device, int first, int last) {
    // At least one page, so the clamps always have a valid range: with 3 pages, first 0 and last 9
    // become 1 and 3; first 5 becomes 3, and last is then clamped into 3..3.
    const int count = std::max(1, view.PageCount());
    first = std::clamp(first, 1, count);
    last = std::clamp(last, first, count);
    QPainter painter;
    // OnEndPrinting runs even when the painter cannot start, so the view never stays in print
    // units; 0 pages are reported.
    if (!painter.begin(&device)) {
        view.OnEndPrinting();
        return 0;
    }
    int printed = 0;
    for (int page = first; page <= last; ++page) {
        // A new page is started only between pages; if the device refuses one, printing stops and
        // the count holds only the pages actually drawn.
        if (page > first && !device.newPage()) break;
        QtSurface surface(painter, true);
        // The device width in device pixels is what the view scales the page to.
        view.OnPrint(surface, device.width(), page);
        ++printed;
    }
    painter.end();
    view.OnEndPrinting();
    return printed;
}

}  // namespace

int PrintPages(CRuvenkView& view, QPrinter& printer, int first, int last, std::string* error) {
    // Printers, and PDF output without a file name, are drawn to directly.
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return DrawPages(view, printer, first, last);
    // Printing to a PDF file: the pages go through the program's checked
    // output path, so that a failed write is told and leaves no half file.
    OutputFile file;
    std::string why;
    // The file name is converted with Qt's local file-name encoding before OutputFile opens it.
    if (!file.Open(QFile::encodeName(printer.outputFileName()).toStdString(), why)) {
        if (error != nullptr) *error = why;
        return 0;
    }
    OutputDevice device(file);
    QPdfWriter writer(&device);
    // The writer takes the printer's page layout, resolution, title and creator, so the PDF
    // matches what the print settings describe.
    writer.setPageLayout(printer.pageLayout());
    writer.setResolution(printer.resolution());
    writer.setTitle(printer.docName());
    writer.setCreator(printer.creator());
    const int printed = DrawPages(view, writer, first, last);
    // When no page was drawn, Commit is never called and `error` is left untouched.
    if (printed == 0) return 0;
    if (!file.Commit(why)) {
        if (error != nullptr) *error = why;
        return 0;
    }
    return printed;
}

// Passes the raw page count as the last page; DrawPages clamps it, so a count of 0 still prints
// page 1.
int PrintAll(CRuvenkView& view, QPrinter& printer, std::string* error) {
    LayOutForPrinting(view);
    return PrintPages(view, printer, 1, view.PageCount(), error);
}

bool PrintWithDialog(QWidget* parent, CRuvenkView& view, QPrinter& printer, std::string* error) {
    LayOutForPrinting(view);
    const int count = std::max(1, view.PageCount());
    // Clears any range left from an earlier print, so the dialog does not open on an old
    // selection.
    printer.setFromTo(0, 0);
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, count);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted) return false;
    int first = 1, last = count;
    // A range is used only when the user picked one with a positive start; a missing end means the
    // last page, so from 2 to 0 with 5 pages prints 2..5.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage();
        last = printer.toPage() > 0 ? printer.toPage() : count;
    }
    // True only when at least one page reached the printer or the committed PDF.
    return PrintPages(view, printer, first, last, error) > 0;
}

// Each paintRequested repaints all pages counted when the preview opened, and DrawPages ends every
// repaint with OnEndPrinting; the call after exec covers a preview closed without painting.
void PrintPreview(QWidget* parent, CRuvenkView& view, QPrinter& printer) {
    LayOutForPrinting(view);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(QString::fromUtf8("Baskı Önizleme"));
    preview.setObjectName(QStringLiteral("printPreview"));
    const int count = std::max(1, view.PageCount());
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&view, count](QPrinter* p) { DrawPages(view, *p, 1, count); });
    preview.exec();
    view.OnEndPrinting();
}

// Accepted settings stay in `printer` and shape the next print or preview.
bool PrinterSetup(QWidget* parent, QPrinter& printer) {
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}
