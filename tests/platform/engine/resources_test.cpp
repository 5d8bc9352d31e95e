/*
 * Exercises Resources against a small folder tree written to disk for each test. SetUp points the
 * global resources root at that tree and TearDown puts the former root back, so tests don't see
 * each other's files. Lookups go through an index of names, which is why files added later show up
 * only after Rescan or a change of root.
 */
#include "platform/engine/resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "platform/engine/file_io.h"
#include "platform/engine/log.h"
#include "platform/engine/paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using Names = std::vector<std::string>;

// A fresh resources folder for one test; the previous resources root comes back afterwards.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root is global state, so it must be saved before SetResourcesPath below replaces it.
        saved_ = Paths::ResourcesPath();
        // Process id plus a random number keeps test runs in parallel processes out of each
        // other's folders.
        root_ = fs::temp_directory_path() / ("nib-resources-" + std::to_string(::getpid()) + "-" +
                                             std::to_string(std::random_device{}()));
        resources_ = root_ / "Resources";
        Add("setting.json", R"({"a": 1})");
        Add("js/game.mjs.txt", "export default 1;");
        Add("js/lib/util.txt", "util");
        // "jsx" shares its first letters with "js", so List("js") must compare whole folder names,
        // not bare text prefixes.
        Add("jsx/other.txt", "other");
        Paths::SetResourcesPath(resources_);
    }
    void TearDown() override {
        Paths::SetResourcesPath(saved_);
        fs::remove_all(root_);
    }

    // Needs resources_ to be set. Nothing here creates folders, so the write itself has to make
    // missing parents such as js/lib.
    void Add(const fs::path& relative, std::string_view text) {
        ASSERT_TRUE(WriteFileAtomic(resources_ / relative, text));
    }

    fs::path saved_;
    fs::path root_;
    fs::path resources_;
};

TEST_F(ResourcesTest, NamesArePathsWithoutTheLastExtension) {
    auto setting = Resources::LoadText("setting");
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->name(), "setting");
    EXPECT_EQ(setting->text(), R"({"a": 1})");

    auto game = Resources::LoadText("js/game.mjs");
    ASSERT_TRUE(game);
    // name() is only the last part of the path, while lookup needs the whole "js/game.mjs".
    EXPECT_EQ(game->name(), "game.mjs");
    EXPECT_EQ(game->bytes(), "export default 1;");

    // In turn: extension given, wrong case, two extensions stripped instead of one, folder left
    // out, leading slash, empty name.
    for (const char* missing : {"setting.json", "Setting", "js/game", "game.mjs", "/setting", ""}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(Resources::LoadText(missing), nullptr);
        EXPECT_FALSE(Resources::Exists(missing));
    }
    EXPECT_TRUE(Resources::Exists("js/lib/util"));
}

TEST_F(ResourcesTest, ListGivesNamesUnderAFolder) {
    EXPECT_EQ(Resources::List("js"), (Names{"js/game.mjs", "js/lib/util"}));
    EXPECT_EQ(Resources::List("js/"), (Names{"js/game.mjs", "js/lib/util"}));
    EXPECT_EQ(Resources::List("js/lib"), (Names{"js/lib/util"}));
    EXPECT_EQ(Resources::List(""), (Names{"js/game.mjs", "js/lib/util", "jsx/other", "setting"}));
    EXPECT_EQ(Resources::List("nothing"), Names{});
}

TEST_F(ResourcesTest, SharedNamePicksTheFirstSortedFileAndWarnsOnce) {
    Add("dup.txt", "from txt");
    Add("dup.json", "from json");
    Resources::Rescan();

    // Created after Rescan yet it catches the warning, so the clash is reported by the lookups
    // that follow.
    CaptureSink sink;
    EXPECT_EQ(Resources::LoadText("dup")->text(), "from json");
    EXPECT_EQ(Resources::LoadText("dup")->text(), "from json");
    EXPECT_EQ(sink.Count(LogKind::Warning, "dup.txt"), 1u);
    // Four files from SetUp plus one entry for "dup": the two files share a single name.
    EXPECT_EQ(Resources::List("").size(), 5u);
}

TEST_F(ResourcesTest, IndexIsRebuiltOnRescanAndRootChange) {
    // This lookup builds the index before late.txt exists, so the second one below still answers
    // from the old index.
    EXPECT_FALSE(Resources::Exists("late"));
    Add("late.txt", "late");
    EXPECT_FALSE(Resources::Exists("late"));
    Resources::Rescan();
    EXPECT_TRUE(Resources::Exists("late"));

    auto other = root_ / "Other";
    ASSERT_TRUE(WriteFileAtomic(other / "only.txt", "only"));
    // A new root is enough to drop the old index; no Rescan is needed.
    Paths::SetResourcesPath(other);
    EXPECT_EQ(Resources::List(""), Names{"only"});

    // An empty root means no resources at all, so listing gives nothing and loading gives null.
    Paths::SetResourcesPath({});
    EXPECT_EQ(Resources::List(""), Names{});
    EXPECT_EQ(Resources::LoadText("only"), nullptr);
}

TEST_F(ResourcesTest, MissingRootIsEmptyAndWarns) {
    CaptureSink sink;
    Paths::SetResourcesPath(root_ / "absent");
    EXPECT_FALSE(Resources::Exists("setting"));
    EXPECT_EQ(sink.OfKind(LogKind::Warning).size(), 1u);
}

} // namespace
} // namespace engine
