/*
 * Low-level file steps behind OutputFile: making temporary and backup files beside a target,
 * copying and syncing content, putting a backup back, and cleaning up after writers that died.
 * Temporary names carry the writer's PID, so RemoveStaleTemporaries can use WriterGone to tell
 * which leftovers belong to ended processes. Backup names also carry the target's device and
 * inode, and a backup gets its final name only after a complete, synced copy. Each failing step
 * returns -1 or false, with errno kept from the call that failed.
 */
#include "model/OutputSteps.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/OutputFile.h"

namespace output_steps {

namespace {

// Long names are cut so that the temporary and backup names still fit in
// the 255 bytes a name may have.
std::string CutName(const std::string& name, std::size_t most) {
    return name.substr(0, std::min(name.size(), most));
}

// mkstemp on "PATTERN" (ending in XXXXXX), close-on-exec.
int MakeFromPattern(const std::string& pattern, std::string& made) {
    // mkostemp rewrites the XXXXXX in its buffer, so the pattern is copied into a writable,
    // NUL-terminated array; `made` is set only on success.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) made = name.data();
    return fd;
}

}  // namespace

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

// The name is cut to 200 bytes, so the 8-byte mark, a PID and "-XXXXXX" still fit within a
// 255-byte name.
int MakeTemporary(const std::string& directory, const std::string& name, std::string& made) {
    return MakeFromPattern(directory + "/" + CutName(name, 200) + std::string(TEMP_FILE_MARK) +
                               std::to_string(::getpid()) + "-XXXXXX",
                           made);
}

int MakeMemoryFile() {
    return ::memfd_create("ruvenk-output", MFD_CLOEXEC);
}

// TMPDIR is used only when it is an absolute path; when it is unset, empty or relative, /tmp is
// used.
std::string SpareFolder() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
}

// pread and pwrite with explicit offsets copy from byte 0 whatever either descriptor's position
// is, and they leave both positions unchanged. On EINTR the call is retried, and a short write
// goes on from where it stopped.
bool CopyAll(int from, int to) {
    std::vector<char> buffer(1 << 16);
    off_t at = 0;
    for (;;) {
        const ssize_t n = ::pread(from, buffer.data(), buffer.size(), at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w =
                ::pwrite(to, buffer.data() + done, static_cast<std::size_t>(n - done), at + done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                // A zero-byte write sets no errno, so it is reported as a full disk to give the
                // caller a reason.
                if (w == 0) errno = ENOSPC;
                return false;
            }
            done += w;
        }
        at += n;
    }
}

bool SyncFolder(const std::string& directory) {
    const int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return true;  // nothing to sync through
    // EINVAL comes from file systems that cannot sync a folder and counts as synced. errno is
    // saved around close so the caller sees fsync's reason.
    const bool synced = ::fsync(dir) == 0 || errno == EINVAL;
    const int code = errno;
    ::close(dir);
    errno = code;
    return synced;
}

int SaveBackup(int target, const std::string& directory, const std::string& name, dev_t dev,
               ino_t ino, std::string& made) {
    made.clear();
    int fd = -1;
    std::string temporary;
    if (directory.empty()) {
        fd = MakeMemoryFile();
    } else {
        fd = MakeTemporary(directory, name, temporary);
    }
    if (fd < 0) return -1;
    // Keeps the failing call's errno across close and unlink. After the rename, `temporary` holds
    // the backup's name, so a failed folder sync removes the backup itself.
    auto fail = [&] {
        const int code = errno;
        ::close(fd);
        if (!temporary.empty()) ::unlink(temporary.c_str());
        errno = code;
        return -1;
    };
    if (!CopyAll(target, fd) || ::fsync(fd) != 0) return fail();
    if (directory.empty()) return fd;
    // The final name marks a complete copy: only such a copy is ever put back.
    const std::string suffix =
        temporary.substr(temporary.rfind(TEMP_FILE_MARK) + TEMP_FILE_MARK.size());  // PID-XXXXXX
    const std::string backup = directory + "/" + CutName(name, 150) +
                               std::string(BACKUP_FILE_MARK) + std::to_string(dev) + "-" +
                               std::to_string(ino) + "-" + suffix;
    if (::rename(temporary.c_str(), backup.c_str()) != 0) return fail();
    temporary = backup;
    if (!SyncFolder(directory)) return fail();
    made = backup;
    return fd;
}

// The target is cut to the backup's length after the copy, so a longer new content leaves no tail
// behind.
bool PutBack(int backup, int target) {
    struct stat st {};
    return ::fstat(backup, &st) == 0 && CopyAll(backup, target) &&
           ::ftruncate(target, st.st_size) == 0 && ::fsync(target) == 0;
}

// Accepts only "PID-XXXXXX", with exactly six characters after the first dash: in "4321-Ab3xYz"
// the dash is at 4 and the length is 11 = 4 + 7. A backup's rest "old-…" fails these checks, so
// backups are never removed as stale. The 100000000 bound keeps the PID from overflowing.
bool WriterGone(std::string_view rest) {
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || rest.size() != dash + 7) return false;
    long pid = 0;
    for (char c : rest.substr(0, dash)) {
        if (c < '0' || c > '9' || pid > 100000000) return false;
        pid = pid * 10 + (c - '0');
    }
    // kill with signal 0 only probes. ESRCH means no such process; success or EPERM (a live
    // process of another user) leaves the file alone.
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

void RemoveStaleTemporaries(const std::string& directory) {
    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        const std::size_t mark = name.rfind(TEMP_FILE_MARK);
        if (mark == std::string_view::npos || mark == 0) continue;
        if (!WriterGone(name.substr(mark + TEMP_FILE_MARK.size()))) continue;
        const std::string path = directory + "/" + std::string(name);
        struct stat st {};
        // lstat does not follow a link, so only regular files owned by this user are removed.
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
            ::unlink(path.c_str());
    }
    ::closedir(dir);
}

// The size of the name list is asked for first, then the list is filled; it holds NUL-terminated
// names, and the loop steps over each name and its terminator.
void CopyExtendedAttributes(int from, int to) {
    const ssize_t size = ::flistxattr(from, nullptr, 0);
    if (size <= 0) return;
    std::vector<char> names(static_cast<std::size_t>(size));
    const ssize_t got = ::flistxattr(from, names.data(), names.size());
    if (got <= 0) return;
    std::vector<char> value;
    for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
        const char* name = names.data() + at;
        at += std::char_traits<char>::length(name) + 1;
        const ssize_t length = ::fgetxattr(from, name, nullptr, 0);
        // An attribute that vanished after listing is skipped, and so is one that grew between the
        // size query and the read, because that read fails.
        if (length < 0) continue;
        value.resize(static_cast<std::size_t>(length));
        const ssize_t read = ::fgetxattr(from, name, value.data(), value.size());
        // Attributes the user may not set (another user's security labels,
        // trusted ones) are left: the file is still written.
        if (read >= 0) ::fsetxattr(to, name, value.data(), static_cast<std::size_t>(read), 0);
    }
}

}  // namespace output_steps
