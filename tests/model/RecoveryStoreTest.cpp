// Recovery copies: kept per run, offered once the run that made them is over
// (a real process, killed), taken over, discarded, and gone after a normal end.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "model/RecoveryStore.h"
#include "model/ScoreFile.h"

namespace fs = std::filesystem;

namespace {

class RecoveryStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("ruvenk-recovery-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // A child process that opens a store, writes copies of the given scores
    // and is killed once they are written, as a crash would end it.
    void RunAndKill(const std::vector<std::pair<std::string, RecoveryInfo>>& copies) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            RecoveryStore store(folder.string());
            for (const auto& [bytes, info] : copies) {
                std::string error;
                if (!store.Write(store.NewSlot(), bytes, info, error)) ::_exit(3);
            }
            const char done = 'x';
            if (::write(ready[1], &done, 1) != 1) ::_exit(4);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char done = 0;
        ASSERT_EQ(::read(ready[0], &done, 1), 1);
        ::close(ready[0]);
        // While the run goes on, another run is not offered its copies.
        {
            RecoveryStore other(folder.string());
            EXPECT_TRUE(other.Left().empty());
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
    }

    static std::string Contents(const std::string& path) {
        std::string bytes, error;
        ReadFileBytes(path, bytes, error);
        return bytes;
    }

    fs::path folder;
};

}  // namespace

TEST_F(RecoveryStoreTest, CopiesOfAKilledRunAreOfferedTakenOverAndDiscarded) {
    RunAndKill({{"R21 first", {"/notalar/saba.rvk", "saba.rvk", 100}},
                {"R21 second", {"", "Yeni1", 200}}});
    RecoveryStore store(folder.string());
    ASSERT_TRUE(store.Ok()) << store.Error();
    std::vector<RecoveredScore> left = store.Left();
    ASSERT_EQ(left.size(), 2u);
    // Newest first, with what the info told.
    EXPECT_EQ(left[0].info.title, "Yeni1");
    EXPECT_EQ(left[0].info.originalPath, "");
    EXPECT_EQ(Contents(left[0].scorePath), "R21 second");
    EXPECT_EQ(left[1].info.originalPath, "/notalar/saba.rvk");
    EXPECT_EQ(left[1].info.savedAt, 100);

    // Taken over: the copy is this run's now, offered to no one else.
    std::string error;
    const int slot = store.Adopt(left[0], error);
    ASSERT_GT(slot, 0) << error;
    EXPECT_EQ(
        Contents((fs::path(store.SessionFolder()) / (std::to_string(slot) + ".rvk")).string()),
        "R21 second");
    EXPECT_EQ(store.Adopt(left[0], error), 0);  // gone from where it was
    ASSERT_EQ(store.Left().size(), 1u);

    // Discarded, the killed run's folder goes with its last copy.
    RecoveryStore::Discard(store.Left()[0]);
    EXPECT_TRUE(store.Left().empty());
    int sessions = 0;
    for (const auto& entry : fs::directory_iterator(folder)) sessions += entry.is_directory();
    EXPECT_EQ(sessions, 1);  // this run's own
}

TEST_F(RecoveryStoreTest, ACopyIsReplacedRemovedAndANormalEndLeavesNothing) {
    {
        RecoveryStore store(folder.string());
        ASSERT_TRUE(store.Ok()) << store.Error();
        const int slot = store.NewSlot();
        std::string error;
        ASSERT_TRUE(store.Write(slot, "one", {"", "Yeni1", 1}, error)) << error;
        ASSERT_TRUE(store.Write(slot, "two", {"", "Yeni1", 2}, error)) << error;
        const fs::path copy = fs::path(store.SessionFolder()) / (std::to_string(slot) + ".rvk");
        EXPECT_EQ(Contents(copy.string()), "two");
        store.Remove(slot);
        EXPECT_FALSE(fs::exists(copy));
        ASSERT_TRUE(store.Write(store.NewSlot(), "three", {}, error));
    }
    // Ended normally: its copies were of scores saved or given up.
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(RecoveryStoreTest, LeftoversWithoutCopiesAreTidiedAndACopyWithoutInfoStillOpens) {
    fs::create_directories(folder / "1-1");  // a run over, nothing left
    fs::create_directories(folder / "2-2");
    std::ofstream(folder / "2-2" / "1.rvk") << "R21 bare";  // killed before its info
    RecoveryStore store(folder.string());
    store.Tidy();
    EXPECT_FALSE(fs::exists(folder / "1-1"));
    const std::vector<RecoveredScore> left = store.Left();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].info.title, "");
    EXPECT_GT(left[0].info.savedAt, 0);
}

TEST(RecoveryInfo, TextRoundTrips) {
    const RecoveryInfo cases[] = {
        {"/a/b.rvk", "b.rvk", 1734120000},
        {"", "", 0},
        {"/a/satır\nsonu\\ve=eşit.rvk", "Hicâz\r\nPeşrev", 7, 3},
    };
    for (const RecoveryInfo& info : cases) {
        const RecoveryInfo back = ParseRecoveryInfo(RecoveryInfoText(info));
        EXPECT_EQ(back.originalPath, info.originalPath);
        EXPECT_EQ(back.title, info.title);
        EXPECT_EQ(back.savedAt, info.savedAt);
        EXPECT_EQ(back.damaged, info.damaged);
    }
}
