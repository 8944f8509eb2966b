/*
 * Returns a non-empty RUVENK_SOUNDFONT value without checking it, else the first of three fixed
 * paths that is a regular file, else an empty string.
 */
#include "audio/SoundFontLocator.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

std::string FindSoundFont() {
    if (const char* chosen = std::getenv("RUVENK_SOUNDFONT"); chosen != nullptr && *chosen != '\0')
        return chosen;
    for (const char* path :
         {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
          "/usr/share/sounds/sf2/default-GM.sf2"}) {
        // The error_code form makes an unreadable path count as absent instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    return {};
}
