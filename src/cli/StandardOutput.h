// Standard output with every write checked. While it lives, std::cout writes
// through it; Finish flushes and closes standard output and turns a failed
// write (a full disk, a file size limit, a closed descriptor) into a message
// and the exit code for an input/output error, instead of a silent success.
#pragma once

#include <streambuf>
#include <vector>

class StandardOutput : public std::streambuf {
public:
    StandardOutput();
    ~StandardOutput() override;
    StandardOutput(const StandardOutput&) = delete;
    StandardOutput& operator=(const StandardOutput&) = delete;

    // The command's exit code, or EXIT_USAGE after a failed write, told on
    // standard error.
    int Finish(int code);

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool Flush();

    std::vector<char> buffer_;
    std::streambuf* old_ = nullptr;
    int error_ = 0;  // the first failure's errno
    bool wrote_ = false;
};
