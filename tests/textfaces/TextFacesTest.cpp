// The text fonts read without Qt measure and place text exactly as the Qt
// painting surface does, with the program's own font configuration (the
// test program makes it fontconfig's before Qt starts).
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "pdf/TextFaces.h"
#include "qt/ProgramFonts.h"
#include "qt/QtSurface.h"

namespace {

std::string FontsFolder() {
    // The folder the text fonts are read from, built from two build-time constants.
    return std::string(RUVENK_PROGRAM_FOLDER) + "/" + PROGRAM_FONTS_FOLDER;
}

TextFaces& Faces() {
    // The fonts are opened once, on first use, and shared by every test; a failure to open is
    // recorded as a test failure that includes the loader's message.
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
    // Each test sets `height` itself before use, so the 0 here is never measured.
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
    // Includes an empty text, Turkish letters, kerning pairs, invalid and overlong UTF-8, a
    // byte-order mark and a C1 control. The byte-order mark literal is split from "AV" because a
    // hex escape would otherwise also consume the 'A'.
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
    // 201 non-negative heights plus ten negative ones, 211 in all.
    for (int h = 0; h <= 200; ++h) heights.push_back(h);
    for (int h : {-1, -2, -3, -7, -12, -33, -50, -64, -99, -150}) heights.push_back(h);
    return heights;
}

std::string Describe(const Font& font) {
    // Gives text such as "Arial Narrow" 40 weight 700 italic.
    std::ostringstream out;
    out << '"' << font.face << "\" " << font.height << " weight " << font.weight
        << (font.italic ? " italic" : "");
    return out.str();
}

TEST(TextFacesTest, MeasuresEveryTextAsThePaintingSurface) {
    QtTextMeasurer qt;
    TextFaces& faces = Faces();
    // Every mismatch is counted, but only the first 40 are written to the report, so the failure
    // message stays readable. The loops make 12 fonts × 211 heights × 16 texts = 40512
    // comparisons.
    int compared = 0, mismatches = 0;
    std::ostringstream report;
    // The font is taken by value, so setting its height does not change the shared list.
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
    // A single expectation at the end reports every mismatch from one run, not just the first.
    EXPECT_EQ(mismatches, 0) << mismatches << " of " << compared << " differ:\n" << report.str();
}

// Encodes one code point as UTF-8, for example U+015F: 0xC0|(0x15F>>6) = 0xC5, then
// 0x80|(0x15F&0x3F) = 0x9F.
std::string Utf8(char32_t c) {
    std::string out;
    const auto put = [&](unsigned v) { out += static_cast<char>(v); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xc0 | c >> 6);
        put(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        put(0xe0 | c >> 12);
        put(0x80 | ((c >> 6) & 0x3f));
        put(0x80 | (c & 0x3f));
    } else {
        put(0xf0 | c >> 18);
        put(0x80 | ((c >> 12) & 0x3f));
        put(0x80 | ((c >> 6) & 0x3f));
        put(0x80 | (c & 0x3f));
    }
    return out;
}

// Every character of the Latin, Greek, Cyrillic and Hebrew blocks, the
// combining marks, punctuation, spaces, format and bidirectional controls,
// letter-like symbols, arrows and operators: alone, and where it could break
// or take part in kerning. Characters some face lacks come from the next
// family that has them, as Qt falls back.
TEST(TextFacesTest, MeasuresCharactersOfManyBlocksAsThePaintingSurface) {
    // Where the shaper Qt uses rewrites characters by Unicode normalisation
    // (a base letter and a mark into one letter, a compatibility character
    // into its equivalent, a negated operator into operator and slash), where
    // a right-to-left override reorders the text, and the object replacement
    // character, the layouts differ.
    const std::set<char32_t> known = {0x0303, 0x0323, 0x202e, 0x212a, 0x212b, 0x219a, 0x219b,
                                      0x21ae, 0x21ce, 0x2249, 0x226e, 0x226f, 0x2270, 0x2271};
    // Inclusive ranges. The first starts at 0x01 so that NUL is never measured; single-code ranges
    // such as {0xfeff, 0xfeff} test one character.
    const std::pair<char32_t, char32_t> blocks[] = {
        {0x01, 0x7f},     {0x80, 0x24f},    {0x250, 0x36f},   {0x370, 0x52f},
        {0x590, 0x5ff},   {0x1e00, 0x1eff}, {0x2000, 0x20cf}, {0x2100, 0x22ff},
        {0xfe00, 0xfe0f}, {0xfeff, 0xfeff}, {0xfff0, 0xfffb}, {0xfffd, 0xfffd}};
    // Fixed heights here, unlike the Fonts() list, whose height each test sets.
    const Font fonts[] = {{"Arial Narrow", 97, 400, false},
                          {"Arial Narrow", 64, 800, false},
                          {"Times New Roman", 97, 800, false},
                          {"", 41, 400, false}};
    QtTextMeasurer qt;
    int compared = 0, mismatches = 0;
    std::ostringstream report;
    for (const Font& font : fonts) {
        for (const auto& [first, last] : blocks) {
            for (char32_t c = first; c <= last; ++c) {
                if (known.count(c) != 0) continue;
                const std::string one = Utf8(c);
                // Each character is tested alone, between the pairs "AV" and "To", and inside the
                // kerning pair A–V, where it may break or change kerning.
                for (const std::string& text : {one, "AV" + one + "To", "A" + one + "V"}) {
                    ++compared;
                    const TextSize expected = qt.Measure(font, text);
                    const TextSize got = Faces().Measure(font, text);
                    if (got == expected) continue;
                    // Whole TextSize values are compared, but only widths appear in the report.
                    if (++mismatches <= 40)
                        report << Describe(font) << " U+" << std::hex << static_cast<unsigned>(c)
                               << std::dec << " in \"" << text << "\": " << got.width
                               << " instead of " << expected.width << '\n';
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << mismatches << " of " << compared << " differ:\n" << report.str();
}

TEST(TextFacesTest, PicksTheFaceQtDrawsWith) {
    for (Font font : Fonts()) {
        font.height = 40;
        // The raw font Qt resolves for the same QFont at height 40; its family and style name give
        // the expected face.
        const QRawFont raw = QRawFont::fromFont(ToQFont(font));
        const auto face = Faces().FaceFor(font);
        EXPECT_EQ(face->FamilyName(), raw.familyName().toStdString()) << Describe(font);
        // Bold and italic are judged by whether Qt's style name contains "Bold" or "Italic".
        EXPECT_EQ(face->Bold(), raw.styleName().contains(QLatin1String("Bold"))) << Describe(font);
        EXPECT_EQ(face->Italic(), raw.styleName().contains(QLatin1String("Italic")))
            << Describe(font);
        EXPECT_EQ(Faces().PixelSize(font), ToQFont(font).pixelSize()) << Describe(font);
    }
}

// Glyph ids, faces and pen positions as Qt's text layout places them, also
// for characters drawn from another family's face.
TEST(TextFacesTest, ShapesTextAsQtLaysItOut) {
    // "a中 b" and the rarer Latin letters force glyphs from another family's face.
    const std::vector<std::string> texts = {"AV To Ya LT", "Gönül bir gül bahçesidir",
                                            "Peşrev (28/4) — 1. Hâne", "a\xe4\xb8\xad b",
                                            "AƑV ǅA Ṽ‐x"};
    // Glyphs are sorted by x, then by id, so the test does not depend on how Qt splits glyphs into
    // runs.
    struct Placed {
        double x;
        unsigned id;
        std::string family;
        bool operator<(const Placed& o) const { return std::tie(x, id) < std::tie(o.x, o.id); }
    };
    int compared = 0, fallbacks = 0;
    for (Font font : Fonts()) {
        for (const int height : {9, 30, 57, 150, -40}) {
            font.height = height;
            for (const std::string& text : texts) {
                const QString s = QString::fromStdString(text);
                // A single line with no width set, so the whole text is laid out on it.
                QTextLayout layout(s, ToQFont(font));
                layout.beginLayout();
                layout.createLine();
                layout.endLayout();
                std::vector<Placed> expected;
                // Each run carries its own raw font, so fallback glyphs report the family they
                // were actually drawn from.
                for (const QGlyphRun& run : layout.glyphRuns()) {
                    const auto ids = run.glyphIndexes();
                    const auto positions = run.positions();
                    for (qsizetype i = 0; i < ids.size(); ++i)
                        expected.push_back(
                            {positions[i].x(), ids[i], run.rawFont().familyName().toStdString()});
                }
                const ShapedText shaped = Faces().Shape(font, text);
                EXPECT_EQ(shaped.width, QtTextMeasurer().Measure(font, text).width);
                EXPECT_EQ(shaped.ascent, QFontMetrics(ToQFont(font)).ascent());
                std::vector<Placed> got;
                for (const ShapedText::Glyph& g : shaped.glyphs) {
                    // Face 0 is the chosen font; any other index n points to fallbacks[n - 1].
                    const auto& face = g.face == 0 ? shaped.font : shaped.fallbacks.at(g.face - 1);
                    // Positions are in 64ths of a pixel: x64 = 96 gives 1.5.
                    got.push_back({static_cast<double>(g.x64) / 64.0, g.id, face->FamilyName()});
                    fallbacks += g.face != 0;
                }
                std::stable_sort(expected.begin(), expected.end());
                std::stable_sort(got.begin(), got.end());
                // The size check is fatal for this test, because the loop below pairs glyph i with
                // glyph i and must not read past either vector.
                ASSERT_EQ(got.size(), expected.size()) << Describe(font) << ' ' << text;
                for (std::size_t i = 0; i < expected.size(); ++i) {
                    ++compared;
                    EXPECT_EQ(got[i].id, expected[i].id)
                        << Describe(font) << ' ' << text << " glyph " << i;
                    EXPECT_EQ(got[i].family, expected[i].family)
                        << Describe(font) << ' ' << text << " glyph " << i;
                    // Positions are compared in 64ths of a pixel, so they must agree within one
                    // 64th.
                    EXPECT_NEAR(got[i].x * 64, expected[i].x * 64, 1.0)
                        << Describe(font) << ' ' << text << " glyph " << i;
                }
            }
        }
    }
    // These counts show that the loops compared real glyphs and that the fallback path was
    // exercised.
    EXPECT_GT(compared, 1000);
    EXPECT_GT(fallbacks, 50);
}

}  // namespace

namespace {

// Subsets read back by FreeType (through QRawFont) with the same outlines
// and advances: of a text face, with composite glyphs, and of the picture font.
TEST(TextFacesTest, SubsetsDrawTheSameGlyphsInAnotherReader) {
    // The picture font is read from its file beside the program, separate from the text faces.
    const std::string pictures = std::string(RUVENK_PROGRAM_FOLDER) + "/ruvenk-pictures.ttf";
    std::string error;
    const auto pictureFont = TrueTypeFont::FromFile(pictures, error);
    ASSERT_NE(pictureFont, nullptr) << error;
    const auto narrow = Faces().FaceFor({"Arial Narrow", 40, 400, false});
    std::set<std::uint16_t> letters;
    // Characters that map to the same glyph collapse in the set.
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
        // Subset fills `ids` with each old glyph id and its new id in the subset.
        const std::string bytes = c.font->Subset(c.glyphs, ids);
        // Both fonts are loaded at pixel size 100 with hinting avoided, so their outlines can be
        // compared exactly.
        const QRawFont original(QByteArray::fromStdString(std::string(c.font->FileBytes())), 100,
                                QFont::PreferNoHinting);
        const QRawFont subset(QByteArray::fromStdString(bytes), 100, QFont::PreferNoHinting);
        ASSERT_TRUE(original.isValid());
        ASSERT_TRUE(subset.isValid()) << c.font->FamilyName();
        // .notdef, and for the accented letters their base letters and accents.
        EXPECT_EQ(ids.size(), c.glyphs.size() + 1 + (c.font == narrow ? 8 : 0));
        for (const auto& [old, now] : ids) {
            // Every mapped glyph must keep the same outline and advance under its new id.
            EXPECT_EQ(subset.pathForGlyph(now), original.pathForGlyph(old))
                << c.font->FamilyName() << " glyph " << old;
            // The ids are widened to quint32 for the QList that Qt's advance query takes.
            const quint32 oldId = old, newId = now;
            EXPECT_EQ(subset.advancesForGlyphIndexes(QList<quint32>{newId}),
                      original.advancesForGlyphIndexes(QList<quint32>{oldId}));
        }
    }
}

}  // namespace
