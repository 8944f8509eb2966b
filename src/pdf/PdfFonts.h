// The fonts of a PDF file: each face the pages use is embedded once, as a
// subset of the glyphs they show (a CID-keyed TrueType font with two-byte
// codes), with the widths and a character map that keeps the text
// searchable and copyable. Codes are given out in the order glyphs are first
// shown, from 1 on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PdfObjects;
class TrueTypeFont;

class PdfFonts {
public:
    PdfFonts();
    ~PdfFonts();
    PdfFonts(const PdfFonts&) = delete;
    PdfFonts& operator=(const PdfFonts&) = delete;

    // The number of `font` on the pages (its resource name is "F" and the
    // number), taking it in on first use.
    int Use(const std::shared_ptr<const TrueTypeFont>& font);
    // The code the pages show glyph `glyph` of font `number` with;
    // `characters` are the characters it stands for (the first use of a glyph
    // names them).
    std::uint16_t Code(int number, std::uint16_t glyph, std::u32string_view characters);
    // How many faces are in use.
    int Count() const { return static_cast<int>(faces_.size()); }

    // Writes every face's objects; returns the entries of the pages' font
    // resource dictionary ("/F1 7 0 R/F2 ...").
    std::string Write(PdfObjects& objects) const;

private:
    struct Face;
    std::vector<std::unique_ptr<Face>> faces_;
};
