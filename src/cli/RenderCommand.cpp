// Drawing scores with the painting surface: `convert` to PNG, SVG or PDF, and
// `trace`, the draw log of one pass measured with the same fonts.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <iostream>
#include <memory>

#include <unistd.h>

#include "cli/CliCommon.h"
#include "cli/CliLayout.h"
#include "qt/GlyphAtlas.h"
#include "qt/QtRender.h"
#include "qt/QtSurface.h"
#include "view/Metrics.h"
#include "view/TraceSurface.h"

namespace {

// The GUI library's application object, made once, without a display.
void EnsureGuiApplication() {
    if (QGuiApplication::instance() != nullptr) return;
    UseOffscreenPlatformUnlessSet();
    // Without a desktop session Qt complains about a missing runtime
    // directory on every run; give it a private one.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        QString dir = QDir::tempPath() + "/ruvenk-runtime-" + QString::number(getuid());
        if (QDir().mkpath(dir)) {
            QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            qputenv("XDG_RUNTIME_DIR", dir.toLocal8Bit());
        }
    }
    static int argc = 1;
    static char name[] = "ruvenk-cli";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Reads the score; a score read with an error is still drawn (the editor
// shows what was read) but reported.
bool Load(const std::string& path, CliScore& score) {
    if (!LoadCliScore(path, score)) return false;
    if (score.doc.loadError != 0) ReportReadError(path, score.doc);
    return true;
}

int Finish(const CliScore& score) { return score.doc.loadError != 0 ? EXIT_FINDINGS : EXIT_OK; }

int RenderScreen(CliScore& score, const std::string& out, int screenWidth, bool svg) {
    LayOutScreen(score, screenWidth);  // learns the size of the layout
    const PictureFrame frame = ScreenPictureFrame(score);
    const GlyphAtlas& atlas = GlyphAtlas::Default();
    QString path = QString::fromStdString(out);
    if (svg) {
        auto generator = NewSvgGenerator(path, QSize(frame.width, frame.height));
        QPainter painter(generator.get());
        painter.fillRect(QRect(0, 0, frame.width, frame.height), Qt::white);
        painter.translate(-frame.left, 0);
        QtSurface surface(painter, false, &atlas);
        DrawScreen(score, screenWidth, surface);
        if (!painter.end()) {
            std::cerr << "ruvenk-cli: cannot write " << out << "\n";
            return EXIT_USAGE;
        }
        return Finish(score);
    }
    QImage image = NewWhiteImage(frame.width, frame.height);
    {
        QPainter painter(&image);
        painter.translate(-frame.left, 0);
        QtSurface surface(painter, false, &atlas);
        DrawScreen(score, screenWidth, surface);
    }
    QString error;
    if (!SavePng(image, path, &error)) {
        std::cerr << "ruvenk-cli: cannot write " << out << ": " << error.toStdString() << "\n";
        return EXIT_USAGE;
    }
    return Finish(score);
}

int RenderPdf(CliScore& score, const std::string& out, int screenWidth, int dpi, bool letter) {
    LayOutScreen(score, screenWidth);  // page tables of the screen pass
    QPdfWriter writer(QString::fromStdString(out));
    writer.setResolution(dpi);
    writer.setPageLayout(QPageLayout(QPageSize(letter ? QPageSize::Letter : QPageSize::A4),
                                     QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setCreator("Ruvenk");
    writer.setTitle(QString::fromStdString(score.doc.title));
    QPainter painter;
    if (!painter.begin(&writer)) {
        std::cerr << "ruvenk-cli: cannot write " << out << "\n";
        return EXIT_USAGE;
    }
    const GlyphAtlas& atlas = GlyphAtlas::Default();
    int pageWidth = writer.width();
    for (int page = 1; page <= score.view.PageCount(); ++page) {
        if (page > 1) writer.newPage();
        QtSurface surface(painter, true, &atlas);
        score.view.OnPrint(surface, pageWidth, page);
    }
    score.view.OnEndPrinting();
    painter.end();
    return Finish(score);
}

}  // namespace

int RunRender(const Args& input) {
    Args args = input;
    int screenWidth = DEFAULT_SCREEN_WIDTH;
    int dpi = 600;
    if (!TakeIntOption(args, "--screen-width", screenWidth) || !TakeIntOption(args, "--dpi", dpi))
        return EXIT_USAGE;
    bool letter = false;
    if (auto it = std::find(args.begin(), args.end(), "--page-size"); it != args.end()) {
        if (it + 1 == args.end() || (*(it + 1) != "A4" && *(it + 1) != "Letter"))
            return UsageError("--page-size takes A4 or Letter");
        letter = *(it + 1) == "Letter";
        args.erase(it, it + 2);
    }
    if (args.size() != 2) return UsageError("convert takes an input and an output file");
    if (screenWidth < 350 || screenWidth > 20000) return UsageError("--screen-width must lie in 350..20000");
    if (dpi < 72 || dpi > 2400) return UsageError("--dpi must lie in 72..2400");

    EnsureGuiApplication();
    CliScore score;
    if (!Load(args[0], score)) return EXIT_USAGE;
    const std::string& out = args[1];
    if (EndsWith(out, ".pdf")) return RenderPdf(score, out, screenWidth, dpi, letter);
    return RenderScreen(score, out, screenWidth, EndsWith(out, ".svg"));
}

bool IsPictureFile(const std::string& path) {
    return EndsWith(path, ".png") || EndsWith(path, ".svg") || EndsWith(path, ".pdf");
}

int RunTrace(const Args& input) {
    Args args = input;
    int screenWidth = DEFAULT_SCREEN_WIDTH;
    int printWidth = 0;
    int page = 0;
    if (!TakeIntOption(args, "--screen-width", screenWidth) ||
        !TakeIntOption(args, "--print-width", printWidth) || !TakeIntOption(args, "--page", page))
        return EXIT_USAGE;
    if (args.size() != 1) return UsageError("trace takes one score file");
    if (screenWidth < 350 || screenWidth > 20000) return UsageError("--screen-width must lie in 350..20000");
    if ((printWidth != 0) != (page != 0)) return UsageError("--print-width and --page go together");
    if (printWidth != 0 && printWidth < 342) return UsageError("--print-width must be at least 342");

    EnsureGuiApplication();
    CliScore score;
    if (!Load(args[0], score)) return EXIT_USAGE;
    QtTextMeasurer measurer;
    if (printWidth == 0) {
        TraceSurface surface(&std::cout, measurer);
        DrawScreen(score, screenWidth, surface);
        return Finish(score);
    }
    LayOutScreen(score, screenWidth);
    if (page < 1 || page > score.view.PageCount()) {
        std::cerr << "ruvenk-cli: " << args[0] << " has " << score.view.PageCount() << " page(s)\n";
        return EXIT_USAGE;
    }
    TraceSurface surface(&std::cout, measurer, true);
    score.view.OnPrint(surface, printWidth, page);
    score.view.OnEndPrinting();
    return Finish(score);
}
