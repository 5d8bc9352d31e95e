/*
 * Exercises file reading and writing, private temporary folders, confinement of relative paths to
 * a root, and the choice of the default data folder. Tests that touch the disk share a fixture
 * that gives each one its own folder and removes it afterwards. The path tests compare results
 * with expected paths and create no files. Environment variables are set through scoped objects,
 * whose blocks keep one case's settings apart from the next.
 */
#include "platform/engine/paths.h"

#include <gtest/gtest.h>

#include "tests/support/engine/temp_dir.h"
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>

#include "platform/engine/errors.h"
#include "platform/engine/file_io.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A fresh temporary folder, removed with everything in it at the end of the test.
class FileIoTest : public ::testing::Test {
protected:
    // The process id and a random number keep test processes running at the same time out of each
    // other's folders.
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("nib-fileio-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Sorted, because directory iteration has no defined order. It gives bare names and does not
    // descend, so a temporary file left beside a target shows up as an extra name.
    std::vector<fs::path> Listing(const fs::path& folder) const {
        std::vector<fs::path> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root_;
};

TEST_F(FileIoTest, WriteCreatesFoldersReplacesAndLeavesNoTemporaryFile) {
    auto file = root_ / "a" / "b" / "data.bin";
    // The length is passed because the text holds a zero byte; without it the string would end
    // after "one".
    std::string bytes("one\0two", 7);
    std::string error;
    ASSERT_TRUE(WriteFileAtomic(file, bytes, &error)) << error;
    EXPECT_EQ(ReadFileBytes(file), bytes);

    ASSERT_TRUE(WriteFileAtomic(file, "second"));
    EXPECT_EQ(ReadFileBytes(file), "second");
    ASSERT_TRUE(WriteFileAtomic(file, ""));
    // An empty file reads as an empty string, which is distinct from the nullopt of a missing
    // file.
    EXPECT_EQ(ReadFileBytes(file), "");
    EXPECT_EQ(Listing(root_ / "a" / "b"), std::vector<fs::path>{"data.bin"});
}

TEST_F(FileIoTest, FailedWriteKeepsTheTargetAndCleansUp) {
    auto folder = root_ / "target";
    // The content makes the folder impossible to replace with a file, so the write has to fail at
    // its target.
    fs::create_directories(folder / "inside");
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(folder, "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(folder / "inside"));
    EXPECT_EQ(Listing(root_), std::vector<fs::path>{"target"});

    // A parent that is a file cannot become a folder.
    ASSERT_TRUE(WriteFileAtomic(root_ / "plain", "x"));
    EXPECT_FALSE(WriteFileAtomic(root_ / "plain" / "child", "y", &error));
    EXPECT_EQ(ReadFileBytes(root_ / "plain"), "x");
}

TEST_F(FileIoTest, ReadGivesNothingForMissingFilesAndFolders) {
    EXPECT_EQ(ReadFileBytes(root_ / "missing"), std::nullopt);
    EXPECT_EQ(ReadFileBytes(root_), std::nullopt);
}

TEST_F(FileIoTest, APrivateTempFolderIsFreshAndOnlyItsOwnersEachTime) {
    // Both folders are created below root_, so TearDown removes them with the rest.
    const nibtest::ScopedEnv tmp("TMPDIR", root_.string());
    const fs::path first = CreatePrivateTempFolder("nibgame-content");
    const fs::path second = CreatePrivateTempFolder("nibgame-content");
    EXPECT_NE(first, second);
    for (const fs::path& folder : {first, second}) {
        EXPECT_EQ(folder.parent_path(), root_);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(folder.filename().string().rfind("nibgame-content-", 0), 0u) << folder;
        struct stat info {};
        // lstat does not follow links, so a link to a folder would fail the check below. The 0777
        // mask drops the type bits and leaves the permissions: full access for the owner, none for
        // others.
        ASSERT_EQ(::lstat(folder.c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode)) << "a real folder, never a link";
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        EXPECT_TRUE(fs::is_empty(folder));
    }
    const nibtest::ScopedEnv missing("TMPDIR", (root_ / "missing").string());
    EXPECT_THROW(CreatePrivateTempFolder("x"), IoError);
}

TEST(ConfinePath, NormalisesOrRefusesScriptPaths) {
    const fs::path root = "/data/root";
    struct Case {
        std::string_view relative;
        std::optional<fs::path> expected;
    };
    // A path may step back as long as it stays at or below the root: "a/b/../../c" returns to the
    // root and goes on, while "a/../../x" goes one level above it and is refused. Backslashes
    // separate like slashes, so they can neither hide a step back nor an absolute path. Names such
    // as "..." and "..x" merely begin with dots and are ordinary.
    const Case cases[] = {
        {"save.json", root / "save.json"},
        {"a/b/c.txt", root / "a/b/c.txt"},
        {"./a//b/./c", root / "a/b/c"},
        {"a/../b", root / "b"},
        {"a/b/../../c", root / "c"},
        {"a\\b", root / "a/b"},
        {"", root},
        {"a/..", root},
        {"dir/", root / "dir"},
        {"..", std::nullopt},
        {"../x", std::nullopt},
        {"a/../../x", std::nullopt},
        {"a\\..\\..\\x", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"\\etc", std::nullopt},
        {std::string_view("a\0b", 3), std::nullopt},
        {"...", root / "..."},
        {"..x/y", root / "..x/y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.relative));
        EXPECT_EQ(ConfinePath(root, c.relative), c.expected);
    }
    // The root is normalised as well, losing its dot and its final slash.
    EXPECT_EQ(ConfinePath("/data/./base/", "x"), fs::path("/data/base/x"));
}

using nibtest::ScopedEnv;

TEST(Paths, DefaultPersistentFolderFollowsTheEnvironment) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
        ScopedEnv home("HOME", "/home/me");
        EXPECT_EQ(Paths::DefaultPersistentDataPath(), fs::path("/xdg/nibgame"));
    }
    {
        // An empty variable counts as no choice, so the folder under HOME is used.
        ScopedEnv xdg("XDG_DATA_HOME", "");
        ScopedEnv home("HOME", "/home/me");
        EXPECT_EQ(Paths::DefaultPersistentDataPath(), fs::path("/home/me/.local/share/nibgame"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", nullptr);
        // With neither variable to go by, the folder lies under the current one.
        EXPECT_EQ(Paths::DefaultPersistentDataPath(), fs::current_path() / "nibgame-data");
    }
}

} // namespace
} // namespace engine
