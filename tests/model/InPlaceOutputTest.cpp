// Files that are rewritten in place (hard links, another user's file, a file
// in a folder where nothing can be made) are as safe as replaced ones: a
// failure or a kill leaves the old content, never a mix; and what replaces a
// file keeps its extended attributes.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "model/OutputFile.h"
#include "model/ScoreFile.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kOtherUser = 4321;  // stands for another user of the machine
constexpr uid_t kThirdUser = 4322;
constexpr gid_t kSharedGroup = 8765;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs `body` in a child process, as `uid` when given, under a file size
// limit when given; the child's exit code (body's result), or 128 + signal.
int InChild(const std::function<int()>& body, uid_t uid = 0, rlim_t sizeLimit = RLIM_INFINITY) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (uid != 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kSharedGroup) != 0 || ::setuid(uid) != 0))
            ::_exit(100);
        if (sizeLimit != RLIM_INFINITY) {
            struct rlimit limit {
                sizeLimit, sizeLimit
            };
            ::signal(SIGXFSZ, SIG_IGN);
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class InPlaceOutput : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ruvenk-inplace-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        fs::permissions(dir, fs::perms::all);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// How a target comes to be written in place, and who writes it.
struct Target {
    const char* name;
    bool needsRoot;  // to stand for another user
    std::function<void(const fs::path& dir, const fs::path& file)> make;
    uid_t writer;  // 0: this process's user
};

const Target kSetups[] = {
    {"hard link", false,
     [](const fs::path& dir, const fs::path& file) {
         fs::create_hard_link(file, dir / "link.rvk");
     },
     0},
    {"another user's file", true,
     [](const fs::path&, const fs::path& file) {
         ::chown(file.c_str(), kThirdUser, kSharedGroup);
         ::chmod(file.c_str(), 0660);
     },
     kOtherUser},
    {"read-only folder", true,
     [](const fs::path& dir, const fs::path& file) {
         ::chown(file.c_str(), kOtherUser, kSharedGroup);
         ::chmod(dir.c_str(), 0755);  // the folder stays root's
     },
     kOtherUser},
};

TEST_F(InPlaceOutput, ASizeLimitLeavesTheOldContentAndAWholeWriteReplacesIt) {
    const std::string old(10000, 'o');
    for (const Target& target : kSetups) {
        SCOPED_TRACE(target.name);
        if (target.needsRoot && ::geteuid() != 0) continue;  // no other user to stand for
        const fs::path folder = dir / "f";
        fs::create_directories(folder);
        fs::permissions(folder, fs::perms::all);
        const fs::path file = folder / "a.rvk";
        std::ofstream(file) << old;
        target.make(folder, file);
        struct stat before {};
        ASSERT_EQ(::stat(file.c_str(), &before), 0);
        const std::vector<std::string> names = Names(folder);
        auto write = [&](std::size_t size) {
            return [&file, size] {
                std::string error;
                if (WriteFileBytes(file.string(), std::string(size, 'n'), error)) return 0;
                return error == "cannot write " + file.string() + ": File too large" ? 1 : 2;
            };
        };
        // Larger than the limit, then a little larger than the old file with
        // the limit between: neither may touch the old content.
        EXPECT_EQ(InChild(write(20000), target.writer, 4096), 1);
        EXPECT_EQ(ReadAll(file), old);
        EXPECT_EQ(InChild(write(10100), target.writer, 10050), 1);
        EXPECT_EQ(ReadAll(file), old);
        EXPECT_EQ(Names(folder), names);
        EXPECT_EQ(InChild(write(12000), target.writer), 0);
        EXPECT_EQ(ReadAll(file), std::string(12000, 'n'));
        struct stat after {};
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);  // the same file: links stay
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(Names(folder), names);
        ::chmod(folder.c_str(), 0777);
        fs::remove_all(folder);
    }
}

// A writer killed as soon as the target starts to change: the next read puts
// the old content back whole, and the next write leaves nothing behind.
TEST_F(InPlaceOutput, AWriterKilledMidWriteLeavesWhatTheNextRunPutsBack) {
    const fs::path file = dir / "a.rvk", link = dir / "link.rvk";
    const std::size_t size = std::size_t{8} << 20;
    const std::string old(size, 'o'), fresh(size, 'n');
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << old;
        if (!fs::exists(link)) fs::create_hard_link(file, link);
        const pid_t child = ::fork();
        if (child == 0) {
            std::string error;
            ::_exit(WriteFileBytes(file.string(), fresh, error) ? 0 : 1);
        }
        // Killed at the first new byte in the target.
        std::ifstream watch(file, std::ios::binary);
        int status = 0;
        while (::waitpid(child, &status, WNOHANG) == 0) {
            watch.clear();
            watch.seekg(0);
            if (watch.get() == 'n') {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                break;
            }
        }
        std::string bytes, error;
        ASSERT_TRUE(ReadFileBytes(link.string(), bytes, error)) << error;
        EXPECT_TRUE(bytes == old || bytes == fresh) << "a mix of old and new";
        EXPECT_EQ(ReadAll(file), bytes);
    }
    std::string error;
    ASSERT_TRUE(WriteFileBytes(file.string(), "whole", error)) << error;
    EXPECT_EQ(ReadAll(link), "whole");
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"a.rvk", "link.rvk"}));
}

// A backup left by a dead writer is put back, and only onto its own file.
TEST_F(InPlaceOutput, ABackupIsPutBackOnlyOntoTheFileItWasMadeOf) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const fs::path file = dir / "a.rvk";
    std::ofstream(file) << "torn";
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    auto backupName = [&](ino_t ino, pid_t pid) {
        return "a.rvk" + std::string(BACKUP_FILE_MARK) + std::to_string(st.st_dev) + "-" +
               std::to_string(ino) + "-" + std::to_string(pid) + "-Ab12Cd";
    };
    std::ofstream(dir / backupName(st.st_ino + 1, child)) << "another file's";
    std::ofstream(dir / backupName(st.st_ino, ::getpid())) << "a live writer's";
    std::string error;
    bool restored = true;
    ASSERT_TRUE(RestoreInterruptedWrite(file.string(), error, &restored)) << error;
    EXPECT_FALSE(restored);
    EXPECT_EQ(ReadAll(file), "torn");
    std::ofstream(dir / backupName(st.st_ino, child)) << "whole old score";
    ASSERT_TRUE(RestoreInterruptedWrite(file.string(), error, &restored)) << error;
    EXPECT_TRUE(restored);
    EXPECT_EQ(ReadAll(file), "whole old score");
    std::vector<std::string> left{"a.rvk", backupName(st.st_ino + 1, child),
                                  backupName(st.st_ino, ::getpid())};
    std::sort(left.begin(), left.end());
    EXPECT_EQ(Names(dir), left);
}

// Extended attributes and an access control list stay on a replaced file.
TEST_F(InPlaceOutput, AReplacedFileKeepsItsExtendedAttributes) {
    const fs::path file = dir / "a.rvk";
    std::ofstream(file) << "old";
    ASSERT_EQ(::setxattr(file.c_str(), "user.ruvenk.note", "makam", 5, 0), 0);
    // user::rw-, user 4321 r--, group::r--, mask::r--, other::---
    struct Entry {
        std::uint16_t tag, perm;
        std::uint32_t id;
    };
    struct {
        std::uint32_t version = 2;
        Entry entries[5] = {
            {0x01, 6, ~0u}, {0x02, 4, kOtherUser}, {0x04, 4, ~0u}, {0x10, 4, ~0u}, {0x20, 0, ~0u}};
    } acl;
    const bool acls = ::setxattr(file.c_str(), "system.posix_acl_access", &acl, sizeof acl, 0) == 0;
    std::string error;
    ASSERT_TRUE(WriteFileBytes(file.string(), "new", error)) << error;
    EXPECT_EQ(ReadAll(file), "new");
    char value[64] = {};
    EXPECT_EQ(::getxattr(file.c_str(), "user.ruvenk.note", value, sizeof value), 5);
    EXPECT_STREQ(value, "makam");
    if (acls) {
        decltype(acl) kept{};
        EXPECT_EQ(::getxattr(file.c_str(), "system.posix_acl_access", &kept, sizeof kept),
                  static_cast<ssize_t>(sizeof acl));
        EXPECT_EQ(kept.entries[1].id, kOtherUser);
        EXPECT_EQ(kept.entries[1].perm, 4);
    }
}

}  // namespace
