// The application tests run the real windows on the offscreen platform, with
// the settings (the recent-file list) and the user's data in a scratch folder
// of their own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <string_view>

#include "app/MainFrame.h"
#include "qt/QtRender.h"

// The editor run by the recovery test as a process of its own, to be killed
// (RecoveryTest.cpp).
int RunRecoveryChild(const QString& folder, const QString& expected);

int main(int argc, char** argv) {
    const bool recoveryChild = argc == 4 && std::string_view(argv[1]) == "--recovery-child";
    if (!recoveryChild) ::testing::InitGoogleTest(&argc, argv);
    UseOffscreenPlatformUnlessSet();
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QString::fromUtf8(MainFrame::ORGANISATION));
    QApplication::setApplicationName(QString::fromUtf8(MainFrame::APPLICATION));
    if (recoveryChild)
        return RunRecoveryChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    return RUN_ALL_TESTS();
}
