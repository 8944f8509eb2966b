// "Hane - Usul ": a new section marker with the live preview.
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/DialogWidgets.h"
#include "app/DialogWindowsQt.h"

// Builds a modal dialog in which each field passes its edits straight to the SectionDialog logic
// and repaints the preview; the logic holds the values, and this only reports Ok or Cancel. Each
// connection has the dialog as its context, and the locals the handlers capture by reference live
// until exec returns.
DialogResult QtDialogWindows::RunSection(SectionDialog& logic) {
    QDialog dialog(parent_);
    SetCaption(&dialog, SectionDialog::CAPTION);

    // The preview's box is asked for once; the drawing callback then asks the logic to draw on
    // each repaint, so every update() shows the current values.
    const SectionDialog::Box box = logic.PreviewBox();
    auto* preview = new PreviewWidget(
        {box.left, box.top, box.right, box.bottom}, [&logic](Surface& s) { logic.DrawPreview(s); },
        &dialog);

    auto* fields = new QGridLayout;
    auto addRow = [&](const char* text, QWidget* field, int row) {
        auto* label = new QLabel(QString::fromUtf8(text), &dialog);
        label->setBuddy(field);
        fields->addWidget(label, row, 0);
        fields->addWidget(field, row, 1);
    };
    auto* name = Named(new QLineEdit(&dialog), 1071);
    auto* metre = Named(new QLineEdit(&dialog), 1072);
    auto* unit = Named(new QLineEdit(&dialog), 1073);
    auto* metronome = Named(new QLineEdit(&dialog), 1074);
    auto* usul = Named(new QComboBox(&dialog), 1070);
    metre->setMaxLength(SectionDialog::METRE_LIMIT);
    unit->setMaxLength(SectionDialog::UNIT_LIMIT);
    metronome->setMaxLength(SectionDialog::METRONOME_LIMIT);
    // Editable so a usul can be typed; NoInsert keeps typed text out of the item list, and the
    // typed text reaches the logic through the line edit's handler below.
    usul->setEditable(true);
    usul->setInsertPolicy(QComboBox::NoInsert);
    usul->setMinimumWidth(200);
    addRow("&Hane", name, 0);
    addRow("&Ölcü", metre, 1);
    addRow("&Birim", unit, 2);
    addRow("&Metronom", metronome, 3);
    addRow("&Usul", usul, 4);
    auto* newStaff = Named(new QCheckBox(QStringLiteral("&Yeni porte?"), &dialog), 1076);
    auto* segno = Named(new QCheckBox(QStringLiteral("&Senyo?"), &dialog), 1077);
    auto* ends = Named(new QCheckBox(QStringLiteral("M&eyan / Teslim sonu"), &dialog), 1085);
    fields->addWidget(newStaff, 5, 0, 1, 2);
    fields->addWidget(segno, 6, 0, 1, 2);
    fields->addWidget(ends, 7, 0, 1, 2);

    // textEdited comes only from the user, not from setText, so filling the fields for an existing
    // marker below does not run these handlers.
    QObject::connect(name, &QLineEdit::textEdited, &dialog, [&](const QString& t) {
        logic.OnNameChanged(U(t));
        preview->update();
    });
    // A number edit that receives anything but digits is emptied.
    auto number = [&](QLineEdit* edit, bool (SectionDialog::*handler)(std::string_view)) {
        // edit and handler are copied into the handler because they are parameters of this helper
        // call, which has ended before any edit arrives.
        QObject::connect(edit, &QLineEdit::textEdited, &dialog,
                         [&, edit, handler](const QString& t) {
                             // clear() does not emit textEdited, so the refused text is not
                             // followed by a call with the empty text.
                             if (!(logic.*handler)(U(t))) edit->clear();
                             // After a metre change the usul list is filled again from the logic;
                             // index -1 leaves no item chosen, and the prompt set with setEditText
                             // does not reach OnUsulTyped.
                             if (handler == &SectionDialog::OnMetreChanged) {
                                 usul->clear();
                                 for (const std::string& item : logic.UsulItems())
                                     usul->addItem(Q(item));
                                 usul->setCurrentIndex(-1);
                                 usul->setEditText(Q(SectionDialog::CHOOSE_USUL));
                             }
                             preview->update();
                         });
    };
    number(metre, &SectionDialog::OnMetreChanged);
    number(unit, &SectionDialog::OnUnitChanged);
    number(metronome, &SectionDialog::OnMetronomeChanged);
    QObject::connect(usul, &QComboBox::activated, &dialog, [&](int index) {
        logic.OnUsulChosen(index);
        preview->update();
    });
    QObject::connect(usul->lineEdit(), &QLineEdit::textEdited, &dialog, [&](const QString& t) {
        logic.OnUsulTyped(U(t));
        preview->update();
    });
    QObject::connect(newStaff, &QCheckBox::toggled, &dialog,
                     [&](bool on) { logic.OnNewStaff(on); });
    QObject::connect(segno, &QCheckBox::toggled, &dialog, [&](bool on) { logic.OnSegno(on); });
    QObject::connect(ends, &QCheckBox::toggled, &dialog, [&](bool on) {
        logic.OnEndsPassage(on);
        preview->update();
    });

    // A marker already in the score shows its values.
    if (logic.Request().editing) {
        const sHane& m = logic.Marker();
        name->setText(Q(m.sectionName));
        if (m.Metre() != 0) metre->setText(QString::number(m.Metre()));
        if (m.Unit() != 0) unit->setText(QString::number(m.Unit()));
        if (m.Metronome() != 0) metronome->setText(QString::number(m.Metronome()));
        for (const std::string& item : logic.UsulItems()) usul->addItem(Q(item));
        usul->setCurrentIndex(-1);
        usul->setEditText(Q(m.usulName));
        // Unlike textEdited, toggled is emitted by setChecked when the state changes, so a marker
        // that ends a passage does pass through OnEndsPassage here.
        ends->setChecked(m.endsPassage != 0);
        newStaff->hide();
        segno->hide();
    }

    // Ok accepts with no check here; the logic already holds each value from its handler.
    QDialogButtonBox* buttons = OkCancelButtons(&dialog);
    buttons->setOrientation(Qt::Vertical);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    auto* layout = new QGridLayout(&dialog);
    layout->addLayout(fields, 0, 0);
    layout->addWidget(preview, 0, 1, Qt::AlignTop);
    layout->addWidget(buttons, 0, 2);
    name->setFocus();
    return dialog.exec() == QDialog::Accepted ? DialogResult::Ok : DialogResult::Cancel;
}
