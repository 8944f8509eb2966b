// Where the General MIDI SoundFont is: the RUVENK_SOUNDFONT environment
// variable, else the standard Debian paths (fluid-soundfont-gm, then
// timgm6mb-soundfont, then the system's default-GM alternative).
#pragma once

#include <string>

// The SoundFont to use, or empty when none exists.
std::string FindSoundFont();
