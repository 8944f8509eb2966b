// "Dolap" and "Porte Notu": the text of a new volta or staff remark.
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/DialogWidgets.h"
#include "app/DialogWindowsQt.h"

namespace {

// A group of radio buttons, numbered 0.. in order.
QButtonGroup* Radios(QGroupBox* box, std::initializer_list<std::pair<const char*, int>> items) {
    // Buttons get ids 0, 1, 2... by their order in the list; the second number of each pair goes
    // only to Named. The third item's id is therefore 2.
    auto* group = new QButtonGroup(box);
    auto* layout = new QVBoxLayout(box);
    int n = 0;
    for (auto [text, id] : items) {
        auto* radio = Named(new QRadioButton(QString::fromUtf8(text), box), id);
        group->addButton(radio, n++);
        layout->addWidget(radio);
    }
    return group;
}

}  // namespace

DialogResult QtDialogWindows::RunVolta(VoltaDialogLogic& logic) {
    QDialog dialog(parent_);
    SetCaption(&dialog, logic.Caption());
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = Named(new QLabel(Q(logic.label), &dialog), 1081);
    auto* edit = Named(new QLineEdit(Q(logic.text), &dialog), 1079);
    label->setBuddy(edit);
    auto* box = new QGroupBox(QString::fromUtf8("Yüksekliği"), &dialog);
    QButtonGroup* heights = Radios(box, {{"4 porte arası kadar", 1097},
                                         {"3 porte arası kadar", 1098},
                                         {"2 porte arası kadar", 1082}});
    // A height outside the list's range leaves every button unchecked, since button() then finds
    // none.
    if (QAbstractButton* b = heights->button(logic.height)) b->setChecked(true);
    QDialogButtonBox* buttons = OkCancelButtons(&dialog, "Tamam", "Iptal");
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(box);
    layout->addWidget(buttons);
    edit->setFocus();
    // On cancel, logic keeps its earlier text and height.
    if (dialog.exec() != QDialog::Accepted) return DialogResult::Cancel;
    logic.text = U(edit->text());
    // checkedId() is -1 when no button is checked, so the clamp stores 0; e.g. a height of 5 comes
    // back as 0 after OK.
    logic.height = std::max(0, heights->checkedId());
    return DialogResult::Ok;
}

DialogResult QtDialogWindows::RunRemark(RemarkDialogLogic& logic) {
    QDialog dialog(parent_);
    SetCaption(&dialog, logic.Caption());
    auto* layout = new QVBoxLayout(&dialog);
    auto* edit = Named(new QLineEdit(Q(logic.text), &dialog), 1093);
    edit->setMinimumWidth(260);
    auto* box = new QGroupBox(QStringLiteral("Konumu"), &dialog);
    QButtonGroup* position = Radios(box, {{"Üstte", 1094}, {"Altta", 1095}});
    // Any nonzero below checks the second button, "Altta".
    if (QAbstractButton* b = position->button(logic.below != 0 ? 1 : 0)) b->setChecked(true);
    QDialogButtonBox* buttons = OkCancelButtons(&dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(edit);
    layout->addWidget(box);
    layout->addWidget(buttons);
    edit->setFocus();
    if (dialog.exec() != QDialog::Accepted) return DialogResult::Cancel;
    logic.text = U(edit->text());
    // Only 0 or 1 is stored, so a below of 2 comes back as 1 after OK.
    logic.below = position->checkedId() == 1 ? 1 : 0;
    return DialogResult::Ok;
}
