// How our accidental signs are named in MusicXML: the accidental value
// (MusicXML's own names for the Turkish signs) and the SMuFL glyph of the
// sign the score shows in its accidental system.
#pragma once

#include <string>
#include <string_view>

struct MusicXmlAccidental {
    std::string_view value;  // "natural", "slash-flat", "sharp-2", "other", ...
    std::string_view smufl;  // "accidentalKomaFlat", ...; empty when none is named
};

// The sign of symbol code `code` under `system`, or, in a system of numbered
// signs (Sarisözen), of the sign and koma number for `komaTenths`. With no
// code (-1) the plain sign of the alteration's direction.
MusicXmlAccidental MusicXmlAccidentalFor(int system, int code, int komaTenths);

// An alteration in semitones for a koma value in tenths (one koma is 1200/53
// cents), as a decimal with at most four places: -10 gives "-0.2264".
std::string AlterText(int komaTenths);
// The same rounded to the nearest quarter tone (a multiple of 0.5), for
// readers that take no other alteration: -10 gives "0", 40 "1", 30 "0.5".
std::string QuarterToneAlterText(int komaTenths);
