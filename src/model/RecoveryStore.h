// Recovery copies of changed scores, so that a crash, a power cut or a killed
// process loses at most the changes since the last copy.
//
// The copies live in a folder of the user's data, never beside the user's
// files. Each run of the editor keeps its copies in a session folder of its
// own, "PID-TIME", holding an advisory lock on its "lock" file for as long as
// it runs: the lock goes with the process however it ends, so a session folder
// whose lock can be taken belongs to a run that is over, and its copies are
// offered at the next start. A copy is the score file "SLOT.rvk" and a small
// text "SLOT.info" (the score's own file, its title, when it was copied), both
// written through the safe output file (a temporary file renamed into place),
// so a kill in the middle of a copy leaves the previous copy whole.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct RecoveryInfo {
    std::string originalPath;  // the score's file; empty for a score never saved
    std::string title;         // the title its window showed
    long long savedAt = 0;     // when the copy was made, seconds since 1970
    int damaged = 0;           // the read error of the score's file (its loadError)
};

// A copy left by a run that is over.
struct RecoveredScore {
    std::string scorePath;  // the copy's score file
    RecoveryInfo info;
};

class RecoveryStore {
public:
    // Opens this run's session folder inside `folder` (made when missing). On
    // failure Ok() is false, Error() says why, and the store writes nothing.
    explicit RecoveryStore(std::string folder);
    // A run that ends normally leaves nothing behind: its session folder goes
    // with the copies still in it (their scores were saved or given up).
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    bool Ok() const { return lockFd_ >= 0; }
    const std::string& Error() const { return error_; }
    const std::string& Folder() const { return folder_; }
    const std::string& SessionFolder() const { return session_; }

    // A slot for one more score's copy (from 1).
    int NewSlot() { return ++lastSlot_; }
    // Writes or replaces the copy in `slot`; false with the reason.
    bool Write(int slot, std::string_view scoreBytes, const RecoveryInfo& info, std::string& error);
    // The copy in `slot` is no longer needed (the score was saved or closed).
    void Remove(int slot);

    // The copies left by runs that are over, newest first.
    std::vector<RecoveredScore> Left() const;
    // Takes a left copy into this run's session; its new slot, or 0 (with
    // the reason) when it could not be taken (another run took it first).
    int Adopt(const RecoveredScore& copy, std::string& error);
    // Deletes a left copy for good.
    static void Discard(const RecoveredScore& copy);
    // Removes the folders of runs that are over and left no copy.
    void Tidy() const;

private:
    std::string folder_;
    std::string session_;
    std::string error_;
    int lockFd_ = -1;
    int lastSlot_ = 0;
};

// The text of a copy's info file, and back.
std::string RecoveryInfoText(const RecoveryInfo& info);
RecoveryInfo ParseRecoveryInfo(std::string_view text);
