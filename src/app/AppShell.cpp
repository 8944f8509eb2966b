#include "app/AppShell.h"

#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLibraryInfo>
#include <QPrinter>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "app/MainFrame.h"
#include "app/Printing.h"
#include "app/ScoreWindow.h"
#include "app/ToneBeeper.h"
#include "model/ScoreFile.h"

StartOptions ParseCommandLine(const QStringList& arguments) {
    StartOptions o;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("/p") || a == QLatin1String("-p") || a == QLatin1String("--print")) {
            o.print = true;
        } else if (a == QLatin1String("/pt")) {
            // "/pt FILE PRINTER DRIVER PORT": the file, on the printer named.
            o.print = true;
            if (i + 1 < arguments.size()) o.files << arguments[++i];
            i = std::min<int>(i + 3, static_cast<int>(arguments.size()) - 1);
        } else if (a == QLatin1String("--output")) {
            if (i + 1 >= arguments.size()) {
                o.error = QStringLiteral("--output needs a file name");
                return o;
            }
            o.printOutput = arguments[++i];
        } else if (a == QLatin1String("--measure-startup")) {
            o.measureStartup = true;
        } else if (a == QLatin1String("--partial")) {
            o.partial = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            o.error = QStringLiteral("unknown option ") + a;
            return o;
        } else {
            o.files << a;
        }
    }
    if (o.print && o.files.isEmpty()) o.error = QStringLiteral("the print switch needs a file");
    if (!o.printOutput.isEmpty() && !o.print)
        o.error = QStringLiteral("--output goes with --print");
    if (o.partial && !o.print) o.error = QStringLiteral("--partial goes with --print");
    return o;
}

namespace {

// Milliseconds since the kernel started this process (Linux: the start time
// in /proc, in clock ticks since boot); -1 where that is not known.
long long MillisecondsSinceProcessStart() {
#ifdef __linux__
    std::FILE* f = std::fopen("/proc/self/stat", "r");
    if (f == nullptr) return -1;
    char buffer[1024] = {};
    const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
    std::fclose(f);
    // Field 22, counted after the command name, which ends with the last ')'.
    const char* p = std::strrchr(buffer, ')');
    if (p == nullptr || n == 0) return -1;
    unsigned long long startTicks = 0;
    int field = 2;
    for (const char* c = p + 1; *c != '\0'; ++c) {
        if (*c != ' ') continue;
        if (++field == 22) {
            startTicks = std::strtoull(c + 1, nullptr, 10);
            break;
        }
    }
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const long ticks = sysconf(_SC_CLK_TCK);
    if (ticks <= 0 || startTicks == 0) return -1;
    const long long nowMs = static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    return nowMs -
           static_cast<long long>(startTicks * 1000 / static_cast<unsigned long long>(ticks));
#else
    return -1;
#endif
}

// Printing from the command line has no one to ask: a file that cannot be
// read is reported on standard error.
int PrintFiles(MainFrame& frame, const StartOptions& o) {
    QPrinter& printer = frame.Printer();
    if (!o.printOutput.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(o.printOutput);
    }
    int code = 0;
    for (const QString& f : o.files) {
        std::string bytes, error;
        if (!ReadFileBytes(QFile::encodeName(f).toStdString(), bytes, error)) {
            std::fprintf(stderr, "ruvenk: %s\n", error.c_str());
            code = 1;
            continue;
        }
        ScoreWindow* window = frame.OpenScore(f);
        if (window != nullptr && window->Document().doc.loadError > 0) {
            // The fault is told here, not in a box; what was read is printed
            // only when asked.
            CRuvenkDoc& doc = window->Document().doc;
            std::fprintf(stderr, "ruvenk: %s: %s\n", f.toLocal8Bit().constData(),
                         std::string(LoadErrorMessage(doc.loadError)).c_str());
            doc.pendingAction = 0;
            code = 1;
            if (!o.partial) {
                std::fprintf(stderr, "ruvenk: %s not printed (--partial prints what was read)\n",
                             f.toLocal8Bit().constData());
                continue;
            }
        }
        std::string printError;
        if (window == nullptr || PrintAll(window->View(), printer, &printError) == 0) {
            if (!printError.empty()) std::fprintf(stderr, "ruvenk: %s\n", printError.c_str());
            std::fprintf(stderr, "ruvenk: %s could not be printed\n", f.toLocal8Bit().constData());
            code = 1;
        }
    }
    return code;
}

}  // namespace

int RunApplication(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QString::fromUtf8(MainFrame::ORGANISATION));
    QApplication::setApplicationName(QString::fromUtf8(MainFrame::APPLICATION));
    // The program speaks Turkish whatever the system's language: so do the
    // framework's own windows (file, print and preview dialogs).
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_tr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    const StartOptions o = ParseCommandLine(QApplication::arguments());
    if (!o.error.isEmpty()) {
        std::fprintf(
            stderr,
            "ruvenk: %s\nusage: ruvenk [FILE.rvk ...] [--print FILE.rvk [--output OUT.pdf] [--partial]] "
            "[--measure-startup]\n",
            o.error.toLocal8Bit().constData());
        return 2;
    }

    if (o.print) {
        struct Silent : Beeper {
            void Beep(int, int) override {}
        } silent;
        MainFrame frame(silent);
        return PrintFiles(frame, o);
    }
    ToneBeeper tones([] { QApplication::beep(); });
    MainFrame frame(tones);

    if (o.measureStartup) {
        frame.onFirstPaint = [&sinceStart] {
            std::printf(
                "first painted score window after %lld ms (%lld ms since the process started)\n",
                static_cast<long long>(sinceStart.elapsed()), MillisecondsSinceProcessStart());
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, [] { QApplication::exit(0); });
        };
    }
    // Changed scores are copied to the user's data folder now and then, so
    // that a crash loses little; copies a run that ended without saving left
    // behind are offered once the window is up.
    const QString recoveryFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
        QStringLiteral("/ruvenk/recovery");
    const bool recovering = !o.measureStartup && frame.EnableRecovery(recoveryFolder);
    bool opened = false;
    for (const QString& f : o.files) opened = frame.OpenScore(f) != nullptr || opened;
    if (o.files.isEmpty()) frame.NewScore();
    frame.ShowOnScreen();
    if (recovering) QTimer::singleShot(0, &frame, [&frame] { frame.OfferRecoveredScores(); });
    if (!o.files.isEmpty() && !opened && o.measureStartup) return 1;
    return QApplication::exec();
}
