// The body of a PDF file: numbered objects written one after the other, with
// the offsets the cross-reference table needs, and the table and trailer at
// the end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class PdfObjects {
public:
    PdfObjects();

    // A new object number; its object is written later.
    int Reserve();
    // Writes object `id` ("id 0 obj BODY endobj").
    void Write(int id, std::string_view body);
    // Writes object `id` as a stream: `dictionary` holds the entries besides
    // /Length and /Filter (may be empty); the data is Flate-compressed when
    // that makes it smaller.
    void WriteStream(int id, std::string_view dictionary, std::string_view data);
    // The whole file: the objects, the cross-reference table and the trailer
    // naming the catalogue `root` and the information dictionary `info`.
    // Every reserved object must have been written.
    std::string Finish(int root, int info);

private:
    std::string out_;
    std::vector<std::size_t> offsets_;  // by object number - 1; npos until written
};

// Flate (zlib) compression of `data`.
std::string PdfCompress(std::string_view data);
// A text string as a PDF hexadecimal string of UTF-16BE with its byte-order
// mark ("<FEFF...>"); `utf8` may hold any text, invalid bytes become U+FFFD.
std::string PdfTextString(std::string_view utf8);
// Appends `c` as UTF-16BE in hexadecimal digits (a surrogate pair above
// U+FFFF), as text strings and character maps hold it.
void AppendPdfUtf16(std::string& out, char32_t c);
