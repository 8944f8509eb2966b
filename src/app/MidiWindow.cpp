/*
 * Runs the modal MIDI settings dialog over a MidiDialog's values and keeps the chosen tuning in
 * QSettings between runs. RunMidiWindow loads the stored tuning into the values, fills combo boxes
 * and line edits from them, and lays them out in a five-row grid with a button row beneath.
 * "&Dinle" and "&Kaydet" first copy the controls back through the read lambda and call the logic's
 * Listen or Save only when every edit was accepted, so both can be repeated while the dialog stays
 * open. Every change of the tuning combo is stored at once, and a rejected dialog stores the
 * opening tuning again.
 */
#include "app/MidiWindow.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

#include "app/DialogWidgets.h"
#include "audio/FluidSequencer.h"
#include "dialogs/MidiDialogForm.h"
#include "perform/MidiDialog.h"

namespace {

// Fills a new combo box from any iterable list: Instrument entries show their name field, every
// other entry goes to Q as it is.
template <class List>
QComboBox* ListOf(QDialog* dialog, int id, const List& items, int current) {
    auto* combo = Named(new QComboBox(dialog), id);
    for (const auto& item : items) {
        // Chosen at compile time, so lists of plain strings never need a name member.
        if constexpr (std::is_same_v<std::decay_t<decltype(item)>, Instrument>)
            combo->addItem(Q(item.name));
        else
            combo->addItem(Q(item));
    }
    // Set only after all items exist, so the index refers to an item already in the list.
    combo->setCurrentIndex(current);
    return combo;
}

constexpr const char* TUNING_KEY = "Midi/Tuning";

}  // namespace

// Tunings are stored by name and found again with TuningByName; any negative result from the
// lookup falls back to TUNING_MODEL.
int StoredMidiTuning() {
    const QString name = QSettings().value(QString::fromUtf8(TUNING_KEY)).toString();
    const int tuning = TuningByName(name.toStdString());
    return tuning >= 0 ? tuning : TUNING_MODEL;
}

void StoreMidiTuning(int tuning) {
    // Indexes outside TUNING_NAMES are dropped before they can index it, for example the -1 a
    // combo box reports when it has no current item.
    if (tuning < 0 || tuning >= TUNING_COUNT) return;
    QSettings settings;
    settings.setValue(QString::fromUtf8(TUNING_KEY),
                      Q(TUNING_NAMES[static_cast<std::size_t>(tuning)]));
    // Written out at once rather than left for QSettings to flush later.
    settings.sync();
}

void RunMidiWindow(QWidget* parent, MidiDialog& logic, Prompter& prompter, PlaybackPorts& ports,
                   FileChooser& chooser) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QString::fromUtf8(MidiDialog::CAPTION));
    MidiSettings& v = logic.values;
    // The stored tuning overrides whatever the values held, and it is set before EditsOf so the
    // starting texts are taken from the same values.
    v.tuning = StoredMidiTuning();
    const MidiEdits start = EditsOf(v);

    QComboBox* ahenk = ListOf(&dialog, 1087, AHENK_NAMES, v.ahenk);
    auto* tempo = Named(new QLineEdit(Q(start.tempo), &dialog), 1049);
    QComboBox* first = ListOf(&dialog, 1088, INSTRUMENTS_1, v.instrument1);
    auto* volume1 = Named(new QLineEdit(Q(start.volume1), &dialog), 1050);
    QComboBox* second = ListOf(&dialog, 1089, INSTRUMENTS_2, v.instrument2);
    auto* volume2 = Named(new QLineEdit(Q(start.volume2), &dialog), 1051);
    QComboBox* kudum = ListOf(&dialog, 1090, KUDUM_CHOICES, v.kudumOff);
    auto* kudumVolume = Named(new QLineEdit(Q(start.kudumVolume), &dialog), 1052);
    QComboBox* tuning = ListOf(&dialog, 1093, TUNING_CHOICES, v.tuning);
    // Only the four numeric fields are narrowed; the combo boxes keep their natural width.
    for (QLineEdit* e : {tempo, volume1, volume2, kudumVolume}) e->setMaximumWidth(70);

    auto* layout = new QGridLayout(&dialog);
    // Each label is the buddy of its control, so the label's text leads to that control.
    auto label = [&](const char* text, QWidget* buddy, int row, int column) {
        auto* l = new QLabel(QString::fromUtf8(text), &dialog);
        l->setBuddy(buddy);
        layout->addWidget(l, row, column);
    };
    label("Aheng :", ahenk, 0, 0);
    layout->addWidget(ahenk, 0, 1);
    label("Metronom: Dörtlük = ", tempo, 0, 2);
    layout->addWidget(tempo, 0, 3);
    label("1. Saz (telli / vurmali) :", first, 1, 0);
    layout->addWidget(first, 1, 1);
    label("Gücü : (%)", volume1, 1, 2);
    layout->addWidget(volume1, 1, 3);
    label("2. Saz (yayli / havali) :", second, 2, 0);
    layout->addWidget(second, 2, 1);
    label("Gücü : (%)", volume2, 2, 2);
    layout->addWidget(volume2, 2, 3);
    label("Kudüm :", kudum, 3, 0);
    layout->addWidget(kudum, 3, 1);
    label("Gücü : (%)", kudumVolume, 3, 2);
    layout->addWidget(kudumVolume, 3, 3);
    label("Ayar :", tuning, 4, 0);
    layout->addWidget(tuning, 4, 1);

    auto* buttons = new QHBoxLayout;
    auto* listen = Named(new QPushButton(QStringLiteral("&Dinle"), &dialog), 1091);
    auto* save = Named(new QPushButton(QStringLiteral("&Kaydet"), &dialog), 1092);
    auto* ok = Named(new QPushButton(QStringLiteral("&Tamam"), &dialog), 1);
    auto* cancel = Named(new QPushButton(QString::fromUtf8("İptal"), &dialog), 2);
    ok->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(listen);
    buttons->addWidget(save);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    // The button row spans row 5 across all four grid columns.
    layout->addLayout(buttons, 5, 0, 1, 4);

    // The controls into the values; a refused edit is shown and keeps its focus.
    auto read = [&]() -> bool {
        // Combo indexes go into the values unchecked; only the four texts pass through
        // ReadMidiEdits, and a non-empty reason from it makes read return false so Listen and Save
        // are skipped.
        v.ahenk = ahenk->currentIndex();
        v.instrument1 = first->currentIndex();
        v.instrument2 = second->currentIndex();
        v.kudumOff = kudum->currentIndex();
        v.tuning = tuning->currentIndex();
        const MidiEdits edits{U(tempo->text()), U(volume1->text()), U(volume2->text()),
                              U(kudumVolume->text())};
        const std::string refusal = ReadMidiEdits(edits, v);
        if (refusal.empty()) return true;
        prompter.MessageBox(MidiDialog::CAPTION, refusal, MessageIcon::Warning, MessageButtons::Ok);
        return false;
    };
    // An error box appears only when read succeeded, Listen reports Failed, and the status code is
    // not -1; a -1 status gets no box here.
    QObject::connect(listen, &QPushButton::clicked, &dialog, [&] {
        SequencerStatus status;
        if (read() && logic.Listen(prompter, ports, &status) == MidiDialog::Outcome::Failed &&
            status.code != -1)
            prompter.MessageBox("Midi: Cal", FluidSequencer::FailureText(status),
                                MessageIcon::Error, MessageButtons::Ok);
    });
    // A refused edit stops the save before the file chooser is asked for a path.
    QObject::connect(save, &QPushButton::clicked, &dialog, [&] {
        if (read()) logic.Save(prompter, chooser);
    });
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    // "İptal" (and Esc) keeps the tuning that was chosen before the dialog.
    const int tuningAtStart = v.tuning;
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    // Tied to the rejected signal rather than the cancel button, so the cancel button, Esc and
    // closing the window all restore the tuning the dialog opened with.
    QObject::connect(&dialog, &QDialog::rejected, &dialog,
                     [tuningAtStart] { StoreMidiTuning(tuningAtStart); });
    // The tuning is remembered as soon as it is chosen.
    QObject::connect(tuning, &QComboBox::currentIndexChanged, &dialog,
                     [](int index) { StoreMidiTuning(index); });
    // The lambdas above capture locals by reference, and those locals stay alive only until exec
    // returns and the dialog is destroyed.
    dialog.exec();
}
