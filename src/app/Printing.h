// Printing a score page by page with the drawing pass of the screen: the
// pages and staves the last screen pass laid out, drawn with units derived
// from the printer page. Print (with the print dialog or without), print
// preview and printer set-up.
#pragma once

#include <string>

class CRuvenkView;
class QPrinter;
class QWidget;

// Makes sure a screen pass has laid the score out (page tables) before
// printing a score that has never been shown.
void LayOutForPrinting(CRuvenkView& view);

// Prints pages first..last (1-based, clamped to the laid-out pages) and goes
// back to the screen units. The number of pages printed; 0 when the printer
// could not be started or, printing to a PDF file, the file could not be
// written (the path and the reason then in `error`; no half file is left).
int PrintPages(CRuvenkView& view, QPrinter& printer, int first, int last,
               std::string* error = nullptr);

// "Ba&s...": the print dialog offers pages 1 to the laid-out count.
bool PrintWithDialog(QWidget* parent, CRuvenkView& view, QPrinter& printer,
                     std::string* error = nullptr);
// Printing without the dialog: every page.
int PrintAll(CRuvenkView& view, QPrinter& printer, std::string* error = nullptr);
// "&Baskı Önizleme".
void PrintPreview(QWidget* parent, CRuvenkView& view, QPrinter& printer);
// "Yazi&ci...": paper and printer for the next prints.
bool PrinterSetup(QWidget* parent, QPrinter& printer);
