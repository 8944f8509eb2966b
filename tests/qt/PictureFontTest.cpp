// The atlas's pictures as glyphs of a font of their own on PDF pages: every
// glyph fills what its picture's parts fill, and a picture drawn many times
// is stored once in the file.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QGlyphRun>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>

#include "figures/GlyphTable.h"
#include "qt/EmmentalerFont.h"
#include "qt/GlyphAtlas.h"
#include "qt/OutlineFont.h"
#include "qt/QtImageSupport.h"
#include "qt/QtRender.h"

namespace {

// A PDF page with picture `id` drawn `times` times at a printing scale.
QByteArray PdfWithPicture(const GlyphAtlas& atlas, int id, int times) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        QPainter painter(&writer);
        const GlyphInfo* info = FindGlyph(id);
        for (int i = 0; i < times; ++i)
            atlas.Draw(painter, id, QRectF(100 + (i % 20) * 200, 100 + (i / 20) * 300, info->width, info->height));
    }
    return buffer.data();
}

// Picture `id` at `scale` device pixels per glyph pixel: its parts as paths,
// or its glyph from the atlas's font.
QImage Render(const GlyphAtlas& atlas, int id, double scale, bool asGlyph) {
    const GlyphInfo* info = FindGlyph(id);
    QImage image = NewWhiteImage(static_cast<int>(info->width * scale) + 2,
                                 static_cast<int>(info->height * scale) + 2);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(scale, scale);
    if (asGlyph) {
        painter.setPen(Qt::black);
        painter.drawGlyphRun(QPointF(0, 0), atlas.PictureGlyph(id));
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        for (const QPainterPath& part : atlas.Picture(id)->parts) painter.drawPath(part);
    }
    return image;
}

bool Write(const QString& path, const QByteArray& data) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
}

}  // namespace

TEST(PictureFontTest, EveryGlyphFillsWhatItsPictureFills) {
    const GlyphAtlas& atlas = GlyphAtlas::Default();
    ASSERT_FALSE(atlas.PictureGlyph(AllGlyphs().front().id).isEmpty());
    for (const GlyphInfo& info : AllGlyphs()) {
        if (atlas.Picture(info.id) == nullptr) continue;
        const QImage paths = Render(atlas, info.id, 2.0, false);
        const QImage glyph = Render(atlas, info.id, 2.0, true);
        // Only edge pixels may differ, and only by antialiasing.
        int differing = 0, inkPixels = 0;
        for (int y = 0; y < paths.height(); ++y) {
            for (int x = 0; x < paths.width(); ++x) {
                const int a = qGray(paths.pixel(x, y));
                const int b = qGray(glyph.pixel(x, y));
                inkPixels += a < 128;
                if (std::abs(a - b) > 96) ++differing;
            }
        }
        EXPECT_LE(differing, std::max(2, inkPixels / 200))
            << "glyph " << info.id << " (" << info.name << "): " << differing << " of "
            << inkPixels << " ink pixels differ";
    }
}

TEST(PictureFontTest, APictureDrawnManyTimesIsStoredOnce) {
    const GlyphAtlas& atlas = GlyphAtlas::Default();
    const int clef = 188;  // the treble clef: a long outline
    const QByteArray once = PdfWithPicture(atlas, clef, 1);
    const QByteArray often = PdfWithPicture(atlas, clef, 200);
    EXPECT_TRUE(once.contains("RuvenkPictures")) << "the picture is not drawn as a glyph";
    // Each further use is a short text item, far smaller than the outline.
    EXPECT_LT((often.size() - once.size()) / 199, 40) << once.size() << " → " << often.size();
}

TEST(PictureFontTest, OutlinesUniteOverlappingPartsOfEitherFillRule) {
    // Two overlapping squares turning opposite ways (one mirrored), and an
    // even-odd ring: the non-zero fill of the outline is their union with
    // the ring's hole open.
    QPainterPath a;
    a.addRect(0, 0, 20, 20);
    QPainterPath b;
    b.moveTo(10, 10);
    b.lineTo(10, 30);
    b.lineTo(30, 30);
    b.lineTo(30, 10);
    b.closeSubpath();
    b.setFillRule(Qt::WindingFill);
    QPainterPath ring;
    ring.addEllipse(QPointF(60, 15), 12, 12);
    ring.addEllipse(QPointF(60, 15), 6, 6);
    const QPainterPath outline = UnionOutline({a, b, ring});
    EXPECT_EQ(outline.fillRule(), Qt::WindingFill);
    const struct {
        QPointF point;
        bool filled;
    } cases[] = {
        {{5, 5}, true}, {{15, 15}, true}, {{25, 25}, true}, {{25, 5}, false},
        {{60, 15}, false}, {{60, 5}, true}, {{80, 15}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(outline.contains(c.point), c.filled) << c.point.x() << "," << c.point.y();
}

// The picture font written once (as the build does) and opened from its file:
// PDF pages draw from the file and build no picture; other devices build only
// the pictures they draw. A file written for another glyph table is passed
// over, and the font is made in memory.
TEST(PictureFontFileTest, PdfPagesBuildNoPictureAndOtherDevicesOnlyWhatTheyDraw) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(GlyphAtlas::kPictureFontFileName);
    ASSERT_TRUE(Write(path, GlyphAtlas::Default().PictureFontFile(GlyphAtlas::kPictureFontFamily)));

    const GlyphAtlas atlas(EmmentalerFont::Default(), path);
    EXPECT_EQ(atlas.BuiltCount(), 0);
    const int clef = 188;
    const QByteArray pdf = PdfWithPicture(atlas, clef, 3);
    EXPECT_TRUE(atlas.PictureFontFromFile());
    EXPECT_TRUE(pdf.contains("RuvenkPictures")) << "the picture is not drawn as a glyph";
    EXPECT_EQ(atlas.BuiltCount(), 0);

    // The glyph from the file fills what the picture fills.
    const QImage paths = Render(atlas, clef, 1.0, false);
    EXPECT_EQ(atlas.BuiltCount(), 1);
    const QImage glyph = Render(atlas, clef, 1.0, true);
    int differing = 0;
    for (int y = 0; y < paths.height(); ++y)
        for (int x = 0; x < paths.width(); ++x)
            differing += std::abs(qGray(paths.pixel(x, y)) - qGray(glyph.pixel(x, y))) > 96;
    EXPECT_LE(differing, 20);
    EXPECT_EQ(atlas.BuiltCount(), 1);
}

TEST(PictureFontFileTest, AFileForAnotherGlyphTableIsPassedOver) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString stale = dir.filePath("stale.ttf");
    const QString notAFont = dir.filePath("not-a-font.ttf");
    ASSERT_TRUE(Write(stale, EncodeOutlineFont(GlyphAtlas::kPictureFontFamily, {}, 16, 2048,
                                               QByteArray("other table"))));
    ASSERT_TRUE(Write(notAFont, QByteArray("\0\1\0\0\0\x20", 6)));
    for (const QString& path : {stale, notAFont, dir.filePath("missing.ttf")}) {
        SCOPED_TRACE(path.toStdString());
        const GlyphAtlas atlas(EmmentalerFont::Default(), path);
        const QByteArray pdf = PdfWithPicture(atlas, 188, 1);
        EXPECT_FALSE(atlas.PictureFontFromFile());
        EXPECT_FALSE(atlas.PictureGlyph(188).isEmpty());
        EXPECT_TRUE(pdf.contains("RuvenkPictures"));
    }
}
