/*
 * Prepares Qt for drawing without a display and creates what the tools render into: white raster
 * images, PNG output, an A4 PDF writer and SVG generators. SavePng streams through an
 * OutputDevice, so write failures reach the OutputFile and are reported by its Commit, not by the
 * image writer.
 */
#include "qt/QtRender.h"

#include <QImageWriter>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>

#include "model/OutputFile.h"
#include "qt/OutputDevice.h"

void UseOffscreenPlatformUnlessSet() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

void StartHeadless(const QTemporaryDir& runtime) {
    // An unset or empty XDG_RUNTIME_DIR is replaced, and only with a temporary folder that was
    // actually created.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    UseOffscreenPlatformUnlessSet();
}

QImage NewWhiteImage(int width, int height) {
    // Sizes below 1 are raised to 1, so NewWhiteImage(0, 5) gives a 1 × 5 image rather than a null
    // one.
    QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

bool SavePng(const QImage& image, const std::string& path, std::string& error) {
    OutputFile file;
    if (!file.Open(path, error)) return false;
    OutputDevice device(file);
    QImageWriter writer(&device, "png");
    if (!writer.write(image)) {
        error = "cannot write " + path + ": " + writer.errorString().toStdString();
        return false;
    }
    // The image writer was told every write succeeded, so a failed write only shows up here.
    return file.Commit(error);
}

std::unique_ptr<QPdfWriter> NewA4PdfWriter(const QString& path, int dpi) {
    auto writer = std::make_unique<QPdfWriter>(path);
    writer->setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer->setResolution(dpi);
    writer->setCreator(QStringLiteral("Ruvenk"));
    return writer;
}

std::unique_ptr<QSvgGenerator> NewSvgGenerator(QIODevice* device, QSize size) {
    auto generator = std::make_unique<QSvgGenerator>();
    generator->setOutputDevice(device);
    generator->setSize(size);
    generator->setViewBox(QRect(QPoint(0, 0), size));
    generator->setTitle(QStringLiteral("Ruvenk"));
    return generator;
}

std::unique_ptr<QSvgGenerator> NewSvgGenerator(const QString& path, QSize size) {
    // The device form is reused with no device; setFileName then points the generator at the file.
    auto generator = NewSvgGenerator(static_cast<QIODevice*>(nullptr), size);
    generator->setFileName(path);
    return generator;
}
