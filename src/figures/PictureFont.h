// The picture font: every glyph of the glyph table as one glyph of a TrueType
// font, written once by the build beside the programs. The painting surface
// and the PDF page writer draw a picture as that glyph, so that a printed
// file stores each picture's outline once.
//
// Layout: glyph k + 1 is the k-th glyph of the glyph table (glyph 0 is the
// empty .notdef), mapped to the character U+E000 + k. A glyph pixel is
// PICTURE_UNITS_PER_PIXEL font units, the em PICTURE_UNITS_PER_EM units, so
// at a pixel size of PICTURE_PIXEL_SIZE one unit is one glyph pixel. The
// glyph's grid lies right of and below its origin (y downward on the page).
#pragma once

#include <string>

struct GlyphInfo;

inline constexpr int PICTURE_UNITS_PER_PIXEL = 16;
inline constexpr int PICTURE_UNITS_PER_EM = 2048;
inline constexpr int PICTURE_PIXEL_SIZE = PICTURE_UNITS_PER_EM / PICTURE_UNITS_PER_PIXEL;
inline constexpr char32_t PICTURE_FIRST_CHARACTER = 0xE000;

inline constexpr const char* PICTURE_FONT_FILE_NAME = "ruvenk-pictures.ttf";
inline constexpr const char* PICTURE_FONT_FAMILY = "Ruvenk Pictures";
// The font's own table that carries PictureTableStamp().
inline constexpr const char* PICTURE_STAMP_TABLE = "RVNK";

// A fingerprint of the glyph table and of the layout above (8 bytes): a font
// file carrying another stamp was written for another table and would show
// the wrong pictures.
std::string PictureTableStamp();

// The font glyph of a glyph of the table (k + 1 for the k-th row).
int PictureGlyphIndex(const GlyphInfo& info);
