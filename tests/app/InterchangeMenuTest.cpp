// "İçe aktar..." and "Dışa aktar...": a SymbTr text score opens in a new,
// unsaved window, and the active score is written as MusicXML.
#include <QFile>
#include <QTemporaryDir>

#include "app/AppTestSupport.h"
#include "model/sNota.h"

namespace {

// Four quarter notes in Sofyan, with lyrics.
const char kSymbTr[] =
    "Sira\tKod\tNota53\tNotaAE\tKoma53\tKomaAE\tPay\tPayda\tMs\tLNS\tBas\tSoz1\tOffset\n"
    "1\t51\t\t\t0\t0\t4\t4\t0\t21\t0\tSofyan\t0\n"
    "2\t9\tLa4\tA4\t305\t305\t1\t4\t1000\t95\t96\tGel \t0.25\n"
    "3\t9\tSi4\tB4\t314\t314\t1\t4\t1000\t95\t96\tey \t0.5\n"
    "4\t9\tDo5\tC5\t318\t318\t1\t4\t1000\t95\t96\tgö\t0.75\n"
    "5\t9\tRe5\tD5\t327\t327\t1\t4\t1000\t95\t96\tnül  \t1\n";

// ASSERT_TRUE inside a void helper returns from the helper only, not from the calling test.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

TEST_F(AppTest, ImportAndExportThroughTheFileMenu) {
    // Import needs no open score; export needs one, so it starts out disabled.
    EXPECT_TRUE(frame->Action(MainFrame::ID_FILE_IMPORT)->isEnabled());
    EXPECT_FALSE(frame->Action(MainFrame::ID_FILE_EXPORT)->isEnabled());

    QTemporaryDir folder;
    // Rast appears only in this file name and nowhere in the text, so the makam name checked below
    // comes from the name.
    const QString source = folder.filePath(QStringLiteral("rast--sarki--sofyan--gel_ey--deneme.txt"));
    Write(source, kSymbTr);
    ScoreWindow* window = frame->ImportScore(source);
    ASSERT_NE(window, nullptr);
    CRuvenkDoc& doc = window->Document().doc;
    int notes = 0;
    // Counts the figures of kind KIND_NOTA; the bool adds 0 or 1.
    for (auto& f : doc.figures) notes += f->kind == KIND_NOTA;
    EXPECT_EQ(notes, 4);
    EXPECT_TRUE(doc.pathName.empty());  // saving asks for a name
    EXPECT_EQ(doc.pendingAction, 0);    // no new-score dialogs
    EXPECT_EQ(doc.makamName, "Rast ");
    EXPECT_TRUE(frame->Action(MainFrame::ID_FILE_EXPORT)->isEnabled());

    const QString target = folder.filePath(QStringLiteral("gel_ey.musicxml"));
    // ExportScore writes the given window's score to the target path and returns whether that
    // worked.
    ASSERT_TRUE(frame->ExportScore(*window, target));
    QFile xml(target);
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QByteArray text = xml.readAll();
    EXPECT_TRUE(text.contains("<score-partwise"));
    // The lyric "Gel " comes out without its trailing space.
    EXPECT_TRUE(text.contains("<text>Gel</text>"));
}

TEST_F(AppTest, AMalformedImportIsReportedAndOpensNothing) {
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("bozuk.txt"));
    // The file has a header and one row of just two columns.
    Write(source, "Sira\tKod\n1\t9\n");
    const auto before = frame->ScoreWindows().size();
    ModalScript script;
    script.Then([](QWidget* w) { Answer(w, QStringLiteral("Tamam")); });
    // The failed import returns no window after the one error box.
    EXPECT_EQ(frame->ImportScore(source), nullptr);
    ASSERT_EQ(script.texts.size(), 1);
    EXPECT_TRUE(script.texts[0].startsWith(QString::fromUtf8("İçe aktarılamadı:")))
        << script.texts[0].toStdString();
    EXPECT_EQ(frame->ScoreWindows().size(), before);
}
