/*
 * Builds the modal "Göçür" dialog: two radio buttons choose between a koma count in a spin box and
 * the karar's new staff position in a combo box. Only the control of the chosen mode is enabled.
 * The controls start from request, and on OK all three of its fields are written whichever mode
 * was chosen; on cancel request is left unchanged. StepText labels each staff position in the
 * combo.
 */
#include "app/TransposeWindow.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/DialogWidgets.h"
#include "model/Codes.h"

namespace {

// The step names of the staff positions, F to B as the solfège says them.
constexpr const char* STEP_NAMES[] = {"Fa", "Sol", "La", "Si", "Do", "Re", "Mi"};

// Takes the step name from staffPos % 7, so position 0 is Fa and position 10 (10 % 7 = 3) is Si;
// staffPos must be non-negative and within NOTE_LETTERS.
QString StepText(int staffPos) {
    // Staff position 10 is Si on the middle line; octaves count from Do.
    return QStringLiteral("%1 (%2, %3)")
        .arg(QString::fromUtf8(STEP_NAMES[staffPos % 7]))
        .arg(QLatin1Char(NOTE_LETTERS[static_cast<std::size_t>(staffPos)]))
        .arg(staffPos);
}

}  // namespace

bool AskTransposition(QWidget* parent, int kararStep, const std::string& scope,
                      TransposeRequest& request) {
    QDialog dialog(parent);
    SetCaption(&dialog, TRANSPOSE_CAPTION);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QString::fromUtf8(scope.c_str()), &dialog));

    auto* grid = new QGridLayout;
    auto* choice = new QButtonGroup(&dialog);
    auto* byKomas = new QRadioButton(QString::fromUtf8("&Koma ile:"), &dialog);
    auto* toStep = new QRadioButton(QString::fromUtf8("Kararı şu &perdeye taşı:"), &dialog);
    choice->addButton(byKomas, 0);
    choice->addButton(toStep, 1);
    auto* komas = new QSpinBox(&dialog);
    komas->setObjectName(QStringLiteral("komas"));
    komas->setRange(-MAX_TRANSPOSE_KOMAS, MAX_TRANSPOSE_KOMAS);
    komas->setValue(request.komas);
    komas->setSuffix(QString::fromUtf8(" koma"));
    komas->setToolTip(QString::fromUtf8(
        "Artı yukarı, eksi aşağı göçürür; bir oktav 53 komadır (tanini 9, bakiye 4 koma)."));
    auto* steps = new QComboBox(&dialog);
    steps->setObjectName(QStringLiteral("steps"));
    // Each item's data is its staff position, read back after OK.
    for (int p = 0; p < static_cast<int>(NOTE_LETTERS.size()); ++p) steps->addItem(StepText(p), p);
    // A negative kararStep offers STAFF_T instead; because items are added from position 0, index
    // and position agree.
    steps->setCurrentIndex(kararStep >= 0 ? kararStep : STAFF_T);
    grid->addWidget(byKomas, 0, 0);
    grid->addWidget(komas, 0, 1);
    grid->addWidget(toStep, 1, 0);
    grid->addWidget(steps, 1, 1);
    layout->addLayout(grid);
    auto* note = new QLabel(
        QString::fromUtf8("Karar perdesi seçilince aralık, kararın koma değişikliği aynı kalacak "
                          "biçimde hesaplanır; makamın aralıkları korunur."),
        &dialog);
    note->setWordWrap(true);
    layout->addWidget(note);

    (request.toStep ? toStep : byKomas)->setChecked(true);
    auto follow = [&] {
        komas->setEnabled(byKomas->isChecked());
        steps->setEnabled(toStep->isChecked());
    };
    // idToggled fires for the button being unchecked as well as the one being checked; follow
    // reads both buttons, so the order of those signals does not matter.
    QObject::connect(choice, &QButtonGroup::idToggled, &dialog, [&](int, bool) { follow(); });
    follow();

    QDialogButtonBox* buttons = OkCancelButtons(&dialog, "&Göçür", "İ&ptal");
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) return false;
    // The unchosen mode's value is stored too, so the dialog can open on it next time.
    request.toStep = toStep->isChecked();
    request.komas = komas->value();
    request.step = steps->currentData().toInt();
    return true;
}
