// The body of a PDF file: numbered objects, and the cross-reference stream
// at the end. Streams are written one after the other as they come; the
// other objects (pages, fonts, descriptors: small dictionaries much alike)
// are gathered into one compressed object stream at the end, which makes a
// file some kilobytes smaller (PDF 1.5).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class PdfObjects {
public:
    PdfObjects();

    // A new object number; its object is written later.
    int Reserve();
    // Writes object `id`, a dictionary or other object that is no stream,
    // into the object stream.
    void Write(int id, std::string_view body);
    // Writes object `id` as a stream: `dictionary` holds the entries besides
    // /Length and /Filter (may be empty); the data is Flate-compressed when
    // that makes it smaller.
    void WriteStream(int id, std::string_view dictionary, std::string_view data);
    // The whole file: the objects, the object stream and the cross-reference
    // stream naming the catalogue `root` and the information dictionary
    // `info`. Every reserved object must have been written.
    std::string Finish(int root, int info);

private:
    // Where object number k + 1 lies: at a byte offset of the file, or as
    // the n-th object of the object stream.
    struct Place {
        enum { UNWRITTEN, IN_FILE, IN_OBJECT_STREAM } kind = UNWRITTEN;
        std::size_t at = 0;
    };

    std::string out_;
    std::vector<Place> places_;
    std::vector<std::pair<int, std::string>> gathered_;  // number and body, for the object stream
};

// Flate (zlib) compression of `data`.
std::string PdfCompress(std::string_view data);
// A text string as a PDF hexadecimal string of UTF-16BE with its byte-order
// mark ("<FEFF...>"); `utf8` may hold any text, invalid bytes become U+FFFD.
std::string PdfTextString(std::string_view utf8);
// Appends `c` as UTF-16BE in hexadecimal digits (a surrogate pair above
// U+FFFF), as text strings and character maps hold it.
void AppendPdfUtf16(std::string& out, char32_t c);
