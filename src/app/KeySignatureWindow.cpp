// "Donanim ve Ölcü": seven short edits and the live preview staff.
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <array>

#include "app/DialogWidgets.h"
#include "app/DialogWindowsQt.h"

// Each keystroke goes straight into `logic`, so its texts hold the last edits whatever the result.
// OK or Cancel only decides the returned DialogResult.
DialogResult QtDialogWindows::RunKeySignature(KeySignatureDialog& logic) {
    QDialog dialog(parent_);
    SetCaption(&dialog, KeySignatureDialog::CAPTION);

    const KeySignatureDialog::Box box = logic.PreviewBox();
    // The preview draws by calling logic.Draw on each repaint, inside the box that logic reports.
    // It shows new texts only when update() asks for a repaint.
    auto* preview = new PreviewWidget(
        {box.left, box.top, box.right, box.bottom}, [&logic](Surface& s) { logic.Draw(s); },
        &dialog);

    auto* label = new QLabel(QStringLiteral("&Donanim:"), &dialog);
    auto* hint = new QLabel(QStringLiteral("(Perde, Ariza)"), &dialog);
    std::array<QLineEdit*, KeySignatureDialog::EDITS> edits{};
    // The ids are read at index i for every edit, so this array needs an entry for each of the
    // EDITS edits.
    const int ids[] = {1035, 1038, 1041, 1044, 1047, 1050, 1053};
    auto* editRow = new QHBoxLayout;
    for (int i = 0; i < KeySignatureDialog::EDITS; ++i) {
        QLineEdit* e = Named(new QLineEdit(Q(logic.Text(i)), &dialog), ids[i]);
        e->setMaxLength(KeySignatureDialog::EDIT_LIMIT);
        // Wide enough for four wide letters plus 8 pixels of margin.
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("MMMM")) + 8);
        edits[static_cast<std::size_t>(i)] = e;
        editRow->addWidget(e);
        // textEdited fires only for the user's own edits, not for setText. The rewrites in the
        // loop below therefore do not call this handler again.
        QObject::connect(e, &QLineEdit::textEdited, &dialog, [&, i](const QString& text) {
            logic.SetText(i, U(text));
            // When Refresh returns true, logic may have changed texts other than the one just
            // typed. Every edit is brought back in line with logic. Only edits whose text differs
            // are rewritten, so an edit that already matches keeps its cursor.
            if (logic.Refresh(beeper_)) {
                for (int k = 0; k < KeySignatureDialog::EDITS; ++k) {
                    QLineEdit* edit = edits[static_cast<std::size_t>(k)];
                    const QString wanted = Q(logic.Text(k));
                    if (edit->text() != wanted) edit->setText(wanted);
                }
            }
            preview->update();
        });
    }
    editRow->addStretch();
    // The label's mnemonic moves the focus to the first edit.
    label->setBuddy(edits[0]);

    QDialogButtonBox* buttons = OkCancelButtons(&dialog);
    // The buttons stand stacked in the third grid column, to the right of the preview.
    buttons->setOrientation(Qt::Vertical);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);

    auto* left = new QVBoxLayout;
    left->addWidget(label);
    left->addWidget(hint);
    left->addLayout(editRow);
    left->addStretch();
    auto* layout = new QGridLayout(&dialog);
    layout->addLayout(left, 0, 0);
    layout->addWidget(preview, 0, 1);
    layout->addWidget(buttons, 0, 2);
    edits[0]->setFocus();
    return dialog.exec() == QDialog::Accepted ? DialogResult::Ok : DialogResult::Cancel;
}
