// The Qt tests need a QGuiApplication (fonts, the glyph atlas); they run on
// the offscreen platform so that no display is needed.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "qt/QtRender.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    UseOffscreenPlatformUnlessSet();
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
