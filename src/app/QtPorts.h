// The small ports on Qt: message boxes, the save-file dialogs (MIDI files and
// scores) and the window that waits while a MIDI file plays.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "dialogs/SaveCommands.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"
#include "platform/Sequencer.h"

class QtPrompter : public Prompter {
public:
    explicit QtPrompter(QWidget* parent) : parent_(parent) {}
    MessageAnswer MessageBox(const std::string& caption, const std::string& text, MessageIcon icon,
                             MessageButtons buttons) override;

private:
    QPointer<QWidget> parent_;
};

// "Midi (*.mid)": asks before overwriting, adds the default extension, and
// offers `suggested` (the score's name and folder).
class QtFileChooser : public FileChooser {
public:
    explicit QtFileChooser(QWidget* parent, std::string suggested = {})
        : parent_(parent), suggested_(std::move(suggested)) {}
    std::optional<std::string> ChooseSaveFile(const SaveFileRequest& request) override;

private:
    QPointer<QWidget> parent_;
    std::string suggested_;
};

// "Ruvenk Dosyaları (*.rvk)" for "&Farklı Kaydet...".
class QtScorePathChooser : public ScorePathChooser {
public:
    explicit QtScorePathChooser(QWidget* parent) : parent_(parent) {}
    std::optional<std::string> ChooseScorePath(const std::string& suggested) override;

private:
    QPointer<QWidget> parent_;
};

// The stop window: "    Bitince ya da önceden durdurmak icin bas :" with one
// button "Tamam"; modal; the music plays until the user closes it.
class QtStopWindow : public StopWindow {
public:
    static constexpr const char* CAPTION = "    Bitince ya da önceden durdurmak icin bas :";
    explicit QtStopWindow(QWidget* parent) : parent_(parent) {}
    void WaitWhilePlaying(Sequencer& sequencer) override;
    // Called about 25 times a second while the window waits.
    std::function<void(Sequencer&)> whilePlaying;

private:
    QPointer<QWidget> parent_;
};

// A UTF-8 text of the core as a QString, and back.
inline QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string U(const QString& text) {
    return text.toStdString();
}
