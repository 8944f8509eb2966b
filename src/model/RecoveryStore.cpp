/*
 * Keeps recovery copies of scores in per-run session folders and finds the copies left by runs
 * that ended. The constructor makes this run's folder and holds an flock on its lock file until
 * the destructor. SessionIsOver probes another folder by trying the same lock, so Left and Tidy
 * skip the folders of live runs. Each copy is a score file plus a key=value info text written by
 * RecoveryInfoText and read by ParseRecoveryInfo. Adopt moves a left copy by rename, so when two
 * runs race for it only one gets it.
 */
#include "model/RecoveryStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "model/ScoreFile.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* LOCK_NAME = "lock";

// Whether the run that owns a session folder is over: its lock can be taken
// (or it has none left). The lock taken to find out is let go at once.
bool SessionIsOver(const fs::path& session) {
    const int fd = ::open((session / LOCK_NAME).c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT;
    const bool over = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return over;
}

// Whether a folder still holds a copy.
bool HoldsCopies(const fs::path& session) {
    // A folder that cannot be listed counts as holding no copies.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(session, ec))
        if (entry.path().extension() == ".rvk") return true;
    return false;
}

fs::path InfoPathOf(const fs::path& score) {
    fs::path info = score;
    return info.replace_extension(".info");
}

// ParseRecoveryInfo splits on line feeds, so each value must stay on one line: the title "a", line
// feed, "b" is written as a backslash-n pair between them. A backslash is doubled so the escapes
// stay unambiguous.
std::string Escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// A backslash before any character other than n or r yields that character; a lone backslash at
// the end is kept.
std::string Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        out += c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return out;
}

}  // namespace

std::string RecoveryInfoText(const RecoveryInfo& info) {
    return "path=" + Escape(info.originalPath) + "\ntitle=" + Escape(info.title) +
           "\nsaved=" + std::to_string(info.savedAt) + "\ndamaged=" + std::to_string(info.damaged) +
           "\n";
}

// Only the first '=' splits a line, so values may hold '='. Lines without one and unknown keys are
// skipped, a repeated key keeps its last value, and a number that does not parse reads as 0, which
// Left treats as having no time.
RecoveryInfo ParseRecoveryInfo(std::string_view text) {
    RecoveryInfo info;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, eq);
        const std::string value = Unescape(line.substr(eq + 1));
        if (key == "path")
            info.originalPath = value;
        else if (key == "title")
            info.title = value;
        else if (key == "saved")
            info.savedAt = std::atoll(value.c_str());
        else if (key == "damaged")
            info.damaged = std::atoi(value.c_str());
    }
    return info;
}

RecoveryStore::RecoveryStore(std::string folder) : folder_(std::move(folder)) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // The folder holds the user's unsaved work: nobody else reads it.
    ::chmod(folder_.c_str(), 0700);
    // The name is the PID and the current time in seconds. A folder of the same name is reused,
    // since create_directories then returns false without setting ec.
    const std::string name = std::to_string(::getpid()) + "-" +
                             std::to_string(static_cast<long long>(std::time(nullptr)));
    session_ = (fs::path(folder_) / name).string();
    if (!fs::create_directories(session_, ec) && ec) {
        error_ = "cannot make " + session_ + ": " + ec.message();
        return;
    }
    const std::string lock = (fs::path(session_) / LOCK_NAME).string();
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // LOCK_NB makes a lock that is already held fail at once instead of waiting. lockFd_ is set
    // only after this succeeds, so Ok() stays false after any failure above.
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error_ = "cannot lock " + lock + ": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return;
    }
    lockFd_ = fd;
}

RecoveryStore::~RecoveryStore() {
    if (lockFd_ < 0) return;
    std::error_code ec;
    // The folder is removed while the lock is still held, so another run's SessionIsOver keeps
    // treating it as live until the removal is done.
    fs::remove_all(session_, ec);
    ::close(lockFd_);
}

bool RecoveryStore::Write(int slot, std::string_view scoreBytes, const RecoveryInfo& info,
                          std::string& error) {
    if (!Ok()) {
        error = error_;
        return false;
    }
    const fs::path score = fs::path(session_) / (std::to_string(slot) + ".rvk");
    // The score first: a copy without its info still opens, under its file name.
    return WriteFileBytes(score.string(), scoreBytes, error) &&
           WriteFileBytes(InfoPathOf(score).string(), RecoveryInfoText(info), error);
}

void RecoveryStore::Remove(int slot) {
    // Slots start at 1 and Adopt returns 0 on failure, so a slot of 0 or below names no copy;
    // errors from removal are ignored.
    if (!Ok() || slot <= 0) return;
    const fs::path score = fs::path(session_) / (std::to_string(slot) + ".rvk");
    std::error_code ec;
    fs::remove(score, ec);
    fs::remove(InfoPathOf(score), ec);
}

std::vector<RecoveredScore> RecoveryStore::Left() const {
    std::vector<RecoveredScore> left;
    std::error_code ec;
    for (const auto& session : fs::directory_iterator(folder_, ec)) {
        if (!session.is_directory(ec) || session.path() == fs::path(session_)) continue;
        if (!SessionIsOver(session.path())) continue;
        for (const auto& entry : fs::directory_iterator(session.path(), ec)) {
            if (entry.path().extension() != ".rvk" || !entry.is_regular_file(ec)) continue;
            RecoveredScore copy;
            copy.scorePath = entry.path().string();
            std::string text, readError;
            if (ReadFileBytes(InfoPathOf(entry.path()).string(), text, readError))
                copy.info = ParseRecoveryInfo(text);
            // No info file, or one without a readable time, leaves savedAt at 0. The score's
            // modification time is then moved from the file clock to the system clock by the
            // difference between the two clocks' present times, which is approximate.
            if (copy.info.savedAt == 0) {
                const auto written = fs::last_write_time(entry.path(), ec);
                copy.info.savedAt = std::chrono::duration_cast<std::chrono::seconds>(
                                        (written - fs::file_time_type::clock::now()) +
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count();
            }
            left.push_back(std::move(copy));
        }
    }
    // Equal times are ordered by path, so the list does not depend on directory order.
    std::sort(left.begin(), left.end(), [](const RecoveredScore& a, const RecoveredScore& b) {
        return a.info.savedAt > b.info.savedAt ||
               (a.info.savedAt == b.info.savedAt && a.scorePath < b.scorePath);
    });
    return left;
}

int RecoveryStore::Adopt(const RecoveredScore& copy, std::string& error) {
    if (!Ok()) {
        error = error_;
        return 0;
    }
    const int slot = NewSlot();
    const fs::path score = fs::path(session_) / (std::to_string(slot) + ".rvk");
    std::error_code ec;
    // The rename moves the copy whole or fails; when another run has renamed it first, the source
    // is gone and this run gets the error. The slot taken above is used up even then.
    fs::rename(copy.scorePath, score, ec);
    if (ec) {
        error = "cannot take " + copy.scorePath + ": " + ec.message();
        return 0;
    }
    // An error here is ignored, and the copy keeps only its score file.
    fs::rename(InfoPathOf(copy.scorePath), InfoPathOf(score), ec);
    const fs::path from = fs::path(copy.scorePath).parent_path();
    if (!HoldsCopies(from)) fs::remove_all(from, ec);
    return slot;
}

void RecoveryStore::Discard(const RecoveredScore& copy) {
    std::error_code ec;
    fs::remove(copy.scorePath, ec);
    fs::remove(InfoPathOf(copy.scorePath), ec);
    const fs::path from = fs::path(copy.scorePath).parent_path();
    // Unlike in Adopt, the folder stays while its run still holds the lock.
    if (SessionIsOver(from) && !HoldsCopies(from)) fs::remove_all(from, ec);
}

void RecoveryStore::Tidy() const {
    std::error_code ec;
    // The folders are collected first and removed after the listing ends, so the removals do not
    // disturb the directory iteration.
    std::vector<fs::path> gone;
    for (const auto& session : fs::directory_iterator(folder_, ec))
        if (session.is_directory(ec) && session.path() != fs::path(session_) &&
            SessionIsOver(session.path()) && !HoldsCopies(session.path()))
            gone.push_back(session.path());
    for (const fs::path& p : gone) fs::remove_all(p, ec);
}
