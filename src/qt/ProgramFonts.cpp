/*
 * Reads the configuration from the folder, writes the folder's encoded path wherever the mark
 * stands, and makes the parsed result fontconfig's current configuration.
 */
#include "qt/ProgramFonts.h"

#include <fontconfig/fontconfig.h>

#include <QDir>
#include <QFile>

bool UseProgramFonts(const QString& given) {
    const QString folder = QDir::cleanPath(given);
    QFile file(folder + u'/' + QLatin1String(kProgramFontsConf));
    if (!file.open(QIODevice::ReadOnly)) return false;
    QByteArray text = file.readAll();
    QByteArray place = QFile::encodeName(folder);
    // The path goes inside the XML configuration, so & and < are escaped; & is replaced first so
    // the escapes added for < are not escaped again.
    place.replace('&', "&amp;").replace('<', "&lt;");
    text.replace(kProgramFolderMark, place);
    FcConfig* config = FcConfigCreate();
    if (config == nullptr) return false;
    if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(text.constData()),
                                        FcTrue) ||
        !FcConfigBuildFonts(config) || !FcConfigSetCurrent(config)) {
        FcConfigDestroy(config);
        return false;
    }
    return true;
}
