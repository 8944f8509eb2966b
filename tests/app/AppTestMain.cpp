// The application tests run the real windows on the offscreen platform, with
// the settings (the recent-file list) in a scratch folder of their own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "app/MainFrame.h"
#include "qt/QtRender.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    UseOffscreenPlatformUnlessSet();
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QString::fromUtf8(MainFrame::ORGANISATION));
    QApplication::setApplicationName(QString::fromUtf8(MainFrame::APPLICATION));
    return RUN_ALL_TESTS();
}
