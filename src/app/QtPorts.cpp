/*
 * Qt implementations of the platform ports used by the core. QtPrompter builds a QMessageBox with
 * Turkish buttons and maps the clicked button back to a MessageAnswer; the two file choosers share
 * AskForSavePath, a QFileDialog in save mode; QtStopWindow runs a modal window with one button
 * and, when whilePlaying is set, calls it every 40 ms until the window closes.
 */
#include "app/QtPorts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

MessageAnswer QtPrompter::MessageBox(const std::string& caption, const std::string& text,
                                     MessageIcon icon, MessageButtons buttons) {
    // The QPointer parent becomes null if that widget is deleted, and the box then opens without a
    // parent.
    QMessageBox box(parent_);
    box.setWindowTitle(Q(caption));
    box.setText(Q(text));
    switch (icon) {
        case MessageIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case MessageIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MessageIcon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case MessageIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case MessageIcon::Error:
            box.setIcon(QMessageBox::Critical);
            break;
    }
    // The buttons carry the texts of a Turkish system.
    auto add = [&](const char* label, QMessageBox::ButtonRole role, MessageAnswer answer) {
        // Each button carries its MessageAnswer as a dynamic property, so the result is read from
        // the button itself instead of a standard-button code.
        QPushButton* b = box.addButton(QString::fromUtf8(label), role);
        b->setProperty("answer", static_cast<int>(answer));
        return b;
    };
    // In each case the last button added becomes the escape button: "Tamam" when it is alone,
    // "&Hayır" for yes/no, "İptal" otherwise.
    QPushButton* escape = nullptr;
    switch (buttons) {
        case MessageButtons::Ok:
            escape = add("Tamam", QMessageBox::AcceptRole, MessageAnswer::Ok);
            break;
        case MessageButtons::OkCancel:
            add("Tamam", QMessageBox::AcceptRole, MessageAnswer::Ok);
            escape = add("İptal", QMessageBox::RejectRole, MessageAnswer::Cancel);
            break;
        case MessageButtons::YesNo:
            add("&Evet", QMessageBox::YesRole, MessageAnswer::Yes);
            escape = add("&Hayır", QMessageBox::NoRole, MessageAnswer::No);
            break;
        case MessageButtons::YesNoCancel:
            add("&Evet", QMessageBox::YesRole, MessageAnswer::Yes);
            add("&Hayır", QMessageBox::NoRole, MessageAnswer::No);
            escape = add("İptal", QMessageBox::RejectRole, MessageAnswer::Cancel);
            break;
    }
    box.setEscapeButton(escape);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // When the box closes without a clicked button, the escape button's answer is returned, so the
    // result is always one of the offered answers.
    if (clicked == nullptr) clicked = escape;
    return static_cast<MessageAnswer>(clicked->property("answer").toInt());
}

namespace {

// "Midi (*.mid)|*.mid" as a Qt filter: "Midi (*.mid)".
QString QtFilter(const std::string& filter) {
    // Without a bar, find gives npos and substr keeps the whole text, so a filter with no bar
    // passes through unchanged.
    const std::size_t bar = filter.find('|');
    return Q(filter.substr(0, bar));
}

std::optional<std::string> AskForSavePath(QWidget* parent, const QString& filter,
                                          const QString& suffix, const QString& suggested,
                                          bool confirmOverwrite) {
    QFileDialog dialog(parent, QString::fromUtf8("Farklı Kaydet"), suggested, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    // The option is inverted: asking before overwrite means leaving DontConfirmOverwrite off.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !confirmOverwrite);
    // Cancelling or selecting nothing gives nullopt; otherwise only the first selected file is
    // returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return U(dialog.selectedFiles().front());
}

}  // namespace

std::optional<std::string> QtFileChooser::ChooseSaveFile(const SaveFileRequest& request) {
    // The suggested path comes from the constructor, not from the request.
    return AskForSavePath(parent_, QtFilter(request.filter), Q(request.defaultExtension),
                          Q(suggested_), request.askBeforeOverwrite);
}

std::optional<std::string> QtScorePathChooser::ChooseScorePath(const std::string& suggested) {
    // Score paths always ask before overwriting and always use the score filter and extension.
    return AskForSavePath(parent_, Q(SCORE_FILTER), Q(SCORE_EXTENSION), Q(suggested), true);
}

// The window's title is the whole prompt; the body has only the button box.
void QtStopWindow::WaitWhilePlaying(Sequencer& sequencer) {
    QDialog dialog(parent_);
    dialog.setWindowTitle(QString::fromUtf8(CAPTION));
    dialog.setObjectName("stopWindow");
    auto* layout = new QVBoxLayout(&dialog);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok = buttons->addButton(QStringLiteral("Tamam"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    dialog.setMinimumWidth(380);
    // The timer lives on the stack for the length of exec; 40 ms gives the 25 calls a second the
    // header describes, and without whilePlaying no timer runs at all.
    QTimer poll;
    if (whilePlaying) {
        QObject::connect(&poll, &QTimer::timeout, &dialog, [this, &sequencer] { whilePlaying(sequencer); });
        poll.start(40);
    }
    // Returns once the window is closed in any way; the sequencer is touched here only through
    // whilePlaying.
    dialog.exec();
}
