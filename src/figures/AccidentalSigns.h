// The pictures of the accidental signs: each shape (model/AccidentalSystems.h)
// in four pictures, Barok and calligraphic, normal and small before a grace
// note. Which shape a symbol code shows is the accidental system's business.
#pragma once

#include "figures/GlyphTable.h"
#include "model/AccidentalSystems.h"

struct SignPicture {
    GlyphId glyph;
    double factor;  // vertical offset in step units below the reference height
};

// A shape outside the shapes draws as the natural.
const SignPicture& SignPictureFor(int shape, bool barok, bool small);
