// The text fonts read without Qt are compared with Qt's layout under the
// configuration the command-line tool draws with: the build's own copies of
// the text fonts, made fontconfig's before Qt starts, on the offscreen platform.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdio>

#include "qt/ProgramFonts.h"
#include "qt/QtRender.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    UseOffscreenPlatformUnlessSet();
    if (!UseProgramFonts(QStringLiteral(RUVENK_PROGRAM_FOLDER))) {
        std::fprintf(stderr, "no font configuration beside the program in %s\n",
                     RUVENK_PROGRAM_FOLDER);
        return 1;
    }
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
