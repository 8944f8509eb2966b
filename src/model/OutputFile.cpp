#include "model/OutputFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "model/OutputSteps.h"

using namespace output_steps;

namespace {

// The path with every symbolic link along the last component followed; false
// (errno set) on a loop.
bool FollowLinks(std::string path, std::string& target) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            target = path;
            return true;
        }
        std::vector<char> link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n < 0) return false;
        std::string to(link.data(), static_cast<std::size_t>(n));
        path = !to.empty() && to[0] == '/' ? to : DirectoryOf(path) + "/" + to;
    }
    errno = ELOOP;
    return false;
}

// The permissions a new file gets: what the user's umask allows of rw-rw-rw-.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Closes a descriptor, keeping errno.
void Close(int& fd) {
    if (fd < 0) return;
    const int code = errno;
    ::close(fd);
    errno = code;
    fd = -1;
}

// The backups of the file (device `dev`, inode `ino`) in `directory` whose
// writers have ended. They are known by the file's identity, so that one made
// while the file was written under one of its hard links is found under any.
std::vector<std::string> DeadBackups(const std::string& directory, dev_t dev, ino_t ino) {
    std::vector<std::string> found;
    const std::string key =
        std::string(BACKUP_FILE_MARK) + std::to_string(dev) + "-" + std::to_string(ino) + "-";
    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr) return found;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view entryName = entry->d_name;
        const std::size_t at = entryName.rfind(key);
        if (at == std::string_view::npos) continue;
        if (WriterGone(entryName.substr(at + key.size())))
            found.push_back(directory + "/" + std::string(entryName));
    }
    ::closedir(dir);
    return found;
}

}  // namespace

OutputFile::~OutputFile() {
    Abandon();
}

bool OutputFile::Fail(int error) {
    if (errno_ == 0) errno_ = error != 0 ? error : EIO;
    return false;
}

// Devices, FIFOs, pipes and standard output: written directly. A FIFO
// without a reader is refused instead of waiting for one.
bool OutputFile::OpenDirect(const std::string& path, bool seekable, std::string& error) {
    regular_ = false;
    inPlace_ = true;
    target_ = path;
    if (path == "-") {
        targetFd_ = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    } else {
        targetFd_ = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (targetFd_ >= 0) ::fcntl(targetFd_, F_SETFL, ::fcntl(targetFd_, F_GETFL) & ~O_NONBLOCK);
    }
    if (targetFd_ < 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    if (!seekable) {
        fd_ = targetFd_;
        writing_ = path == "-" ? "/dev/stdout" : path;
        return true;
    }
    tempFolder_.clear();
    fd_ = MakeMemoryFile();
    if (fd_ < 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        Abandon();
        return false;
    }
    writing_ = "/proc/self/fd/" + std::to_string(fd_);
    return true;
}

// A temporary file for a target written in place, when none can be made
// beside it: in the spare folder, else in memory.
bool OutputFile::MakeSpareTemporary() {
    tempFolder_ = SpareFolder();
    RemoveStaleTemporaries(tempFolder_);
    fd_ = MakeTemporary(tempFolder_, NameOf(target_), writing_);
    if (fd_ >= 0) return true;
    tempFolder_.clear();
    fd_ = MakeMemoryFile();
    if (fd_ < 0) return false;
    writing_ = "/proc/self/fd/" + std::to_string(fd_);
    return true;
}

bool OutputFile::Open(const std::string& path, std::string& error, OutputOptions options) {
    Abandon();
    path_ = path;
    errno_ = 0;
    written_ = 0;
    inPlace_ = false;
    regular_ = true;
    tempFolder_.clear();
    auto refuse = [&](int code, std::string_view reason = {}) {
        error = "cannot write " + path + ": " +
                (reason.empty() ? std::string(std::strerror(code)) : std::string(reason));
        Abandon();
        return false;
    };
    if (path.empty()) return refuse(ENOENT);
    if (path == "-") return OpenDirect(path, options.seekable, error);
    // Followed by the system, so that /dev/stdout on a pipe reaches the pipe.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
        return OpenDirect(path, options.seekable, error);
    if (!FollowLinks(path, target_)) return refuse(errno);

    struct stat old {};
    const bool exists = ::stat(target_.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return refuse(errno);
    if (exists && S_ISDIR(old.st_mode)) return refuse(EISDIR);
    if (exists && !S_ISREG(old.st_mode)) return OpenDirect(target_, options.seekable, error);
    if (exists && !options.replaceReadOnly && IsReadOnlyFile(target_))
        return refuse(EACCES, "the file is read-only");

    const std::string directory = DirectoryOf(target_);
    RemoveStaleTemporaries(directory);
    if (exists && !RestoreInterruptedWrite(target_, error)) {
        Abandon();
        return false;
    }

    bool inPlace = exists && old.st_nlink > 1;  // keeps the hard links
    fd_ = MakeTemporary(directory, NameOf(target_), writing_);
    if (fd_ < 0) {
        // No file can be made in the folder: an existing file is written in
        // place, with its temporary file elsewhere.
        if (!exists) return refuse(errno);
        inPlace = true;
    } else {
        tempFolder_ = directory;
        struct stat made {};
        if (!inPlace && exists && ::fstat(fd_, &made) == 0 &&
            (made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
            ::fchown(fd_, old.st_uid, old.st_gid) != 0) {
            // A new file cannot have the old one's owner and group: the old
            // file is written in place instead, so that they stay.
            inPlace = true;
        }
    }
    if (inPlace) {
        inPlace_ = true;
        targetFd_ = ::open(target_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (targetFd_ < 0) targetFd_ = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (targetFd_ < 0) return refuse(errno);
        if (fd_ < 0 && !MakeSpareTemporary()) return refuse(errno);
    }
    return true;
}

bool OutputFile::Write(std::string_view bytes) {
    if (fd_ < 0) return Fail(EBADF);
    if (errno_ != 0) return false;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Fail(n < 0 ? errno : ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(n));
        written_ += n;
    }
    return true;
}

bool OutputFile::CopyIntoTarget(std::string& kept) {
    // One writer at a time rewrites the file.
    while (::flock(targetFd_, LOCK_EX) != 0)
        if (errno != EINTR) return false;
    struct stat now {
    }, made{};
    if (::fstat(targetFd_, &now) != 0 || ::fstat(fd_, &made) != 0) return false;
    // Room for the new content before the first old byte changes.
    if (made.st_size > now.st_size &&
        ::fallocate(targetFd_, FALLOC_FL_KEEP_SIZE, 0, made.st_size) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS)
        return false;
    std::string backupPath;
    int backup =
        SaveBackup(targetFd_, tempFolder_, NameOf(target_), now.st_dev, now.st_ino, backupPath);
    if (backup < 0) return false;
    if (CopyAll(fd_, targetFd_) && ::ftruncate(targetFd_, made.st_size) == 0 &&
        ::fsync(targetFd_) == 0) {
        Close(backup);
        if (!backupPath.empty()) {
            ::unlink(backupPath.c_str());
            SyncFolder(tempFolder_);
        }
        return true;
    }
    const int code = errno;
    if (PutBack(backup, targetFd_)) {
        if (!backupPath.empty()) ::unlink(backupPath.c_str());
    } else {
        kept = backupPath;
    }
    Close(backup);
    errno = code;
    return false;
}

bool OutputFile::Commit(std::string& error) {
    std::string kept;  // a backup that could not be put back
    auto fail = [&](int code) {
        Fail(code);
        error = "cannot write " + path_ + ": " + std::strerror(errno_);
        if (!kept.empty()) error += " (the old content is kept in " + kept + ")";
        Abandon();
        return false;
    };
    if (fd_ < 0) return fail(errno_ != 0 ? errno_ : EBADF);
    if (errno_ != 0) return fail(errno_);
    if (!regular_) {
        // A device or pipe; the bytes of a seekable writer come from memory.
        if (fd_ != targetFd_) {
            const int memory = fd_;
            fd_ = targetFd_;
            std::vector<char> buffer(1 << 16);
            for (off_t at = 0;;) {
                const ssize_t n = ::pread(memory, buffer.data(), buffer.size(), at);
                if (n < 0 && errno == EINTR) continue;
                if (n == 0) break;
                if (n < 0 || !Write(std::string_view(buffer.data(), static_cast<std::size_t>(n)))) {
                    const int code = n < 0 ? errno : errno_;
                    ::close(memory);
                    return fail(code);
                }
                at += n;
            }
            ::close(memory);
        }
        if (::fsync(targetFd_) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP)
            return fail(errno);
    } else if (inPlace_) {
        if (!CopyIntoTarget(kept)) return fail(errno);
    } else {
        if (::fsync(fd_) != 0) return fail(errno);
        struct stat old {};
        const bool exists = ::stat(target_.c_str(), &old) == 0;
        if (exists) {
            const int from = ::open(target_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
            if (from >= 0) {
                CopyExtendedAttributes(from, fd_);
                ::close(from);
            }
        }
        if (::fchmod(fd_, exists ? (old.st_mode & 07777) : NewFileMode()) != 0) return fail(errno);
    }
    // The target's descriptor: closed last, for a device its close can fail.
    if (fd_ != targetFd_) {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && errno != EINTR && !inPlace_) return fail(errno);
    }
    if (targetFd_ >= 0) {
        const int fd = targetFd_;
        targetFd_ = -1;
        fd_ = -1;
        if (::close(fd) != 0 && errno != EINTR) return fail(errno);
    }
    if (!inPlace_) {
        if (::rename(writing_.c_str(), target_.c_str()) != 0) return fail(errno);
        writing_.clear();
        if (!SyncFolder(DirectoryOf(target_))) return fail(errno);
    }
    Abandon();  // the temporary file of an in-place write goes
    return true;
}

void OutputFile::Abandon() {
    if (fd_ >= 0 && fd_ != targetFd_) ::close(fd_);
    if (targetFd_ >= 0) ::close(targetFd_);
    fd_ = -1;
    targetFd_ = -1;
    if (regular_ && !tempFolder_.empty() && !writing_.empty()) ::unlink(writing_.c_str());
    writing_.clear();
    tempFolder_.clear();
}

bool RestoreInterruptedWrite(const std::string& path, std::string& error, bool* restored) {
    if (restored != nullptr) *restored = false;
    std::string target;
    struct stat st {};
    if (!FollowLinks(path, target) || ::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return true;
    std::vector<std::string> backups = DeadBackups(DirectoryOf(target), st.st_dev, st.st_ino);
    if (DirectoryOf(target) != SpareFolder()) {
        for (std::string& b : DeadBackups(SpareFolder(), st.st_dev, st.st_ino))
            backups.push_back(std::move(b));
    }
    if (backups.empty()) return true;
    // One writer's backup is put back; more than one would mean the later
    // ones were made of an already broken file, so the oldest is taken.
    std::string oldest = backups.front();
    struct stat best {};
    ::stat(oldest.c_str(), &best);
    for (const std::string& b : backups) {
        struct stat bs {};
        if (::stat(b.c_str(), &bs) == 0 && bs.st_mtim.tv_sec < best.st_mtim.tv_sec) {
            oldest = b;
            best = bs;
        }
    }
    int to = ::open(target.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    bool ok = to >= 0;
    while (ok && ::flock(to, LOCK_EX) != 0)
        if (errno != EINTR) ok = false;
    // Opened under the lock: a writer that only looked dead (another PID
    // namespace) and has finished since has removed its backup.
    int from = ok ? ::open(oldest.c_str(), O_RDONLY | O_CLOEXEC) : -1;
    if (ok && from < 0 && errno == ENOENT) {
        Close(to);
        return true;
    }
    ok = ok && from >= 0 && PutBack(from, to);
    Close(from);
    Close(to);
    if (!ok) {
        error = "cannot put back the old content of " + path + " from " + oldest + ": " +
                std::strerror(errno);
        return false;
    }
    for (const std::string& b : backups) ::unlink(b.c_str());
    SyncFolder(DirectoryOf(oldest));
    if (restored != nullptr) *restored = true;
    return true;
}

bool IsReadOnlyFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return (st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}
