// Scripts read and write files through the file helpers, inside the data folders only.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/file_io.h"
#include "platform/engine/paths.h"
#include "platform/script/runtime.h"
#include "tests/support/engine/temp_dir.h"
#include "tests/support/framework/test_deployment.h"

namespace {

namespace fs = std::filesystem;

// Finds no module at all. The tests pass their script text straight to Eval, so nothing has to be
// loaded.
class NoModules : public script::ILoader {
public:
    bool FileExists(const std::string&) override { return false; }
    std::optional<std::string> ReadFile(const std::string&, std::string&) override { return std::nullopt; }
};

// Persistent data and streaming assets in temporary folders, the test deployment and a runtime.
class FileBindingsTest : public codectest::DeploymentTest {
protected:
    // The old paths are saved in the initializer list, before the body points the process-wide
    // paths at the temporary folders. root_ is declared earlier than the saved paths, so its
    // folder already exists here.
    FileBindingsTest()
        : oldData_(engine::Paths::PersistentDataPath()), oldStreaming_(engine::Paths::StreamingAssetsPath()) {
        fs::create_directories(root_ / "data");
        fs::create_directories(root_ / "stream");
        engine::Paths::SetPersistentDataPath(root_ / "data");
        engine::Paths::SetStreamingAssetsPath(root_ / "stream");
        runtime_ = std::make_unique<script::Runtime>(std::make_shared<NoModules>());
        // Script errors are collected here instead of ending the test, so a case can check both
        // their number and their text.
        runtime_->SetErrorHandler([this](const std::string& text) { errors_.push_back(text); });
    }
    ~FileBindingsTest() override {
        // The runtime goes first, while the temporary paths still apply and errors_, which its
        // handler writes to, is still alive.
        runtime_.reset();
        engine::Paths::SetPersistentDataPath(oldData_);
        engine::Paths::SetStreamingAssetsPath(oldStreaming_);
    }

    std::string Eval(const std::string& code) {
        // The wrapper function makes `return` legal in a snippet and keeps its constants local, so
        // several snippets can each declare `w` in the same runtime.
        return runtime_->Eval<std::string>("(() => { const F = MirelFramework.FileUtility; " + code + " })()",
                                           "files.js");
    }

    nibtest::TempDir root_;
    std::vector<std::string> errors_;

private:
    fs::path oldData_;
    fs::path oldStreaming_;
    std::unique_ptr<script::Runtime> runtime_;
};

TEST_F(FileBindingsTest, TextBytesEncodedFilesAndAWriterRoundTripThroughTheBridge) {
    // The relative paths land under the data folder. Byte 250 is above 127 and would show a signed
    // conversion, and the second Close and second DeleteFile check that repeating them raises no
    // error.
    const std::string answer = Eval(R"js(
        F.WriteFile('notes/a.txt', 'h\u00e9llo');
        F.WriteFile('notes/b.bin', new Uint8Array([1, 2, 3, 250]));
        F.WriteFileEncode('saves/slot.dat', '{"gold":1}', F.XXProcessor);
        F.CreateFileDirectory('logs/run.txt');
        const w = F.GetWriter('logs/run.txt');
        w.Write('a');
        w.WriteLine('b');
        w.Close();
        w.Close();
        F.Copy('notes', 'copy', (path) => path.endsWith('.txt'));
        const text = F.StringProcessor;
        return [
            F.ReadFile('notes/a.txt'),
            Array.from(new Uint8Array(F.ReadFileBytes('notes/b.bin'))).join('.'),
            F.ReadFileDecode('saves/slot.dat', F.XXProcessor),
            F.ReadFileDecode('notes/a.txt', null),
            JSON.stringify(F.ReadFile('logs/run.txt')),
            F.IsFileExist('copy/a.txt'), F.IsFileExist('copy/b.bin'),
            F.GetFiles('notes', '*.bin').length,
            text.AfterDeserialize(text.BeforeSerialize('t\u00e9xt')),
            F.DeleteFile('notes/a.txt'), F.DeleteFile('notes/a.txt'),
        ].join('|');
    )js");
    // The parts follow the order of the script's array. The writer ends a line with a bare \n,
    // decoding with a null processor gives the plain text, the filter kept a.txt and dropped
    // b.bin, and the second delete answers false.
    EXPECT_EQ(
        answer,
        "h\xC3\xA9llo|1.2.3.250|{\"gold\":1}|h\xC3\xA9llo|\"ab\\n\"|true|false|1|t\xC3\xA9xt|true|false");
    // The streamed message is evaluated only when the expectation fails, so front() is not reached
    // on an empty list.
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    // Reads the stored bytes without the script bridge. A round trip alone would also pass if the
    // text had been written unencoded.
    const std::optional<std::string> encoded = engine::ReadFileBytes(root_ / "data" / "saves" / "slot.dat");
    ASSERT_TRUE(encoded.has_value());
    EXPECT_EQ(encoded->substr(0, 2), "\x78\x9C");
}

TEST_F(FileBindingsTest, PathsOutsideTheDataFoldersAndAClosedWriterAreRefused) {
    // This file lies in the temporary root but beside the data and stream folders, so it belongs
    // to neither.
    const std::string outside = root_.Write("outside.txt", "the user's own file").string();
    // Reads are refused with a message naming both folders, writes and deletes with one naming
    // persistent data alone. The error texts are fragments that are searched for in the full
    // message.
    const struct {
        std::string code;
        std::string error;
    } cases[] = {
        {"F.ReadFile('" + outside + "')", "is outside the persistent-data and streaming-assets folders"},
        {"F.ReadFileBytes('" + outside + "')", "is outside the persistent-data and streaming-assets folders"},
        {"F.CopyFromStream('file://" + outside + "', 'stolen.txt')", "is outside the persistent-data"},
        {"F.WriteFile('../escape.txt', 'x')", "is outside the persistent-data folder"},
        {"F.DeleteFile('" + outside + "')", "is outside the persistent-data folder"},
        {"const w = F.GetWriter('log.txt'); w.Close(); w.Write('late')", "the writer is closed"},
    };
    for (const auto& c : cases) {
        // Without clearing, the errors of earlier cases would break the count of exactly one
        // below.
        errors_.clear();
        // A refusal reaches the error handler and does not leave Eval as a C++ exception, so the
        // loop goes on to the next case.
        Eval(c.code + "; return '';");
        ASSERT_EQ(errors_.size(), 1u) << c.code;
        EXPECT_NE(errors_[0].find(c.error), std::string::npos) << c.code << "\n" << errors_[0];
    }
    // From the data folder, "../escape.txt" would have landed directly in the temporary root.
    EXPECT_FALSE(fs::exists(root_ / "escape.txt"));
    EXPECT_FALSE(fs::exists(root_ / "data" / "stolen.txt"));
    EXPECT_TRUE(fs::exists(outside));
}

} // namespace
