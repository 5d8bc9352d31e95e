/*
 * Exercises the file helpers against real temporary folders: encoded and plain writes, reads,
 * copies, listings, deletions and relative path computation. The fixture points the process-wide
 * data and streaming paths at those folders and puts the old values back afterwards. A call
 * normally goes in through the helper under test, and the result is then checked either through a
 * second helper or directly on disk. Running through the tests is one rule: persistent data can be
 * read and written, streaming assets can be read, and a path that resolves elsewhere throws. The
 * relative path test works on text alone and uses no fixture.
 */
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/codec/bytes.h"
#include "framework/file/file_utility.h"
#include "platform/engine/errors.h"
#include "platform/engine/paths.h"
#include "tests/support/engine/temp_dir.h"
#include "tests/support/framework/test_deployment.h"

namespace {

namespace fs = std::filesystem;
using MirelFramework::ByteArray;
using MirelFramework::FileUtility;

// Persistent data and streaming assets in temporary folders, with the test deployment.
class FileUtilityTest : public codectest::DeploymentTest {
protected:
    // Both old paths are read before the body replaces them. Reading them later would save the
    // temporary folders as the values to restore.
    FileUtilityTest()
        : oldData_(engine::Paths::PersistentDataPath()), oldStreaming_(engine::Paths::StreamingAssetsPath()) {
        fs::create_directories(root_ / "data");
        fs::create_directories(root_ / "stream");
        engine::Paths::SetPersistentDataPath(root_ / "data");
        engine::Paths::SetStreamingAssetsPath(root_ / "stream");
    }
    ~FileUtilityTest() override {
        // The paths are process-wide, so later tests would otherwise point into a deleted folder.
        engine::Paths::SetPersistentDataPath(oldData_);
        engine::Paths::SetStreamingAssetsPath(oldStreaming_);
    }

    // The absolute path text of a file under persistent data.
    std::string Data(const std::string& relative) const { return (root_ / "data" / relative).string(); }
    std::string Stream(const std::string& relative) const { return (root_ / "stream" / relative).string(); }
    // Every file under a folder, relative to it.
    static std::set<std::string> Tree(const fs::path& folder) {
        std::set<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            // Folders get a trailing slash, so an empty folder created by mistake shows up in a
            // comparison as an extra entry such as "sub/".
            files.insert(fs::relative(entry.path(), folder).generic_string() +
                         (entry.is_directory() ? "/" : ""));
        }
        return files;
    }

    nibtest::TempDir root_;

private:
    fs::path oldData_;
    fs::path oldStreaming_;
};

TEST_F(FileUtilityTest, EncodedWriteReadsBackAndStartsWithTheHeader) {
    const std::string content = "{\"save\": \"h\xC3\xA9llo\"}";
    const auto* processor = &FileUtility::XXProcessor();
    FileUtility::WriteFileEncode(Data("saves/slot1.dat"), content, processor);
    const ByteArray stored = FileUtility::ReadFileBytes(Data("saves/slot1.dat"));
    // Stops the test here if the file is too short, because the next lines index the first two
    // bytes.
    ASSERT_GE(stored.size(), 2u);
    EXPECT_EQ(stored[0], 0x78);
    EXPECT_EQ(stored[1], 0x9C);
    EXPECT_EQ(FileUtility::ReadFileDecode(Data("saves/slot1.dat"), processor), content);

    FileUtility::WriteFile(Data("plain.json"), content);
    // A file that was never encoded comes back unchanged through the decoding read. It starts with
    // '{', which is 0x7B, and not with 0x78 as the encoded file does.
    EXPECT_EQ(FileUtility::ReadFileDecode(Data("plain.json"), processor), content);
    // A missing file reads as empty text, not as an error.
    EXPECT_EQ(FileUtility::ReadFileDecode(Data("missing.dat"), processor), "");
    // With a null processor the text is stored as it is, which the plain read below confirms.
    FileUtility::WriteFileEncode(Data("unencoded.txt"), content, nullptr);
    EXPECT_EQ(FileUtility::ReadFile(Data("unencoded.txt")), content);
}

TEST_F(FileUtilityTest, WritesReplaceWholeFilesAndReadsSkipTheByteOrderMark) {
    // The first write is much longer than the second, so any leftover tail would show if the file
    // were overwritten in place without being cut.
    FileUtility::WriteFile(Data("a.txt"), std::string(10000, 'x'));
    FileUtility::WriteFile(Data("a.txt"), "short");
    const ByteArray buffer{0xEF, 0xBB, 0xBF, 'h', 'i'};
    FileUtility::WriteFile(Data("bom.txt"), MirelFramework::ByteSpan(buffer));
    EXPECT_EQ(FileUtility::ReadFile(Data("a.txt")), "short");
    EXPECT_EQ(FileUtility::ReadFile(Data("bom.txt")), "hi");
    // The byte read keeps all five bytes, mark included, while the text read above returns just
    // "hi".
    EXPECT_EQ(FileUtility::ReadFileBytes(Data("bom.txt")), buffer);
    EXPECT_EQ(Tree(root_ / "data"), (std::set<std::string>{"a.txt", "bom.txt"})); // no temporary files left
    EXPECT_EQ(FileUtility::ReadFile(Data("none.txt")), "");
    EXPECT_TRUE(FileUtility::ReadFileBytes(Data("none.txt")).empty());
}

TEST_F(FileUtilityTest, RelativePathsAreTakenFromPersistentData) {
    // The logs folder does not exist yet, so the write also has to create it.
    FileUtility::WriteFile("logs/today.log", "line");
    EXPECT_TRUE(fs::is_regular_file(root_ / "data" / "logs" / "today.log"));
    EXPECT_TRUE(FileUtility::IsFileExist("logs/./today.log"));
    EXPECT_TRUE(FileUtility::isDirExist("logs"));
    // logs/x does not exist, yet the path works: ".." is resolved in the path text before the file
    // system is asked.
    EXPECT_EQ(FileUtility::ReadFile("logs/x/../today.log"), "line");
}

TEST_F(FileUtilityTest, PathsOutsideTheRootsAreRefused) {
    // A second temporary folder, separate from root_, stands for a place that belongs to neither
    // root.
    nibtest::TempDir outside;
    outside.Write("secret.txt", "keep");
    root_.Write("stream/shipped.txt", "shipped");
    // Covers a direct climb, a climb hidden behind a folder name, an absolute path, a hop from one
    // root into the other, and the empty path.
    const std::string refusedEverywhere[] = {
        "../escape.txt",
        "a/../../escape.txt",
        (outside / "secret.txt").string(),
        Data("../stream/shipped.txt"),
        "",
    };
    for (const std::string& path : refusedEverywhere) {
        EXPECT_THROW(FileUtility::WriteFile(path, "x"), engine::ArgumentError) << path;
        EXPECT_THROW(FileUtility::DeleteFile(path), engine::ArgumentError) << path;
        // src.txt was never created and the call still throws, so the destination is checked even
        // when there is nothing to copy.
        EXPECT_THROW(FileUtility::Copy(Data("src.txt"), path), engine::ArgumentError) << path;
        // This path resolves into streaming assets, where reading is allowed, so it is left out of
        // the read check.
        if (path != Data("../stream/shipped.txt")) {
            EXPECT_THROW(FileUtility::ReadFile(path), engine::ArgumentError) << path;
        }
    }
    // Streaming assets can be read but not written.
    EXPECT_EQ(FileUtility::ReadFile(Stream("shipped.txt")), "shipped");
    EXPECT_THROW(FileUtility::WriteFile(Stream("shipped.txt"), "x"), engine::ArgumentError);
    // An empty relative part gives the streaming folder itself, so the root is protected as well
    // as the files in it.
    EXPECT_THROW(FileUtility::EmptyFolder(Stream("")), engine::ArgumentError);
    EXPECT_TRUE(fs::exists(outside / "secret.txt"));
    // The loop above already asserts that this path throws. Here the point is the message, which
    // has to name the folder that was left.
    try {
        FileUtility::WriteFile("../escape.txt", "x");
    } catch (const engine::ArgumentError& e) {
        EXPECT_NE(std::string(e.what()).find("outside the persistent-data folder"), std::string::npos)
            << e.what();
    }
}

TEST_F(FileUtilityTest, FilteredCopyTakesMatchingFilesAtEveryDepth) {
    for (const char* file :
         {"a.json", "a.txt", "sub/b.json", "sub/c.txt", "sub/deeper/d.json", "txtonly/e.txt"}) {
        // Each file holds its own relative path as content, so a copy can be traced back to its
        // source.
        root_.Write(std::string("stream/tree/") + file, file);
    }
    std::vector<std::string> asked;
    FileUtility::Copy(Stream("tree"), Data("copy"), [&](const std::string& path) {
        asked.push_back(path);
        return path.ends_with(".json");
    });
    // Folders appear in the copy when a matching file lies below them. txtonly has no .json file
    // and is not created.
    EXPECT_EQ(Tree(root_ / "data" / "copy"),
              (std::set<std::string>{"a.json", "sub/", "sub/b.json", "sub/deeper/", "sub/deeper/d.json"}));
    EXPECT_EQ(FileUtility::ReadFile(Data("copy/sub/deeper/d.json")), "sub/deeper/d.json");
    EXPECT_EQ(asked.size(), 6u); // every file, never a folder
    for (const std::string& path : asked) {
        EXPECT_TRUE(fs::is_regular_file(path)) << path;
    }

    FileUtility::Copy(Stream("tree/a.txt"), Data("copy/a.json")); // a file, replacing; no filter copies all
    EXPECT_EQ(FileUtility::ReadFile(Data("copy/a.json")), "a.txt");
    // A missing source is no error and leaves no empty destination behind.
    FileUtility::Copy(Stream("missing"), Data("nothing"));
    EXPECT_FALSE(fs::exists(root_ / "data" / "nothing"));
    // Copying a folder into itself is refused, as the copy would keep meeting its own output.
    EXPECT_THROW(FileUtility::Copy(Data("copy"), Data("copy/inside")), engine::ArgumentError);
}

TEST_F(FileUtilityTest, CopyFromStreamWritesOnlyWhatItRead) {
    root_.Write("stream/pack.bin", "packed bytes");
    FileUtility::WriteFile(Data("target.bin"), "old");
    EXPECT_TRUE(FileUtility::CopyFromStream("file://" + Stream("pack.bin"), Data("target.bin")));
    EXPECT_EQ(FileUtility::ReadFile(Data("target.bin")), "packed bytes");

    // A source that cannot be read returns false and leaves the old target untouched. The http
    // address is treated the same way.
    EXPECT_FALSE(FileUtility::CopyFromStream(Stream("missing.bin"), Data("target.bin")));
    EXPECT_FALSE(FileUtility::CopyFromStream("http://example.invalid/x", Data("target.bin")));
    EXPECT_EQ(FileUtility::ReadFile(Data("target.bin")), "packed bytes");
    // The source is readable here, so the failure is on the writing side: the folder "no" is not
    // created, unlike with WriteFile, and the error is thrown instead of returned as false.
    EXPECT_THROW(FileUtility::CopyFromStream(Stream("pack.bin"), Data("no/folder.bin")), engine::IoError);
}

TEST_F(FileUtilityTest, FoldersAreListedEmptiedAndDeleted) {
    for (const char* file : {"d/one.json", "d/two.json", "d/three.txt", "d/sub/four.json"}) {
        FileUtility::CreateFile(Data(file), "x");
    }
    std::vector<std::string> json = FileUtility::GetFiles(Data("d"), "*.json");
    // Sorted because a directory listing has no fixed order.
    std::sort(json.begin(), json.end());
    // The listing does not descend, so d/sub/four.json is missing although it matches the pattern.
    EXPECT_EQ(json, (std::vector<std::string>{Data("d/one.json"), Data("d/two.json")}));
    // '?' stands for one character, so "t?o.*" takes two.json and passes over three.txt.
    EXPECT_EQ(FileUtility::GetFiles(Data("d"), "t?o.*").size(), 1u);
    EXPECT_THROW(FileUtility::GetFiles(Data("nope"), "*"), engine::IoError);

    FileUtility::EmptyFolder(Data("d"));
    EXPECT_TRUE(fs::is_directory(root_ / "data" / "d"));
    EXPECT_TRUE(fs::is_empty(root_ / "data" / "d"));
    // Emptying a folder that does not exist must not throw.
    FileUtility::EmptyFolder(Data("never"));

    // Takes the path of a file and creates the folders leading to it, here e and e/f.
    FileUtility::CreateFileDirectory(Data("e/f/file.txt"));
    EXPECT_TRUE(fs::is_directory(root_ / "data" / "e" / "f"));
    FileUtility::CreateFile(Data("e/f/file.txt"), "x");
    EXPECT_TRUE(FileUtility::DeleteFile(Data("e/f/file.txt")));
    EXPECT_FALSE(FileUtility::DeleteFile(Data("e/f/file.txt")));
    // e still contains the folder f, so the deletion is recursive. As with files, a second attempt
    // answers false.
    EXPECT_TRUE(FileUtility::DeleteDirectory(Data("e")));
    EXPECT_FALSE(FileUtility::DeleteDirectory(Data("e")));
}

TEST_F(FileUtilityTest, WriterAppends) {
    FileUtility::WriteFile(Data("log.txt"), "one\n");
    {
        auto writer = FileUtility::GetWriter(Data("log.txt"), 0);
        *writer << "two\n";
    }
    EXPECT_EQ(FileUtility::ReadFile(Data("log.txt")), "one\ntwo\n");
}

TEST(FileUtilityRelativePath, FollowsUriReferenceRules) {
    nibtest::TempDir dir;
    const std::string base = dir.Path().string();
    struct Case {
        std::string from;
        std::string to;
        std::string expected;
    };
    // Without a trailing slash the last part of the start counts as a file, so "/folder" is
    // resolved from its parent and gives "folder/file.txt", while "/folder/" gives "file.txt".
    // From a/b/ to x.txt takes two steps up. Equal paths after normalising give an empty result,
    // and a target with another scheme is returned whole.
    const Case cases[] = {
        {base + "/folder", base + "/folder/file.txt", "folder/file.txt"},
        {base + "/folder/", base + "/folder/file.txt", "file.txt"},
        {base + "/a/b/from.txt", base + "/a/c/to.txt", "../c/to.txt"},
        {base + "/a/b/", base + "/x.txt", "../../x.txt"},
        {base + "/a/./b/../same.txt", base + "/a/same.txt", ""},
        {base + "/a/file.txt", base + "/a/", "./"},
        {base + "/a/file.txt", "http://example.invalid/x", "http://example.invalid/x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileUtility::GetRelativePath(c.from, c.to), c.expected) << c.from << " -> " << c.to;
    }
    // The start is checked before the target: with both empty, the error names fromPath. The error
    // text is exactly the parameter name.
    for (const auto& [from, to, named] :
         {std::tuple<std::string, std::string, std::string>{"", "", "fromPath"},
          {"", "x", "fromPath"},
          {"x", "", "toPath"}}) {
        try {
            FileUtility::GetRelativePath(from, to);
            ADD_FAILURE() << "no error for " << named;
        } catch (const engine::ArgumentError& e) {
            EXPECT_STREQ(e.what(), named.c_str());
        }
    }
}

} // namespace
