// The text fonts read without Qt measure and place text exactly as the Qt
// painting surface does, with the program's own font configuration (the
// test program makes it fontconfig's before Qt starts).
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <sstream>
#include <string>
#include <vector>

#include "pdf/TextFaces.h"
#include "qt/ProgramFonts.h"
#include "qt/QtSurface.h"

namespace {

std::string FontsFolder() {
    return std::string(RUVENK_PROGRAM_FOLDER) + "/" + kProgramFontsFolder;
}

TextFaces& Faces() {
    static std::unique_ptr<TextFaces> faces = [] {
        std::string error;
        auto opened = TextFaces::Open(FontsFolder(), error);
        EXPECT_NE(opened, nullptr) << error;
        return opened;
    }();
    return *faces;
}

// Every font the drawing selects, and weights around the bold threshold.
const std::vector<Font>& Fonts() {
    static const std::vector<Font> fonts = {
        {"Arial Narrow", 0, 400, false},
        {"Arial Narrow", 0, 700, false},
        {"Arial Narrow", 0, 800, false},
        {"Arial Narrow", 0, 400, true},
        {"Arial Narrow", 0, 800, true},
        {"Times New Roman", 0, 800, false},
        {"", 0, 400, false},
        {"", 0, 700, false},
        {"Arial Narrow", 0, 500, false},
        {"Arial Narrow", 0, 549, false},
        {"Arial Narrow", 0, 551, false},
        {"Times New Roman", 0, 400, false},
    };
    return fonts;
}

const std::vector<std::string>& Texts() {
    static const std::vector<std::string> texts = {
        "",
        "a",
        "şğıİçöüâîû ŞĞÇÖÜ",
        "0123456789",
        ".,;:!?()[]-–—'\"/ …",
        "AV To Ya LT Wa Yo P. F, r. y, \"A\" 'A'",
        "Gönül bir gül bahçesidir, açılır solar meğer",
        "Hicaz Hümâyun Peşrev — Usûlü: Devr-i Kebîr (28/4)",
        "Segâh Yürük Semâî, Nâyî Osman Dede, 1. Hâne",
        "a\xe4\xb8\xad b",        // a character no face has
        "x\xff y\xc3 z\xe2\x82",  // invalid UTF-8, a sequence cut short at the end
        "\xef\xbb\xbf"
        "AV",                                      // a byte-order mark
        "\xc0\xaf \xed\xa0\x80 \xf4\x90\x80\x80",  // overlong, surrogate, beyond U+10FFFF
        "soft\xc2\xadhyphen zero\xe2\x80\x8bwidth",
        "tab\there\t\tAV",
        "AV\xc2\x9c"
        "hidden",
    };
    return texts;
}

std::vector<int> Heights() {
    std::vector<int> heights;
    for (int h = 0; h <= 200; ++h) heights.push_back(h);
    for (int h : {-1, -2, -3, -7, -12, -33, -50, -64, -99, -150}) heights.push_back(h);
    return heights;
}

std::string Describe(const Font& font) {
    std::ostringstream out;
    out << '"' << font.face << "\" " << font.height << " weight " << font.weight
        << (font.italic ? " italic" : "");
    return out.str();
}

TEST(TextFacesTest, MeasuresEveryTextAsThePaintingSurface) {
    QtTextMeasurer qt;
    TextFaces& faces = Faces();
    int compared = 0, mismatches = 0;
    std::ostringstream report;
    for (Font font : Fonts()) {
        for (const int height : Heights()) {
            font.height = height;
            for (const std::string& text : Texts()) {
                const TextSize expected = qt.Measure(font, text);
                const TextSize got = faces.Measure(font, text);
                ++compared;
                if (got == expected) continue;
                if (++mismatches <= 40)
                    report << Describe(font) << " \"" << text << "\": " << got.width << "×"
                           << got.height << " instead of " << expected.width << "×"
                           << expected.height << '\n';
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << mismatches << " of " << compared << " differ:\n" << report.str();
}

TEST(TextFacesTest, PicksTheFaceQtDrawsWith) {
    for (Font font : Fonts()) {
        font.height = 40;
        const QRawFont raw = QRawFont::fromFont(ToQFont(font));
        const auto face = Faces().FaceFor(font);
        EXPECT_EQ(face->FamilyName(), raw.familyName().toStdString()) << Describe(font);
        EXPECT_EQ(face->Bold(), raw.styleName().contains(QLatin1String("Bold"))) << Describe(font);
        EXPECT_EQ(face->Italic(), raw.styleName().contains(QLatin1String("Italic")))
            << Describe(font);
        EXPECT_EQ(Faces().PixelSize(font), ToQFont(font).pixelSize()) << Describe(font);
    }
}

// Glyph ids and pen positions as Qt's text layout places them.
TEST(TextFacesTest, ShapesTextAsQtLaysItOut) {
    const std::vector<std::string> texts = {"AV To Ya LT", "Gönül bir gül bahçesidir",
                                            "Peşrev (28/4) — 1. Hâne", "a\xe4\xb8\xad b"};
    int compared = 0;
    for (Font font : Fonts()) {
        for (const int height : {9, 30, 57, 150, -40}) {
            font.height = height;
            for (const std::string& text : texts) {
                const QString s = QString::fromStdString(text);
                QTextLayout layout(s, ToQFont(font));
                layout.beginLayout();
                layout.createLine();
                layout.endLayout();
                std::vector<std::pair<unsigned, double>> expected;
                for (const QGlyphRun& run : layout.glyphRuns()) {
                    const auto ids = run.glyphIndexes();
                    const auto positions = run.positions();
                    for (qsizetype i = 0; i < ids.size(); ++i)
                        expected.emplace_back(ids[i], positions[i].x());
                }
                const ShapedText shaped = Faces().Shape(font, text);
                EXPECT_EQ(shaped.width, QtTextMeasurer().Measure(font, text).width);
                EXPECT_EQ(shaped.ascent, QFontMetrics(ToQFont(font)).ascent());
                ASSERT_EQ(shaped.glyphs.size(), expected.size()) << Describe(font) << ' ' << text;
                for (std::size_t i = 0; i < expected.size(); ++i) {
                    ++compared;
                    EXPECT_EQ(shaped.glyphs[i].id, expected[i].first)
                        << Describe(font) << ' ' << text << " glyph " << i;
                    EXPECT_NEAR(shaped.glyphs[i].x64, expected[i].second * 64, 1.0)
                        << Describe(font) << ' ' << text << " glyph " << i;
                }
            }
        }
    }
    EXPECT_GT(compared, 1000);
}

}  // namespace

namespace {

// Subsets read back by FreeType (through QRawFont) with the same outlines
// and advances: of a text face, with composite glyphs, and of the picture font.
TEST(TextFacesTest, SubsetsDrawTheSameGlyphsInAnotherReader) {
    const std::string pictures = std::string(RUVENK_PROGRAM_FOLDER) + "/ruvenk-pictures.ttf";
    std::string error;
    const auto pictureFont = TrueTypeFont::FromFile(pictures, error);
    ASSERT_NE(pictureFont, nullptr) << error;
    const auto narrow = Faces().FaceFor({"Arial Narrow", 40, 400, false});
    std::set<std::uint16_t> letters;
    for (char32_t c : std::u32string(U"AVşğİÖ")) letters.insert(narrow->GlyphOf(c));
    const struct {
        std::shared_ptr<const TrueTypeFont> font;
        std::set<std::uint16_t> glyphs;
    } cases[] = {
        {narrow, letters},
        {pictureFont, {1, 2, 17, static_cast<std::uint16_t>(pictureFont->GlyphCount() - 1)}},
    };
    for (const auto& c : cases) {
        std::map<std::uint16_t, std::uint16_t> ids;
        const std::string bytes = c.font->Subset(c.glyphs, ids);
        const QRawFont original(QByteArray::fromStdString(std::string(c.font->FileBytes())), 100,
                                QFont::PreferNoHinting);
        const QRawFont subset(QByteArray::fromStdString(bytes), 100, QFont::PreferNoHinting);
        ASSERT_TRUE(original.isValid());
        ASSERT_TRUE(subset.isValid()) << c.font->FamilyName();
        // .notdef, and for the accented letters their base letters and accents.
        EXPECT_EQ(ids.size(), c.glyphs.size() + 1 + (c.font == narrow ? 8 : 0));
        for (const auto& [old, now] : ids) {
            EXPECT_EQ(subset.pathForGlyph(now), original.pathForGlyph(old))
                << c.font->FamilyName() << " glyph " << old;
            const quint32 oldId = old, newId = now;
            EXPECT_EQ(subset.advancesForGlyphIndexes(QList<quint32>{newId}),
                      original.advancesForGlyphIndexes(QList<quint32>{oldId}));
        }
    }
}

}  // namespace
