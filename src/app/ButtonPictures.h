// The pictures of the tool-bar buttons, drawn when the program starts: the
// music signs from the glyph atlas (the same pictures the score uses), the
// other buttons as small painted shapes. No picture file is needed.
#pragma once

#include <QIcon>
#include <QSize>

// Buttons of the two figure bars and of the standard tool bar.
inline constexpr QSize FIGURE_BUTTON_SIZE{14, 20};
inline constexpr QSize STANDARD_BUTTON_SIZE{16, 15};

QIcon FigureButtonIcon(int command);
QIcon StandardButtonIcon(int command);
// The program's icon: a treble clef on a page.
QIcon ApplicationIcon();
