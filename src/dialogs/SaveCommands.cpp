#include "dialogs/SaveCommands.h"

#include <filesystem>

#include "model/CRuvenkDoc.h"
#include "model/OutputFile.h"
#include "model/ScoreFile.h"
#include "platform/Prompter.h"

std::string FileTitle(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

std::string SaveQuestion(const std::string& title) {
    return "\"" + title + "\" dosyasındaki değişiklikler kaydedilsin mi?";
}

std::string ReadOnlyQuestion(const std::string& path) {
    return "Dosya salt okunur:\n" + path + "\n\nYine de üzerine yazılsın mı?";
}

bool WriteScoreFile(CRuvenkDoc& doc, const std::string& path, Prompter& prompter) {
    // A read-only file is replaced only when the user says so.
    const bool readOnly = IsReadOnlyFile(path);
    if (readOnly && prompter.MessageBox(std::string(APP_CAPTION), ReadOnlyQuestion(path),
                                        MessageIcon::Question,
                                        MessageButtons::YesNo) != MessageAnswer::Yes)
        return false;
    // Writing the bytes marks the document saved; a write that fails must not.
    const int version = doc.fileVersion;
    const int pending = doc.pendingAction;
    const bool modified = doc.IsModified();
    const std::string bytes = doc.WriteToBytes();
    std::string error;
    if (!WriteFileBytes(path, bytes, error, readOnly)) {
        doc.fileVersion = version;
        doc.pendingAction = pending;
        doc.SetModifiedFlag(modified);
        prompter.MessageBox(std::string(APP_CAPTION),
                            "Dosya kaydedilemedi:\n" + path + "\n\n" + error, MessageIcon::Error,
                            MessageButtons::Ok);
        return false;
    }
    doc.pathName = path;
    doc.loadError = 0;  // the file now holds the whole score
    return true;
}

bool SaveScoreAs(CRuvenkDoc& doc, const std::string& title, Prompter& prompter,
                 ScorePathChooser& chooser) {
    std::string suggested = doc.pathName;
    if (suggested.empty()) {
        const std::filesystem::path name =
            std::filesystem::path(title).replace_extension(SCORE_EXTENSION);
        suggested = name.string();
    }
    std::optional<std::string> path = chooser.ChooseScorePath(suggested);
    if (!path || path->empty()) return false;
    return WriteScoreFile(doc, *path, prompter);
}

bool SaveScore(CRuvenkDoc& doc, const std::string& title, Prompter& prompter,
               ScorePathChooser& chooser) {
    switch (doc.ChooseSave()) {
        case CRuvenkDoc::SaveChoice::Nothing:
            return false;
        case CRuvenkDoc::SaveChoice::SaveAs:
            return SaveScoreAs(doc, title, prompter, chooser);
        case CRuvenkDoc::SaveChoice::Save:
            break;
    }
    if (doc.pathName.empty()) return SaveScoreAs(doc, title, prompter, chooser);
    return WriteScoreFile(doc, doc.pathName, prompter);
}

bool MayCloseScore(CRuvenkDoc& doc, const std::string& title, Prompter& prompter,
                   ScorePathChooser& chooser) {
    if (!doc.IsModified()) return true;
    switch (prompter.MessageBox(std::string(APP_CAPTION), SaveQuestion(title), MessageIcon::Warning,
                                MessageButtons::YesNoCancel)) {
        case MessageAnswer::Yes:
            return SaveScore(doc, title, prompter, chooser);
        case MessageAnswer::No:
            return true;
        default:
            return false;
    }
}
