// Whole-file input and output of score files and the other files the program
// reads and writes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "model/OutputFile.h"
#include "model/ScoreFile.h"

// Only regular files are read (a folder, a FIFO or a device is refused before
// a byte is read, and opening never waits for a writer), and no more than
// MAX_INPUT_BYTES of them. A file left torn by a writer killed while it
// rewrote it in place gets its old content back first.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& error) {
    std::string restoreError;
    RestoreInterruptedWrite(path, restoreError);  // reading goes on without it
    auto refuse = [&](std::string_view reason) {
        error = "cannot read " + path + ": " + std::string(reason);
        return false;
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return refuse(std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return refuse(std::strerror(errno));
    if (S_ISDIR(st.st_mode)) return refuse("it is a folder");
    if (!S_ISREG(st.st_mode)) return refuse("not a regular file");
    constexpr std::string_view tooLarge = "larger than the 64 MB a score may have";
    if (st.st_size > static_cast<off_t>(MAX_INPUT_BYTES)) return refuse(tooLarge);
    std::string read;
    read.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t have = 0;
    for (;;) {
        if (have == read.size()) {
            // The file grew while it was read.
            if (read.size() > MAX_INPUT_BYTES) return refuse(tooLarge);
            read.resize(std::min(2 * read.size(), MAX_INPUT_BYTES + 1));
        }
        const ssize_t n = ::read(fd, read.data() + have, read.size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return refuse(std::strerror(errno));
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    read.resize(have);
    bytes = std::move(read);
    return true;
}

bool WriteFileBytes(const std::string& path, std::string_view bytes, std::string& error,
                    bool replaceReadOnly) {
    OutputFile file;
    if (!file.Open(path, error, {replaceReadOnly})) return false;
    file.Write(bytes);  // a failure is kept and told by Commit
    return file.Commit(error);
}
