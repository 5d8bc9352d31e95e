// nibgame as a user runs it, on copies of the sample content with entry scripts of the test's own:
// a failed script entry fails the run, and a script stuck in its per-frame callback is ended by a
// stop signal or by the watchdog, each through the exit path.

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/engine/child_process.h"
#include "tests/support/engine/temp_dir.h"

namespace {

const std::filesystem::path kContent = NIB_SAMPLE_CONTENT_DIR;

// nibgame run with args, from this folder.
class NibgameRun : public nibtest::ChildProcess {
public:
    explicit NibgameRun(std::vector<std::string> args)
        : ChildProcess(Options{WithProgram(std::move(args)), {}, {}}) {}

private:
    // Static because it runs before the base class is constructed. The program path goes in front,
    // as the first element of the argument list.
    static std::vector<std::string> WithProgram(std::vector<std::string> args) {
        args.insert(args.begin(), NIBGAME_PATH);
        return args;
    }
};

class NibgameTest : public ::testing::Test {
protected:
    // A copy of the sample content whose entry script is script.
    std::string Content(const std::string& name, const std::string& script) {
        const auto path = dir / name;
        // Copying onto existing files is an error here, so a test can use each name only once.
        std::filesystem::copy(kContent, path, std::filesystem::copy_options::recursive);
        // Has to follow the copy, so that it replaces the sample's own entry script.
        dir.Write(name + "/Assets/GameRes/Js/game.mjs", script);
        return path.string();
    }
    std::string Data() const { return (dir / "data").string(); }

    // Holds both the content copies and the data folder, so runs within one test share their data
    // while separate tests do not.
    nibtest::TempDir dir;
};

// Loops for ever in the third per-frame callback.
const char* kRunaway = R"JS(
export function main(nib) {
    let frames = 0;
    nib.RegisterJsLifeCycleEvent((e) => console.log("[test] life " + e.Type));
    nib.RegisterJsLifeCycleUpdate(() => {
        if (++frames === 3) {
            console.log("[test] looping");
            for (;;) {}
        }
    });
    return {};
}
)JS";

TEST_F(NibgameTest, AFailedScriptEntryFailsTheRunWithItsReason) {
    struct Case {
        const char* name;
        const char* script;
        const char* message;
    };
    // Positions count from 1: in the second line of the first script the stray ) is column 11, and
    // in the last script new is column 9.
    const Case cases[] = {
        {"syntax", "export function main(nib) {\n  let x = );\n}",
         "nibgame: the script entry failed: SyntaxError: expected expression, got ')' "
         "(GameRes/Js/game.mjs:2:11)\n"},
        {"nomain", "export function start() {}",
         "nibgame: the script entry failed: game.mjs has no export main\n"},
        {"throws", "export function main(nib) {\n  throw new Error('boom');\n}",
         "nibgame: the script entry failed: Error: boom (main@GameRes/Js/game.mjs:2:9)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 600 frames are asked for, yet the run must end with exit code 1 and without the
        // clean-exit line.
        NibgameRun run({"--frames", "600", "--content", Content(c.name, c.script), "--data", Data()});
        EXPECT_EQ(run.Wait(), 1);
        EXPECT_NE(run.Output().find(c.message), std::string::npos) << run.Output();
        EXPECT_EQ(run.Output().find("exited cleanly"), std::string::npos);
    }

    // The counterpart: with no --content argument and the same frame count, the run ends cleanly,
    // so the failures above come from the scripts.
    NibgameRun sample({"--frames", "600", "--data", Data()});
    EXPECT_EQ(sample.Wait(), 0) << sample.Output();
    EXPECT_NE(sample.Output().find("exited cleanly after 600 frames"), std::string::npos);
}

TEST_F(NibgameTest, AStopSignalEndsAStuckCallbackThroughTheExitPath) {
    // No frame count is given and the script limit is an hour, which leaves the signal as what
    // ends the run.
    NibgameRun run(
        {"--content", Content("stuck", kRunaway), "--data", Data(), "--script-time-limit", "3600"});
    // Waits until the callback is really in its endless loop; an earlier signal would not test the
    // interruption of a running script.
    ASSERT_TRUE(run.WaitFor("[test] looping")) << run.Output();
    run.Signal(SIGTERM);
    // A requested stop counts as success, unlike the watchdog case below, which exits with 1.
    EXPECT_EQ(run.Wait(), 0);
    const std::string output = run.Output();
    EXPECT_NE(output.find("[JSErr]uncatchable termination: the run was asked to stop"), std::string::npos)
        << output;
    // The listener can log this only if scripts are still able to run after the stuck callback was
    // cut off.
    EXPECT_NE(output.find("[test] life 3"), std::string::npos) << output;
    EXPECT_NE(output.find("exited cleanly"), std::string::npos) << output;
}

TEST_F(NibgameTest, TheWatchdogEndsAStuckCallbackAndTheRun) {
    // The loop starts in the third frame, so the 600 frames are never reached and the 0.2 s limit
    // ends the run.
    NibgameRun run({"--frames", "600", "--content", Content("stuck", kRunaway), "--data", Data(),
                    "--script-time-limit", "0.2"});
    EXPECT_EQ(run.Wait(), 1);
    const std::string output = run.Output();
    const auto stack =
        output.find("[script] a script call ran longer than 0.2 s; its stack:\nmain/<@GameRes/Js/game.mjs");
    const auto termination =
        output.find("[JSErr]uncatchable termination: the script call ran longer than the 0.2 s limit");
    // The stack has to be found first, as its position is compared next: it must be printed before
    // the script is terminated, while there is still a stack to show.
    ASSERT_NE(stack, std::string::npos) << output;
    EXPECT_GT(termination, stack) << output;
    EXPECT_NE(output.find("[test] life 3"), std::string::npos) << output;
    EXPECT_NE(output.find("nibgame: a script call ran longer than 0.2 s and was stopped\n"),
              std::string::npos)
        << output;
}

} // namespace
