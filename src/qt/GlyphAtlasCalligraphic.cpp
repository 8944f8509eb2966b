// The calligraphic pictures of the Hattat styles: heads, stems and stem
// pieces, the grace note, rests, the treble clef and the repeat signs, all
// drawn with a broad-nib pen whose strokes swell and taper.
//
// The figures place these pictures by their ink (a head on its line, a stem
// piece continuing a stem), so heads and stems are fitted to exact ink boxes.
#include <QTransform>

#include "figures/GlyphTable.h"
#include "qt/GlyphBook.h"
#include "qt/InkPen.h"

namespace {

// --- heads ------------------------------------------------------------------

// A filled head: the dab of a broad nib, an oval pointed at both ends,
// tilted by `tiltDeg` (positive rises to the right) and fitted into its ink
// box.
QPainterPath SlantedHead(const QRectF& ink, double tiltDeg = 30) {
    const double a = 24;           // half length
    const double b = 11;           // half thickness
    const double tip = 0.3 * b;    // short handles at the tips: pointed ends
    const double side = 0.62 * a;  // long handles along the sides: full body
    QPainterPath p;
    p.moveTo(a, 0);
    p.cubicTo(a, -tip, side, -b, 0, -b);
    p.cubicTo(-side, -b, -a, -tip, -a, 0);
    p.cubicTo(-a, tip, -side, b, 0, b);
    p.cubicTo(side, b, a, tip, a, 0);
    p.closeSubpath();
    QTransform t;
    t.rotate(-tiltDeg);
    return FitTo(t.map(p), ink);
}

// The hollow head of whole and half notes: an upper and a lower stroke,
// heavy in the middle and fading out at the sides, with an open eye between.
QPainterPath HollowHead(const QRectF& ink) {
    InkPen pen;
    pen.SetNib(20, 85, 2.5);
    // Upper stroke over rows 0..22, lower stroke over rows 41..65 of 66.
    pen.Stroke(
        {{2, 20, 0.1}, {8, 11, 0.6}, {22, 3, 0.95}, {40, 2, 1}, {54, 7, 0.8}, {61, 17, 0.15}});
    pen.Stroke(
        {{1, 44, 0.15}, {7, 56, 0.8}, {22, 64, 1}, {42, 63, 0.95}, {56, 54, 0.6}, {62, 42, 0.1}});
    return FitTo(pen.Path(), ink);
}

// A thin stem: pixel columns c0..c1, rows r0..r1.
QPainterPath ThinStem(double c0, double c1, double r0, double r1) {
    return BoxPath(c0, c1, r0, r1);
}

// A stem piece whose pen lands with a small wedge: the bar over columns
// c0..c1, the wedge over w0..w1 at the top.
QPainterPath StemPiece(double c0, double c1, double w0, double w1, double r1) {
    InkPen pen;
    pen.Box(c0, 0, c1 + 1, r1 + 1);
    pen.Polygon({{w0, 0}, {w1 + 1, 0}, {c1 + 1, 10}, {c0, 10}});
    return pen.Path();
}

void AddHeadsAndStems(PictureSet& set) {
    // Quarter, stem down: the stem hangs from the head's right end.
    set.Define(GLYPH_QUARTER_DOWN_HATTAT, [](GlyphBook& book) {
        book.Add(SlantedHead(InkBox(16, 56, 16, 47)));
        book.Add(ThinStem(54, 55, 22, 141));
    });
    // Quarter, stem up: the stem rises from the head's right end.
    set.Define(GLYPH_QUARTER_UP_HATTAT, [](GlyphBook& book) {
        book.Add(SlantedHead(InkBox(19, 64, 91, 125)));
        book.Add(ThinStem(59, 60, 0, 104));
    });

    // Whole-note head, and the half notes built on it.
    set.Define(GLYPH_WHOLE_HEAD_HATTAT,
               [](GlyphBook& book) { book.Add(HollowHead(InkBox(3, 63, 4, 69))); });
    set.Define(GLYPH_HALF_DOWN_HATTAT, [](GlyphBook& book) {
        book.Add(HollowHead(InkBox(3, 63, 1, 70)));
        book.Add(ThinStem(56, 57, 42, 199));
    });
    set.Define(GLYPH_HALF_UP_HATTAT, [](GlyphBook& book) {
        book.Add(ThinStem(61, 62, 2, 141));
        book.Add(HollowHead(InkBox(3, 63, 117, 185)));
    });

    // Stem pieces.
    set.Define(GLYPH_STEM_SHORT_HATTAT,
               [](GlyphBook& book) { book.Add(StemPiece(38, 39, 36, 41, 80)); });
    set.Define(GLYPH_STEM_HATTAT,
               [](GlyphBook& book) { book.Add(StemPiece(39, 39, 36, 41, 122)); });
    set.Define(GLYPH_STEM_LONG_HATTAT,
               [](GlyphBook& book) { book.Add(StemPiece(56, 57, 55, 58, 146)); });

    // The head of a note on a ledger line above or below the staff: the
    // note's own ledger stroke (as the figures draw the other ledger lines,
    // two steps long and rising to the right) with a filled head on it, so
    // that the note reads as a note and not as one more ledger stroke. The
    // ledger line passes row 37.5; the stem pieces of the figures meet the
    // head's right part at column 50.
    set.Define(GLYPH_LEDGER_HEAD_HATTAT, [](GlyphBook& book) {
        InkPen pen;
        pen.Polygon({{12, 42}, {12, 45}, {72, 39}, {81, 27}});
        book.Add(pen.Path());
        book.Add(SlantedHead(InkBox(13, 55, 22, 53)));
    });
    // Head with stem down, for the spaces above the staff.
    set.Define(GLYPH_HEAD_STEM_DOWN_HATTAT, [](GlyphBook& book) {
        book.Add(SlantedHead(InkBox(0, 48, 8, 43)));
        book.Add(ThinStem(38, 39, 73, 183));
    });
    // Head with stem up, for the spaces below the staff.
    set.Define(GLYPH_HEAD_STEM_UP_HATTAT, [](GlyphBook& book) {
        book.Add(ThinStem(38, 39, 0, 117));
        book.Add(SlantedHead(InkBox(0, 43, 113, 146)));
    });

    // Hattat 2 heads: a flat stroke for odd positions, a stroke falling to
    // the right for even ones.
    set.Define(GLYPH_HEAD_ODD_HATTAT2,
               [](GlyphBook& book) { book.Add(SlantedHead(InkBox(0, 52, 13, 31), 6)); });
    set.Define(GLYPH_HEAD_EVEN_HATTAT2,
               [](GlyphBook& book) { book.Add(SlantedHead(InkBox(11, 48, 7, 37), -38)); });

    // Beamed heads with a short stem stub from the head's right end.
    set.Define(GLYPH_BEAMED_HEAD_UP_HATTAT, [](GlyphBook& book) {
        book.Add(SlantedHead(InkBox(20, 64, 26, 64)));
        InkPen stub;
        stub.Polygon({{57, 48}, {63, 44}, {62, 0}, {59, 0}});
        book.Add(stub.Path());
    });
    set.Define(GLYPH_BEAMED_HEAD_DOWN_HATTAT, [](GlyphBook& book) {
        book.Add(SlantedHead(InkBox(16, 53, 1, 33)));
        InkPen stub;
        stub.Polygon({{50, 14}, {54, 10}, {54, 68}, {51, 68}});
        book.Add(stub.Path());
    });
}

// --- grace note -----------------------------------------------------------------

void AddGraceNote(PictureSet& set) {
    set.Define(GLYPH_GRACE_HATTAT, [](GlyphBook& book) {
        book.Add(SlantedHead(InkBox(4, 42, 110, 140)));
        book.Add(ThinStem(38, 39, 31, 122));
        InkPen pen;
        pen.SetNib(13, 40, 2.5);
        // The flag: a stroke leaving the stem's top and swinging down to the right.
        pen.Stroke({{39, 32, 0.4}, {52, 44, 1}, {66, 62, 1}, {70, 84, 0.6}, {64, 100, 0.2}});
        // The slash across the stem.
        pen.SetNib(8, 45, 2.5);
        pen.Stroke({{16, 100, 0.5}, {40, 78, 1}, {64, 56, 0.5}});
        // The tail under the head.
        pen.SetNib(9, 90, 2);
        pen.Stroke({{26, 166, 0.15}, {44, 178, 0.8}, {64, 180, 1}, {82, 170, 0.15}});
        book.Add(pen.Path());
    });
}

// --- rests ------------------------------------------------------------------------

void AddRests(PictureSet& set) {
    // Quarter rest: a zigzag of thin falling and heavy returning strokes,
    // ending in a hook.
    set.Define(GLYPH_REST_QUARTER_HATTAT, [](GlyphBook& book) {
        InkPen pen;
        pen.SetNib(22, 135, 2.5);
        pen.Stroke({{12, 4, 0.3},
                    {30, 26, 0.6},
                    {44, 52, 0.9},
                    {30, 76, 1.2},
                    {17, 98, 0.8},
                    {31, 116, 0.6},
                    {44, 134, 0.8},
                    {22, 148, 1},
                    {14, 170, 0.9},
                    {22, 188, 0.6},
                    {34, 196, 0.25}});
        book.Add(FitTo(pen.Path(), InkBox(4, 55, 2, 196)));
    });

    // The flagged rests: a slanted stem from the upper right to the lower
    // left with one hook per value: a knob at the left joined to the stem by
    // a curve.
    struct Hooked {
        int id;
        int hooks;
        double w;
        double h;
    };
    const Hooked rests[] = {
        {439, 1, 65, 107}, {438, 2, 76, 158}, {436, 3, 88, 226}, {437, 4, 100, 267}};
    for (const Hooked& r : rests) {
        set.Define(r.id, [r](GlyphBook& book) {
            InkPen pen;
            const QPointF top(r.w - 9, 6);
            const QPointF foot(r.w * 0.32, r.h - 4);
            pen.SetNib(11, 135, 3);
            pen.Stroke({{top.x(), top.y(), 0.8}, {foot.x(), foot.y(), 0.35}});
            const double spacing = r.hooks > 1 ? (r.h - 104) / (r.hooks - 1) : 0;
            for (int i = 0; i < r.hooks; ++i) {
                const double y = top.y() + 2 + i * spacing;
                const double t = (y - top.y()) / (foot.y() - top.y());
                const double x = top.x() + (foot.x() - top.x()) * t;
                const double kx = x - 0.55 * r.w;
                const double ky = y + 10;
                pen.Ellipse({kx, ky}, 10, 8, 25);
                pen.SetNib(8, 120, 2.5);
                pen.Stroke(
                    {{kx + 6, ky + 4, 0.6}, {(kx + x) / 2, ky + 7, 0.9}, {x + 1, y - 1, 0.4}});
            }
            book.Add(FitTo(pen.Path(), InkBox(2, r.w - 3, 2, r.h - 3)));
        });
    }
}

// --- clef -----------------------------------------------------------------------

QPainterPath ClefStroke() {
    InkPen pen;
    pen.SetNib(30, 135, 3.5);
    // One stroke: from the tail's knob up the spine to the top, round the
    // top loop, down across the spine and round the body, curling in on the
    // G line.
    pen.Stroke({{26, 84, 0.8},    {42, 112, 0.7},    {76, 118, 0.55},  {100, 96, 0.45},
                {106, 52, 0.35},  {98, -5, 0.3},     {86, -62, 0.3},   {70, -125, 0.35},
                {54, -185, 0.4},  {56, -240, 0.5},   {74, -274, 0.55}, {90, -280, 0.5},
                {108, -252, 0.7}, {116, -214, 0.85}, {102, -170, 1},   {72, -134, 1.1},
                {40, -96, 1.15},  {14, -56, 1.15},   {2, -18, 1.05},   {10, 26, 0.95},
                {40, 56, 0.85},   {82, 64, 0.8},     {122, 48, 0.9},   {146, 6, 1},
                {138, -38, 0.95}, {100, -62, 0.85},  {64, -54, 0.75},  {44, -26, 0.65},
                {44, 2, 0.5},     {58, 18, 0.35},    {76, 18, 0.15}});
    pen.Ellipse({36, 80}, 20, 18, 20);
    return pen.Path();
}

void AddClef(PictureSet& set) {
    set.Define(GLYPH_CLEF_HATTAT, [](GlyphBook& book) {
        book.Add(PlaceOnLine(ClefStroke(), 163, 390, 270, 1.0, 1.15));
    });
}

// --- repeat signs -----------------------------------------------------------------

// The picture mirrored left to right within a picture `width` pixels wide.
QPainterPath MirroredIn(const QPainterPath& shape, double width) {
    QTransform t;
    t.translate(width, 0);
    t.scale(-1, 1);
    return t.map(shape);
}

// Two short dashes over pixel columns c0..c1, in the two spaces beside the
// middle line, rising to the right (or falling, for the signs that face left).
QPainterPath DashPair(double c0, double c1, bool rising = true) {
    InkPen pen;
    pen.Polygon({{c0, 176}, {c1 + 1, 162}, {c1 + 1, 172}, {c0, 187}});
    pen.Polygon({{c0, 239}, {c1 + 1, 228}, {c1 + 1, 236}, {c0, 247}});
    if (rising) return pen.Path();
    QTransform t;
    t.translate(c0 + c1 + 1, 0);
    t.scale(-1, 1);
    return t.map(pen.Path());
}

// The repeat start: two thin uprights crossed by a heavy opening brace,
// the dashes on their right.
QPainterPath RepeatStart() {
    InkPen pen;
    pen.Box(54, 72, 60, 301);
    pen.Box(73, 72, 79, 301);
    pen.SetNib(26, 8, 3);
    pen.Stroke(
        {{116, 6, 0.2}, {88, 24, 0.7}, {66, 62, 1}, {46, 116, 1}, {24, 152, 0.6}, {6, 170, 0.15}});
    pen.Stroke({{6, 170, 0.15},
                {26, 192, 0.6},
                {48, 240, 1},
                {68, 316, 1},
                {90, 372, 0.7},
                {122, 404, 0.2}});
    QPainterPath path = pen.Path();
    path.addPath(DashPair(96, 122));
    return path;
}

void AddRepeats(PictureSet& set) {
    set.Define(GLYPH_REPEAT_START_HATTAT, [](GlyphBook& book) { book.Add(RepeatStart()); });
    // The end is the start mirrored, with a second pair of dashes across the
    // right upright.
    set.Define(GLYPH_REPEAT_END_HATTAT, [](GlyphBook& book) {
        book.Add(MirroredIn(RepeatStart(), 144));
        book.Add(DashPair(76, 96, false));
    });
    // Double repeat: the end, and a third pair of dashes far to the right.
    set.Define(GLYPH_REPEAT_BOTH_HATTAT, [](GlyphBook& book) {
        book.Add(MirroredIn(RepeatStart(), 144));
        book.Add(DashPair(76, 96, false));
        book.Add(DashPair(146, 166, false));
    });
}

}  // namespace

QPainterPath HandClef() {
    // Designed in the font's frame already: the G line is y = 0.
    return ClefStroke();
}

void AddCalligraphicPictures(PictureSet& set) {
    AddHeadsAndStems(set);
    AddGraceNote(set);
    AddRests(set);
    AddClef(set);
    AddRepeats(set);
}
