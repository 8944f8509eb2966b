// The one way every output of the program reaches the disk: scores, MIDI,
// MusicXML, pictures, printed pages and sound files.
//
// The bytes go to a fresh temporary file beside the target; every write, the
// sync and the close are checked, and only when all succeeded does the
// temporary file replace the target in one rename (followed by a sync of the
// folder). Otherwise the temporary file is removed and the target is left as
// it was. Besides:
//   - a symbolic link is followed and its final target written;
//   - a device, FIFO or other non-regular target is written directly;
//   - a file with hard links, or whose owner and group a new file cannot take
//     over, is written in place so that the links and the ownership stay;
//   - the replacement keeps the old file's owner, group and permissions;
//   - a read-only file is refused unless the caller says to replace it;
//   - temporary files of ours left behind by a program that died before its
//     rename are removed.
#pragma once

#include <string>
#include <string_view>

struct OutputOptions {
    bool replaceReadOnly = false;  // replace a file without write permission
};

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // An output that was not committed is dropped: the temporary file goes.
    ~OutputFile();

    // Gets ready to write `path`; false with "cannot write PATH: reason" in
    // `error` when the target cannot be written at all.
    bool Open(const std::string& path, std::string& error, OutputOptions options = {});
    // Appends bytes. After the first failed write every further write fails;
    // Commit reports the reason.
    bool Write(std::string_view bytes);
    // Finishes the file and puts it in place; false with the path and the
    // system's reason when any step failed (the target is then untouched,
    // unless it is written in place).
    bool Commit(std::string& error);
    // Drops the output: the temporary file is removed, the target untouched.
    void Abandon();

    // The file the bytes go to until Commit: the temporary file, or the
    // target itself when it is written in place. For writers that open the
    // file themselves (they must not have written through Write).
    const std::string& WritingPath() const { return writing_; }
    // The target after symbolic links were followed.
    const std::string& TargetPath() const { return target_; }
    bool InPlace() const { return inPlace_; }

private:
    bool Fail(int error);

    std::string path_;     // as given, for messages
    std::string target_;   // links followed
    std::string writing_;  // temporary file or target
    int fd_ = -1;
    int errno_ = 0;  // first failure
    bool inPlace_ = false;
    bool regular_ = true;
    long long written_ = 0;
};

// Whether `path` (links followed) is an existing file this user may not
// write, or one without any write permission.
bool IsReadOnlyFile(const std::string& path);

// The name part our temporary files add to a target's name: "NAME~ruvenk-PID-XXXXXX".
inline constexpr std::string_view TEMP_FILE_MARK = "~ruvenk-";
