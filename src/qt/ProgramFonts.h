// The program's own text fonts: the copies the build made with a character
// map a PDF writer reads fast (TextFonts.h), in the folder beside the program,
// with the fontconfig configuration that holds only them and leads the
// families the drawing names to them. Made fontconfig's configuration before
// Qt starts, it also spares every run the reading of the system's many
// configuration files and the matching of every font against their rules.
#pragma once

#include <QString>

#include "pdf/TextFaces.h"  // PROGRAM_FONTS_FOLDER

// The names of the configuration and of the folders beside the program.
inline constexpr const char* kProgramFontsConf = "ruvenk-fonts.conf";
// Where the configuration names the program's folder.
inline constexpr const char* kProgramFolderMark = "@FOLDER@";

// Makes the configuration in `folder` fontconfig's own (the fonts' cache is
// written beside them when missing and the folder can be written). False,
// with nothing changed, when there is none or fontconfig refuses it.
bool UseProgramFonts(const QString& folder);
