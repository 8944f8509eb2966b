#include "cli/DrawingStart.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <unistd.h>

#include "qt/QtRender.h"

void StartDrawing() {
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
    new QGuiApplication(argc, argv);
}

void FinishDrawing() {
    // Not left to the exit handlers: in a module loaded at run time they
    // would run it after Qt's own globals are gone.
    delete QGuiApplication::instance();
}
