// "İçe aktar": the names found in a SymbTr file's name, for correction before
// the import. Controls: makam list 3001 (editable), form 3002, usul 3003 (a
// change names the usul of the first section), title 3004, composer 3005; a
// note 3006 says whether the makam gives the score a key signature.
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/DialogWidgets.h"
#include "app/ImportNamesWindow.h"
#include "app/QtPorts.h"

// Fills the fields from `names` and writes all five back only when the dialog is accepted. After a
// cancel or a close, `names` is left exactly as the caller passed it.
bool RunImportNamesWindow(QWidget* parent, const QString& path, ImportNamesDialog& names) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("importNames"));
    SetCaption(&dialog, "İçe aktar");
    auto* layout = new QVBoxLayout(&dialog);
    auto* file = new QLabel(QString::fromUtf8("Dosya: ") + path, &dialog);
    file->setWordWrap(true);
    layout->addWidget(file);
    auto* form = new QFormLayout;
    auto* makam = Named(new QComboBox(&dialog), 3001);
    makam->setEditable(true);
    // With NoInsert, a makam typed in the box never joins the drop-down list.
    makam->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& m : ImportNamesDialog::MakamChoices()) makam->addItem(Q(m));
    // Selecting nothing before setting the edit text shows the found makam as it stands, even when
    // it matches no entry of MakamChoices.
    makam->setCurrentIndex(-1);
    makam->setEditText(Q(names.makam));
    auto* formName = Named(new QLineEdit(Q(names.form), &dialog), 3002);
    auto* usul = Named(new QLineEdit(Q(names.usul), &dialog), 3003);
    usul->setToolTip(QString::fromUtf8(
        "Usuller notanın satırlarından okunur; burada değiştirilen usul ilk bölümün usulü olur"));
    auto* title = Named(new QLineEdit(Q(names.title), &dialog), 3004);
    auto* composer = Named(new QLineEdit(Q(names.composer), &dialog), 3005);
    form->addRow(QString::fromUtf8("&Makam"), makam);
    form->addRow(QString::fromUtf8("&Tür"), formName);
    form->addRow(QString::fromUtf8("&Usul"), usul);
    form->addRow(QString::fromUtf8("&Başlık"), title);
    form->addRow(QString::fromUtf8("B&estekâr"), composer);
    layout->addLayout(form);
    auto* note = Named(new QLabel(&dialog), 3006);
    note->setWordWrap(true);
    layout->addWidget(note);
    // The check runs on a copy, so `names` does not change while the user types. A MakamRow of 0
    // or more means the makam is in the list and the key signature comes from it; otherwise the
    // score is imported without one.
    auto showNote = [&] {
        ImportNamesDialog probe = names;
        probe.makam = U(makam->currentText());
        note->setText(probe.MakamRow() >= 0
                          ? QString::fromUtf8("Donanım makamdan alınır.")
                          : QString::fromUtf8("Bu makam listede yok: nota donanımsız aktarılır."));
    };
    // currentTextChanged fires for typed text as well as for a picked entry, so the note follows
    // every keystroke.
    QObject::connect(makam, &QComboBox::currentTextChanged, &dialog, showNote);
    // Called once by hand so that the note matches the starting makam before any change.
    showNote();
    QDialogButtonBox* buttons = OkCancelButtons(&dialog, "&Aktar", "&Iptal");
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    makam->setFocus();
    // Returning here, before any field is read, is what keeps `names` untouched on cancel.
    if (dialog.exec() != QDialog::Accepted) return false;
    // The makam is read as the box's text, so a name not in the list is passed on as typed.
    names.makam = U(makam->currentText());
    names.form = U(formName->text());
    names.usul = U(usul->text());
    names.title = U(title->text());
    names.composer = U(composer->text());
    return true;
}
