// Small helpers for the tools that render without a window: a white image,
// PNG output, an A4 PDF writer and an SVG generator, and the offscreen
// platform for programs that run without a display.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>

class QPdfWriter;
class QIODevice;
class QSvgGenerator;

// Selects Qt's offscreen platform unless the environment names a platform.
// Call before the QGuiApplication is constructed.
void UseOffscreenPlatformUnlessSet();
// For build tools that draw with no screen: gives Qt `runtime` as its runtime
// folder when none is set, and selects the offscreen platform unless set.
void StartHeadless(const QTemporaryDir& runtime);

// An image of w × h pixels, all white (a fresh QImage holds garbage).
QImage NewWhiteImage(int width, int height);
// Writes the image as PNG through OutputFile; false with the path and the
// reason in `error` on failure (the target is then untouched).
bool SavePng(const QImage& image, const std::string& path, std::string& error);

// A PDF writer for A4 portrait pages at `dpi` device units per inch, no margins.
std::unique_ptr<QPdfWriter> NewA4PdfWriter(const QString& path, int dpi);
// An SVG generator whose device units are the pixels of a `size` canvas.
// The picture goes to `device` (or, in the second form, to the file at `path`).
std::unique_ptr<QSvgGenerator> NewSvgGenerator(QIODevice* device, QSize size);
std::unique_ptr<QSvgGenerator> NewSvgGenerator(const QString& path, QSize size);
