#include "model/OutputFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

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

// Removes temporary files of ours for this target whose writer is gone: a
// save killed between its write and its rename leaves one behind.
void RemoveStaleTemporaries(const std::string& directory, const std::string& prefix) {
    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) continue;
        // PID "-" six characters
        const std::string_view rest = name.substr(prefix.size());
        const std::size_t dash = rest.find('-');
        if (dash == 0 || dash == std::string_view::npos || rest.size() != dash + 7) continue;
        long pid = 0;
        bool digits = true;
        for (char c : rest.substr(0, dash)) {
            if (c < '0' || c > '9' || pid > 100000000) digits = false;
            pid = pid * 10 + (c - '0');
        }
        if (!digits || pid <= 0) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;  // alive
        const std::string path = directory + "/" + std::string(name);
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
            ::unlink(path.c_str());
    }
    ::closedir(dir);
}

// The prefix of our temporary files for a target name; long names are cut so
// that the temporary name still fits.
std::string TemporaryPrefix(const std::string& name) {
    return name.substr(0, std::min<std::size_t>(name.size(), 200)) + std::string(TEMP_FILE_MARK);
}

}  // namespace

OutputFile::~OutputFile() { Abandon(); }

bool OutputFile::Fail(int error) {
    if (errno_ == 0) errno_ = error != 0 ? error : EIO;
    return false;
}

bool OutputFile::Open(const std::string& path, std::string& error, OutputOptions options) {
    Abandon();
    path_ = path;
    errno_ = 0;
    written_ = 0;
    inPlace_ = false;
    regular_ = true;
    auto refuse = [&](int code, std::string_view reason = {}) {
        error = "cannot write " + path + ": " +
                (reason.empty() ? std::string(std::strerror(code)) : std::string(reason));
        Abandon();
        return false;
    };
    if (path.empty()) return refuse(ENOENT);
    if (!FollowLinks(path, target_)) return refuse(errno);

    struct stat old {};
    const bool exists = ::stat(target_.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return refuse(errno);
    if (exists && S_ISDIR(old.st_mode)) return refuse(EISDIR);
    if (exists && !S_ISREG(old.st_mode)) {
        // Devices, FIFOs: written directly. A FIFO without a reader is refused
        // instead of waiting for one.
        regular_ = false;
        inPlace_ = true;
        writing_ = target_;
        fd_ = ::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0) return refuse(errno);
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
        return true;
    }
    if (exists && !options.replaceReadOnly && IsReadOnlyFile(target_))
        return refuse(EACCES, "the file is read-only");

    const std::string directory = DirectoryOf(target_);
    const std::string prefix = TemporaryPrefix(NameOf(target_));
    RemoveStaleTemporaries(directory, prefix);

    bool inPlace = exists && old.st_nlink > 1;  // keeps the hard links
    if (!inPlace) {
        std::string temp = directory + "/" + prefix + std::to_string(::getpid()) + "-XXXXXX";
        std::vector<char> name(temp.begin(), temp.end());
        name.push_back('\0');
        fd_ = ::mkstemp(name.data());
        if (fd_ < 0) return refuse(errno);
        writing_ = name.data();
        ::fcntl(fd_, F_SETFD, FD_CLOEXEC);
        struct stat made {};
        if (exists && ::fstat(fd_, &made) == 0 &&
            (made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
            ::fchown(fd_, old.st_uid, old.st_gid) != 0) {
            // A new file cannot have the old one's owner and group: the old
            // file is written in place instead, so that they stay.
            ::close(fd_);
            ::unlink(writing_.c_str());
            fd_ = -1;
            inPlace = true;
        }
    }
    if (inPlace) {
        inPlace_ = true;
        writing_ = target_;
        fd_ = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0) return refuse(errno);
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

bool OutputFile::Commit(std::string& error) {
    auto fail = [&](int code) {
        Fail(code);
        error = "cannot write " + path_ + ": " + std::strerror(errno_);
        Abandon();
        return false;
    };
    if (fd_ < 0) return fail(errno_ != 0 ? errno_ : EBADF);
    if (errno_ != 0) return fail(errno_);
    if (regular_) {
        if (inPlace_ && written_ > 0 && ::ftruncate(fd_, written_) != 0) return fail(errno);
        if (::fsync(fd_) != 0) return fail(errno);
        if (!inPlace_) {
            struct stat old {};
            const mode_t mode =
                ::stat(target_.c_str(), &old) == 0 ? (old.st_mode & 07777) : NewFileMode();
            if (::fchmod(fd_, mode) != 0) return fail(errno);
        }
    } else if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP) {
        return fail(errno);
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) return fail(errno);
    if (!inPlace_) {
        if (::rename(writing_.c_str(), target_.c_str()) != 0) return fail(errno);
        writing_.clear();
        const int dir = ::open(DirectoryOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            const bool synced = ::fsync(dir) == 0 || errno == EINVAL;
            const int code = errno;
            ::close(dir);
            if (!synced) return fail(code);
        }
    }
    writing_.clear();
    return true;
}

void OutputFile::Abandon() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!inPlace_ && !writing_.empty()) ::unlink(writing_.c_str());
    writing_.clear();
}

bool IsReadOnlyFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return (st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}
