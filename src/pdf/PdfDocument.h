// A PDF file of pages drawn in device units: the pages' content streams
// (compressed), the fonts they use (PdfFonts), the information dictionary,
// cross-reference table and trailer. Every page has the same paper; its
// content starts in device units, y downward (see PdfSurface).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pdf/PdfFonts.h"
#include "pdf/PdfObjects.h"
#include "pdf/PdfPageSize.h"

struct PdfInfo {
    std::string title;  // UTF-8
    std::string creator = "Ruvenk";
    std::string producer = "Ruvenk";
    std::string creationDate;  // "D:YYYYMMDDHHmmSSZ"; empty: left out
};

// The date and time of `seconds` since 1970 (UTC) as a PDF date.
std::string PdfDate(long long seconds);

class PdfDocument {
public:
    explicit PdfDocument(const PdfPageSize& paper);

    const PdfPageSize& Paper() const { return paper_; }
    PdfFonts& Fonts() { return fonts_; }

    // Appends a page with the given content stream.
    void AddPage(std::string_view content);
    int PageCount() const { return static_cast<int>(pages_.size()); }

    // The whole file, with one blank page when none was added. The document
    // is used up.
    std::string Finish(const PdfInfo& info);

private:
    PdfPageSize paper_;
    PdfObjects objects_;
    PdfFonts fonts_;
    int pageTree_ = 0;
    int resources_ = 0;
    std::vector<int> pages_;
};
