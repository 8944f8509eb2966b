// "İçe aktar..." and "Dışa aktar...": SymbTr text scores come in as new score
// windows, and the active score goes out as MusicXML.
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>

#include "app/ImportNamesWindow.h"
#include "app/MainFrame.h"
#include "app/QtPorts.h"
#include "app/ScoreWindow.h"
#include "dialogs/SaveCommands.h"
#include "interchange/MusicXmlExport.h"
#include "interchange/SymbTrImport.h"
#include "model/ScoreFile.h"

namespace {

// A file dialog of our own drawing with one check box under the file list;
// the chosen path, or empty when cancelled, and the box's state in `checked`.
QString ChooseFile(QWidget* parent, QFileDialog::AcceptMode mode, const QString& caption,
                   const QString& suggestion, const QString& filter, const QString& boxText,
                   bool& checked) {
    QFileDialog dialog(parent, caption, suggestion, filter);
    auto* box = new QCheckBox(boxText, &dialog);
    box->setChecked(checked);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(box, grid->rowCount(), 0, 1, grid->columnCount());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    checked = box->isChecked();
    return dialog.selectedFiles().front();
}

}  // namespace

void MainFrame::ImportWithDialog() {
    bool exact = false;
    const QString path = ChooseFile(
        this, QFileDialog::AcceptOpen, QString::fromUtf8("İçe aktar"), QString(),
        QString::fromUtf8("SymbTr notaları (*.txt);;Tüm Dosyalar (*)"),
        QString::fromUtf8("Tam 53 ses yazımı (her nota kendi koma değeriyle yazılır ve çalınır)"),
        exact);
    if (path.isEmpty()) return;
    ImportOptions options;
    options.spelling = exact ? Spelling::Exact : Spelling::Notation;
    ImportNamesDialog names = ImportNamesDialog::FromPath(U(path));
    if (RunImportNamesWindow(this, path, names)) ImportScore(path, names, options);
}

ScoreWindow* MainFrame::ImportScore(const QString& path, const ImportOptions& options) {
    return Import(path, nullptr, options);
}

ScoreWindow* MainFrame::ImportScore(const QString& path, const ImportNamesDialog& names,
                                    const ImportOptions& options) {
    return Import(path, &names, options);
}

ScoreWindow* MainFrame::Import(const QString& path, const ImportNamesDialog* names,
                               const ImportOptions& options) {
    auto document = std::make_shared<ScoreDocument>();
    std::string error, source;
    ImportOptions chosen = options;
    if (names != nullptr) chosen.firstUsul = names->UsulCorrection();
    ImportReport report;
    // The import is the first step of the new score: undoing it leaves an
    // empty score. Names from the dialog go in as file-name slugs for the
    // makam and form, as typed for the title and composer.
    document->history.Begin("İçe aktarma");
    bool imported = false;
    if (names == nullptr) {
        imported = ImportSymbTr(U(path), document->doc, error, &report, chosen);
    } else if (ReadFileBytes(U(path), source, error)) {
        imported =
            ImportSymbTrText(source, names->FileName(), document->doc, error, &report, chosen);
        if (imported) {
            document->doc.title = names->title;
            document->doc.composer = names->composer;
        }
    }
    document->history.Commit();
    if (!imported) {
        QtPrompter(this).MessageBox(APP_TITLE, "İçe aktarılamadı:\n" + U(path) + "\n\n" + error,
                                    MessageIcon::Error, MessageButtons::Ok);
        return nullptr;
    }
    // A new, unsaved score: no new-score dialogs, saved under a name of its own.
    document->doc.pendingAction = 0;
    CRuvenkDoc::CountOpenedDocument();
    document->title = U(QFileInfo(path).completeBaseName());
    ScoreWindow* window = AddWindow(document);
    if (!report.warnings.empty()) {
        std::string text = "Aktarılamayan ya da yaklaşık aktarılan yerler:\n";
        for (const ImportWarning& w : report.warnings) text += "\n" + FormatWarning(w);
        QtPrompter(this).MessageBox(APP_TITLE, text, MessageIcon::Warning, MessageButtons::Ok);
    }
    return window;
}

void MainFrame::ExportWithDialog() {
    ScoreWindow* score = ActiveScore();
    if (score == nullptr) return;
    // The score's own name and folder.
    const QString suggestion =
        Q(SuggestedPath(score->Document().doc, score->Document().title, "musicxml"));
    bool exact = false;
    const QString path = ChooseFile(
        this, QFileDialog::AcceptSave, QString::fromUtf8("Dışa aktar"), suggestion,
        QString::fromUtf8("MusicXML (*.musicxml);;Tüm Dosyalar (*)"),
        QString::fromUtf8("Tam koma değerleri (çeyrek sese yuvarlamadan; bunu okuyan "
                          "programlar için)"),
        exact);
    if (path.isEmpty()) return;
    MusicXmlOptions options;
    options.exactAlter = exact;
    ExportScore(*score, path, options);
}

bool MainFrame::ExportScore(ScoreWindow& score, const QString& path,
                            const MusicXmlOptions& options) {
    std::string error;
    if (!ExportMusicXml(score.Document().doc, U(path), error, options)) {
        QtPrompter(this).MessageBox(APP_TITLE, "Dışa aktarılamadı:\n" + U(path) + "\n\n" + error,
                                    MessageIcon::Error, MessageButtons::Ok);
        return false;
    }
    ShowStatusMessage(QString::fromUtf8("MusicXML olarak yazıldı: ") + path);
    return true;
}
