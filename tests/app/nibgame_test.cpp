// nibgame as a user runs it, on copies of the sample content with entry scripts of the test's own:
// a failed script entry fails the run, and a script stuck in its per-frame callback is ended by a
// stop signal or by the watchdog, each through the exit path.

#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace {

const std::filesystem::path kContent = NIB_SAMPLE_CONTENT_DIR;

// One nibgame process with its standard output and error read into one text.
class NibgameRun {
public:
    explicit NibgameRun(std::vector<std::string> args) : args_(std::move(args)) {
        // Everything the child needs is made before the fork: it only duplicates and executes.
        args_.insert(args_.begin(), NIBGAME_PATH);
        std::vector<char*> argv;
        for (std::string& arg : args_) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        int fds[2];
        if (pipe(fds) != 0) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], STDOUT_FILENO);
            dup2(fds[1], STDERR_FILENO);
            close(fds[0]);
            close(fds[1]);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(fds[1]);
        reader_ = std::thread([this, fd = fds[0]] {
            char buffer[4096];
            for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
                const std::lock_guard lock(mutex_);
                output_.append(buffer, static_cast<std::size_t>(n));
                changed_.notify_all();
            }
            close(fd);
            const std::lock_guard lock(mutex_);
            closed_ = true;
            changed_.notify_all();
        });
    }
    ~NibgameRun() {
        if (pid_ > 0 && status_ < 0) {
            kill(pid_, SIGKILL);
            Wait();
        }
    }

    // Waits until the output contains text; false when the process closed its output first.
    bool WaitFor(const std::string& text) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return closed_ || output_.find(text) != std::string::npos; });
        return output_.find(text) != std::string::npos;
    }
    void Signal(int signal) const { kill(pid_, signal); }
    // Waits for the process to end; its exit code (-1 when a signal ended it).
    int Wait() {
        if (status_ < 0) {
            waitpid(pid_, &status_, 0);
            reader_.join();
        }
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    }
    std::string Output() const {
        const std::lock_guard lock(mutex_);
        return output_;
    }

private:
    std::vector<std::string> args_;
    pid_t pid_ = -1;
    int status_ = -1;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::string output_;
    bool closed_ = false;
};

class NibgameTest : public ::testing::Test {
protected:
    // A copy of the sample content whose entry script is script.
    std::string Content(const std::string& name, const std::string& script) {
        const auto path = dir / name;
        std::filesystem::copy(kContent, path, std::filesystem::copy_options::recursive);
        dir.Write(name + "/Assets/GameRes/Js/game.mjs", script);
        return path.string();
    }
    std::string Data() const { return (dir / "data").string(); }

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
        NibgameRun run({"--frames", "600", "--content", Content(c.name, c.script), "--data", Data()});
        EXPECT_EQ(run.Wait(), 1);
        EXPECT_NE(run.Output().find(c.message), std::string::npos) << run.Output();
        EXPECT_EQ(run.Output().find("exited cleanly"), std::string::npos);
    }

    NibgameRun sample({"--frames", "600", "--data", Data()});
    EXPECT_EQ(sample.Wait(), 0) << sample.Output();
    EXPECT_NE(sample.Output().find("exited cleanly after 600 frames"), std::string::npos);
}

TEST_F(NibgameTest, AStopSignalEndsAStuckCallbackThroughTheExitPath) {
    NibgameRun run(
        {"--content", Content("stuck", kRunaway), "--data", Data(), "--script-time-limit", "3600"});
    ASSERT_TRUE(run.WaitFor("[test] looping")) << run.Output();
    run.Signal(SIGTERM);
    EXPECT_EQ(run.Wait(), 0);
    const std::string output = run.Output();
    EXPECT_NE(output.find("[JSErr]uncatchable termination: the run was asked to stop"), std::string::npos)
        << output;
    EXPECT_NE(output.find("[test] life 3"), std::string::npos) << output;
    EXPECT_NE(output.find("exited cleanly"), std::string::npos) << output;
}

TEST_F(NibgameTest, TheWatchdogEndsAStuckCallbackAndTheRun) {
    NibgameRun run({"--frames", "600", "--content", Content("stuck", kRunaway), "--data", Data(),
                    "--script-time-limit", "0.2"});
    EXPECT_EQ(run.Wait(), 1);
    const std::string output = run.Output();
    const auto stack =
        output.find("[script] a script call ran longer than 0.2 s; its stack:\nmain/<@GameRes/Js/game.mjs");
    const auto termination =
        output.find("[JSErr]uncatchable termination: the script call ran longer than the 0.2 s limit");
    ASSERT_NE(stack, std::string::npos) << output;
    EXPECT_GT(termination, stack) << output;
    EXPECT_NE(output.find("[test] life 3"), std::string::npos) << output;
    EXPECT_NE(output.find("nibgame: a script call ran longer than 0.2 s and was stopped\n"),
              std::string::npos)
        << output;
}

} // namespace
