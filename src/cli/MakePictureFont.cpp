// Writes the glyph atlas's picture font (every picture as a glyph) to the
// file named on the command line. The build runs it once, so that the
// programs open the font beside them instead of drawing every picture and
// encoding the font at each start.
#include <QGuiApplication>
#include <QSaveFile>
#include <QTemporaryDir>
#include <iostream>

#include "qt/EmmentalerFont.h"
#include "qt/GlyphAtlas.h"
#include "qt/QtRender.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: ruvenk-picture-font OUT.ttf\n";
        return 2;
    }
    QTemporaryDir runtime;  // spares Qt's complaint about a missing runtime folder
    StartHeadless(runtime);
    QGuiApplication app(argc, argv);
    const GlyphAtlas atlas(EmmentalerFont::Default());
    const QByteArray font =
        atlas.PictureFontFile(QString::fromLatin1(GlyphAtlas::kPictureFontFamily));
    for (const QString& problem : atlas.Problems())
        std::cerr << "ruvenk-picture-font: " << problem.toStdString() << '\n';
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (font.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(font) != font.size() ||
        !file.commit()) {
        std::cerr << "ruvenk-picture-font: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
