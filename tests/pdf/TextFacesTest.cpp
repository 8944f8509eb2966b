// The text fonts picked, measured and shaped without Qt, on the Liberation
// fonts the program's own copies are made from. (That every measure equals
// Qt's is checked with Qt itself, in tests/textfaces.)
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "pdf/TextFaces.h"

namespace {

namespace fs = std::filesystem;

const char* const kLiberation = "/usr/share/fonts/truetype/liberation";

#define NEED_FONTS()                                                             \
    if (!fs::exists(fs::path(kLiberation) / "LiberationSansNarrow-Regular.ttf")) \
    GTEST_SKIP() << "the Liberation fonts are not installed"

std::unique_ptr<TextFaces> OpenOrFail(const std::string& folder) {
    std::string error;
    auto faces = TextFaces::Open(folder, error);
    EXPECT_NE(faces, nullptr) << error;
    return faces;
}

// A scratch folder with copies of some Liberation files, one of them with a
// glyph pointing past the glyph table (its names and style still readable).
struct Folder {
    fs::path path = fs::temp_directory_path() / ("ruvenk-text-faces-" + std::to_string(::getpid()));
    explicit Folder(std::initializer_list<const char*> files, const char* damaged = nullptr) {
        fs::remove_all(path);
        fs::create_directories(path);
        // A name with a folder is taken from the fonts' folder above kLiberation.
        for (const fs::path file : files)
            fs::copy_file((file.has_parent_path() ? fs::path(kLiberation).parent_path()
                                                  : fs::path(kLiberation)) /
                              file,
                          path / file.filename());
        if (damaged != nullptr) {
            std::string error;
            const auto font = TrueTypeFont::FromFile((path / damaged).string(), error);
            const auto at = font->Table("loca").data() - font->FileBytes().data();
            std::fstream file(path / damaged, std::ios::in | std::ios::out | std::ios::binary);
            file.seekp(at + 40);
            file.write("\x7f\x7f\x7f\x7f", 4);
        }
        std::ofstream(path / "notes.ttf") << "not a font";
    }
    ~Folder() { fs::remove_all(path); }
};

TEST(TextFacesCoreTest, OpensOnlyAFolderWithTheFacesTheDrawingNeeds) {
    NEED_FONTS();
    std::string error;
    EXPECT_EQ(TextFaces::Open("/no/such/folder", error), nullptr);
    EXPECT_NE(error.find("/no/such/folder"), std::string::npos);
    {
        Folder narrowOnly({"LiberationSansNarrow-Regular.ttf", "LiberationSansNarrow-Bold.ttf"});
        EXPECT_EQ(TextFaces::Open(narrowOnly.path.string(), error), nullptr);
        EXPECT_NE(error.find("Serif Bold"), std::string::npos) << error;
    }
    EXPECT_NE(OpenOrFail(kLiberation), nullptr);
}

TEST(TextFacesCoreTest, PicksTheFaceOfEachFont) {
    NEED_FONTS();
    auto faces = OpenOrFail(kLiberation);
    ASSERT_NE(faces, nullptr);
    const struct {
        Font font;
        const char* postScript;
    } cases[] = {
        {{"Arial Narrow", 40, 400, false}, "LiberationSansNarrow"},
        {{"arial narrow", 40, 700, false}, "LiberationSansNarrow-Bold"},
        {{"Arial Narrow", 40, 800, false}, "LiberationSansNarrow-Bold"},
        {{"Arial Narrow", 40, 549, false}, "LiberationSansNarrow"},
        {{"Arial Narrow", 40, 400, true}, "LiberationSansNarrow-Italic"},
        {{"Times New Roman", 40, 800, false}, "LiberationSerif-Bold"},
        {{"Times New Roman", 40, 400, true}, "LiberationSerif-Italic"},
        {{"", 40, 400, false}, "LiberationSans"},
        {{"Some Face", 40, 700, false}, "LiberationSans-Bold"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(faces->FaceFor(c.font)->PostScriptName(), c.postScript) << c.font.face;
    // A cell height becomes the em size that gives it; a negative one is the em size.
    EXPECT_EQ(faces->PixelSize({"", -40, 400, false}), 40);
    EXPECT_EQ(faces->PixelSize({"", 0, 400, false}), faces->PixelSize({"", 16, 400, false}));
    const TextSize cell = faces->Measure({"Arial Narrow", 100, 400, false}, "");
    EXPECT_EQ(cell.width, 0);
    EXPECT_NEAR(cell.height, 100, 1);
}

TEST(TextFacesCoreTest, MeasuresWithKerningTabsAndHiddenCharacters) {
    NEED_FONTS();
    auto faces = OpenOrFail(kLiberation);
    ASSERT_NE(faces, nullptr);
    const Font font{"Arial Narrow", 120, 400, false};
    auto width = [&](std::string_view text) { return faces->Measure(font, text).width; };
    EXPECT_LT(width("AV"), width("A") + width("V") - 2);  // kerned
    EXPECT_EQ(width("A\tV"), 80 + width("V"));            // A, then the tab stop at 80, then V
    EXPECT_EQ(width("\t"), 80);
    EXPECT_EQ(width("A\xc2\xadV"), width("AV"));        // a soft hyphen hides, kerning passes it
    EXPECT_EQ(width("A\nV"), width("A") + width("V"));  // a line break hides and stops kerning
    EXPECT_EQ(width("\xef\xbb\xbf"
                    "AV"),
              width("AV"));  // a byte-order mark at the start
    EXPECT_EQ(width("AV\xc2\x9c"
                    "tail"),
              width("AV"));                           // text ends at U+009C
    EXPECT_EQ(width("\xff"), width("\xef\xbf\xbd"));  // an invalid byte shows U+FFFD
}

TEST(TextFacesCoreTest, ShapesGlyphsWithTheirCharactersAndFaces) {
    NEED_FONTS();
    std::unique_ptr<TextFaces> faces;
    // The build's copies: the narrow family of the first Liberation release,
    // the others of the second, which has more letters.
    if (!fs::exists(fs::path(kLiberation).parent_path() / "liberation2/LiberationSans-Regular.ttf"))
        GTEST_SKIP() << "the second Liberation release is not installed";
    Folder folder({"LiberationSansNarrow-Regular.ttf", "LiberationSansNarrow-Bold.ttf",
                   "liberation2/LiberationSerif-Bold.ttf", "liberation2/LiberationSans-Regular.ttf",
                   "liberation2/LiberationSans-Bold.ttf"});
    faces = OpenOrFail(folder.path.string());
    ASSERT_NE(faces, nullptr);
    const Font font{"Arial Narrow", 120, 400, false};
    // A letter the narrow face lacks comes from the sans one.
    const auto narrow = faces->FaceFor(font);
    const auto sans = faces->FaceFor({"", 120, 400, false});
    char32_t lacking = 0x100;
    while (lacking < 0x2000 && (narrow->GlyphOf(lacking) != 0 || sans->GlyphOf(lacking) == 0))
        ++lacking;
    ASSERT_LT(lacking, 0x2000u);
    std::string text = "A\xc2\xadV";
    if (lacking >= 0x800) text += static_cast<char>(0xe0 | lacking >> 12);
    text +=
        static_cast<char>(lacking >= 0x800 ? 0x80 | ((lacking >> 6) & 0x3f) : 0xc0 | lacking >> 6);
    text += static_cast<char>(0x80 | (lacking & 0x3f));
    text += "\xff";
    const ShapedText shaped = faces->Shape(font, text);
    ASSERT_EQ(shaped.glyphs.size(), 4u);
    EXPECT_EQ(shaped.font->PostScriptName(), "LiberationSansNarrow");
    EXPECT_EQ(shaped.glyphs[0].chars, U"A\u00ad");
    EXPECT_EQ(shaped.glyphs[1].chars, U"V");
    EXPECT_EQ(shaped.glyphs[2].chars, std::u32string(1, lacking));
    EXPECT_EQ(shaped.glyphs[3].chars, U"\ufffd");
    EXPECT_EQ(shaped.glyphs[0].face, 0);
    ASSERT_EQ(shaped.glyphs[2].face, 1);
    ASSERT_EQ(shaped.fallbacks.size(), 1u);
    EXPECT_EQ(shaped.fallbacks[0]->PostScriptName(), "LiberationSans");
    EXPECT_EQ(shaped.glyphs[2].id, sans->GlyphOf(lacking));
    EXPECT_EQ(shaped.glyphs[0].x64, 0);
    EXPECT_LT(shaped.glyphs[1].x64, faces->Measure(font, "A").width * 64);  // kerned closer
    EXPECT_EQ(shaped.width, faces->Measure(font, text).width);
    EXPECT_EQ(shaped.pixelSize, faces->PixelSize(font));
    EXPECT_GT(shaped.ascent, 0);
}

TEST(TextFacesCoreTest, AFaceThatCannotBeReadGivesWayToTheNextChoice) {
    NEED_FONTS();
    Folder folder(
        {"LiberationSansNarrow-Regular.ttf", "LiberationSansNarrow-Bold.ttf",
         "LiberationSerif-Bold.ttf", "LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"},
        "LiberationSansNarrow-Bold.ttf");
    auto faces = OpenOrFail(folder.path.string());
    ASSERT_NE(faces, nullptr);
    EXPECT_EQ(faces->FaceFor({"Arial Narrow", 40, 800, false})->PostScriptName(),
              "LiberationSansNarrow");
    EXPECT_GT(faces->Measure({"Arial Narrow", 40, 800, false}, "AV").width, 0);
}

}  // namespace

// A text far wider than any page (a title of a quarter million letters) keeps its
// glyphs in order: pen positions go past 2^31 sixty-fourths without wrapping.
TEST(TextFacesCoreTest, AVeryLongTextKeepsItsGlyphsInOrder) {
    NEED_FONTS();
    if (!fs::exists(fs::path(kLiberation).parent_path() / "liberation2/LiberationSans-Regular.ttf"))
        GTEST_SKIP() << "the second Liberation release is not installed";
    Folder folder({"LiberationSansNarrow-Regular.ttf", "LiberationSansNarrow-Bold.ttf",
                   "liberation2/LiberationSerif-Bold.ttf", "liberation2/LiberationSans-Regular.ttf",
                   "liberation2/LiberationSans-Bold.ttf"});
    const auto faces = OpenOrFail(folder.path.string());
    ASSERT_NE(faces, nullptr);
    const Font font{"Arial Narrow", 240, 800, false};
    const ShapedText shaped = faces->Shape(font, std::string(250000, 'W'));
    ASSERT_EQ(shaped.glyphs.size(), 250000u);
    EXPECT_GT(shaped.glyphs.back().x64, std::int64_t{1} << 31);
    for (std::size_t k = 1; k < shaped.glyphs.size(); k += 24999)
        ASSERT_GT(shaped.glyphs[k].x64, shaped.glyphs[k - 1].x64) << k;
}
