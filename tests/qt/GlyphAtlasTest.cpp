// The glyph atlas: a picture for every id, ink where the figures expect it,
// ink-only drawing, and our own drawings when the music font is missing.
#include <gtest/gtest.h>

#include <QRawFont>
#include <string>

#include "figures/GlyphTable.h"
#include "qt/EmmentalerFont.h"
#include "qt/GlyphAtlas.h"
#include "qt/QtImageSupport.h"
#include "qt/QtRender.h"
#include "qt/QtSurface.h"

namespace {

// The picture of `id` rendered at one device pixel per glyph pixel.
QImage RenderAtGlyphSize(const GlyphAtlas& atlas, int id) {
    const GlyphInfo* info = FindGlyph(id);
    QImage image = NewWhiteImage(info->width, info->height);
    {
        QtSurface surface(image, false, &atlas);
        surface.DrawBitmap(id, 0, 0, info->width, info->height);
    }
    return image;
}

constexpr int kTolerance = 2;  // glyph pixels
constexpr int kAny = -1;       // a bound the case does not check

// Where the ink of a picture (or of one window of it) must lie: inclusive
// columns c0..c1 and rows r0..r1 of the glyph grid.
struct InkCase {
    int id;
    QRect window;  // null: the whole picture
    int c0, c1, r0, r1;
};

std::string Describe(const InkCase& c) {
    std::string s = "glyph " + std::to_string(c.id);
    if (!c.window.isNull()) {
        s += " window x" + std::to_string(c.window.x()) + " y" + std::to_string(c.window.y()) +
             " " + std::to_string(c.window.width()) + "x" + std::to_string(c.window.height());
    }
    return s;
}

void ExpectInk(const GlyphAtlas& atlas, const InkCase& c) {
    SCOPED_TRACE(Describe(c));
    const QImage image = RenderAtGlyphSize(atlas, c.id);
    const QRect ink = InkBounds(image, c.window);
    ASSERT_FALSE(ink.isEmpty());
    if (c.c0 != kAny) {
        EXPECT_NEAR(ink.left(), c.c0, kTolerance);
    }
    if (c.c1 != kAny) {
        EXPECT_NEAR(ink.right(), c.c1, kTolerance);
    }
    if (c.r0 != kAny) {
        EXPECT_NEAR(ink.top(), c.r0, kTolerance);
    }
    if (c.r1 != kAny) {
        EXPECT_NEAR(ink.bottom(), c.r1, kTolerance);
    }
}

// Heads, stems and stem pieces are placed by the figures against their ink,
// so their boxes are checked closely; windows single out a stem below or
// above its head.
const InkCase kInkCases[] = {
    // Engraved notes.
    {139, {}, 4, 87, 0, 55},
    {142, {}, 2, 70, 3, 244},
    {142, QRect(0, 100, 76, 183), 2, 7, 100, 244},
    {143, {}, 3, 71, 1, 246},
    {143, QRect(0, 100, 76, 183), 3, 8, 100, 246},
    {144, {}, 4, 72, 36, 281},
    {144, QRect(0, 0, 76, 200), 67, 72, 36, 199},
    {145, {}, 5, 73, 38, 279},
    {145, QRect(0, 0, 76, 200), 68, 73, 38, 199},
    {146, {}, 2, 7, 0, 160},
    {147, {}, 68, 73, 38, 209},
    {168, {}, 3, 71, 0, 56},
    {179, QRect(0, 70, 79, 40), 3, 8, kAny, kAny},
    {179, {}, 3, kAny, 5, 245},
    {181, QRect(0, 182, 62, 61), 0, kAny, 184, 240},
    {181, QRect(0, 0, 69, 150), 63, 68, 1, kAny},
    {184, {}, 63, 123, 0, kAny},
    {419, {}, kAny, kAny, 14, 183},
    {419, QRect(0, 170, 90, 33), 30, 89, 174, 183},
    // Calligraphic heads and stems.
    {131, {}, 16, 56, 16, 141},
    {131, QRect(0, 60, 66, 82), 54, 55, 60, 141},
    {134, {}, 19, 64, 0, 125},
    {134, QRect(0, 0, 66, 85), 59, 60, 0, 84},
    {132, {}, 3, 63, 4, 69},
    {132, QRect(0, 0, 66, 36), kAny, kAny, 4, 26},
    {132, QRect(0, 36, 66, 50), kAny, kAny, 45, 69},
    {133, {}, 3, 63, 1, 199},
    {133, QRect(0, 80, 66, 129), 56, 57, 80, 199},
    {135, {}, 3, 63, 2, 185},
    {135, QRect(0, 0, 66, 110), 61, 62, 2, 109},
    {149, {}, 36, 41, 0, 80},
    {150, {}, 12, 81, 22, 53},
    {156, QRect(0, 0, 61, 60), 0, 48, 8, 43},
    {156, QRect(0, 61, 61, 128), 38, 39, 73, 183},
    {160, QRect(0, 0, 44, 100), 38, 39, 0, 99},
    {160, {}, 0, 43, 0, 146},
    {162, {}, 36, 41, 0, 122},
    {163, {}, 55, 58, 0, 146},
    {164, {}, 0, 52, 13, 31},
    {165, {}, 11, 48, 7, 37},
    {171, {}, 20, 64, 0, 64},
    {171, QRect(0, 0, 66, 20), 57, 62, 0, 19},
    {173, {}, 16, 53, 1, 67},
    {173, QRect(0, 40, 66, 28), 51, 53, 40, 67},
    {420, {}, kAny, kAny, 31, 183},
    // Signs.
    {434, {}, 4, 84, 8, 26},
    {452, {}, 10, 102, 12, 63},
};

class GlyphAtlasTest : public ::testing::Test {
protected:
    const GlyphAtlas& atlas = GlyphAtlas::Default();
};

TEST_F(GlyphAtlasTest, BuildsEveryPictureFromTheFontWithoutProblems) {
    ASSERT_TRUE(EmmentalerFont::Default().IsLoaded())
        << EmmentalerFont::Default().Problem().toStdString();
    EXPECT_TRUE(atlas.Problems().isEmpty()) << atlas.Problems().join("\n").toStdString();
    EXPECT_EQ(atlas.PictureCount(), static_cast<int>(AllGlyphs().size()));
    for (const GlyphInfo& g : AllGlyphs()) {
        SCOPED_TRACE("glyph " + std::to_string(g.id));
        const GlyphPicture* picture = atlas.Picture(g.id);
        ASSERT_NE(picture, nullptr);
        EXPECT_FALSE(picture->fellBack);
        // Every picture shows something of a fair size.
        const QRect ink = InkBounds(RenderAtGlyphSize(atlas, g.id));
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_TRUE(ink.width() >= g.width / 3 || ink.height() >= g.height / 3);
    }
    EXPECT_EQ(atlas.Picture(1), nullptr);
}

TEST_F(GlyphAtlasTest, InkLiesWhereTheFiguresExpectIt) {
    for (const InkCase& c : kInkCases) ExpectInk(atlas, c);
}

// An accidental's picture puts the line of its note on row (4.5 − f)·30,
// f being the step units the accidental drawing adds below its reference
// height. The sharps and naturals are symmetric about that line; a flat's
// bowl ends a little below it.
TEST_F(GlyphAtlasTest, AccidentalsSitOnTheirNotesLine) {
    struct Case {
        int id;
        double f;
    };
    const Case symmetric[] = {
        {349, 1.9}, {350, 3.0}, {351, 2.0}, {352, 3.1}, {353, 1.3},  {354, 2.7}, {355, 1.9},
        {356, 2.8}, {347, 1.5}, {348, 2.7}, {413, 2.4}, {403, 3.45}, {404, 2.7}, {405, 3.3},
        {406, 2.0}, {407, 2.7}, {408, 2.0}, {409, 3.1}, {400, 1.9},  {386, 3.1},
    };
    for (const Case& c : symmetric) {
        SCOPED_TRACE("glyph " + std::to_string(c.id));
        const QRect ink = InkBounds(RenderAtGlyphSize(atlas, c.id));
        EXPECT_NEAR((ink.top() + ink.bottom() + 1) / 2.0, (4.5 - c.f) * 30, 3.0);
    }
    const Case flats[] = {
        {357, 0.2}, {334, 1.6}, {335, 0.2}, {336, 1.6}, {339, 0.2}, {341, 0.2},
        {343, 0.2}, {344, 1.6}, {401, 1.4}, {387, 2.7}, {388, 1.4}, {396, 1.4},
    };
    for (const Case& c : flats) {
        SCOPED_TRACE("glyph " + std::to_string(c.id));
        const QRect ink = InkBounds(RenderAtGlyphSize(atlas, c.id));
        const double line = (4.5 - c.f) * 30;
        EXPECT_GT(ink.bottom(), line);
        EXPECT_LT(ink.bottom(), line + 60);
        EXPECT_LT(ink.top(), line - 40);  // the stem rises well above the line
    }
}

// A glyph puts down its ink and nothing else: the red beneath stays red
// around the ink inside its box, and nothing outside the box changes.
TEST_F(GlyphAtlasTest, DrawsOnlyItsInkIntoItsBox) {
    QImage image = NewWhiteImage(120, 200);
    image.fill(Qt::red);
    const QRect box(10, 20, 51 * 12 / 30 * 2, 159 * 12 / 30 * 2);  // a sharp at step unit 24
    {
        QtSurface surface(image, false, &atlas);
        surface.DrawBitmap(349, box.x(), box.y(), box.width(), box.height());
    }
    auto red = [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
    auto white = [](QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() > 200; };
    EXPECT_EQ(CountPixels(image, white), 0);
    EXPECT_GT(CountPixels(image, red, box), box.width() * box.height() / 3);
    EXPECT_EQ(CountPixels(image, red) - CountPixels(image, red, box),
              image.width() * image.height() - box.width() * box.height());
    EXPECT_GT(CountPixels(image, IsInk, box), 0);
}

TEST_F(GlyphAtlasTest, UnknownIdsAndEmptyBoxesDrawNothing) {
    QImage image = NewWhiteImage(40, 40);
    image.fill(Qt::red);
    const QImage before = image;
    {
        QtSurface surface(image, false, &atlas);
        surface.DrawBitmap(1, 0, 0, 40, 40);
        surface.DrawBitmap(349, 0, 0, 0, 40);
    }
    EXPECT_EQ(image, before);
}

TEST(GlyphAtlasWithoutFontTest, DrawsEveryPictureByHandAndSaysWhy) {
    const EmmentalerFont missing(QStringLiteral("/nonexistent/emmentaler-20.otf"));
    EXPECT_FALSE(missing.IsLoaded());
    const GlyphAtlas atlas(missing);
    ASSERT_FALSE(atlas.Problems().isEmpty());
    EXPECT_TRUE(atlas.Problems().first().contains("Emmentaler"));
    for (const GlyphInfo& g : AllGlyphs()) {
        SCOPED_TRACE("glyph " + std::to_string(g.id));
        const GlyphPicture* picture = atlas.Picture(g.id);
        ASSERT_NE(picture, nullptr);
        EXPECT_FALSE(InkBounds(RenderAtGlyphSize(atlas, g.id)).isEmpty());
    }
    EXPECT_TRUE(atlas.Picture(188)->fellBack);   // the engraved clef
    EXPECT_FALSE(atlas.Picture(191)->fellBack);  // the calligraphic clef is ours anyway
    // Stems and heads still land where the figures expect them.
    for (const InkCase& c : kInkCases) {
        if (c.id == 142 || c.id == 145 || c.id == 168 || c.id == 434) ExpectInk(atlas, c);
    }
}

TEST(EmmentalerFontTest, LooksGlyphsUpByName) {
    const EmmentalerFont& font = EmmentalerFont::Default();
    ASSERT_TRUE(font.IsLoaded()) << font.Problem().toStdString();
    EXPECT_TRUE(font.Source().endsWith("emmentaler-20.otf"));
    for (const char* name : {"clefs.G", "noteheads.s2", "accidentals.sharp", "flags.d3"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(font.GlyphIndex(name), 0u);
        ASSERT_TRUE(font.Glyph(name).has_value());
        EXPECT_FALSE(font.Glyph(name)->isEmpty());
    }
    EXPECT_NE(font.GlyphIndex("clefs.G"), font.GlyphIndex("clefs.F"));
    EXPECT_EQ(font.GlyphIndex("no.such.glyph"), 0u);
    EXPECT_FALSE(font.Glyph("no.such.glyph").has_value());
    // One staff space is 60 pixels: a filled head is about a space high.
    EXPECT_NEAR(font.Glyph("noteheads.s2")->boundingRect().height(), 60, 10);
}

TEST(EmmentalerFontTest, SurvivesDamagedNameTables) {
    const QRawFont raw(EmmentalerFont::Default().Source(), EmmentalerFont::kPixelsPerEm);
    const QByteArray cff = raw.fontTable("CFF ");
    const auto names = ReadCffGlyphNames(cff);
    ASSERT_GT(names.size(), 500);
    EXPECT_EQ(names.value("clefs.G"), EmmentalerFont::Default().GlyphIndex("clefs.G"));
    for (const QByteArray& data :
         {QByteArray(), QByteArray("\x01\x00\x04", 3), QByteArray(64, '\xff')}) {
        EXPECT_TRUE(ReadCffGlyphNames(data).isEmpty());
    }
    // Cut anywhere, the table yields at most the names it holds, never a fault.
    for (qsizetype length : {4, 10, 100, 1000, 5000, 20000, 60000}) {
        SCOPED_TRACE(length);
        EXPECT_LE(ReadCffGlyphNames(cff.left(length)).size(), names.size());
    }
}

}  // namespace
