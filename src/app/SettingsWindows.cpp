// "  Sistem" and "Boyutlar": the document's notation settings and page layout.
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <span>

#include "app/DialogWidgets.h"
#include "app/DialogWindowsQt.h"

namespace {

// Adds one radio button per control id, labelled from the same position in labels, which must be
// at least as long as ids. A button's id inside the group is its position 0, 1, 2... and not the
// control id, so idClicked and button() work in positions.
QButtonGroup* RadioGroup(QGroupBox* box, std::span<const std::string_view> labels,
                         std::span<const int> ids) {
    auto* group = new QButtonGroup(box);
    auto* layout = new QVBoxLayout(box);
    int n = 0;
    for (int id : ids) {
        auto* radio = Named(new QRadioButton(Q(labels[static_cast<std::size_t>(n)]), box), id);
        group->addButton(radio, n++);
        layout->addWidget(radio);
    }
    return group;
}

}  // namespace

// The logic holds every value; read() copies the check boxes into it and show() copies all of it
// back into the widgets. A system or style click reads first, so the user's ticks are kept, lets
// the logic react, then shows again, since the logic can change both the ticks and which boxes are
// enabled.
DialogResult QtDialogWindows::RunSystem(SystemDialog& logic) {
    QDialog dialog(parent_);
    SetCaption(&dialog, SystemDialog::CAPTION);
    auto* systemsBox = new QGroupBox(QStringLiteral("Arizalar"), &dialog);
    QButtonGroup* systems =
        RadioGroup(systemsBox, SystemDialog::SYSTEM_LABELS, SystemDialog::SYSTEM_CONTROLS);
    auto* stylesBox = new QGroupBox(QStringLiteral("Stil"), &dialog);
    QButtonGroup* styles =
        RadioGroup(stylesBox, SystemDialog::STYLE_LABELS, SystemDialog::STYLE_CONTROLS);
    // Style buttons 0 to 4 stay clickable only where the logic offers that style.
    for (int s = 0; s < 5; ++s) styles->button(s)->setEnabled(SystemDialog::IsStyleOffered(s));

    auto* featuresBox = new QGroupBox(QString::fromUtf8("Özellikler"), &dialog);
    auto* featuresLayout = new QVBoxLayout(featuresBox);
    auto* slopes = Named(new QCheckBox(QStringLiteral("Sabit &Egimler"), featuresBox), 1066);
    auto* koma = Named(new QCheckBox(QStringLiteral("Koma &Degeri"), featuresBox), 1067);
    auto* distance = Named(new QCheckBox(QStringLiteral("Sabit &Mesafe"), featuresBox), 1068);
    distance->setEnabled(false);
    featuresLayout->addWidget(slopes);
    featuresLayout->addWidget(koma);
    featuresLayout->addWidget(distance);
    featuresLayout->addStretch();

    auto show = [&] {
        systems->button(logic.accidentalSystem)->setChecked(true);
        // button() gives null for a style with no button in the group; then no style is shown as
        // checked.
        if (QAbstractButton* b = styles->button(logic.drawingStyle)) b->setChecked(true);
        slopes->setChecked(logic.fixedSlopes != 0);
        koma->setChecked(logic.showKomaValue != 0);
        slopes->setEnabled(logic.fixedSlopesEnabled);
        koma->setEnabled(logic.komaValueEnabled);
    };
    // Check boxes are stored as 0 or 1; their toggles have no handler, so their state reaches the
    // logic only through this.
    auto read = [&] {
        logic.fixedSlopes = slopes->isChecked() ? 1 : 0;
        logic.showKomaValue = koma->isChecked() ? 1 : 0;
    };
    show();
    QObject::connect(systems, &QButtonGroup::idClicked, &dialog, [&](int id) {
        read();
        logic.OnSystem(id);
        show();
    });
    QObject::connect(styles, &QButtonGroup::idClicked, &dialog, [&](int id) {
        read();
        logic.OnStyle(id);
        show();
    });

    QDialogButtonBox* buttons = OkCancelButtons(&dialog);
    buttons->setOrientation(Qt::Vertical);
    // Ok reads the check boxes once more, since a tick changed after the last radio click is not
    // yet in the logic.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        read();
        dialog.accept();
    });
    auto* layout = new QGridLayout(&dialog);
    layout->addWidget(systemsBox, 0, 0);
    layout->addWidget(stylesBox, 0, 1);
    layout->addWidget(featuresBox, 0, 2);
    layout->addWidget(buttons, 0, 3);
    return dialog.exec() == QDialog::Accepted ? DialogResult::Ok : DialogResult::Cancel;
}

namespace {

// A whole number typed into an edit; false when the text is none.
bool ReadNumber(const QLineEdit* edit, int& value) {
    // Surrounding spaces are dropped and the rest must be a whole number: " 12 " gives 12, while
    // "" or "12a" give false and leave value as it was.
    bool ok = false;
    const int v = edit->text().trimmed().toInt(&ok);
    if (ok) value = v;
    return ok;
}

}  // namespace

// The staves edit and the size choice are checked against the logic as they change; Ok reads both
// number edits and both choices back, lets the logic check them, and keeps the dialog open on the
// first refusal.
DialogResult QtDialogWindows::RunSizes(SizesDialog& logic) {
    QDialog dialog(parent_);
    SetCaption(&dialog, SizesDialog::CAPTION);

    auto* sizeBox = new QGroupBox(QString::fromUtf8("İşaretlerin yazıcıdaki büyüklüğü:"), &dialog);
    auto* sizeLayout = new QVBoxLayout(sizeBox);
    auto* sizes = new QButtonGroup(&dialog);
    const int sizeIds[] = {1082, 1083, 1084};
    for (int i = 0; i < 3; ++i) {
        auto* r = Named(
            new QRadioButton(Q(SizesDialog::SIZE_LABELS[static_cast<std::size_t>(i)]), sizeBox),
            sizeIds[i]);
        sizes->addButton(r, i);
        sizeLayout->addWidget(r);
    }

    auto* stavesBox = new QGroupBox(QString::fromUtf8("Bir sayfadaki porte sayısı:"), &dialog);
    auto* stavesLayout = new QHBoxLayout(stavesBox);
    auto* staves = Named(new QLineEdit(stavesBox), 1049);
    auto* maximum = Named(new QLineEdit(stavesBox), 1050);
    // A display of the logic's maximum, refreshed on each size choice; it cannot be edited.
    maximum->setEnabled(false);
    // Three digits allow at most 999 staves per page; the lyric lines edit allows two digits, at
    // most 99.
    staves->setMaxLength(3);
    stavesLayout->addWidget(staves);
    stavesLayout->addWidget(maximum);

    auto* linesBox = new QGroupBox(QString::fromUtf8("Porte başına güfte satırı sayısı:"), &dialog);
    auto* linesLayout = new QHBoxLayout(linesBox);
    auto* lines = Named(new QLineEdit(linesBox), 1051);
    lines->setMaxLength(2);
    linesLayout->addWidget(lines);

    auto* distanceBox = new QGroupBox(QString::fromUtf8("Güfte - porte uzaklığı:"), &dialog);
    auto* distanceLayout = new QVBoxLayout(distanceBox);
    auto* distances = new QButtonGroup(&dialog);
    const int distanceIds[] = {1088, 1089, 1090, 1085, 1086, 1087};
    for (int i = 0; i < 6; ++i) {
        auto* r =
            Named(new QRadioButton(Q(SizesDialog::DISTANCE_LABELS[static_cast<std::size_t>(i)]),
                                   distanceBox),
                  distanceIds[i]);
        distances->addButton(r, i);
        distanceLayout->addWidget(r);
    }

    sizes->button(logic.sizeChoice)->setChecked(true);
    staves->setText(QString::number(logic.stavesPerPage));
    maximum->setText(Q(logic.MaximumText()));
    lines->setText(QString::number(logic.lyricLines));
    if (QAbstractButton* b = distances->button(logic.distanceChoice)) b->setChecked(true);

    QObject::connect(sizes, &QButtonGroup::idClicked, &dialog, [&](int id) {
        // The typed count is stored first, if it is a number, so OnSizeChoice sees it; afterwards
        // the edit is rewritten only when it holds a number the logic has changed, so 12 typed and
        // lowered by the logic to 10 shows 10, while text that is no number is left alone.
        int n = logic.stavesPerPage;
        if (ReadNumber(staves, n)) logic.stavesPerPage = n;
        logic.OnSizeChoice(id, beeper_);
        maximum->setText(Q(logic.MaximumText()));
        if (ReadNumber(staves, n) && n != logic.stavesPerPage)
            staves->setText(QString::number(logic.stavesPerPage));
    });
    QObject::connect(staves, &QLineEdit::textEdited, &dialog, [&] {
        int n = 0;
        // When OnStavesEdited returns true the edit is rewritten with the logic's count; text that
        // is no number is not passed on, and setText does not emit textEdited, so this does not
        // run again.
        if (ReadNumber(staves, n) && logic.OnStavesEdited(n, beeper_))
            staves->setText(QString::number(logic.stavesPerPage));
    });

    QDialogButtonBox* buttons = OkCancelButtons(&dialog, "Tamam", "Iptal");
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        auto refuse = [&](QLineEdit* edit, const QString& message) {
            QtPrompter(&dialog).MessageBox(std::string(SizesDialog::CAPTION), U(message),
                                           MessageIcon::Warning, MessageButtons::Ok);
            edit->setFocus();
            edit->selectAll();
        };
        // The staves edit is read before the lines edit, and the first that holds no whole number
        // is refused with focus and its text selected; the dialog then stays open.
        int n = 0;
        if (!ReadNumber(staves, n))
            return refuse(staves, QString::fromUtf8("Lütfen bir tamsayı girin."));
        logic.stavesPerPage = n;
        if (!ReadNumber(lines, n))
            return refuse(lines, QString::fromUtf8("Lütfen bir tamsayı girin."));
        logic.lyricLines = n;
        // checkedId() is -1 when no button is checked, which is stored as 0.
        logic.sizeChoice = std::max(0, sizes->checkedId());
        logic.distanceChoice = std::max(0, distances->checkedId());
        const SizesDialog::Refusal refusal = logic.Check();
        // A refusal naming Staves points at the staves edit; any other field points at the lines
        // edit.
        if (refusal.field != SizesDialog::Field::None)
            return refuse(refusal.field == SizesDialog::Field::Staves ? staves : lines,
                          Q(refusal.message));
        dialog.accept();
    });

    auto* layout = new QGridLayout(&dialog);
    layout->addWidget(sizeBox, 0, 0);
    layout->addWidget(stavesBox, 1, 0);
    layout->addWidget(linesBox, 2, 0);
    layout->addWidget(distanceBox, 0, 1, 3, 1);
    layout->addWidget(buttons, 3, 0, 1, 2);
    return dialog.exec() == QDialog::Accepted ? DialogResult::Ok : DialogResult::Cancel;
}
