// Writing score files: the old file is replaced only by a complete new one.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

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
