// The painter surface keeps the drawing rules the figures were written for:
// excluded right and bottom edges, last pixel of a thin line left out, arcs
// counter-clockwise by rays, text placed by its cell's top-left corner with
// only its letters inked, selectors that hand back what they replace, inverting
// only where the device can.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QTemporaryDir>
#include <string>

#include "qt/QtImageSupport.h"
#include "qt/QtRender.h"
#include "qt/QtSurface.h"

namespace {

// All three colour bytes other than the middle one are zero, so this value reads as pure green
// whichever byte order `Color` packs red and blue in.
constexpr Color kGreen = 0x00ff00;

// These colour tests leave room for antialiased edges. IsWhite needs every channel above 230, so
// any faint tint counts as non-white.
bool IsBlack(QColor c) {
    return c.red() < 40 && c.green() < 40 && c.blue() < 40;
}
bool IsRed(QColor c) {
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}
bool IsGreen(QColor c) {
    return c.green() > 200 && c.red() < 60 && c.blue() < 60;
}
bool IsWhite(QColor c) {
    return c.red() > 230 && c.green() > 230 && c.blue() > 230;
}

// Rectangle(2, 3, 9, 8) is expected to mark columns 2..8 and rows 3..7. The right and bottom
// coordinates themselves stay white, and the default pen outlines the shape in black around the
// red brush.
TEST(QtSurfaceTest, RectangleAndEllipseLeaveOutTheirRightAndBottomEdges) {
    QImage image = NewWhiteImage(20, 20);
    {
        QtSurface s(image, false);
        s.SelectBrush(Brush{COLOR_RED});
        s.Rectangle(2, 3, 9, 8);
    }
    // Non-white catches both the black outline and the red fill, so these bounds are the whole
    // shape.
    EXPECT_EQ(PixelBounds(image, [](QColor c) { return !IsWhite(c); }),
              QRect(QPoint(2, 3), QPoint(8, 7)));
    EXPECT_TRUE(IsBlack(image.pixelColor(2, 3)));  // outline, top-left
    EXPECT_TRUE(IsBlack(image.pixelColor(8, 7)));  // outline, bottom-right
    // (5, 7) lies on the bottom row of the outline, one row above the excluded bottom coordinate
    // 8.
    EXPECT_TRUE(IsBlack(image.pixelColor(5, 7)));
    EXPECT_TRUE(IsRed(image.pixelColor(5, 5)));  // brush inside
    EXPECT_TRUE(IsRed(image.pixelColor(3, 4)));

    QImage ellipse = NewWhiteImage(30, 30);
    {
        QtSurface s(ellipse, false);
        s.SelectBrush(Brush{COLOR_RED});
        // As with the rectangle, Ellipse(4, 6, 24, 20) is expected to stop at column 23 and row
        // 19. Its centre (14, 13) holds the brush colour.
        s.Ellipse(4, 6, 24, 20);
    }
    EXPECT_EQ(PixelBounds(ellipse, [](QColor c) { return !IsWhite(c); }),
              QRect(QPoint(4, 6), QPoint(23, 19)));
    EXPECT_TRUE(IsRed(ellipse.pixelColor(14, 13)));
}

TEST(QtSurfaceTest, ThinLinesLeaveOutTheirLastPixelAndWidePensAreCentred) {
    struct Case {
        Point from, to;
        int width;
        QRect ink;
    };
    // The end point is dropped in either direction: 1→7 inks columns 1..6, and 7→1 inks 2..7.
    // Wider pens get round ends. Width 2 reaches one column before the start and rows 4..5. Width
    // 3 reaches one column past both ends and rows 4..6, centred on row 5.
    const Case cases[] = {
        {{1, 2}, {7, 2}, 1, QRect(QPoint(1, 2), QPoint(6, 2))},
        {{7, 2}, {1, 2}, 1, QRect(QPoint(2, 2), QPoint(7, 2))},
        {{3, 1}, {3, 9}, 1, QRect(QPoint(3, 1), QPoint(3, 8))},
        {{2, 5}, {12, 5}, 2, QRect(QPoint(1, 4), QPoint(12, 5))},  // round ends
        {{2, 5}, {12, 5}, 3, QRect(QPoint(1, 4), QPoint(13, 6))},
    };
    for (const Case& c : cases) {
        // The trace names each case by its end point and pen width, since several cases share a
        // start.
        SCOPED_TRACE("line to (" + std::to_string(c.to.x) + ", " + std::to_string(c.to.y) +
                     ") width " + std::to_string(c.width));
        QImage image = NewWhiteImage(16, 12);
        {
            QtSurface s(image, false);
            s.SelectPen(Pen{c.width, COLOR_BLACK});
            s.MoveTo(c.from.x, c.from.y);
            s.LineTo(c.to.x, c.to.y);
        }
        const QRect ink = InkBounds(image);
        EXPECT_EQ(ink, c.ink);
    }
    // A one-unit horizontal line is solid black, not two grey rows.
    QImage image = NewWhiteImage(10, 6);
    {
        // No pen is selected here, so the line uses the surface's default `Pen{}`.
        QtSurface s(image, false);
        s.MoveTo(0, 3);
        s.LineTo(10, 3);
    }
    // Row 3 black with rows 2 and 4 white means the line covers exactly one pixel row rather than
    // two half-covered rows.
    EXPECT_TRUE(IsBlack(image.pixelColor(5, 3)));
    EXPECT_TRUE(IsWhite(image.pixelColor(5, 2)));
    EXPECT_TRUE(IsWhite(image.pixelColor(5, 4)));
}

TEST(QtSurfaceTest, ArcsRunCounterClockwiseFromStartRayToEndRay) {
    // The circle inscribed in (0, 0)–(41, 41); rays to the east, north, west, south.
    const Point east{60, 20}, north{20, -40}, west{-30, 20}, south{20, 70};
    struct Case {
        const char* name;
        Point start, end;
        bool upperRight, upperLeft, lowerLeft, lowerRight;
    };
    // Arcs go counter-clockwise on screen from the start ray to the end ray. Example: south to
    // north passes east, so only the two right quarters are inked. North to east takes the long
    // way through west and south. Equal rays draw the whole ellipse.
    const Case cases[] = {
        {"east to north", east, north, true, false, false, false},
        {"north to east", north, east, false, true, true, true},
        {"east to west", east, west, true, true, false, false},
        {"west to east", west, east, false, false, true, true},
        {"south to north", south, north, true, false, false, true},
        {"same ray: whole ellipse", east, east, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = NewWhiteImage(42, 42);
        {
            QtSurface s(image, false);
            s.SelectPen(Pen{2, COLOR_BLACK});
            s.Arc(0, 0, 41, 41, c.start.x, c.start.y, c.end.x, c.end.y);
        }
        // Each quarter of the circle, away from the rays' ends.
        auto inked = [&](int sx, int sy) {
            // Each probe is a 7×7 window centred 14 pixels along both axes from the centre (20,
            // 20). For the upper right that is (34, 6), about 19.8 pixels out, so it lies on the
            // radius-20 circle at 45°, away from the axis rays where the arc's ends fall.
            const QRect probe(20 + sx * 14 - 3, 20 + sy * 14 - 3, 7, 7);
            return CountPixels(image, IsInk, probe) > 0;
        };
        EXPECT_EQ(inked(1, -1), c.upperRight);
        EXPECT_EQ(inked(-1, -1), c.upperLeft);
        EXPECT_EQ(inked(-1, 1), c.lowerLeft);
        EXPECT_EQ(inked(1, 1), c.lowerRight);
    }
}

TEST(QtSurfaceTest, PolygonsAreFilledWithTheBrushAndOutlinedWithThePen) {
    QImage image = NewWhiteImage(30, 30);
    {
        QtSurface s(image, false);
        s.SelectPen(Pen{1, COLOR_RED});
        s.SelectBrush(Brush{kGreen});
        const Point triangle[] = {{2, 2}, {27, 2}, {2, 27}};
        s.Polygon(triangle);
    }
    // (10, 2) and (2, 10) lie on the triangle's top and left edges, drawn with the red pen. (8, 8)
    // is inside, filled green. (24, 24) lies beyond the hypotenuse (x + y = 48 > 29) and stays
    // white.
    EXPECT_TRUE(IsRed(image.pixelColor(10, 2)));
    EXPECT_TRUE(IsRed(image.pixelColor(2, 10)));
    EXPECT_TRUE(IsGreen(image.pixelColor(8, 8)));
    EXPECT_TRUE(IsWhite(image.pixelColor(24, 24)));
}

TEST(QtSurfaceTest, TextSitsBelowAndRightOfItsPointAndInksOnlyItsLetters) {
    QImage image = NewWhiteImage(200, 80);
    // A red background shows whether text paints a cell background. Any green pixel would mean the
    // background colour was used.
    image.fill(Qt::red);
    TextSize extent;
    {
        QtSurface s(image, false);
        s.SelectFont(Font{"Arial Narrow", 30, 400, false});
        s.SetBkColor(kGreen);  // kept as state, never painted
        extent = s.GetTextExtent("Hg Ölçü");
        s.TextOut(10, 20, "Hg Ölçü");
    }
    // The text's cell is its measured extent placed with its top-left corner at the TextOut point.
    const QRect box(10, 20, extent.width, extent.height);
    EXPECT_EQ(CountPixels(image, IsGreen), 0);
    // More than half the cell stays red, so only the letter strokes were inked.
    EXPECT_GT(CountPixels(image, IsRed, box), box.width() * box.height() / 2);
    const QRect ink = PixelBounds(image, IsBlack);
    ASSERT_FALSE(ink.isEmpty());
    // The letters start at the point and end within the text's advance.
    EXPECT_TRUE(box.contains(ink));
    EXPECT_LE(ink.left() - box.left(), 4);
    // The ink top may sit at most a third of the cell height below the point; capitals 'H' and 'Ö'
    // reach near the cell top.
    EXPECT_LE(ink.top() - box.top(), extent.height / 3);  // capitals start near the top
    EXPECT_NEAR(extent.height, 30, 1);                    // the cell is the font's height
}

// Ink never erases ink: a text stays whole under a glyph, a text and a line
// drawn after it, as "Nakarat" under a stem and a metronome mark under a
// section name. Every ink pixel of the text alone is still ink afterwards.
TEST(QtSurfaceTest, TextUnderLaterGlyphsAndTextsKeepsAllItsInk) {
    const QRect textBox(10, 10, 160, 40);
    auto drawText = [](QtSurface& s) {
        s.SelectFont(Font{"Arial Narrow", 30, 400, false});
        s.TextOut(12, 12, "= 120 Nakarat");
    };
    QImage alone = NewWhiteImage(200, 80);
    {
        QtSurface s(alone, false);
        drawText(s);
    }
    QImage covered = NewWhiteImage(200, 80);
    {
        QtSurface s(covered, false);
        drawText(s);
        s.DrawBitmap(145, 20, 0, 30, 112);  // a quarter note with its stem, over the text
        s.DrawBitmap(349, 90, 5, 20, 64);   // a sharp
        s.SelectFont(Font{"Arial Narrow", 28, 800, false});
        s.TextOut(60, 30, "Zemin");  // a later text overlapping the first
        s.SelectPen(Pen{2, COLOR_BLACK});
        s.MoveTo(0, 32);
        s.LineTo(200, 32);
    }
    const int inkAlone = CountPixels(alone, IsInk, textBox);
    ASSERT_GT(inkAlone, 200);
    // Count the text's ink pixels that are still ink after everything else is drawn; equality with
    // the text drawn alone means no later drawing whitened any of them.
    int kept = 0;
    for (int y = textBox.top(); y <= textBox.bottom(); ++y)
        for (int x = textBox.left(); x <= textBox.right(); ++x)
            if (IsInk(alone.pixelColor(x, y)) && IsInk(covered.pixelColor(x, y))) ++kept;
    EXPECT_EQ(kept, inkAlone);
    // Strictly more ink in the box shows the later glyphs, text and line really landed over the
    // text.
    EXPECT_GT(CountPixels(covered, IsInk, textBox), inkAlone);
}

// A blue koma number over a staff line: the line drawn after it crosses it
// in two rows only; every other blue pixel of the digits stays.
TEST(QtSurfaceTest, KomaNumberOverAStaffLineStaysReadable) {
    // Draws the same blue digits with or without a black 2-pixel line through row 24, so the two
    // images differ only by that line.
    auto draw = [](bool line) {
        QImage image = NewWhiteImage(60, 60);
        QtSurface s(image, false);
        s.SelectFont(Font{"", 21, 400, false});  // 7 base units at 1280
        s.SetTextColor(COLOR_BLUE);
        s.TextOut(10, 10, "4.5");
        // The text colour goes back to black after the blue digits, so later text-coloured drawing
        // is not blue.
        s.SetTextColor(COLOR_BLACK);
        if (line) {
            s.SelectPen(Pen{2, COLOR_BLACK});
            s.MoveTo(0, 24);
            s.LineTo(60, 24);
        }
        return image;
    };
    auto blue = [](QColor c) { return c.blue() > 150 && c.red() < 120 && c.green() < 120; };
    const QImage without = draw(false);
    const QImage with = draw(true);
    const int all = CountPixels(without, blue);
    ASSERT_GT(all, 40);
    // Rows 22..25 leave a pixel of margin around the width-2 line centred on row 24.
    const QRect lineRows(0, 22, 60, 4);
    // The line may take blue pixels only inside its band; every blue pixel outside the band must
    // survive.
    EXPECT_GE(CountPixels(with, blue), all - CountPixels(without, blue, lineRows));
}

// A new surface starts with default pen, brush and font, black text and a white background. Each
// selector or setter returns the value it replaces, so callers can restore it.
TEST(QtSurfaceTest, SelectorsAndColourSettersHandBackWhatTheyReplace) {
    QImage image = NewWhiteImage(4, 4);
    QtSurface s(image, false);
    const Pen pen{3, COLOR_BLUE};
    const Brush brush{COLOR_RED};
    const Font font{"Times New Roman", 40, 800, true};
    EXPECT_EQ(s.SelectPen(pen), Pen{});
    EXPECT_EQ(s.SelectPen(Pen{}), pen);
    EXPECT_EQ(s.SelectBrush(brush), Brush{});
    EXPECT_EQ(s.SelectBrush(Brush{}), brush);
    EXPECT_EQ(s.SelectFont(font), Font{});
    EXPECT_EQ(s.SelectFont(Font{}), font);
    EXPECT_EQ(s.SetTextColor(COLOR_BLUE), COLOR_BLACK);
    EXPECT_EQ(s.GetTextColor(), COLOR_BLUE);
    EXPECT_EQ(s.SetBkColor(kGreen), COLOR_WHITE);
    EXPECT_EQ(s.GetBkColor(), kGreen);
}

TEST(QtSurfaceTest, InvertsPixelsOnImagesButNeverOnPaper) {
    QImage image = NewWhiteImage(20, 20);
    {
        QtSurface s(image, false);
        EXPECT_TRUE(s.CanInvert());
        s.InvertRect(5, 5, 10, 8);
    }
    // InvertRect(5, 5, 10, 8) turns columns 5..9 and rows 5..7 black. Like Rectangle, it takes
    // left, top, right, bottom with the right and bottom excluded.
    EXPECT_EQ(PixelBounds(image, IsBlack), QRect(5, 5, 5, 3));

    QImage printed = NewWhiteImage(20, 20);
    {
        // The second constructor argument marks the surface as paper. There InvertRect leaves the
        // image untouched, even though it is an image.
        QtSurface s(printed, true);
        s.InvertRect(5, 5, 10, 8);
    }
    EXPECT_EQ(CountPixels(printed, IsBlack), 0);

    QTemporaryDir dir;
    auto pdf = NewA4PdfWriter(dir.filePath("page.pdf"), 300);
    QtSurface onPdf(*pdf, true);
    EXPECT_FALSE(onPdf.CanInvert());
}

TEST(QtRenderTest, PaperAndVectorDevicesHaveTheirSizesAndTakeGlyphs) {
    QTemporaryDir dir;
    for (int dpi : {300, 600}) {
        SCOPED_TRACE(dpi);
        auto pdf = NewA4PdfWriter(dir.filePath("page.pdf"), dpi);
        // A4 (595 × 842 points) without margins.
        EXPECT_NEAR(pdf->width(), 595.0 / 72 * dpi, 2);
        EXPECT_NEAR(pdf->height(), 842.0 / 72 * dpi, 2);
    }
    const QString svgPath = dir.filePath("glyph.svg");
    {
        auto svg = NewSvgGenerator(svgPath, QSize(200, 300));
        QtSurface s(*svg, true);
        // A glyph drawn onto the SVG generator must appear as vector `<path>` elements. The
        // viewBox must match the size given to NewSvgGenerator.
        s.DrawBitmap(188, 10, 10, 173, 463);
    }
    QFile file(svgPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 200 300\""));
    EXPECT_TRUE(svg.contains("<path"));

    const QImage white = NewWhiteImage(3, 2);
    EXPECT_EQ(CountPixels(white, IsWhite), 6);
    std::string error;
    // Saving into a directory that does not exist fails, and the error text names the path.
    EXPECT_FALSE(SavePng(white, dir.filePath("missing/dir/x.png").toStdString(), error));
    EXPECT_NE(error.find("missing/dir/x.png"), std::string::npos);
    EXPECT_TRUE(SavePng(white, dir.filePath("x.png").toStdString(), error)) << error;
    EXPECT_EQ(QImage(dir.filePath("x.png")).size(), QSize(3, 2));
}

TEST(QtFontsTest, ScoreFacesResolveToMetricCompatibleFacesWithTheirCellHeight) {
    struct Case {
        std::string face;
        const char* family;
    };
    // The score's face names resolve to these families. An empty face name means the default sans
    // face.
    const Case cases[] = {
        {"Arial Narrow", "Liberation Sans Narrow"},
        {"Times New Roman", "Liberation Serif"},
        {"", "Liberation Sans"},
    };
    for (const Case& c : cases) {
        for (int height : {12, 21, 30, 63}) {
            SCOPED_TRACE("'" + c.face + "' " + std::to_string(height));
            const QFont font = ToQFont(Font{c.face, height, 400, false});
            EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(c.family));
            QFontMetrics m(font);
            // The requested height is the whole cell (ascent plus descent), not the em, to within
            // a pixel at each size.
            EXPECT_NEAR(m.ascent() + m.descent(), height, 1);
        }
    }
    EXPECT_TRUE(QFontInfo(ToQFont(Font{"Arial Narrow", 30, 700, false})).bold());
    EXPECT_TRUE(QFontInfo(ToQFont(Font{"Times New Roman", 30, 400, true})).italic());
    // A negative height is taken as the em: −20 gives a pixel size of 20.
    EXPECT_EQ(ToQFont(Font{"", -20, 400, false}).pixelSize(), 20);  // a negative height is the em
}

TEST(QtFontsTest, MeasurerAgreesWithTheSurface) {
    const Font fonts[] = {
        {"Arial Narrow", 21, 400, false},
        {"Arial Narrow", 21, 800, false},
        {"Times New Roman", 30, 800, false},
        {"Times New Roman", 17, 400, true},
        {"", 27, 700, false},
    };
    // The empty string and Turkish letters outside ASCII are both included, so the measurer and
    // the surface must agree on empty text and on multibyte UTF-8.
    const char* texts[] = {"", "Segâh", "= 120", "Dörtlük Es ğüşiöçİı", "Usul yok 16/8"};
    QImage image = NewWhiteImage(4, 4);
    QtSurface s(image, false);
    QtTextMeasurer measurer;
    for (const Font& font : fonts) {
        // ScopedFont selects the font on the surface for this loop body, so GetTextExtent measures
        // in that font.
        ScopedFont scoped(s, font);
        for (const char* text : texts) {
            SCOPED_TRACE(font.face + " " + std::to_string(font.height) + " '" + text + "'");
            EXPECT_EQ(measurer.Measure(font, text), s.GetTextExtent(text));
        }
    }
    // Wider text measures wider; bold measures wider than regular.
    EXPECT_LT(measurer.Measure(fonts[0], "ab").width, measurer.Measure(fonts[0], "abc").width);
    // Weight 800 must measure wider than 400 for the same text; this shows the measurer uses the
    // weight.
    EXPECT_LT(measurer.Measure(fonts[0], "Segâh").width, measurer.Measure(fonts[1], "Segâh").width);
}

}  // namespace
