// Reading and writing files: only regular files are read; the old file is
// replaced only by a complete new one, through links, onto devices, keeping
// links, owner, group and mode.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "model/OutputFile.h"
#include "model/ScoreFile.h"

namespace {

namespace fs = std::filesystem;

class ScoreFileIO : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ruvenk-io-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Read(const fs::path& p) {
        std::string bytes, error;
        EXPECT_TRUE(ReadFileBytes(p.string(), bytes, error)) << error;
        return bytes;
    }
    fs::path dir;
};

TEST_F(ScoreFileIO, WritesReplacesAndLeavesNothingBehind) {
    fs::path file = dir / "a.rvk";
    fs::path bystander = dir / "a.rvk.tmp~";  // a name an older writer used
    std::ofstream(bystander) << "keep me";
    std::string error;
    ASSERT_TRUE(WriteFileBytes(file.string(), "first", error)) << error;
    EXPECT_EQ(Read(file), "first");
    ::chmod(file.c_str(), 0640);
    ASSERT_TRUE(WriteFileBytes(file.string(), "second", error)) << error;
    EXPECT_EQ(Read(file), "second");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);  // the old file's permissions stay
    EXPECT_EQ(Read(bystander), "keep me");
    int files = 0;
    for (auto& entry : fs::directory_iterator(dir)) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 2);
}

TEST_F(ScoreFileIO, FailuresSayWhereAndWhy) {
    std::string error, bytes;
    EXPECT_FALSE(WriteFileBytes((dir / "no" / "such" / "b.rvk").string(), "x", error));
    EXPECT_NE(error.find("b.rvk"), std::string::npos);
    EXPECT_FALSE(ReadFileBytes((dir / "missing.rvk").string(), bytes, error));
    EXPECT_NE(error.find("missing.rvk"), std::string::npos);
}

}  // namespace

// Reading: only regular files, and not without bound. None of these may
// block, grow without end or throw.
TEST_F(ScoreFileIO, ReadingRefusesWhatIsNotAScoreFile) {
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path huge = dir / "huge.rvk";
    std::ofstream(huge).close();
    fs::resize_file(huge, MAX_INPUT_BYTES + 1);  // sparse: no disk used
    struct Case {
        fs::path path;
        const char* reason;
    } cases[] = {{dir, "it is a folder"},
                 {fifo, "not a regular file"},
                 {"/dev/zero", "not a regular file"},
                 {huge, "larger than the 64 MB"},
                 {dir / "missing.rvk", "No such file"}};
    for (const Case& c : cases) {
        std::string bytes = "left", error;
        EXPECT_FALSE(ReadFileBytes(c.path.string(), bytes, error)) << c.path;
        EXPECT_EQ(error.find("cannot read " + c.path.string() + ": "), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(bytes, "left");
    }
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct stat StatOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st;
}

// Every name in the folder.
std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(ScoreFileIO, SavingFollowsASymbolicLinkToItsTarget) {
    fs::create_directories(dir / "real");
    std::ofstream(dir / "real" / "a.rvk") << "old";
    fs::create_symlink("real/a.rvk", dir / "link.rvk");
    fs::create_symlink("link.rvk", dir / "link2.rvk");  // a chain of links
    std::string error;
    ASSERT_TRUE(WriteFileBytes((dir / "link2.rvk").string(), "new", error)) << error;
    EXPECT_TRUE(fs::is_symlink(dir / "link.rvk"));
    EXPECT_TRUE(fs::is_symlink(dir / "link2.rvk"));
    EXPECT_EQ(ReadAll(dir / "real" / "a.rvk"), "new");
    EXPECT_EQ(Names(dir / "real"), std::vector<std::string>{"a.rvk"});
    // A dangling link makes its target.
    fs::create_symlink("real/b.rvk", dir / "dangling.rvk");
    ASSERT_TRUE(WriteFileBytes((dir / "dangling.rvk").string(), "made", error)) << error;
    EXPECT_EQ(ReadAll(dir / "real" / "b.rvk"), "made");
    // A loop is refused with the reason.
    fs::create_symlink("loop2", dir / "loop1");
    fs::create_symlink("loop1", dir / "loop2");
    EXPECT_FALSE(WriteFileBytes((dir / "loop1").string(), "x", error));
    EXPECT_NE(error.find("loop1"), std::string::npos) << error;
}

TEST_F(ScoreFileIO, DevicesAndFifosAreWrittenDirectly) {
    std::string error;
    ASSERT_TRUE(WriteFileBytes("/dev/null", "gone", error)) << error;
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_FALSE(WriteFileBytes("/dev/full", "no room", error));
    EXPECT_EQ(error, "cannot write /dev/full: No space left on device");
    // A FIFO without a reader is refused at once instead of waiting.
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(WriteFileBytes(fifo.string(), "x", error));
    EXPECT_NE(error.find("No such device or address"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_fifo(fifo));
    // A folder is not replaced.
    EXPECT_FALSE(WriteFileBytes(dir.string(), "x", error));
    EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
}

// A pipe named through /proc (as /dev/stdout names one) is written, also by
// a writer that seeks back to finish its header: it gets a file in memory
// whose bytes reach the pipe at the commit.
TEST_F(ScoreFileIO, APipeIsWrittenThroughTheNameThatLeadsToIt) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string name = "/proc/self/fd/" + std::to_string(ends[1]);
    auto drain = [&] {
        ::close(ends[1]);
        std::string got;
        char buffer[256];
        for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) got.append(buffer, n);
        ::close(ends[0]);
        return got;
    };
    std::string error;
    ASSERT_TRUE(WriteFileBytes(name, "streamed ", error)) << error;
    OutputFile out;
    OutputOptions seekable;
    seekable.seekable = true;
    ASSERT_TRUE(out.Open(name, error, seekable)) << error;
    {
        std::fstream file(out.WritingPath(), std::ios::in | std::ios::out | std::ios::binary);
        file << "????body";
        file.seekp(0);
        file << "HEAD";
    }
    ASSERT_TRUE(out.Commit(error)) << error;
    EXPECT_EQ(drain(), "streamed HEADbody");
}

TEST_F(ScoreFileIO, HardLinksOwnerGroupAndModeStay) {
    const fs::path file = dir / "a.rvk", other = dir / "b.rvk";
    std::ofstream(file) << "a much longer old score";
    fs::create_hard_link(file, other);
    std::string error;
    ASSERT_TRUE(WriteFileBytes(file.string(), "new", error)) << error;
    EXPECT_EQ(ReadAll(other), "new");  // written in place: both names see it
    EXPECT_EQ(StatOf(file).st_nlink, 2u);
    EXPECT_EQ(StatOf(file).st_ino, StatOf(other).st_ino);

    // A shared file of another owner and group, rw for both.
    const fs::path shared = dir / "shared.rvk";
    std::ofstream(shared) << "old";
    ::chmod(shared.c_str(), 0660);
    const bool root = ::geteuid() == 0;
    const uid_t owner = root ? 4321 : ::geteuid();
    const gid_t group = root ? 8765 : ::getegid();
    ASSERT_EQ(::chown(shared.c_str(), owner, group), 0);
    ASSERT_TRUE(WriteFileBytes(shared.string(), "new", error)) << error;
    const struct stat st = StatOf(shared);
    EXPECT_EQ(st.st_uid, owner);
    EXPECT_EQ(st.st_gid, group);
    EXPECT_EQ(st.st_mode & 07777, 0660u);
    EXPECT_EQ(ReadAll(shared), "new");
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"a.rvk", "b.rvk", "shared.rvk"}));
}

TEST_F(ScoreFileIO, AReadOnlyFileIsReplacedOnlyWhenAsked) {
    const fs::path file = dir / "a.rvk";
    std::ofstream(file) << "old";
    ::chmod(file.c_str(), 0444);
    EXPECT_TRUE(IsReadOnlyFile(file.string()));
    std::string error;
    EXPECT_FALSE(WriteFileBytes(file.string(), "new", error));
    EXPECT_EQ(error, "cannot write " + file.string() + ": the file is read-only");
    EXPECT_EQ(ReadAll(file), "old");
    ASSERT_TRUE(WriteFileBytes(file.string(), "new", error, true)) << error;
    EXPECT_EQ(ReadAll(file), "new");
    EXPECT_EQ(StatOf(file).st_mode & 07777, 0444u);
    EXPECT_FALSE(IsReadOnlyFile((dir / "missing").string()));
}

TEST_F(ScoreFileIO, StaleTemporaryFilesOfDeadWritersAreRemoved) {
    // The number of a process that has ended.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string dead = "a.rvk~ruvenk-" + std::to_string(child) + "-Ab12Cd";
    const std::string alive = "a.rvk~ruvenk-" + std::to_string(::getpid()) + "-Xy34Zw";
    const std::string otherName = "b.rvk~ruvenk-" + std::to_string(child) + "-Ab12Cd";
    const std::string notOurs = "b.rvk~ruvenk-" + std::to_string(child) + "-Ab12C";
    for (const std::string& name : {dead, alive, otherName, notOurs})
        std::ofstream(dir / name) << "half";
    std::string error;
    // Any file's leftovers go at a write in their folder.
    ASSERT_TRUE(WriteFileBytes((dir / "a.rvk").string(), "whole", error)) << error;
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"a.rvk", alive, notOurs}));
}

// A full disk, played by the file size limit: the n-th write fails. The old
// file stays whole, no temporary file is left, and the reason is told.
TEST_F(ScoreFileIO, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    const fs::path file = dir / "a.rvk";
    std::ofstream(file) << "old score";
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    void (*oldHandler)(int) = ::signal(SIGXFSZ, SIG_IGN);
    for (rlim_t limit : {0, 1, 4096, 4097, 10000}) {
        SCOPED_TRACE(limit);
        struct rlimit small = old;
        small.rlim_cur = limit;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        OutputFile out;
        std::string error;
        bool ok = out.Open(file.string(), error);
        for (int chunk = 0; ok && chunk < 5; ++chunk) out.Write(std::string(4096, 'x'));
        ok = ok && out.Commit(error);
        ::setrlimit(RLIMIT_FSIZE, &old);
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, "cannot write " + file.string() + ": File too large");
        EXPECT_EQ(ReadAll(file), "old score");
        EXPECT_EQ(Names(dir), std::vector<std::string>{"a.rvk"});
    }
    ::signal(SIGXFSZ, oldHandler);
}

// An output dropped before its commit leaves nothing.
TEST_F(ScoreFileIO, AnAbandonedOutputLeavesNothing) {
    {
        OutputFile out;
        std::string error;
        ASSERT_TRUE(out.Open((dir / "a.pdf").string(), error)) << error;
        EXPECT_TRUE(out.Write("%PDF-1.4"));
        EXPECT_NE(out.WritingPath(), (dir / "a.pdf").string());
    }
    EXPECT_TRUE(Names(dir).empty());
}
