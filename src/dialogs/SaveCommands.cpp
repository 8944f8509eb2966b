/*
 * Carries out the save commands and the close question through two ports: Prompter for questions
 * and ScorePathChooser for the file name. MayCloseScore calls SaveScore, SaveScore may turn into
 * SaveScoreAs, and both end in WriteScoreFile. WriteScoreFile alone writes the file and updates
 * the document's path. A damaged load (loadError not 0) changes both the question asked and the
 * suggested name, while SuggestedPath and FileNameFromTitle build the default names.
 */
#include "dialogs/SaveCommands.h"

#include <filesystem>

#include "model/CRuvenkDoc.h"
#include "model/OutputFile.h"
#include "model/ScoreFile.h"
#include "platform/Prompter.h"

std::string FileTitle(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

std::string FileNameFromTitle(std::string_view title) {
    std::string name;
    // For example, "Op. 2: Saz/Semai" gives "Op. 2 Saz Semai": the colon becomes a space that
    // merges with the next one.
    for (char c : title) {
        const auto b = static_cast<unsigned char>(c);
        // Folder separators, the characters other systems forbid in names,
        // and control characters become spaces; runs of spaces one.
        const bool bad = b < 0x20 || b == 0x7f ||
                         std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
        const char out = bad ? ' ' : c;
        // Spaces at the start are dropped as well as repeated ones.
        if (out == ' ' && (name.empty() || name.back() == ' ')) continue;
        name += out;
    }
    while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
    while (!name.empty() && name.front() == '.') name.erase(0, 1);
    // Names are kept under 100 bytes, cut between characters.
    if (name.size() > 100) {
        std::size_t cut = 100;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
        while (!name.empty() && name.back() == ' ') name.pop_back();
    }
    return name;
}

std::string SuggestedPath(const CRuvenkDoc& doc, const std::string& windowTitle,
                          std::string_view extension) {
    // A saved score keeps its folder and stem: "/a/b.rvk" with "mid" gives "/a/b.mid".
    if (!doc.pathName.empty())
        return std::filesystem::path(doc.pathName)
            .replace_extension(std::string(extension))
            .string();
    // A title may hold dots ("Op. 2"): the extension is added, never replaced.
    std::string name = FileNameFromTitle(doc.title);
    if (name.empty()) name = FileNameFromTitle(windowTitle);
    // Both titles may reduce to nothing, hence the fixed fallback.
    if (name.empty()) name = "Ruvenk";
    return name + "." + std::string(extension);
}

std::string SaveQuestion(const std::string& title) {
    return "\"" + title + "\" dosyasındaki değişiklikler kaydedilsin mi?";
}

std::string ReadOnlyQuestion(const std::string& path) {
    return "Dosya salt okunur:\n" + path + "\n\nYine de üzerine yazılsın mı?";
}

std::string DamagedSaveQuestion(const std::string& path) {
    return "Bu nota hasarlı bir dosyadan açıldı; dosyanın okunamayan kısmı notada yok:\n" + path +
           "\n\nÖzgün dosyanın üzerine kaydedilirse o kısım kaybolur.\nNota yeni bir adla "
           "kaydedilsin mi?\n\n(Hayır: özgün dosyanın üzerine yazılır.)";
}

std::string RecoveredName(const std::string& path) {
    std::filesystem::path p(path);
    // For example, "/notes/saz.rvk" gives "/notes/saz (kurtarılan).rvk".
    return (p.parent_path() / (p.stem().string() + " (kurtarılan)." + std::string(SCORE_EXTENSION)))
        .string();
}

bool WriteScoreFile(CRuvenkDoc& doc, const std::string& path, Prompter& prompter) {
    // A read-only file is replaced only when the user says so.
    const bool readOnly = IsReadOnlyFile(path);
    // The read-only finding is also passed on to WriteFileBytes.
    if (readOnly && prompter.MessageBox(std::string(APP_CAPTION), ReadOnlyQuestion(path),
                                        MessageIcon::Question,
                                        MessageButtons::YesNo) != MessageAnswer::Yes)
        return false;
    // Writing the bytes marks the document saved; a write that fails must not.
    const int version = doc.fileVersion;
    // These are saved before WriteToBytes, which changes them, so a failed write can put them
    // back.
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
    std::string suggested = SuggestedPath(doc, title, SCORE_EXTENSION);
    // A score read from a damaged file is offered a new name beside it.
    if (doc.loadError != 0 && !doc.pathName.empty()) suggested = RecoveredName(doc.pathName);
    std::optional<std::string> path = chooser.ChooseScorePath(suggested);
    // An empty path counts as a cancel.
    if (!path || path->empty()) return false;
    return WriteScoreFile(doc, *path, prompter);
}

bool SaveScore(CRuvenkDoc& doc, const std::string& title, Prompter& prompter,
               ScorePathChooser& chooser) {
    // The damaged original is replaced only when the user says so.
    if (doc.loadError != 0 && !doc.pathName.empty()) {
        // Yes leaves for Save As, No falls through to the normal save over the original, and any
        // other answer cancels.
        switch (prompter.MessageBox(std::string(APP_CAPTION), DamagedSaveQuestion(doc.pathName),
                                    MessageIcon::Warning, MessageButtons::YesNoCancel)) {
            case MessageAnswer::Yes:
                return SaveScoreAs(doc, title, prompter, chooser);
            case MessageAnswer::No:
                break;
            default:
                return false;
        }
    }
    // The document decides whether to save, save under a new name, or do nothing.
    switch (doc.ChooseSave()) {
        case CRuvenkDoc::SaveChoice::Nothing:
            return false;
        case CRuvenkDoc::SaveChoice::SaveAs:
            return SaveScoreAs(doc, title, prompter, chooser);
        case CRuvenkDoc::SaveChoice::Save:
            break;
    }
    // A score without a file always needs a name.
    if (doc.pathName.empty()) return SaveScoreAs(doc, title, prompter, chooser);
    return WriteScoreFile(doc, doc.pathName, prompter);
}

bool MayCloseScore(CRuvenkDoc& doc, const std::string& title, Prompter& prompter,
                   ScorePathChooser& chooser) {
    // An unmodified score closes without a question.
    if (!doc.IsModified()) return true;
    switch (prompter.MessageBox(std::string(APP_CAPTION), SaveQuestion(title), MessageIcon::Warning,
                                MessageButtons::YesNoCancel)) {
        case MessageAnswer::Yes:
            // The save's result decides, so a cancelled or failed save keeps the window open.
            return SaveScore(doc, title, prompter, chooser);
        case MessageAnswer::No:
            return true;
        default:
            return false;
    }
}
