#include "pdf/PdfObjects.h"

#include <libdeflate.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "pdf/PdfNumber.h"

namespace {

// Decodes one character of UTF-8 at `i`, moving past it; U+FFFD for bytes
// that do not form one.
char32_t NextCharacter(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    int length = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    if ((lead & 0xe0) == 0xc0) {
        length = 2;
        c = lead & 0x1f;
    } else if ((lead & 0xf0) == 0xe0) {
        length = 3;
        c = lead & 0x0f;
    } else if ((lead & 0xf8) == 0xf0) {
        length = 4;
        c = lead & 0x07;
    } else {
        ++i;
        return 0xfffd;
    }
    if (i + static_cast<std::size_t>(length) > s.size()) {
        ++i;
        return 0xfffd;
    }
    for (int k = 1; k < length; ++k) {
        if ((byte(i + static_cast<std::size_t>(k)) & 0xc0) != 0x80) {
            ++i;
            return 0xfffd;
        }
        c = (c << 6) | (byte(i + static_cast<std::size_t>(k)) & 0x3f);
    }
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    i += static_cast<std::size_t>(length);
    if (c < kLeast[length] || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) return 0xfffd;
    return c;
}

void AppendHex16(std::string& out, unsigned value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kDigits[(value >> shift) & 0xf]);
}

}  // namespace

void AppendPdfUtf16(std::string& out, char32_t c) {
    if (c >= 0x10000) {
        c -= 0x10000;
        AppendHex16(out, 0xd800 + static_cast<unsigned>(c >> 10));
        AppendHex16(out, 0xdc00 + static_cast<unsigned>(c & 0x3ff));
    } else {
        AppendHex16(out, static_cast<unsigned>(c));
    }
}

PdfObjects::PdfObjects() {
    // The comment's high bytes tell transfer programs the file is binary.
    out_ = "%PDF-1.5\n%\xe2\xe3\xcf\xd3\n";
}

int PdfObjects::Reserve() {
    places_.emplace_back();
    return static_cast<int>(places_.size());
}

void PdfObjects::Write(int id, std::string_view body) {
    places_.at(static_cast<std::size_t>(id - 1)) = {Place::IN_OBJECT_STREAM, gathered_.size()};
    gathered_.emplace_back(id, std::string(body));
}

void PdfObjects::WriteStream(int id, std::string_view dictionary, std::string_view data) {
    const std::string packed = PdfCompress(data);
    const bool compress = packed.size() + 20 < data.size();
    const std::string_view bytes = compress ? std::string_view(packed) : data;
    std::string head = "<<";
    head += dictionary;
    head += "/Length ";
    AppendPdfInt(head, static_cast<long long>(bytes.size()));
    if (compress) head += "/Filter/FlateDecode";
    head += ">>stream\n";
    places_.at(static_cast<std::size_t>(id - 1)) = {Place::IN_FILE, out_.size()};
    AppendPdfInt(out_, id);
    out_ += " 0 obj\n";
    out_ += head;
    out_ += bytes;
    out_ += "\nendstream\nendobj\n";
}

std::string PdfObjects::Finish(int root, int info) {
    // The object stream: the pairs "number offset" of its objects, then the
    // objects one after the other.
    const int objects = gathered_.empty() ? 0 : Reserve();
    if (objects != 0) {
        std::string index, bodies;
        for (const auto& [id, body] : gathered_) {
            AppendPdfInt(index, id);
            index += ' ';
            AppendPdfInt(index, static_cast<long long>(bodies.size()));
            index += ' ';
            bodies += body;
            bodies += '\n';
        }
        std::string dictionary = "/Type/ObjStm/N ";
        AppendPdfInt(dictionary, static_cast<long long>(gathered_.size()));
        dictionary += "/First ";
        AppendPdfInt(dictionary, static_cast<long long>(index.size()));
        WriteStream(objects, dictionary, index + bodies);
    }
    // The cross-reference stream: per object a type byte (0 free, 1 at an
    // offset, 2 in the object stream), four bytes of offset or object stream
    // number, two of generation or index.
    const int xref = Reserve();
    const std::size_t xrefAt = out_.size();
    places_.back() = {Place::IN_FILE, xrefAt};
    std::string table;
    const auto entry = [&table](unsigned type, std::size_t field, unsigned index) {
        table += static_cast<char>(type);
        for (int shift = 24; shift >= 0; shift -= 8)
            table += static_cast<char>((field >> shift) & 0xff);
        table += static_cast<char>((index >> 8) & 0xff);
        table += static_cast<char>(index & 0xff);
    };
    entry(0, 0, 0xffff);
    for (const Place& place : places_) {
        if (place.kind == Place::UNWRITTEN)
            throw std::logic_error("PDF object reserved but never written");
        if (place.kind == Place::IN_FILE)
            entry(1, place.at, 0);
        else
            entry(2, static_cast<std::size_t>(objects), static_cast<unsigned>(place.at));
    }
    std::string dictionary = "/Type/XRef/Size ";
    AppendPdfInt(dictionary, static_cast<long long>(places_.size() + 1));
    dictionary += "/W[1 4 2]/Root ";
    AppendPdfInt(dictionary, root);
    dictionary += " 0 R/Info ";
    AppendPdfInt(dictionary, info);
    dictionary += " 0 R";
    WriteStream(xref, dictionary, table);
    out_ += "startxref\n";
    AppendPdfInt(out_, static_cast<long long>(xrefAt));
    out_ += "\n%%EOF\n";
    return std::move(out_);
}

namespace {

// libdeflate rather than zlib: for the small, whole streams of a PDF file it
// compresses about five times faster at the same level, and a little
// tighter. Level 6, as zlib's default: the higher levels make the files 3 %
// smaller for half again the time of a whole conversion.
constexpr int kCompressionLevel = 6;

struct CompressorDeleter {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

}  // namespace

std::string PdfCompress(std::string_view data) {
    // One compressor per thread, made on first use and kept for every
    // stream after it (a batch writes thousands).
    thread_local std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
        libdeflate_alloc_compressor(kCompressionLevel));
    if (!compressor) throw std::runtime_error("cannot start compressing a PDF stream");
    std::string out(libdeflate_zlib_compress_bound(compressor.get(), data.size()), '\0');
    const std::size_t size = libdeflate_zlib_compress(compressor.get(), data.data(), data.size(),
                                                      out.data(), out.size());
    if (size == 0) throw std::runtime_error("cannot compress a PDF stream");
    out.resize(size);
    return out;
}

std::string PdfTextString(std::string_view utf8) {
    std::string out = "<FEFF";
    for (std::size_t i = 0; i < utf8.size();) {
        AppendPdfUtf16(out, NextCharacter(utf8, i));
    }
    out += ">";
    return out;
}
