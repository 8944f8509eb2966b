#include "cli/StandardOutput.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "cli/CliCommon.h"

StandardOutput::StandardOutput() : buffer_(std::size_t{1} << 16) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    old_ = std::cout.rdbuf(this);
}

StandardOutput::~StandardOutput() {
    Flush();
    std::cout.rdbuf(old_);
}

bool StandardOutput::Flush() {
    const char* at = pbase();
    const char* end = pptr();
    if (at != end) wrote_ = true;
    while (at < end && error_ == 0) {
        const ssize_t n = ::write(STDOUT_FILENO, at, static_cast<std::size_t>(end - at));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = n < 0 ? errno : ENOSPC;
            break;
        }
        at += n;
    }
    // After a failure the rest is dropped: the command runs to its end, and
    // Finish tells the reason.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return error_ == 0;
}

StandardOutput::int_type StandardOutput::overflow(int_type c) {
    if (!Flush()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

int StandardOutput::sync() {
    return Flush() ? 0 : -1;
}

int StandardOutput::Finish(int code) {
    Flush();
    // A file system may report a failed write only at the close.
    if (wrote_ && error_ == 0 && ::close(STDOUT_FILENO) != 0 && errno != EINTR) error_ = errno;
    if (error_ == 0) return code;
    std::cerr << "ruvenk-cli: cannot write standard output: " << std::strerror(error_) << "\n";
    return EXIT_USAGE;
}
