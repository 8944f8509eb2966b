// ruvenk-text-fonts FOLDER FONT...: of the font files given (every file of
// the families the drawing names), copies the ones Qt draws each family's
// four styles with into FOLDER/ruvenk-fonts, with a character map indexed by
// the character and the family renamed from "Liberation …" to "Ruvenk …";
// writes the fontconfig configuration FOLDER/ruvenk-fonts.conf that holds only
// these copies and leads the original family names to them; and has
// fontconfig write the copies' cache. The build runs it once, FOLDER being
// the program's; the drawing module makes the configuration fontconfig's own
// (ProgramFonts.h). A style whose file cannot be found or copied is left to
// the family's own folders.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QRawFont>
#include <QSaveFile>
#include <QTemporaryDir>
#include <iostream>
#include <map>
#include <set>
#include <vector>

#include "qt/FontTables.h"
#include "qt/ProgramFonts.h"
#include "qt/QtRender.h"
#include "qt/TextFonts.h"

namespace {

bool Write(const QString& path, const QByteArray& data) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
}

QString Escaped(QString text) {
    return text.replace(u'&', QLatin1String("&amp;")).replace(u'<', QLatin1String("&lt;"));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: ruvenk-text-fonts FOLDER FONT...\n";
        return 2;
    }
    const QDir beside(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath());
    const QString folderName = QLatin1String(PROGRAM_FONTS_FOLDER);
    const QString conf = beside.filePath(QLatin1String(kProgramFontsConf));
    if (!beside.mkpath(folderName)) {
        std::cerr << "ruvenk-text-fonts: cannot make " << folderName.toStdString() << '\n';
        return 1;
    }
    QTemporaryDir runtime;  // spares Qt's complaint about a missing runtime folder
    StartHeadless(runtime);
    QGuiApplication app(argc, argv);

    struct Candidate {
        QString path;
        QByteArray font;
        QByteArray head;
    };
    std::map<QString, std::vector<Candidate>> byFamily;
    for (int i = 2; i < argc; ++i) {
        QFile in(QString::fromLocal8Bit(argv[i]));
        if (!in.open(QIODevice::ReadOnly)) continue;
        Candidate c{in.fileName(), in.readAll(), {}};
        c.head = FontTables(c.font)["head"];
        const QString family = FontFamilyName(c.font);
        if (!family.isEmpty() && !c.head.isEmpty()) byFamily[family].push_back(std::move(c));
    }

    std::map<QString, QString> renamed;  // original family → the copy's
    std::set<QString> ownFolders;        // folders of styles left as they are
    for (const auto& [family, candidates] : byFamily) {
        QString copyFamily = family;
        if (copyFamily.startsWith(QLatin1String("Liberation ")))
            copyFamily.replace(0, 10, QStringLiteral("Ruvenk"));
        else
            copyFamily.prepend(QLatin1String("Ruvenk "));
        bool copied = false;
        for (const bool bold : {false, true}) {
            for (const bool italic : {false, true}) {
                // The face Qt draws this style with, as the surface asks for it,
                // known by its head table (dates and check sum).
                QFont font(family);
                font.setWeight(bold ? QFont::Bold : QFont::Normal);
                font.setItalic(italic);
                font.setStyleStrategy(QFont::PreferOutline);
                font.setHintingPreference(QFont::PreferNoHinting);
                font.setPixelSize(100);
                const QRawFont raw = QRawFont::fromFont(font);
                const QByteArray head =
                    raw.familyName() == family ? raw.fontTable("head") : QByteArray();
                const Candidate* source = nullptr;
                for (const Candidate& c : candidates)
                    if (!head.isEmpty() && c.head == head) source = &c;
                QString error;
                int dropped = 0;
                const QByteArray copy =
                    source != nullptr ? DirectMapFont(source->font, copyFamily, error, &dropped)
                                      : QByteArray();
                const QString target =
                    source == nullptr ? QString()
                                      : beside.filePath(folderName + u'/' +
                                                        QFileInfo(source->path)
                                                            .fileName()
                                                            .replace(QLatin1String("Liberation"),
                                                                     QLatin1String("Ruvenk")));
                if (copy.isEmpty() || !Write(target, copy)) {
                    std::cerr << "ruvenk-text-fonts: " << family.toStdString()
                              << (bold ? " bold" : "") << (italic ? " italic" : "") << ": "
                              << (error.isEmpty() ? QStringLiteral("no file to copy") : error)
                                     .toStdString()
                              << "; used as it is\n";
                    for (const Candidate& c : candidates)
                        ownFolders.insert(QFileInfo(c.path).absolutePath());
                    continue;
                }
                if (dropped > 0)
                    std::cerr << "ruvenk-text-fonts: " << source->path.toStdString() << ": "
                              << dropped << " characters beyond the character map's reach\n";
                copied = true;
            }
        }
        if (copied) renamed[family] = copyFamily;
    }
    // The program's folder is put in where the configuration says @FOLDER@.
    const QString here = QLatin1String(kProgramFolderMark) + u'/';
    QString text = QStringLiteral(
                       "<?xml version=\"1.0\"?>\n"
                       "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                       "<!-- Written by the build (ruvenk-text-fonts): the text fonts the drawing "
                       "names, for the\n     drawing module's fontconfig in place of the system's "
                       "files and rules. -->\n<fontconfig>\n  <dir>%1</dir>\n")
                       .arg(here + folderName);
    for (const QString& folder : ownFolders)
        text += QStringLiteral("  <dir>%1</dir>\n").arg(Escaped(folder));
    text += QStringLiteral(
                "  <cachedir>%1-cache</cachedir>\n"
                "  <cachedir prefix=\"xdg\">fontconfig</cachedir>\n")
                .arg(here + folderName);
    for (const auto& [family, copy] : renamed) {
        text += QStringLiteral(
                    "  <match target=\"pattern\">\n"
                    "    <test name=\"family\"><string>%1</string></test>\n"
                    "    <edit name=\"family\" mode=\"assign\" "
                    "binding=\"same\"><string>%2</string></edit>\n"
                    "  </match>\n")
                    .arg(Escaped(family), Escaped(copy));
    }
    text += QStringLiteral("</fontconfig>\n");
    if (!Write(conf, text.toUtf8())) {
        std::cerr << "ruvenk-text-fonts: cannot write " << conf.toStdString() << '\n';
        return 1;
    }
    // Reading the configuration has fontconfig write the copies' cache.
    if (!UseProgramFonts(beside.absolutePath())) {
        std::cerr << "ruvenk-text-fonts: fontconfig refuses " << conf.toStdString() << '\n';
        return 1;
    }
    return 0;
}
