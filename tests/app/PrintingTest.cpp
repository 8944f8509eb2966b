// Printing through the printing path into PDF files, and the preview.
#include <signal.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>

#include "app/AppTestSupport.h"
#include "app/Printing.h"

namespace {

// Pages of a PDF file: its page objects.
int PdfPages(const QString& path) {
    // Reads the whole file and counts page objects in it, or returns -1 when it cannot be opened,
    // so a missing PDF never matches a count of zero or more. fromLatin1 maps each byte to one
    // character, so binary streams in the file cannot break the decoding.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray bytes = file.readAll();
    // The lookahead refuses a following "s" or word character, so the page tree's "/Type /Pages"
    // node and longer names are not counted as pages.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    return static_cast<int>(QString::fromLatin1(bytes).count(page));
}

}  // namespace

TEST_F(AppTest, PrintsEveryLaidOutPageIntoAPdf) {
    struct Case {
        const char* fixture;
        bool manyPages;
    };
    // One fixture is expected to lay out on a single page and the other on several; manyPages
    // checks which.
    for (const Case& c :
         {Case{"examples/buselik.rvk", false}, Case{"tests/golden/page-limit.rvk", true}}) {
        SCOPED_TRACE(c.fixture);
        ScoreWindow* window = frame->OpenScore(Fixture(c.fixture));
        ASSERT_NE(window, nullptr);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf =
            scratch.filePath(QFileInfo(c.fixture).baseName() + QStringLiteral(".pdf"));
        printer.setOutputFileName(pdf);
        // Taken before printing, so the checks after it show that printing left the screen metrics
        // as they were.
        const Metrics screen = window->View().ScreenMetrics();
        // The count PrintAll returns must equal the view's page count and the page objects found
        // in the PDF.
        const int printed = PrintAll(window->View(), printer);
        EXPECT_EQ(printed, window->View().PageCount());
        EXPECT_EQ(c.manyPages, printed > 1);
        EXPECT_EQ(PdfPages(pdf), printed);
        // The screen's units are untouched by printing.
        EXPECT_EQ(window->View().ScreenMetrics().baseUnit, screen.baseUnit);
        EXPECT_EQ(window->View().ScreenMetrics().lineEnd, screen.lineEnd);
    }
}

TEST_F(AppTest, PrintRangeOfPages) {
    ScoreWindow* window = frame->OpenScore(Fixture("tests/golden/page-limit.rvk"));
    ASSERT_NE(window, nullptr);
    // Laid out for printing before PageCount is read, so the count is that of the printed layout;
    // at least three pages make the range 2 to 3 a real range.
    LayOutForPrinting(window->View());
    ASSERT_GE(window->View().PageCount(), 3);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = scratch.filePath(QStringLiteral("range.pdf"));
    printer.setOutputFileName(pdf);
    // Two pages expected for 2 to 3 means both ends are included: 3 - 2 + 1 = 2.
    EXPECT_EQ(PrintPages(window->View(), printer, 2, 3), 2);
    EXPECT_EQ(PdfPages(pdf), 2);
}

TEST_F(AppTest, PreviewRestoresTheScreenLayout) {
    ScoreWindow* window = frame->OpenScore(Fixture("tests/golden/lyrics.rvk"));
    ASSERT_NE(window, nullptr);
    // Painted first so that PassContext holds the metrics of a screen pass before the preview
    // runs.
    window->viewport()->repaint();
    const Metrics screen = window->View().PassContext().metrics;
    const int pages = window->View().PageCount();
    ModalScript script;
    // Answers the modal preview: it checks the dialog's name, waits 100 ms so the preview can
    // draw, then rejects it.
    script.Then([](QWidget* w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("printPreview"));
        QTest::qWait(100);
        qobject_cast<QDialog*>(w)->reject();
    });
    frame->Dispatch(MainFrame::ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(script.Pending(), 0);
    // Painted again, so PassContext is refilled after the preview and must match the earlier
    // screen values.
    window->viewport()->repaint();
    EXPECT_EQ(window->View().PassContext().metrics.baseUnit, screen.baseUnit);
    EXPECT_EQ(window->View().PassContext().metrics.pageBottom, screen.pageBottom);
    EXPECT_EQ(window->View().PageCount(), pages);
}

// Printing into a PDF file that cannot be written: nothing printed, the path
// and the reason told, and an older file of that name left as it was.
TEST_F(AppTest, APdfThatCannotBeWrittenIsReportedAndLeavesNoHalfFile) {
    ScoreWindow* window = frame->OpenScore(Fixture("tests/golden/page-limit.rvk"));
    ASSERT_NE(window, nullptr);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The "no/such" directories do not exist, so opening the file fails with "No such file or
    // directory".
    const QString missing = scratch.filePath(QStringLiteral("no/such/x.pdf"));
    printer.setOutputFileName(missing);
    std::string error;
    EXPECT_EQ(PrintAll(window->View(), printer, &error), 0);
    EXPECT_EQ(error, "cannot write " + missing.toStdString() + ": No such file or directory");

    // A full disk, played by the file size limit.
    const QString full = scratch.filePath(QStringLiteral("full.pdf"));
    {
        QFile old(full);
        // Written in its own scope so the file is closed before printing; afterwards it must still
        // read "old".
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    printer.setOutputFileName(full);
    struct rlimit limit {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const struct rlimit saved = limit;
    // With the soft file size limit at 4096 bytes, a write past it fails. SIGXFSZ is ignored
    // because its default action ends the process; ignored, the write fails with "File too large"
    // instead.
    limit.rlim_cur = 4096;
    void (*handler)(int) = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    error.clear();
    // The limit and handler are restored right after the call and before any EXPECT, so later code
    // and tests write without the limit.
    const int printed = PrintAll(window->View(), printer, &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, handler);
    EXPECT_EQ(printed, 0);
    EXPECT_EQ(error, "cannot write " + full.toStdString() + ": File too large");
    QFile after(full);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), QByteArray("old"));
    // Only "full.pdf" matches, so no other file starting with that name is left behind.
    EXPECT_EQ(QDir(scratch.path()).entryList({QStringLiteral("full.pdf*")}, QDir::Files),
              QStringList{QStringLiteral("full.pdf")});
}
