// Port: the save-file dialog.
#pragma once

#include <optional>
#include <string>

struct SaveFileRequest {
    std::string defaultExtension;  // "mid"
    std::string filter;            // "Midi (*.mid)|*.mid"
    bool askBeforeOverwrite = true;
};

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The chosen path, or nothing when the user cancels.
    virtual std::optional<std::string> ChooseSaveFile(const SaveFileRequest& request) = 0;
};
