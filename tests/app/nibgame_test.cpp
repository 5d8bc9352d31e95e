// The executable itself, run as a separate process on copies of the sample content.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/fake_game_server.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kContent = NIB_SAMPLE_CONTENT_DIR;

struct ProcessRun {
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

// Runs nibgame with args in folder cwd, with TMPDIR set to tmp; waits for it to end.
ProcessRun RunNibgame(const std::vector<std::string>& args, const fs::path& cwd, const fs::path& tmp) {
    const fs::path outputFile = tmp.parent_path() / "nibgame-output.txt";
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::string_view(*entry).rfind("TMPDIR=", 0) != 0) {
            env.emplace_back(*entry);
        }
    }
    env.push_back("TMPDIR=" + tmp.string());
    std::vector<std::string> argv = {NIBGAME_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    const auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> list;
        for (auto& text : texts) {
            list.push_back(text.data());
        }
        list.push_back(nullptr);
        return list;
    };
    auto argvList = pointers(argv);
    auto envList = pointers(env);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argvList[0], &actions, nullptr, argvList.data(), envList.data());
    posix_spawn_file_actions_destroy(&actions);
    ProcessRun run;
    if (spawned != 0) {
        ADD_FAILURE() << "nibgame did not start: " << spawned;
        return run;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(outputFile);
    run.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
        at += text.size();
    }
    return true;
}

// A copy of the sample content whose build settings merge patch into the shipped ones.
fs::path CopyContent(const nibtest::TempDir& dir, const nlohmann::json& patch) {
    const fs::path copy = dir / "content";
    fs::copy(kContent, copy, fs::copy_options::recursive);
    nlohmann::json settings = nlohmann::json::parse(std::ifstream(copy / "Resources/setting.json"));
    settings.merge_patch(patch);
    std::ofstream(copy / "Resources/setting.json") << settings.dump();
    return copy;
}

// The framing secrets of the sample content's deployment.
nibtest::NibSecrets SampleSecrets() {
    const auto deployment = nlohmann::json::parse(std::ifstream(kContent / "Resources/deployment.json"));
    return {deployment.at("nibSalt").get<std::string>(), deployment.at("nibEncByte").get<std::uint8_t>(),
            deployment.at("nibDecByte").get<std::uint8_t>()};
}

// An accepted update-check answer with no patch to fetch.
std::string AcceptedAnswer(const std::string&, const std::string&) {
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
            server.Stop();
        }
        const fs::path content =
            CopyContent(dir, {{"host", host}, {"isNoPatch", false}, {"isNotPatch", false}});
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

    const ProcessRun run = RunNibgame({"--content", content.string(), "--data", "data", "--frames", "5"},
                                      dir.Path(), dir / "tmp");

    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<fs::path> logs;
    if (fs::is_directory(dir / "data/logs")) {
        for (const auto& entry : fs::directory_iterator(dir / "data/logs")) {
            logs.push_back(entry.path());
        }
    }
    ASSERT_EQ(logs.size(), 1u) << run.output;
    EXPECT_GT(fs::file_size(logs[0]), 0u);
}

} // namespace
