// Saving a score: "&Kaydet" with the old-version question, "&Farklı Kaydet..."
// with the ".rvk" filter, and the question when a modified score is closed.
// A save writes through a temporary file beside the target and replaces the
// old file only after a complete write; a failed save is reported and leaves
// the old file and the document's modified mark as they were.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class CRuvenkDoc;
class Prompter;

inline constexpr std::string_view APP_CAPTION = "Ruvenk";
inline constexpr std::string_view SCORE_EXTENSION = "rvk";
inline constexpr std::string_view SCORE_FILTER = "Ruvenk Dosyaları (*.rvk)";

// Port: the save-file dialog for scores (filter SCORE_FILTER, asks before
// overwriting). Nothing when the user cancels.
class ScorePathChooser {
public:
    virtual ~ScorePathChooser() = default;
    virtual std::optional<std::string> ChooseScorePath(const std::string& suggested) = 0;
};

// Writes the score to `path`; a read-only file is replaced only when the user
// answers Yes to ReadOnlyQuestion. On success the document takes the path, is
// version 21 and unmodified; on failure a message names the file and the
// reason, and the document is as before.
bool WriteScoreFile(CRuvenkDoc& doc, const std::string& path, Prompter& prompter);

// "&Farklı Kaydet...": a name (SuggestedPath offered; beside a damaged file a
// new one), then the write.
bool SaveScoreAs(CRuvenkDoc& doc, const std::string& title, Prompter& prompter,
                 ScorePathChooser& chooser);

// "&Kaydet": a score read from a damaged file asks first (Yes, the default:
// "&Farklı Kaydet..." with a new name; No: over the original); a score from an
// old file asks; a score without a file asks for a name. True when the score
// was written.
bool SaveScore(CRuvenkDoc& doc, const std::string& title, Prompter& prompter,
               ScorePathChooser& chooser);

// Closing: a modified score asks whether to save it. True when the window may
// close (saved, or the changes given up); false on cancel or a failed save.
bool MayCloseScore(CRuvenkDoc& doc, const std::string& title, Prompter& prompter,
                   ScorePathChooser& chooser);

// The question asked before a read-only file is replaced.
std::string ReadOnlyQuestion(const std::string& path);
// The question asked before a score read from a damaged file is saved.
std::string DamagedSaveQuestion(const std::string& path);
// The name offered for a score read from a damaged file: "NAME (kurtarılan).rvk"
// beside it.
std::string RecoveredName(const std::string& path);
// The question asked when a modified score is closed.
std::string SaveQuestion(const std::string& title);
// A file name (without extension) made of a score's title: characters no
// file name may hold become spaces; empty when nothing is left.
std::string FileNameFromTitle(std::string_view title);
// The path offered when a score is saved or exported with `extension`: the
// score's own file with that extension; for a score without a file, a name
// from its title (else from the window's title) in no folder.
std::string SuggestedPath(const CRuvenkDoc& doc, const std::string& windowTitle,
                          std::string_view extension);
// The title of a score shown in its window: the file's name, or the new name.
std::string FileTitle(const std::string& path);
