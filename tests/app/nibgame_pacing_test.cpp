// The executable itself, run as a separate process on copies of the sample content.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/engine/child_process.h"
#include "tests/support/engine/temp_dir.h"
#include "tests/support/shell/fake_game_server.h"

namespace {

namespace fs = std::filesystem;

// The shipped sample is only read; tests that change settings work on a copy.
const fs::path kContent = NIB_SAMPLE_CONTENT_DIR;

struct ProcessRun {
    // Stays -1 until the process has been waited for, which keeps an unfilled result apart from
    // exit code 0.
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

// Runs nibgame with args in folder cwd, with TMPDIR set to tmp; waits for it to end.
ProcessRun RunNibgame(const std::vector<std::string>& args, const fs::path& cwd, const fs::path& tmp) {
    std::vector<std::string> argv = {NIBGAME_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    nibtest::ChildProcess child({argv, cwd, {"TMPDIR=" + tmp.string()}});
    ProcessRun run;
    // Waiting first makes sure that the output read next is complete.
    run.exitCode = child.Wait();
    run.output = child.Output();
    return run;
}

// Whether every text occurs in output, in this order.
bool InOrder(const std::string& output, const std::vector<std::string>& texts) {
    std::size_t at = 0;
    for (const auto& text : texts) {
        at = output.find(text, at);
        if (at == std::string::npos) {
            return false;
        }
        // Searching resumes after the match, so texts may not overlap: "ab" then "bc" is not found
        // in "abc", and a text listed twice must occur twice.
        at += text.size();
    }
    return true;
}

// A copy of the sample content whose build settings merge patch into the shipped ones.
fs::path CopyContent(const nibtest::TempDir& dir, const nlohmann::json& patch) {
    const fs::path copy = dir / "content";
    fs::copy(kContent, copy, fs::copy_options::recursive);
    // The temporary stream is closed at the end of this statement, before the same file is opened
    // for writing below.
    nlohmann::json settings = nlohmann::json::parse(std::ifstream(copy / "Resources/setting.json"));
    // A merge patch replaces or adds the keys it names, keeps the others and removes those set to
    // null.
    settings.merge_patch(patch);
    // The temporary stream is flushed and closed here, so the settings are complete on disk before
    // the program starts.
    std::ofstream(copy / "Resources/setting.json") << settings.dump();
    return copy;
}

// The framing secrets of the sample content's deployment.
nibtest::NibSecrets SampleSecrets() {
    // Reading the original is enough, since CopyContent alters only setting.json. A missing key
    // throws and fails the test.
    const auto deployment = nlohmann::json::parse(std::ifstream(kContent / "Resources/deployment.json"));
    return {deployment.at("nibSalt").get<std::string>(), deployment.at("nibEncByte").get<std::uint8_t>(),
            deployment.at("nibDecByte").get<std::uint8_t>()};
}

// An accepted update-check answer with no patch to fetch.
std::string AcceptedAnswer(const std::string&, const std::string&) {
    // Has the shape the answer parser expects: the header first, then an array with the result as
    // its first element. Both request arguments are ignored.
    return R"([{"ts":1,"errCode":0,"st":0},[{"retCode":200,)"
           R"("gv":{"pname":"com.nib.test","minVersion":"1.0","maxVersion":"2.0","forceUpdateURL":""},)"
           R"("gUpdate":{"id":3,"pname":"com.nib.test","version":"1.0.0","resVersion":"1.0.0",)"
           R"("patchCreateTime":1,"urgentResVersion":"","urgentPatchCreateTime":0},"urgentLevel":0}]])";
}

TEST(Nibgame, FixedFramesReachMainWithTheUpdateCheckAnsweredOrFailed) {
    for (const bool serverUp : {true, false}) {
        SCOPED_TRACE(serverUp ? "game server on this machine" : "no game server");
        nibtest::TempDir dir;
        nibtest::FakeGameServer server(SampleSecrets());
        server.SetAnswer(AcceptedAnswer);
        server.Start();
        const std::string host = server.Url("").substr(std::string("http://").size());
        if (!serverUp) {
            // Stopping a server that was just running leaves a well-formed host where nothing
            // answers, so the request fails instead of the settings being rejected.
            server.Stop();
        }
        const fs::path content =
            CopyContent(dir, {{"host", host}, {"isNoPatch", false}, {"isNotPatch", false}});
        // Created up front because TMPDIR must name an existing folder, and kept apart so that
        // leftovers can be detected.
        fs::create_directories(dir / "tmp");

        const ProcessRun run = RunNibgame({"--content", content.string(), "--data", (dir / "data").string(),
                                           "--frames", "240", "--dt", "0.0166"},
                                          dir.Path(), dir / "tmp");

        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(
            InOrder(run.output, {"[FSM] state=>[CheckUpdate]", "[FSM] state=>[StartJS]", "[game] main(nib)",
                                 "[game] life cycle 3", "exited cleanly after 240 frames"}))
            << run.output;
        if (serverUp) {
            EXPECT_EQ(server.Requests().size(), 1u);
        } else {
            // A failed update check must not keep the game from starting: main still runs
            // afterwards.
            EXPECT_TRUE(InOrder(run.output, {"CheckUpdate request failed", "[game] main(nib)"}))
                << run.output;
        }
        EXPECT_TRUE(fs::is_empty(dir / "tmp")) << "the packed content is removed at exit";
    }
}

TEST(Nibgame, ACheatBuildWritesItsLogFileUnderARelativeDataFolder) {
    nibtest::TempDir dir;
    const fs::path content = CopyContent(dir, {{"isCheat", true}});
    fs::create_directories(dir / "tmp");

    // The relative "data" resolves against the working folder, which is the test's own, so the
    // logs are looked for under dir.
    const ProcessRun run = RunNibgame({"--content", content.string(), "--data", "data", "--frames", "5"},
                                      dir.Path(), dir / "tmp");

    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<fs::path> logs;
    // Iterating over a missing folder would throw; with this check the list stays empty and the
    // assertion below fails with the program's output.
    if (fs::is_directory(dir / "data/logs")) {
        for (const auto& entry : fs::directory_iterator(dir / "data/logs")) {
            logs.push_back(entry.path());
        }
    }
    // Must stop the test on failure, because logs[0] is used next.
    ASSERT_EQ(logs.size(), 1u) << run.output;
    EXPECT_GT(fs::file_size(logs[0]), 0u);
}

} // namespace
