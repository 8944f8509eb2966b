// Text fonts rewritten for fast character look-ups. A PDF writer that embeds
// a font asks the font for every character of the Basic Multilingual Plane
// (65,536 look-ups per embedded face, to map glyphs back to text); through a
// segmented character map (cmap format 4) each look-up is a binary search.
// The copy made here maps characters through one table indexed by the
// character (cmap format 6), and keeps every other table as it was: glyphs,
// metrics, kerning and hinting are the original's, so text prints the same.
#pragma once

#include <QByteArray>
#include <QString>

// The family name of a TrueType font (name 1 of the Windows Unicode names);
// empty when it has none.
QString FontFamilyName(const QByteArray& font);

// A copy of TrueType font `font` with family `family` (the copy's names 1, 4
// and 6; the Liberation fonts' licence reserves their name for the unmodified
// fonts) and a character map of format 6 from the first mapped character on,
// as far as one such table reaches (32,761 characters); `dropped` counts the
// mapped characters beyond it. Empty, with the reason in `error`, for a file
// that is no TrueType font or has no Unicode map of format 4.
QByteArray DirectMapFont(const QByteArray& font, const QString& family, QString& error,
                         int* dropped = nullptr);
