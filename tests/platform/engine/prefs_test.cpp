/*
 * Runs Prefs against real files in a temporary data folder. Prefs and Paths are used through
 * static calls, so their state outlives a test; the fixture redirects the path and reloads before
 * each one, and restores the path after it. Most tests set values, call Save and then Reload, so
 * that what they read came from the file and not from memory. Others write the file directly to
 * see how wrong types, bad entries and damaged texts are handled.
 */
#include "platform/engine/prefs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <random>
#include <string>

#include "platform/engine/file_io.h"
#include "platform/engine/log.h"
#include "platform/engine/paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Points the persistent data folder at a fresh temporary folder for one test.
class PrefsTest : public ::testing::Test {
protected:
    // The old path must be read before it is replaced, or TearDown could not restore it. The final
    // Reload drops values an earlier test left in memory.
    void SetUp() override {
        saved_ = Paths::PersistentDataPath();
        root_ = fs::temp_directory_path() /
                ("nib-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
        dataDir_ = root_ / "data";
        Paths::SetPersistentDataPath(dataDir_);
        Prefs::Reload();
    }
    void TearDown() override {
        Paths::SetPersistentDataPath(saved_);
        fs::remove_all(root_);
    }

    fs::path PrefsFile() const { return dataDir_ / "prefs.json"; }
    // Goes around Prefs, so values in memory stay as they are until Reload. A failed assertion
    // here leaves only this helper, and the calling test goes on.
    void WriteRaw(std::string_view text) { ASSERT_TRUE(WriteFileAtomic(PrefsFile(), text)); }

    fs::path saved_;
    fs::path root_;
    // Lies below root_ and is not created by SetUp, so a test can watch Save create it, and a
    // second data folder can sit beside it and be removed along with it.
    fs::path dataDir_;
};

TEST_F(PrefsTest, ValuesSurviveSaveAndReload) {
    Prefs::SetInt("level", 42);
    Prefs::SetInt("min", std::numeric_limits<std::int32_t>::min());
    Prefs::SetFloat("volume", 0.1f);
    Prefs::SetFloat("whole", 2.0f);
    // JSON has no number for NaN or infinity, so these two need a form of their own in the file
    // and must still come back as floats.
    Prefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Prefs::SetFloat("inf", -std::numeric_limits<float>::infinity());
    Prefs::SetString("name", "ゲーム \"quoted\"");
    Prefs::SetString("", "empty key");
    Prefs::Save();
    Prefs::Reload();

    EXPECT_EQ(Prefs::GetInt("level"), 42);
    EXPECT_EQ(Prefs::GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.1f);
    // The default of -1 would show up if 2.0 had been written as 2, since an int is not readable
    // as a float.
    EXPECT_EQ(Prefs::GetFloat("whole", -1), 2.0f);
    // NaN is not equal to itself, so an equality check could not pass.
    EXPECT_TRUE(std::isnan(Prefs::GetFloat("nan")));
    EXPECT_EQ(Prefs::GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(Prefs::GetString("name"), "ゲーム \"quoted\"");
    EXPECT_EQ(Prefs::GetString(""), "empty key");
}

TEST_F(PrefsTest, FileKeepsInsertionOrderAndShortFloats) {
    Prefs::SetInt("zeta", 1);
    Prefs::SetFloat("alpha", 0.1f);
    Prefs::SetString("mid", "x");
    Prefs::SetInt("zeta", 2); // replacing keeps the first position
    Prefs::Save();

    auto text = ReadFileBytes(PrefsFile());
    ASSERT_TRUE(text);
    auto zeta = text->find("\"zeta\": 2");
    // The comma is part of the search, so 0.1f widened to a double and written as
    // 0.10000000149011612 would not match.
    auto alpha = text->find("\"alpha\": 0.1,");
    auto mid = text->find("\"mid\"");
    ASSERT_NE(zeta, std::string::npos) << *text;
    ASSERT_NE(alpha, std::string::npos) << *text;
    EXPECT_LT(zeta, alpha);
    EXPECT_LT(alpha, mid);
}

TEST_F(PrefsTest, UnsavedChangesAreDroppedByReload) {
    Prefs::SetInt("saved", 1);
    Prefs::Save();
    Prefs::SetInt("unsaved", 2);
    // Deleting is undone by Reload just as setting is, because neither has reached the file.
    Prefs::DeleteKey("saved");
    Prefs::Reload();
    EXPECT_TRUE(Prefs::HasKey("saved"));
    EXPECT_FALSE(Prefs::HasKey("unsaved"));
}

TEST_F(PrefsTest, ReadingAsAnotherTypeGivesTheDefault) {
    Prefs::SetInt("int", 7);
    Prefs::SetFloat("float", 1.5f);
    Prefs::SetString("string", "12");
    // Values are not converted between types, even where it would be easy: 7 does not read as 7.0,
    // nor "12" as 12. Defaults that differ from the stored values make a conversion visible.
    EXPECT_EQ(Prefs::GetFloat("int", -1), -1);
    EXPECT_EQ(Prefs::GetString("int", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("float", -1), -1);
    EXPECT_EQ(Prefs::GetString("float", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("string", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("string", -1), -1);
    EXPECT_EQ(Prefs::GetInt("missing", 5), 5);

    // Types come back from the file too: 3 stays an int, 3.0 a float.
    WriteRaw(R"({"i": 3, "f": 3.0})");
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("i"), 3);
    EXPECT_EQ(Prefs::GetFloat("i", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("f"), 3.0f);
    EXPECT_EQ(Prefs::GetInt("f", -1), -1);
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllRemoveValues) {
    Prefs::SetInt("a", 1);
    Prefs::SetString("b", "two");
    EXPECT_TRUE(Prefs::HasKey("a"));
    Prefs::DeleteKey("a");
    // Deleting a key that does not exist is allowed and changes nothing.
    Prefs::DeleteKey("never-set");
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("a", 9), 9);
    EXPECT_TRUE(Prefs::HasKey("b"));

    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("b"));
    Prefs::Save();
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("b"));
}

TEST_F(PrefsTest, AnUnreadableEntryIsDroppedAloneWithAWarningNamingItsKey) {
    // The numbers lie just beyond what their types hold: an int ends at 2147483647 and a float at
    // about 3.4e38.
    const char* entries[] = {
        R"("old": true)",           // a boolean an older build wrote
        R"("old": [1])",            // unsupported value
        R"("old": null)",           // unsupported value
        R"("old": 3000000000)",     // int out of range
        R"("old": 1e39)",           // float out of range
        R"("old": {"float": "x"})", // unknown non-finite tag
    };
    for (const char* entry : entries) {
        SCOPED_TRACE(entry);
        // The bad entry stands between two good ones, which shows that reading goes on after it as
        // well as keeping what came before.
        WriteRaw(std::string(R"({"name": "kept", )") + entry + R"(, "Privacy_Agree": 1})");
        // A new sink for each entry, in place before Reload, so the count of one belongs to this
        // reload alone.
        CaptureSink sink;
        Prefs::Reload();
        EXPECT_FALSE(Prefs::HasKey("old"));
        EXPECT_EQ(Prefs::GetString("name"), "kept");
        EXPECT_EQ(Prefs::GetInt("Privacy_Agree"), 1);
        EXPECT_EQ(sink.Count(LogKind::Warning, "'old'"), 1u);
        EXPECT_TRUE(sink.OfKind(LogKind::Error).empty());

        // Saving after the drop must write a file that still holds the good entries.
        Prefs::Save();
        Prefs::Reload();
        EXPECT_EQ(Prefs::GetString("name"), "kept");
        EXPECT_EQ(Prefs::GetInt("Privacy_Agree"), 1);
    }
}

TEST_F(PrefsTest, AFileThatIsNoJsonObjectIsKeptAsDamagedBeforeAnythingIsSaved) {
    // Order matters a little: from the second text on, a damaged copy from the previous pass
    // already exists and has to be replaced.
    const std::string damaged[] = {
        "{\"a\": 1",                                  // cut short
        "",                                           // empty file
        "[1, 2]",                                     // not an object
        "{\"a\": " + std::string(100000, '[') + "]}", // nested past any sane depth
    };
    for (const auto& text : damaged) {
        // Shortened because the last text is over 100000 characters long.
        SCOPED_TRACE(text.substr(0, 16));
        WriteRaw(text);
        CaptureSink sink;
        Prefs::Reload();
        EXPECT_FALSE(Prefs::HasKey("a"));
        EXPECT_EQ(sink.Count(LogKind::Error, "prefs.json.damaged"), 1u);
        // The bad file has been moved away and not just copied, so the Save below starts a new
        // file and cannot overwrite what the player had.
        EXPECT_FALSE(fs::exists(PrefsFile()));
        EXPECT_EQ(ReadFileBytes(dataDir_ / "prefs.json.damaged"), text) << "an older copy is replaced";

        Prefs::SetInt("b", 2);
        Prefs::Save();
        Prefs::Reload();
        EXPECT_EQ(Prefs::GetInt("b"), 2);
        // Neither saving nor loading a good file touches the copy that was set aside.
        EXPECT_EQ(ReadFileBytes(dataDir_ / "prefs.json.damaged"), text);
    }
}

TEST_F(PrefsTest, SaveCreatesTheFolderAndLeavesNoTemporaryFile) {
    ASSERT_FALSE(fs::exists(dataDir_));
    Prefs::SetInt("a", 1);
    Prefs::Save();
    // The second save replaces an existing file, where the first had to create both folder and
    // file.
    Prefs::SetInt("a", 2);
    Prefs::Save();

    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dataDir_)) {
        files.push_back(entry.path().filename());
    }
    EXPECT_EQ(files, std::vector<fs::path>{"prefs.json"});
}

TEST_F(PrefsTest, ChangingThePersistentFolderReadsItsFile) {
    Prefs::SetInt("where", 1);
    Prefs::Save();

    Paths::SetPersistentDataPath(root_ / "other");
    // No Reload is called here: changing the folder is enough to make values from the old one
    // disappear.
    EXPECT_FALSE(Prefs::HasKey("where"));
    Prefs::SetInt("where", 2);
    Prefs::Save();

    Paths::SetPersistentDataPath(dataDir_);
    // Gives 1 and not 2, so each folder kept its own value and the second save did not reach the
    // first file.
    EXPECT_EQ(Prefs::GetInt("where"), 1);
}

TEST_F(PrefsTest, InvalidUtf8IsReplacedOnSave) {
    // The literal is split because b is also a hex digit and would otherwise be read as part of
    // the escape.
    Prefs::SetString("bad", "a\xff"
                            "b");
    CaptureSink sink;
    Prefs::Save();
    EXPECT_TRUE(sink.OfKind(LogKind::Error).empty());
    Prefs::Reload();
    // The invalid byte became U+FFFD, three bytes in UTF-8, while its neighbours were kept.
    EXPECT_EQ(Prefs::GetString("bad"), "a\xEF\xBF\xBD"
                                       "b");
}

} // namespace
} // namespace engine
