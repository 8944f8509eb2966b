/*
 * Draws a score's pages into a PDF with the program's own fonts, without the drawing module.
 * ProgramPdfFaces opens the picture font and the text faces once per process and keeps them in a
 * function-local static. A null result, for any failure, tells the caller to let the drawing
 * module write the file instead. RunPdfRender lays the score out and draws each page onto a fresh
 * PdfSurface that shares those faces. If any text was lost it abandons the output; otherwise it
 * writes the document with a title and creation date and commits it.
 */
#include "cli/PdfPages.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "cli/CliLayout.h"
#include "cli/CliModules.h"
#include "cli/RenderOptions.h"
#include "figures/PictureFont.h"
#include "model/OutputFile.h"
#include "pdf/PdfDocument.h"
#include "pdf/PdfSurface.h"
#include "pdf/PictureFontFile.h"
#include "pdf/TextFaces.h"
#include "pdf/TrueTypeFont.h"

// The surface gets the text faces as a reference, so this struct keeps sole ownership of them. The
// picture font is a shared pointer handed to each surface.
struct PdfFaces {
    std::unique_ptr<TextFaces> text;
    std::shared_ptr<const TrueTypeFont> pictures;
};

namespace {

// An unset variable and one set to the empty string both count as not set.
bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

std::unique_ptr<PdfFaces> OpenFaces() {
    // A font configuration named by the user, even an empty path, means null and no message, so
    // the drawing module writes the file with the system's fonts.
    if (IsSet("FONTCONFIG_FILE") || IsSet("FONTCONFIG_PATH")) return nullptr;
    const std::string folder = ProgramFolder();
    if (folder.empty()) return nullptr;
    auto faces = std::make_unique<PdfFaces>();
    std::string error;
    faces->pictures = OpenPictureFont(folder + PICTURE_FONT_FILE_NAME, error);
    // The error text is dropped, so a missing or unreadable picture font or text folder silently
    // yields null.
    if (faces->pictures == nullptr) return nullptr;
    faces->text = TextFaces::Open(folder + PROGRAM_FONTS_FOLDER, error);
    if (faces->text == nullptr) return nullptr;
    // Every face the pages draw text with must read: with a damaged one the
    // drawing module, which finds the system's fonts, writes the pages.
    for (const char* family : {"Arial Narrow", "Times New Roman", ""})
        for (const int weight : {400, 800})
            if (faces->text->FaceFor({family, 40, weight, false}) == nullptr) {
                // Only the first unreadable face is reported, because the function returns at
                // once. Six lookups are tried: three families at weights 400 and 800, size 40, not
                // italic.
                std::fprintf(stderr,
                             "ruvenk-cli: the program's text fonts in %s%s cannot be read; the "
                             "drawing module writes the PDF file\n",
                             folder.c_str(), std::string(PROGRAM_FONTS_FOLDER).c_str());
                return nullptr;
            }
    return faces;
}

}  // namespace

const PdfFaces* ProgramPdfFaces() {
    // The initialiser runs once, and a null result is cached too, so a failed open is not retried
    // within the process.
    static const std::unique_ptr<PdfFaces> faces = OpenFaces();
    return faces.get();
}

int RunPdfRender(const Args& args, const PdfFaces& faces) {
    RenderOptions options;
    if (!TakeRenderOptions(args, options)) return EXIT_USAGE;
    CliScore score;
    OutputFile file;
    if (const int code = OpenRender(options, score, file); code != EXIT_OK) return code;
    // PageCount below comes from this layout, so it must run before the page loop.
    LayOutScreen(score, options.screenWidth);  // page tables of the screen pass
    PdfDocument document(PdfPaper(options.letter, options.dpi));
    bool textLost = false;
    // Pages are numbered from 1 to PageCount inclusive, and each gets its own surface that ends
    // with EndPage.
    for (int page = 1; page <= score.view.PageCount(); ++page) {
        PdfSurface surface(document, *faces.text, faces.pictures);
        score.view.OnPrint(surface, document.Paper().widthUnits, page);
        surface.EndPage();
        // Once set, textLost stays set, and every page is still drawn before the check.
        textLost = textLost || surface.TextLost();
    }
    // OnEndPrinting runs whether or not the file is then abandoned.
    score.view.OnEndPrinting();
    if (textLost) {
        // Never a page that silently lacks its text.
        file.Abandon();
        std::fprintf(stderr,
                     "ruvenk-cli: %s not written: text could not be drawn with the "
                     "program's text fonts\n",
                     options.output.c_str());
        return EXIT_USAGE;
    }
    PdfInfo info;
    info.title = score.doc.title;
    // The creation date is the current time in whole seconds.
    info.creationDate = PdfDate(static_cast<long long>(std::time(nullptr)));
    file.Write(document.Finish(info));
    // CommitRender's result is the command's exit code.
    return CommitRender(file, score);
}
