/*
 * Builds the file's object graph. The constructor reserves ids for the page tree and the shared
 * resources, so each page that AddPage writes can refer to them before they exist. Finish then
 * writes the graphics state, fonts, resources, page tree, catalog and information dictionary. It
 * passes the ids of the catalog and the information dictionary to PdfObjects::Finish, which lays
 * out the whole file.
 */
#include "pdf/PdfDocument.h"

#include <cstdio>
#include <ctime>

#include "pdf/PdfNumber.h"

namespace {

// An indirect reference to object `id` at generation 0, e.g. 12 gives "12 0 R".
std::string Ref(int id) {
    std::string s;
    AppendPdfInt(s, id);
    s += " 0 R";
    return s;
}

}  // namespace

std::string PdfDate(long long seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    // gmtime_r gives the broken-down UTC time; tm_year counts from 1900 and tm_mon from 0, hence
    // the additions below, so 0 seconds gives "D:19700101000000Z".
    gmtime_r(&t, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "D:%04d%02d%02d%02d%02d%02dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

PdfDocument::PdfDocument(const PdfPageSize& paper) : paper_(paper) {
    pageTree_ = objects_.Reserve();
    resources_ = objects_.Reserve();
}

void PdfDocument::AddPage(std::string_view content) {
    // The content stream takes its id before the page, so the page dictionary can refer to it;
    // pageTree_ and resources_ stay reserved but unwritten until Finish.
    const int stream = objects_.Reserve();
    objects_.WriteStream(stream, "", content);
    const int page = objects_.Reserve();
    objects_.Write(page, "<</Type/Page/Parent " + Ref(pageTree_) + "/Contents " + Ref(stream) +
                             "/Resources " + Ref(resources_) + ">>");
    pages_.push_back(page);
}

std::string PdfDocument::Finish(const PdfInfo& info) {
    // A file holds at least one page, blank if nothing was drawn.
    if (pages_.empty()) AddPage("");
    // The same resources serve every page: the graphics state the pages set
    // once and the embedded fonts.
    const int state = objects_.Reserve();
    // Written under its own id and named /G in the resources dictionary below.
    objects_.Write(state, "<</Type/ExtGState/SA true/SM .02/CA 1/ca 1/AIS false/SMask/None>>");
    const std::string fonts = fonts_.Write(objects_);
    objects_.Write(resources_, "<</ProcSet[/PDF/Text]/ExtGState<</G " + Ref(state) + ">>/Font<<" +
                                   fonts + ">>>>");

    std::string tree = "<</Type/Pages/MediaBox[0 0 ";
    AppendPdfInt(tree, paper_.widthPoints);
    tree += ' ';
    AppendPdfInt(tree, paper_.heightPoints);
    tree += "]/Count ";
    AppendPdfInt(tree, static_cast<long long>(pages_.size()));
    tree += "/Kids[";
    for (std::size_t k = 0; k < pages_.size(); ++k) {
        if (k > 0) tree += ' ';
        tree += Ref(pages_[k]);
    }
    tree += "]>>";
    objects_.Write(pageTree_, tree);

    const int catalog = objects_.Reserve();
    objects_.Write(catalog, "<</Type/Catalog/Pages " + Ref(pageTree_) + ">>");
    std::string dictionary = "<<";
    // Only the title is left out when empty; creator and producer are always written, even when
    // empty.
    if (!info.title.empty()) dictionary += "/Title" + PdfTextString(info.title);
    dictionary += "/Creator" + PdfTextString(info.creator);
    dictionary += "/Producer" + PdfTextString(info.producer);
    // The date goes between parentheses as given; PdfDate's output holds no character that would
    // need escaping there.
    if (!info.creationDate.empty()) dictionary += "/CreationDate(" + info.creationDate + ")";
    dictionary += ">>";
    const int information = objects_.Reserve();
    objects_.Write(information, dictionary);
    // Every id reserved so far has now been written, which PdfObjects::Finish needs, since it
    // throws for any reserved object left unwritten.
    return objects_.Finish(catalog, information);
}
