// The one way every output of the program reaches the disk: scores, MIDI,
// MusicXML, pictures, printed pages and sound files.
//
// The bytes go to a fresh temporary file beside the target; every write, the
// sync and the close are checked, and only when all succeeded does the
// temporary file replace the target in one rename (followed by a sync of the
// folder). Otherwise the temporary file is removed and the target is left as
// it was. Besides:
//   - a symbolic link is followed and its final target written;
//   - a device, FIFO, pipe or other non-regular target is written directly,
//     and "-" is standard output;
//   - a file with hard links, one whose owner and group a new file cannot
//     take over, and one in a folder where no file can be made, are written
//     in place so that the links and the ownership stay. The new content is
//     still written whole to a temporary file first (in the spare folder when
//     not beside the target), room for it is reserved, and the old content is
//     saved to a backup "NAME~ruvenk-old-DEV-INO-PID-XXXXXX" that is put back
//     on any failure and removed only once the new content is synced. A
//     backup left by a writer that was killed is put back by the next run
//     that reads or writes that file;
//   - the replacement keeps the old file's owner, group, permissions and
//     extended attributes (ACLs among them);
//   - a read-only file is refused unless the caller says to replace it;
//   - temporary files of ours left behind in the folder by a program that
//     died before its end are removed at every write there.
#pragma once

#include <string>
#include <string_view>

struct OutputOptions {
    bool replaceReadOnly = false;  // replace a file without write permission
    // The writer opens WritingPath itself and seeks in it (a WAV header is
    // written last): a device or pipe then gets the bytes from a temporary
    // file at Commit.
    bool seekable = false;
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
    // device or pipe itself. For writers that open the file themselves (they
    // must not have written through Write).
    const std::string& WritingPath() const { return writing_; }
    // The target after symbolic links were followed.
    const std::string& TargetPath() const { return target_; }
    bool InPlace() const { return inPlace_; }

private:
    bool Fail(int error);
    bool OpenDirect(const std::string& path, bool seekable, std::string& error);
    bool MakeSpareTemporary();
    // Copies the finished temporary file into the target, keeping a backup
    // of the old content until the new one is synced; errno set on failure,
    // and `kept` names a backup that could not be put back.
    bool CopyIntoTarget(std::string& kept);

    std::string path_;        // as given, for messages
    std::string target_;      // links followed
    std::string writing_;     // temporary file or target
    std::string tempFolder_;  // the temporary file's folder; empty for one in memory
    int fd_ = -1;             // where the bytes go
    int targetFd_ = -1;       // the target, open for writing, when it is not replaced
    int errno_ = 0;           // first failure
    bool inPlace_ = false;
    bool regular_ = true;
    long long written_ = 0;
};

// Whether `path` (links followed) is an existing file this user may not
// write, or one without any write permission.
bool IsReadOnlyFile(const std::string& path);

// Puts back a file's old content from a backup that a writer killed while it
// wrote the file in place left behind. True when there was nothing to put back
// or it was put back (`restored` then says which); false with the reason.
bool RestoreInterruptedWrite(const std::string& path, std::string& error, bool* restored = nullptr);

// The name part our temporary files add to a target's name: "NAME~ruvenk-PID-XXXXXX".
inline constexpr std::string_view TEMP_FILE_MARK = "~ruvenk-";
// The name part of a backup of a file written in place:
// "NAME~ruvenk-old-DEV-INO-PID-XXXXXX".
inline constexpr std::string_view BACKUP_FILE_MARK = "~ruvenk-old-";
