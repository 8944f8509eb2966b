/*
 * Loads a TrueType file as the picture font, refusing it when its stamp table differs from the
 * current glyph table's stamp or it has too few glyphs.
 */
#include "pdf/PictureFontFile.h"

#include "figures/GlyphTable.h"
#include "figures/PictureFont.h"
#include "pdf/TrueTypeFont.h"

std::shared_ptr<const TrueTypeFont> OpenPictureFont(const std::string& path, std::string& error) {
    std::shared_ptr<const TrueTypeFont> font = TrueTypeFont::FromFile(path, error);
    if (font == nullptr) return nullptr;
    if (font->Table(PICTURE_STAMP_TABLE) != PictureTableStamp()) {
        error = path + " was written for another glyph table";
        return nullptr;
    }
    // The font needs at least one glyph more than the glyph table has pictures; with fewer, it is
    // refused.
    if (font->GlyphCount() < static_cast<int>(AllGlyphs().size()) + 1) {
        error = path + " lacks pictures";
        return nullptr;
    }
    return font;
}
