// The PDF page writer: the file's structure, the drawing rules of its
// surface, the graphics state written only on change, and embedded fonts
// stored once however often their glyphs are drawn.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "PdfReading.h"
#include "figures/GlyphTable.h"
#include "figures/PictureFont.h"
#include "pdf/PdfDocument.h"
#include "pdf/PdfNumber.h"
#include "pdf/PdfSurface.h"
#include "pdf/TextFaces.h"
#include "pdf/TrueTypeFont.h"

namespace {

// Folder the fixture opens its text faces and glyph-picture font from, so these tests need the
// Liberation fonts installed at this path.
const char* const kLiberation = "/usr/share/fonts/truetype/liberation";

// Each case gives a value, the decimals allowed and the exact text appended: rounded to that many
// decimals, with no zero before the point, no trailing zeros, and no sign on a result that rounds
// to zero. E.g. 0.99996 at four decimals rounds to 1.0000 and is written "1". -0.00004 rounds to
// zero and is written "0", not "-0".
TEST(PdfNumber, ShortestForm) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {0, 4, "0"},
        {7, 4, "7"},
        {-12, 4, "-12"},
        {0.5, 4, ".5"},
        {-0.5, 4, "-.5"},
        {10.25, 4, "10.25"},
        {0.12, 4, ".12"},
        {1.0 / 3, 4, ".3333"},
        {0.99996, 4, "1"},
        {-0.00004, 4, "0"},
        {2.0005, 3, "2.001"},
        {0.0625, 4, ".0625"},
        {123456.5, 1, "123456.5"},
        {0.005, 4, ".005"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so the check sees only what this one call appended.
        std::string out;
        AppendPdfNumber(out, c.value, c.decimals);
        EXPECT_EQ(out, c.text) << c.value << " with " << c.decimals << " decimals";
    }
}

// A document of pages drawn by `draw` (one call per page), as file bytes.
class PdfPages : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A failed open stops the test and prints the error text the loader filled in.
        faces = TextFaces::Open(kLiberation, error);
        ASSERT_NE(faces, nullptr) << error;
        pictures =
            TrueTypeFont::FromFile(std::string(kLiberation) + "/LiberationSans-Regular.ttf", error);
        ASSERT_NE(pictures, nullptr) << error;
    }

    // Each callback gets its own PdfSurface over the shared document, faces and picture font. Each
    // surface makes one page: two callbacks give two /Type/Page objects below. The paper is A4 at
    // 600 units per inch, 4958 × 7017 units by the table in SizesInPointsAndDeviceUnits.
    std::string Write(const std::vector<std::function<void(Surface&)>>& pages,
                      const std::string& title = "") {
        PdfDocument document(PdfPaper(false, 600));
        for (const auto& draw : pages) {
            PdfSurface surface(document, *faces, pictures);
            draw(surface);
        }
        PdfInfo info;
        info.title = title;
        // A fixed time (shown as D:19700101000000Z below), so the file bytes are the same on every
        // run.
        info.creationDate = PdfDate(0);
        // Finish returns the whole file as bytes; the tests parse it back with ReadObjects.
        return document.Finish(info);
    }

    // The content stream of the only page drawn by `draw`, without the
    // opening transformation.
    std::string Content(const std::function<void(Surface&)>& draw) {
        const std::string file = Write({draw});
        for (const auto& [number, object] : ReadObjects(file)) {
            const std::string& s = object.stream;
            // The page's content stream is the one beginning "/G gs ". Everything up to the first
            // newline is the opening transformation and is dropped, so the result begins at the
            // first drawing operator.
            if (s.rfind("/G gs ", 0) == 0) return s.substr(s.find('\n') + 1);
        }
        // Without a matching stream the test fails, and the empty result makes every prefix check
        // in the caller fail too.
        ADD_FAILURE() << "no page content";
        return {};
    }

    // Replaced in the fallback test by faces opened on a temporary folder; Write always draws with
    // whatever this holds.
    std::unique_ptr<TextFaces> faces;
    std::shared_ptr<const TrueTypeFont> pictures;
};

TEST_F(PdfPages, CrossReferenceStreamPointsAtTheObjects) {
    // Two pages, the second left blank, and a title with non-ASCII letters to exercise its UTF-16
    // form.
    const std::string file =
        Write({[](Surface& s) { s.Rectangle(10, 10, 20, 20); }, [](Surface&) {}}, "Şarkı: ğ");
    ASSERT_EQ(file.rfind("%PDF-1.5\n", 0), 0u);
    const std::map<int, PdfObject> objects = ReadObjects(file);

    std::smatch m;
    // The file must end with startxref, the byte offset of the cross-reference stream, and %%EOF;
    // the offset is captured here.
    ASSERT_TRUE(std::regex_search(file, m, std::regex(R"(startxref\n(\d+)\n%%EOF\n$)")));
    const std::size_t xrefAt = std::stoul(m[1].str());
    // At that offset an object header must begin; its number names the cross-reference stream
    // among the parsed objects.
    ASSERT_TRUE(std::regex_search(file.cbegin() + static_cast<std::ptrdiff_t>(xrefAt), file.cend(),
                                  m, std::regex(R"(^(\d+) 0 obj\n)")));
    const PdfObject& xref = objects.at(std::stoi(m[1].str()));
    // W[1 4 2] gives each entry fields of 1, 4 and 2 bytes, 7 in all, which the size check and the
    // field reads below rely on.
    ASSERT_TRUE(std::regex_search(
        xref.dictionary, m,
        std::regex(R"(/Type/XRef/Size (\d+)/W\[1 4 2\]/Root \d+ 0 R/Info \d+ 0 R)")))
        << xref.dictionary;
    const int size = std::stoi(m[1].str());
    // Size counts entry 0 as well as every parsed object, hence the +1. E.g. 12 objects give /Size
    // 13.
    EXPECT_EQ(size, static_cast<int>(objects.size()) + 1);
    // Seven bytes an object: its type, then its offset in the file (type 1)
    // or its object stream and its index there (type 2).
    ASSERT_EQ(xref.stream.size(), 7u * static_cast<std::size_t>(size));
    // Reads `bytes` bytes from `at` as one big-endian unsigned number. E.g. bytes 00 01 2C give
    // 300.
    const auto field = [&xref](std::size_t at, int bytes) {
        std::size_t value = 0;
        for (int k = 0; k < bytes; ++k)
            value = value << 8 |
                    static_cast<unsigned char>(xref.stream[at + static_cast<std::size_t>(k)]);
        return value;
    };
    // Entry 0 is the free entry of type 0.
    EXPECT_EQ(field(0, 1), 0u);
    int inStreams = 0;
    for (int id = 1; id < size; ++id) {
        // Entry n lies at byte 7 × n, since each entry is 7 bytes wide.
        const std::size_t at = 7 * static_cast<std::size_t>(id);
        ASSERT_TRUE(objects.count(id)) << id;
        const PdfObject& object = objects.at(id);
        // An inStream of zero marks a top-level object, stored by file offset. Otherwise the
        // object sits in an object stream, and its offset holds its index there.
        if (object.inStream == 0) {
            EXPECT_EQ(field(at, 1), 1u) << "object " << id;
            EXPECT_EQ(field(at + 1, 4), object.offset) << "object " << id;
        } else {
            ++inStreams;
            EXPECT_EQ(field(at, 1), 2u) << "object " << id;
            EXPECT_EQ(field(at + 1, 4), static_cast<std::size_t>(object.inStream))
                << "object " << id;
            EXPECT_EQ(field(at + 5, 2), object.offset) << "object " << id;
            // A stream object cannot be packed into an object stream, so no packed object may
            // contain a stream.
            EXPECT_EQ(object.dictionary.find("stream"), std::string::npos)
                << "a stream in an object stream";
        }
    }
    // At least one object must be packed, so object streams are really used.
    EXPECT_GT(inStreams, 0);

    std::string all;
    for (const auto& [id, o] : objects) all += o.dictionary + "\n";
    EXPECT_EQ(CountOf(all, "/Type/Page/"), 2);
    // 595 × 842 points is the A4 size PdfPaper gives. Count 2 matches the two callbacks, the blank
    // one included.
    EXPECT_NE(all.find("/Type/Pages/MediaBox[0 0 595 842]/Count 2"), std::string::npos);
    // The title in UTF-16 with its byte-order mark: Ş a r k ı : space ğ.
    EXPECT_NE(all.find("/Title<FEFF015E00610072006B0131003A0020011F>"), std::string::npos);
    EXPECT_NE(all.find("/CreationDate(D:19700101000000Z)"), std::string::npos);
}

// With no callbacks the document still gets a single empty page rather than none.
TEST_F(PdfPages, AFileWithoutDrawnPagesHasOneBlankPage) {
    const std::string file = Write({});
    std::string all;
    for (const auto& [id, o] : ReadObjects(file)) all += o.dictionary + "\n";
    EXPECT_EQ(CountOf(all, "/Type/Page/"), 1);
    EXPECT_NE(all.find("/Count 1/"), std::string::npos) << all;
}

// Device units are the point size × dpi / 72, rounded to the nearest unit. E.g. A4 at 600 dpi: 595
// × 600 / 72 = 4958.3 gives 4958, and 842 × 600 / 72 = 7016.7 gives 7017. Letter at 600 dpi: 612 ×
// 600 / 72 = 5100.
TEST(PdfPaper, SizesInPointsAndDeviceUnits) {
    const struct {
        bool letter;
        int dpi, width, height, widthPoints, heightPoints;
    } cases[] = {{false, 600, 4958, 7017, 595, 842}, {false, 72, 595, 842, 595, 842},
                 {false, 150, 1240, 1754, 595, 842}, {true, 600, 5100, 6600, 612, 792},
                 {true, 100, 850, 1100, 612, 792},   {false, 2400, 19833, 28067, 595, 842}};
    for (const auto& c : cases) {
        const PdfPageSize p = PdfPaper(c.letter, c.dpi);
        EXPECT_EQ(p.widthUnits, c.width) << c.dpi;
        EXPECT_EQ(p.heightUnits, c.height) << c.dpi;
        EXPECT_EQ(p.widthPoints, c.widthPoints);
        EXPECT_EQ(p.heightPoints, c.heightPoints);
    }
}

// The path each drawing call writes, where a fault in the drawing rules shows.
TEST_F(PdfPages, DrawingRules) {
    // Each case has a description, a drawing and the expected start of the page content. An empty
    // expectation means the page must have no content at all.
    const struct {
        const char* what;
        std::function<void(Surface&)> draw;
        const char* path;
    } cases[] = {
        {"one-unit line: through pixel centres, its last pixel left out",
         [](Surface& s) {
             s.MoveTo(10, 20);
             s.LineTo(30, 20);
         },
         "10 20.5 m 30 20.5 l S\n"},
        {"one-unit vertical line upward",
         [](Surface& s) {
             s.MoveTo(10, 30);
             s.LineTo(10, 20);
         },
         "10.5 31 m 10.5 21 l S\n"},
        {"two-unit line: along pixel edges, whole, round ends",
         [](Surface& s) {
             s.SelectPen({2, COLOR_BLACK});
             s.MoveTo(10, 20);
             s.LineTo(30, 20);
         },
         "2 w\n1 J\n1 j\n10 20 m 30 20 l S\n"},
        {"a line of no length draws nothing",
         [](Surface& s) {
             s.MoveTo(10, 20);
             s.LineTo(10, 20);
         },
         ""},
        {"rectangle: inside filled, outline as an even-odd frame",
         [](Surface& s) { s.Rectangle(10, 20, 15, 30); },
         "1 1 1 rg\n11 21 3 8 re f\n0 0 0 rg\n10 20 5 10 re 11 21 3 8 re f*\n"},
        {"rectangle too thin for an inside: the frame alone",
         [](Surface& s) { s.Rectangle(15, 30, 10, 28); }, "10 28 5 2 re f*\n"},
        {"polygon: even-odd fill and outline, closed",
         [](Surface& s) {
             const Point p[] = {{0, 0}, {10, 0}, {0, 10}};
             s.Polygon(p);
         },
         "1 1 1 rg\n.5 .5 m 10.5 .5 l .5 10.5 l h B*\n"},
        {"ellipse: right and bottom edges left out", [](Surface& s) { s.Ellipse(0, 0, 11, 21); },
         "1 1 1 rg\n10.5 10.5 m\n10.5 16.023 8.261 20.5 5.5 20.5 c\n"},
        {"inverting does nothing on paper", [](Surface& s) { s.InvertRect(0, 0, 10, 10); }, ""},
    };
    for (const auto& c : cases) {
        const std::string content = Content(c.draw);
        // An empty expectation is checked exactly. Otherwise only a prefix is checked, so later
        // output is not pinned.
        if (*c.path == '\0')
            EXPECT_EQ(content, "") << c.what;
        else
            EXPECT_EQ(content.substr(0, std::string(c.path).size()), c.path) << c.what << "\n"
                                                                             << content;
    }
}

TEST_F(PdfPages, ArcRunsCounterClockwiseFromStartRayToEndRay) {
    // Box 0..22 × 0..22: centre (11, 11), radius 10.5. From the ray to the
    // right to the ray upward: a quarter through the upper right.
    const std::string content = Content([](Surface& s) { s.Arc(0, 0, 22, 22, 30, 11, 11, -5); });
    // The start point is centre + radius = 11 + 10.5 = 21.5 on the centre row. The end is at y 11
    // − 10.5 = .5, the top, since y grows downward here.
    EXPECT_EQ(content.substr(0, 15), "21.5 11 m\n21.5 ") << content;
    EXPECT_NE(content.find(" 11 .5 c\nS\n"), std::string::npos) << content;
    EXPECT_EQ(CountOf(content, " c\n"), 1) << content;
    // Equal rays: the whole ellipse, in four quarters.
    const std::string whole = Content([](Surface& s) { s.Arc(0, 0, 22, 22, 30, 11, 30, 11); });
    EXPECT_EQ(CountOf(whole, " c\n"), 4) << whole;
}

TEST_F(PdfPages, StateIsWrittenOnlyWhenItChanges) {
    const std::string content = Content([](Surface& s) {
        // The pen, brush and stroke colour are set again and again. The counts below show each is
        // written only when its value differs from the last one written.
        ScopedPen pen(s, {3, COLOR_RED});
        for (int k = 0; k < 5; ++k) {
            s.MoveTo(0, k * 10);
            s.LineTo(100, k * 10);
        }
        const Point p[] = {{0, 0}, {10, 0}, {0, 10}};
        ScopedBrush brush(s, {COLOR_BLUE});
        s.Polygon(p);
        s.Polygon(p);
        s.SelectPen({3, COLOR_RED});  // the same again
        s.MoveTo(0, 0);
        s.LineTo(5, 5);
        s.SelectPen({1, COLOR_RED});
        s.MoveTo(0, 0);
        s.LineTo(5, 5);
    });
    EXPECT_EQ(CountOf(content, " RG\n"), 1) << content;
    EXPECT_EQ(CountOf(content, " rg\n"), 1) << content;
    // J and j are written twice, each time along with a width change.
    EXPECT_EQ(CountOf(content, " w\n"), 2) << content;  // 3, then 1
    EXPECT_EQ(CountOf(content, " J\n"), 2) << content;
    EXPECT_EQ(CountOf(content, " j\n"), 2) << content;
    // Five lines and two final lines make seven strokes; the polygons end in B*, not S.
    EXPECT_EQ(CountOf(content, " S\n"), 7) << content;
}

TEST_F(PdfPages, AGlyphPictureDrawnTwiceIsStoredOnce) {
    const std::string file =
        Write({[](Surface& s) {
                   // Within a page the same picture is drawn twice. The second page draws it
                   // again, so it appears three times across the file.
                   s.DrawBitmap(GLYPH_CLEF_BAROK, 100, 100, 60, 150);
                   s.DrawBitmap(GLYPH_CLEF_BAROK, 400, 100, 60, 150);
                   s.DrawBitmap(GLYPH_WHOLE_BAROK, 500, 100, 30, 20);
               },
               [](Surface& s) { s.DrawBitmap(GLYPH_CLEF_BAROK, 100, 100, 60, 150); }});
    const std::map<int, PdfObject> objects = ReadObjects(file);
    int programs = 0;
    std::string pages;
    for (const auto& [id, o] : objects) {
        // /Length1 marks an embedded font program; there must be one for all pictures on both
        // pages.
        if (o.dictionary.find("/Length1 ") != std::string::npos) ++programs;
        if (o.stream.rfind("/G gs ", 0) == 0) pages += o.stream;
    }
    EXPECT_EQ(programs, 1);
    // The same code on both pages, a second picture with the next code.
    EXPECT_EQ(CountOf(pages, "<0001>Tj"), 3) << pages;
    EXPECT_EQ(CountOf(pages, "<0002>Tj"), 1) << pages;
    EXPECT_EQ(CountOf(pages, " Tf\n"), 2) << pages;  // once a page
    // One glyph pixel per text unit, scaled into the box: 60/width across.
    const GlyphInfo* clef = FindGlyph(GLYPH_CLEF_BAROK);
    std::string scale;
    // The horizontal scale of the picture's text matrix, written the way the writer writes
    // numbers. The negative vertical scale that follows flips it upright.
    AppendPdfNumber(scale, 60.0 / clef->width);
    EXPECT_NE(pages.find(scale + " 0 0 -"), std::string::npos) << pages;
    EXPECT_NE(pages.find("/F1 " + std::to_string(PICTURE_PIXEL_SIZE) + " Tf"), std::string::npos);
}

TEST_F(PdfPages, TextIsShownFromOneEmbeddedSubsetWithItsCharacters) {
    const std::string file = Write({[](Surface& s) {
        ScopedFont font(s, {"Arial Narrow", 100, 400, false});
        // With the two lines below this shows 8 + 3 + 2 = 13 characters, the space included. Each
        // is shown by its own Tj, as counted below.
        s.TextOut(10, 20, "Şarkı AV");
        s.TextOut(10, 200, "ağa");
        s.SetTextColor(COLOR_RED);
        s.TextOut(10, 400, "Şa");
    }});
    const std::map<int, PdfObject> objects = ReadObjects(file);
    std::string all, pages;
    int programs = 0;
    for (const auto& [id, o] : objects) {
        all += o.dictionary + o.stream;
        if (o.dictionary.find("/Length1 ") != std::string::npos) ++programs;
        if (o.stream.rfind("/G gs ", 0) == 0) pages += o.stream;
    }
    EXPECT_EQ(programs, 1);
    EXPECT_EQ(CountOf(pages, "Tj\n"), 13) << pages;
    // Each glyph at its laid-out pen position: after A, V moves by A's
    // kerned advance, exactly.
    const ShapedText av = faces->Shape({"Arial Narrow", 100, 400, false}, "AV");
    ASSERT_EQ(av.glyphs.size(), 2u);
    std::string step;
    // x64 is in 64ths of a unit, so the step is divided by 64 and written with six decimals. It
    // must appear exactly as a Td move before the glyph.
    AppendPdfNumber(step, static_cast<double>(av.glyphs[1].x64 - av.glyphs[0].x64) / 64.0, 6);
    EXPECT_NE(pages.find("\n" + step + " 0 Td<"), std::string::npos) << step << "\n" << pages;
    // One face at one size for all three lines needs a single font selection.
    EXPECT_EQ(CountOf(pages, " Tf\n"), 1) << pages;
    EXPECT_EQ(CountOf(pages, "1 0 0 rg\n"), 1) << pages;  // the red text
    // The character map names the letters: Ş, ı, ğ.
    EXPECT_NE(all.find("<015E>"), std::string::npos);
    EXPECT_NE(all.find("<0131>"), std::string::npos);
    EXPECT_NE(all.find("<011F>"), std::string::npos);
    EXPECT_NE(all.find("/BaseFont/"), std::string::npos);
    // The subset's name carries a prefix before "+", and the font requested as Arial Narrow
    // resolves to the narrow Liberation face.
    EXPECT_NE(all.find("+LiberationSansNarrow"), std::string::npos) << all.substr(0, 2000);
}

TEST_F(PdfPages, CharactersAFaceLacksAreShownFromTheFaceThatHasThem) {
    // The narrow faces of Liberation 1 beside the wider families of
    // Liberation 2, which have letters the narrow ones lack (ǅ).
    const std::filesystem::path newer = "/usr/share/fonts/truetype/liberation2";
    if (!std::filesystem::exists(newer / "LiberationSans-Regular.ttf"))
        GTEST_SKIP() << "Liberation 2 is not installed";
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("pdf-faces-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(kLiberation))
        if (entry.path().filename().string().find("Narrow") != std::string::npos)
            std::filesystem::create_symlink(entry.path(), folder / entry.path().filename());
    for (const auto& entry : std::filesystem::directory_iterator(newer))
        if (entry.path().filename().string().find("Mono") == std::string::npos)
            std::filesystem::create_symlink(entry.path(), folder / entry.path().filename());
    // The faces are read when first drawn with: the folder stays until then.
    struct Remover {
        std::filesystem::path folder;
        ~Remover() { std::filesystem::remove_all(folder); }
    } remover{folder};
    std::string error;
    faces = TextFaces::Open(folder.string(), error);
    ASSERT_NE(faces, nullptr) << error;

    const Font narrow{"Arial Narrow", 100, 400, false};
    const std::string text = "AV ǅ a";
    const ShapedText shaped = faces->Shape(narrow, text);
    std::set<int> used;
    for (const ShapedText::Glyph& g : shaped.glyphs) used.insert(g.face);
    // The text must need exactly two faces, or the counts below would test nothing.
    ASSERT_EQ(used.size(), 2u) << "ǅ should come from another face";
    const std::string file = Write({[&](Surface& s) {
        ScopedFont font(s, narrow);
        s.TextOut(10, 20, text);
    }});
    int programs = 0;
    std::string pages;
    for (const auto& [id, o] : ReadObjects(file)) {
        if (o.dictionary.find("/Length1 ") != std::string::npos) ++programs;
        if (o.stream.rfind("/G gs ", 0) == 0) pages += o.stream;
    }
    // Each face used embeds its own font program.
    EXPECT_EQ(programs, static_cast<int>(used.size()));
    // One font switch for each change of face along the text.
    int switches = 1;
    for (std::size_t k = 1; k < shaped.glyphs.size(); ++k)
        switches += shaped.glyphs[k].face != shaped.glyphs[k - 1].face;
    EXPECT_EQ(CountOf(pages, " Tf\n"), switches) << pages;
    // Each glyph is shown by its own Tj, whichever face it comes from.
    EXPECT_EQ(CountOf(pages, "Tj\n"), static_cast<int>(shaped.glyphs.size()));
}

}  // namespace
