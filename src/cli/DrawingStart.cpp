#include "cli/DrawingStart.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include "cli/CliModules.h"
#include "qt/ProgramFonts.h"
#include "qt/QtRender.h"

namespace {

// Fontconfig takes the configuration the build wrote beside the program (its
// own copies of the text fonts the drawing names) instead of the system's
// many files and rules, which cost a run more than drawing the score. A
// configuration the user names is kept.
void UseProgramFontConfiguration() {
    if (!qEnvironmentVariableIsEmpty("FONTCONFIG_FILE") ||
        !qEnvironmentVariableIsEmpty("FONTCONFIG_PATH"))
        return;
    const std::string folder = ProgramFolder();
    if (!folder.empty()) UseProgramFonts(QFile::decodeName(folder.c_str()));
}

}  // namespace

void StartDrawing() {
    if (QGuiApplication::instance() != nullptr) return;
    UseOffscreenPlatformUnlessSet();
    UseProgramFontConfiguration();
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
