// The engraved pictures: notes, flags, rests and clef of the Barok and Modern
// styles, and the signs every style shares (dot, whole rest bar, fermata,
// segno, coda, metronome notes). Outlines come from Emmentaler; stems, stem
// pieces and the few shapes the font has no glyph for are our own.
//
// Where the figures place a picture by its ink (a head's middle on the note's
// line, a stem's column under the beam's end), the ink boxes below are the
// contract: they must not move.
#include <QtMath>

#include "figures/GlyphTable.h"
#include "qt/GlyphBook.h"
#include "qt/InkPen.h"

namespace {

// A stem: pixel columns c0..c1, rows r0..r1.
QPainterPath Stem(double c0, double c1, double r0, double r1) {
    return BoxPath(c0, c1, r0, r1);
}

// --- notes with stems ---------------------------------------------------------

void AddNotes(PictureSet& set) {
    // Whole note.
    set.Define(GLYPH_WHOLE_BAROK, [](GlyphBook& book) {
        book.Add(FitTo(book.Shape("noteheads.s0"), InkBox(4, 87, 0, 55)));
    });

    // Quarter and half notes, stem down (stem on the left, from the head's
    // middle) and stem up (stem on the right, down to the head's middle).
    set.Define(GLYPH_QUARTER_DOWN_BAROK, [](GlyphBook& book) {
        book.Add(FitTo(book.Shape("noteheads.s2"), InkBox(2, 70, 3, 58)));
        book.Add(Stem(2, 7, 32, 244));
    });
    set.Define(GLYPH_HALF_DOWN_BAROK, [](GlyphBook& book) {
        book.Add(FitTo(book.Shape("noteheads.s1"), InkBox(3, 71, 1, 60)));
        book.Add(Stem(3, 8, 34, 246));
    });
    set.Define(GLYPH_HALF_UP_BAROK, [](GlyphBook& book) {
        book.Add(FitTo(book.Shape("noteheads.s1"), InkBox(4, 72, 222, 281)));
        book.Add(Stem(67, 72, 36, 248));
    });
    set.Define(GLYPH_QUARTER_UP_BAROK, [](GlyphBook& book) {
        book.Add(FitTo(book.Shape("noteheads.s2"), InkBox(5, 73, 224, 279)));
        book.Add(Stem(68, 73, 38, 250));
    });

    // Stem extensions for notes far outside the staff.
    set.Define(GLYPH_STEM_EXTENSION_DOWN_BAROK,
               [](GlyphBook& book) { book.Add(Stem(2, 7, 0, 160)); });
    set.Define(GLYPH_STEM_EXTENSION_UP_BAROK,
               [](GlyphBook& book) { book.Add(Stem(68, 73, 38, 209)); });

    // The head of beamed notes.
    set.Define(GLYPH_HEAD_BLACK_BAROK, [](GlyphBook& book) {
        book.Add(FitTo(book.Shape("noteheads.s2"), InkBox(3, 71, 0, 56)));
    });
}

// --- flags ----------------------------------------------------------------------
//
// Further flags are stacked by drawing an extra-flag picture over the lower
// (stem down) or upper (stem up) end of the previous one, 87 or 84 pixels
// further along the stem. Each extra picture repeats the part of the previous
// flag it overlaps, exactly over it, so the stack reads as one clean figure.

constexpr double kFlagDownHeight = 136;  // rows a downward-stem flag rises
constexpr double kFlagUpHeight = 176;    // rows an upward-stem flag hangs
constexpr double kFlagDownStep = 87;     // next flag along a downward stem
constexpr double kFlagUpStep = 84;       // next flag along an upward stem

// The flag of a downward stem whose left edge is column `stemLeft` and whose
// end (the flag's foot) is row `foot`; the flag reaches column `right`.
QPainterPath FlagDown(GlyphBook& book, double stemLeft, double foot, double right,
                      double height = kFlagDownHeight) {
    return FitTo(book.Shape("flags.d3"), InkBox(stemLeft, right, foot - height + 1, foot));
}

// The flag of an upward stem with left edge `stemLeft` and top row `top`.
QPainterPath FlagUp(GlyphBook& book, double stemLeft, double top, double right,
                    double height = kFlagUpHeight) {
    return FitTo(book.Shape("flags.u3"), InkBox(stemLeft, right, top, top + height - 1));
}

void AddFlags(PictureSet& set) {
    // Eighth, stem down: head, stem on the left, flag rising from its foot.
    set.Define(GLYPH_EIGHTH_DOWN_BAROK, [](GlyphBook& book) {
        book.Add(FitTo(book.Shape("noteheads.s2"), InkBox(3, 71, 5, 61)));
        book.Add(Stem(3, 8, 33, 245));
        book.Add(FlagDown(book, 3, 245, 76));
    });

    // Extra flag, stem down: the stem over the full height, the new flag at
    // the foot and the end of the flag above it (where the previous picture
    // left off) at the top.
    set.Define(GLYPH_FLAG_EXTRA_DOWN_BAROK, [](GlyphBook& book) {
        book.Add(Stem(3, 8, 0, 172));
        book.Add(FlagDown(book, 3, 168, 72));
        book.Add(FlagDown(book, 3, 168 - kFlagDownStep, 72));
    });

    // Eighth, stem up: head at the foot, stem on its right, flag hanging
    // from the top.
    set.Define(GLYPH_EIGHTH_UP_BAROK, [](GlyphBook& book) {
        book.Add(FitTo(book.Shape("noteheads.s2"), InkBox(0, 68, 184, 240)));
        book.Add(Stem(63, 68, 1, 212));
        book.Add(FlagUp(book, 63, 1, 122));
    });

    // Extra flag, stem up.
    set.Define(GLYPH_FLAG_EXTRA_UP_BAROK, [](GlyphBook& book) {
        book.Add(Stem(4, 9, 0, 171));
        book.Add(FlagUp(book, 4, 0, 66));
        book.Add(FlagUp(book, 4, kFlagUpStep, 66));
    });

    // Flag alone, stem down above the staff: a short stem piece at the lower
    // left from which the flag rises to the top right.
    set.Define(GLYPH_FLAG_DOWN_BAROK, [](GlyphBook& book) {
        book.Add(Stem(5, 10, 110, 185));
        book.Add(FlagDown(book, 5, 185, 80, 176));
    });

    // Flag alone, stem up below the staff.
    set.Define(GLYPH_FLAG_UP_BAROK, [](GlyphBook& book) {
        book.Add(Stem(63, 68, 0, 90));
        book.Add(FlagUp(book, 63, 0, 123));
    });
}

// --- grace note ---------------------------------------------------------------

void AddGraceNote(PictureSet& set) {
    set.Define(GLYPH_GRACE_BAROK, [](GlyphBook& book) {
        book.Add(FitTo(book.Shape("noteheads.s2"), InkBox(1, 39, 117, 147)));
        book.Add(Stem(36, 39, 14, 132));
        book.Add(FitTo(book.Shape("flags.u3"), InkBox(36, 66, 14, 105)));
        book.Add(FitTo(book.Shape("flags.ugrace"), InkBox(14, 62, 58, 100)));
        // The little tie under the head that leads on to the main note.
        InkPen tail;
        tail.SetNib(7, 90, 1.5);
        tail.Stroke({{30, 174, 0.1}, {48, 178.5, 0.8}, {68, 179.5, 1}, {89, 174, 0.1}});
        book.Add(tail.Path());
    });
}

// --- rests ----------------------------------------------------------------------

void AddRests(PictureSet& set) {
    // The whole and half rest bar.
    set.Define(
        434, [](GlyphBook& book) { book.Add(FitTo(book.Shape("rests.0"), InkBox(4, 84, 8, 26))); });

    struct Rest {
        int id;
        const char* glyph;
        QRectF area;  // the ink fits inside, centred
    };
    const Rest rests[] = {
        {422, "rests.2", InkBox(3, 74, 1, 173)}, {425, "rests.3", InkBox(2, 54, 2, 102)},
        {424, "rests.4", InkBox(2, 74, 2, 138)}, {423, "rests.5", InkBox(2, 82, 2, 163)},
        {428, "rests.6", InkBox(2, 96, 2, 244)},
    };
    for (const Rest& r : rests) {
        set.Define(r.id,
                   [r](GlyphBook& book) { book.Add(FitInside(book.Shape(r.glyph), r.area)); });
    }
}

// --- clef -------------------------------------------------------------------------

void AddClef(PictureSet& set) {
    // The clef's origin is the G line, which lies 9 step units (270 pixels)
    // below the picture's top when the staff draws it.
    set.Define(GLYPH_CLEF_BAROK, [](GlyphBook& book) {
        book.Add(PlaceOnLine(book.Shape("clefs.G"), 173, 463, 270, 1.0, 1.12));
    });
}

// --- signs shared by every style ----------------------------------------------------

void AddSigns(PictureSet& set) {
    set.Define(GLYPH_DOT, [](GlyphBook& book) {  // augmentation dot
        book.Add(FitTo(book.Shape("dots.dot"), InkBox(1, 21, 1, 22)));
    });

    set.Define(GLYPH_FERMATA, [](GlyphBook& book) {  // fermata
        book.Add(FitTo(book.Shape("scripts.ufermata"), InkBox(10, 102, 12, 63)));
    });

    set.Define(GLYPH_SEGNO, [](GlyphBook& book) {  // segno
        book.Add(FitInside(book.Shape("scripts.segno"), InkBox(2, 81, 2, 130)));
    });

    // Coda: the ringed cross, with a dot in each angle of the cross.
    set.Define(GLYPH_CODA, [](GlyphBook& book) {
        book.Add(FitTo(book.Shape("scripts.coda"), InkBox(4, 99, 1, 112)));
        InkPen dots;
        const double cx = 52;
        const double cy = 57;
        for (double sx : {-1.0, 1.0}) {
            for (double sy : {-1.0, 1.0}) dots.Ellipse({cx + sx * 36, cy + sy * 38}, 6, 6);
        }
        book.Add(dots.Path());
    });

    // Second segno: a heavy swash from upper left to lower right crossed by
    // a thin slash, with a dot in the left and in the right angle.
    set.Define(GLYPH_SEGNO_SECOND, [](GlyphBook& book) {
        InkPen x;
        x.SetNib(20, 40, 3);
        x.Stroke({{14, 16, 0.2},
                  {22, 8, 0.5},
                  {34, 18, 0.9},
                  {54, 63, 1.1},
                  {74, 108, 0.9},
                  {86, 118, 0.5},
                  {94, 110, 0.2}});
        x.SetNib(7, 45, 4);
        x.Line({96, 6}, {12, 121}, 0.8, 0.8);
        x.Ellipse({22, 63.5}, 9, 9);
        x.Ellipse({86, 63.5}, 9, 9);
        book.Add(x.Path());
    });

    // Metronome notes: small notes with their stems up, heads at the foot.
    struct Metronome {
        int id;
        const char* head;
        const char* flag;  // null: no flag
    };
    const Metronome notes[] = {
        {443, "noteheads.s2", "flags.u3"},
        {444, "noteheads.s2", nullptr},
        {445, "noteheads.s2", "flags.u4"},
        {446, "noteheads.s1", nullptr},
    };
    for (const Metronome& n : notes) {
        set.Define(n.id, [n](GlyphBook& book) {
            book.Add(FitTo(book.Shape(n.head), InkBox(1, 36, 66, 94)));
            book.Add(Stem(33, 36, 4, 80));
            if (n.flag != nullptr) book.Add(FitTo(book.Shape(n.flag), InkBox(33, 56, 4, 62)));
        });
    }
}

}  // namespace

void AddEngravedPictures(PictureSet& set) {
    AddNotes(set);
    AddFlags(set);
    AddGraceNote(set);
    AddRests(set);
    AddClef(set);
    AddSigns(set);
}
