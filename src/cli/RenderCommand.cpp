// Drawing scores with the painting surface: `convert` to PNG, SVG or PDF, and
// `trace`, the draw log of one pass measured with the same fonts.
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <iostream>
#include <limits>
#include <memory>

#include "cli/CliCommon.h"
#include "cli/CliLayout.h"
#include "cli/DrawingStart.h"
#include "cli/RenderOptions.h"
#include "model/OutputFile.h"
#include "qt/GlyphAtlas.h"
#include "qt/OutputDevice.h"
#include "qt/QtRender.h"
#include "qt/QtSurface.h"
#include "view/Metrics.h"
#include "view/TraceSurface.h"

namespace {

// Reads the score (the exit code of LoadCliScore). A score read with an
// error is still traced (the editor shows what was read) but reported; a
// picture is made of it only when asked.
int Load(const std::string& path, CliScore& score) {
    // LoadCliScore's code is passed on unchanged. A read error on an otherwise successful load is
    // reported here but still returns EXIT_OK, so trace goes on. Finish turns the read error into
    // the exit code at the end.
    const int code = LoadCliScore(path, score);
    if (code == EXIT_OK && score.doc.loadError != 0) ReportReadError(path, score.doc);
    return code;
}

// The exit code at the end of a trace: EXIT_FINDINGS for a score read with an error, even though
// everything was traced.
int Finish(const CliScore& score) { return score.doc.loadError != 0 ? EXIT_FINDINGS : EXIT_OK; }

// Lays out at the screen width to learn the picture frame, then draws one screen pass as SVG or
// PNG. Both shift by -frame.left so the leftmost drawing lands at x 0: a frame.left of 40 moves
// everything 40 pixels left. SVG gets an explicit white fill, and PNG starts from a white image.
int RenderScreen(CliScore& score, OutputFile& file, int screenWidth, bool svg) {
    LayOutScreen(score, screenWidth);  // learns the size of the layout
    const PictureFrame frame = ScreenPictureFrame(score);
    const GlyphAtlas& atlas = GlyphAtlas::Default();
    OutputDevice device(file);
    if (svg) {
        auto generator = NewSvgGenerator(&device, QSize(frame.width, frame.height));
        QPainter painter(generator.get());
        painter.fillRect(QRect(0, 0, frame.width, frame.height), Qt::white);
        painter.translate(-frame.left, 0);
        QtSurface surface(painter, false, &atlas);
        DrawScreen(score, screenWidth, surface);
        // Ending the painter lets the generator finish writing to the device before the file is
        // committed.
        painter.end();
        return CommitRender(file, score);
    }
    QImage image = NewWhiteImage(frame.width, frame.height);
    {
        QPainter painter(&image);
        painter.translate(-frame.left, 0);
        QtSurface surface(painter, false, &atlas);
        DrawScreen(score, screenWidth, surface);
    }
    QImageWriter writer(&device, "png");
    // On a failed write CommitRender is skipped, so the file is not put in place.
    if (!writer.write(image)) {
        std::cerr << "ruvenk-cli: cannot write " << file.TargetPath() << ": "
                  << writer.errorString().toStdString() << "\n";
        return EXIT_USAGE;
    }
    return CommitRender(file, score);
}

// Prints every page of the screen pass layout on A4 or Letter with no margins, at `dpi` device
// units per inch.
int RenderPdf(CliScore& score, OutputFile& file, int screenWidth, int dpi, bool letter) {
    LayOutScreen(score, screenWidth);  // page tables of the screen pass
    OutputDevice device(file);
    QPdfWriter writer(&device);
    writer.setResolution(dpi);
    writer.setPageLayout(QPageLayout(QPageSize(letter ? QPageSize::Letter : QPageSize::A4),
                                     QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setCreator("Ruvenk");
    writer.setTitle(QString::fromStdString(score.doc.title));
    QPainter painter;
    // When the painter cannot start, no page is drawn and nothing is committed.
    if (!painter.begin(&writer)) {
        std::cerr << "ruvenk-cli: cannot write " << file.TargetPath() << "\n";
        return EXIT_USAGE;
    }
    const GlyphAtlas& atlas = GlyphAtlas::Default();
    // The page width in device units at the chosen resolution. A4 (210 mm) at 600 dpi is about
    // 4960.
    int pageWidth = writer.width();
    for (int page = 1; page <= score.view.PageCount(); ++page) {
        // QPdfWriter starts with the first page open, so a new page is added only between pages;
        // adding one before page 1 would leave a blank first page.
        if (page > 1) writer.newPage();
        QtSurface surface(painter, true, &atlas);
        score.view.OnPrint(surface, pageWidth, page);
    }
    // Called once after the last page and before the painter ends.
    score.view.OnEndPrinting();
    painter.end();
    return CommitRender(file, score);
}

}  // namespace

// The output extension chooses the writer: .pdf goes to RenderPdf, .svg to SVG, and any other
// extension to PNG. StartDrawing comes before the score is opened or drawn.
int RunRender(const Args& input) {
    RenderOptions options;
    if (!TakeRenderOptions(input, options)) return EXIT_USAGE;
    StartDrawing();
    CliScore score;
    OutputFile file;
    if (const int code = OpenRender(options, score, file); code != EXIT_OK) return code;
    if (IsPdfFile(options.output))
        return RenderPdf(score, file, options.screenWidth, options.dpi, options.letter);
    return RenderScreen(score, file, options.screenWidth, HasExtension(options.output, ".svg"));
}

int RunTrace(const Args& input) {
    Args args = input;
    int screenWidth = DEFAULT_SCREEN_WIDTH;
    int printWidth = 0;
    int page = 0;
    // Looked for before TakeIntOption removes the option from the arguments.
    const bool printed = std::find(args.begin(), args.end(), "--print-width") != args.end();
    if (!TakeIntOption(args, "--screen-width", screenWidth, MIN_SCREEN_WIDTH, MAX_SCREEN_WIDTH) ||
        !TakeIntOption(args, "--print-width", printWidth, MIN_PRINT_WIDTH, MAX_PRINT_WIDTH) ||
        !TakeIntOption(args, "--page", page, 1, std::numeric_limits<int>::max()))
        return EXIT_USAGE;
    const bool names = TakeFlag(args, "--names");
    if (args.size() != 1) return UsageError("trace takes one score file");
    // Both --print-width and --page, or neither, must be given. A page of 0 means --page was not
    // given, since it accepts only 1 and up.
    if (printed != (page != 0)) return UsageError("--print-width and --page go together");

    StartDrawing();
    CliScore score;
    if (const int code = Load(args[0], score); code != EXIT_OK) return code;
    QtTextMeasurer measurer;
    // With no print width the screen pass is traced to standard output.
    if (printWidth == 0) {
        TraceSurface surface(&std::cout, measurer);
        surface.AppendNames(names);
        DrawScreen(score, screenWidth, surface);
        return Finish(score);
    }
    // The print path lays out first to learn the page count. With 3 pages, --page 5 prints "has 3
    // page(s)" and gives EXIT_USAGE.
    LayOutScreen(score, screenWidth);
    if (page < 1 || page > score.view.PageCount()) {
        std::cerr << "ruvenk-cli: " << args[0] << " has " << score.view.PageCount() << " page(s)\n";
        return EXIT_USAGE;
    }
    TraceSurface surface(&std::cout, measurer, true);
    surface.AppendNames(names);
    score.view.OnPrint(surface, printWidth, page);
    score.view.OnEndPrinting();
    return Finish(score);
}
