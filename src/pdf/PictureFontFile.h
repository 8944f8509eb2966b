// Opening the picture font the build writes beside the programs (see
// figures/PictureFont.h).
#pragma once

#include <memory>
#include <string>

class TrueTypeFont;

// The picture font in file `path`; null, with the reason in `error`, when it
// cannot be read or was written for another glyph table (its stamp differs).
std::shared_ptr<const TrueTypeFont> OpenPictureFont(const std::string& path, std::string& error);
