#include "qt/QtRender.h"

#include <QImageWriter>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>

void UseOffscreenPlatformUnlessSet() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

QImage NewWhiteImage(int width, int height) {
    QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

bool SavePng(const QImage& image, const QString& path, QString* error) {
    QImageWriter writer(path, "png");
    if (writer.write(image)) return true;
    if (error != nullptr) *error = writer.errorString();
    return false;
}

std::unique_ptr<QPdfWriter> NewA4PdfWriter(const QString& path, int dpi) {
    auto writer = std::make_unique<QPdfWriter>(path);
    writer->setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer->setResolution(dpi);
    writer->setCreator(QStringLiteral("Ruvenk"));
    return writer;
}

std::unique_ptr<QSvgGenerator> NewSvgGenerator(const QString& path, QSize size) {
    auto generator = std::make_unique<QSvgGenerator>();
    generator->setFileName(path);
    generator->setSize(size);
    generator->setViewBox(QRect(QPoint(0, 0), size));
    generator->setTitle(QStringLiteral("Ruvenk"));
    return generator;
}
