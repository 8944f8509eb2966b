// "Baslik": the five texts of the title block with their archive flags.
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <array>

#include "app/DialogWidgets.h"
#include "app/DialogWindowsQt.h"

DialogResult QtDialogWindows::RunTitle(TitleDialog& logic) {
    QDialog dialog(parent_);
    SetCaption(&dialog, TitleDialog::CAPTION);
    auto* layout = new QGridLayout(&dialog);

    const int fieldIds[] = {1049, 1099, 1100, 1056, 1063};
    const int flagIds[] = {1083, 1084, 1085, 1086, 1087};
    std::array<QLineEdit*, TitleDialog::ROWS> edits{};
    std::array<QCheckBox*, TitleDialog::ROWS> flags{};
    QComboBox* makams = nullptr;
    for (int row = 0; row < TitleDialog::ROWS; ++row) {
        const auto r = static_cast<std::size_t>(row);
        auto* label = new QLabel(Q(TitleDialog::LABELS[r]), &dialog);
        QWidget* field = nullptr;
        // Makam and form rows are editable combo boxes; the others are plain line edits. edits[r]
        // holds the combo's own line edit, so the accept handler reads every row the same way.
        if (row == TitleDialog::MAKAM || row == TitleDialog::FORM) {
            auto* combo = Named(new QComboBox(&dialog), fieldIds[r]);
            combo->setEditable(true);
            // Typed text is not added to the list but is still read through the line edit.
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setMaxVisibleItems(20);
            for (std::string_view name :
                 row == TitleDialog::MAKAM ? TitleDialog::MakamNames() : TitleDialog::FormNames())
                combo->addItem(Q(name));
            // Adding items makes the first one current; clearing the index keeps it from standing
            // in the field, so the stored text is set next.
            combo->setCurrentIndex(-1);
            combo->setEditText(Q(logic.texts[r]));
            edits[r] = combo->lineEdit();
            if (row == TitleDialog::MAKAM) makams = combo;
            field = combo;
        } else {
            edits[r] = Named(new QLineEdit(Q(logic.texts[r]), &dialog), fieldIds[r]);
            field = edits[r];
        }
        field->setMinimumWidth(300);
        label->setBuddy(field);
        flags[r] = Named(new QCheckBox(QStringLiteral("*)"), &dialog), flagIds[r]);
        flags[r]->setChecked(logic.hidden[r]);
        layout->addWidget(label, row, 0);
        layout->addWidget(field, row, 1);
        layout->addWidget(flags[r], row, 2);
    }
    // activated fires only when the user picks an item, not on the setEditText calls above, and it
    // passes the index within MakamNames.
    QObject::connect(makams, &QComboBox::activated, &dialog,
                     [&logic](int index) { logic.OnMakamChosen(index); });

    auto* footnote = new QLabel(Q(TitleDialog::FOOTNOTE), &dialog);
    layout->addWidget(footnote, TitleDialog::ROWS, 0, 1, 3);
    QDialogButtonBox* buttons = OkCancelButtons(&dialog, "Tamam", "Iptal");
    // Texts and flags are copied into logic only when OK is pressed; on cancel logic stays as it
    // was. The lambda reads edits and flags by reference, and these live until exec returns.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        for (std::size_t r = 0; r < TitleDialog::ROWS; ++r) {
            logic.texts[r] = U(edits[r]->text());
            logic.hidden[r] = flags[r]->isChecked();
        }
        dialog.accept();
    });
    layout->addWidget(buttons, TitleDialog::ROWS + 1, 0, 1, 3);
    edits[0]->setFocus();
    return dialog.exec() == QDialog::Accepted ? DialogResult::Ok : DialogResult::Cancel;
}
