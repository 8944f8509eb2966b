#include "app/Printing.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>

#include "qt/QtSurface.h"
#include "view/CRuvenkView.h"
#include "view/TraceSurface.h"

void LayOutForPrinting(CRuvenkView& view) {
    QtTextMeasurer measurer;
    TraceSurface layout(nullptr, measurer);
    view.OnDraw(layout);
}

int PrintPages(CRuvenkView& view, QPrinter& printer, int first, int last) {
    const int count = std::max(1, view.PageCount());
    first = std::clamp(first, 1, count);
    last = std::clamp(last, first, count);
    QPainter painter;
    if (!painter.begin(&printer)) return 0;
    int printed = 0;
    for (int page = first; page <= last; ++page) {
        if (page > first && !printer.newPage()) break;
        QtSurface surface(painter, true);
        view.OnPrint(surface, printer.width(), page);
        ++printed;
    }
    painter.end();
    view.OnEndPrinting();
    return printed;
}

int PrintAll(CRuvenkView& view, QPrinter& printer) {
    LayOutForPrinting(view);
    return PrintPages(view, printer, 1, view.PageCount());
}

bool PrintWithDialog(QWidget* parent, CRuvenkView& view, QPrinter& printer) {
    LayOutForPrinting(view);
    const int count = std::max(1, view.PageCount());
    printer.setFromTo(0, 0);
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, count);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted) return false;
    int first = 1, last = count;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage();
        last = printer.toPage() > 0 ? printer.toPage() : count;
    }
    return PrintPages(view, printer, first, last) > 0;
}

void PrintPreview(QWidget* parent, CRuvenkView& view, QPrinter& printer) {
    LayOutForPrinting(view);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(QString::fromUtf8("Baskı Önizleme"));
    preview.setObjectName(QStringLiteral("printPreview"));
    const int count = std::max(1, view.PageCount());
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&view, count](QPrinter* p) { PrintPages(view, *p, 1, count); });
    preview.exec();
    view.OnEndPrinting();
}

bool PrinterSetup(QWidget* parent, QPrinter& printer) {
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}
