#pragma once
// A program run as a child process, as a user runs it from a shell: its standard output and error
// are read into one text while it runs, so a test can wait for a line, signal it and wait for its end.

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>

namespace nibtest {

class ChildProcess {
public:
    struct Options {
        std::vector<std::string> args; // the program first
        std::filesystem::path cwd;     // empty: the test's own folder
        std::vector<std::string> env;  // "NAME=value" entries replacing or adding to the test's
    };

    explicit ChildProcess(Options options);
    ~ChildProcess(); // kills a child still running
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Waits until the output contains text; false when the child closed its output first.
    bool WaitFor(const std::string& text);
    void Signal(int signal) const;
    // Waits for the child to end; its exit code (-1 when a signal ended it or it never started).
    int Wait();
    std::string Output() const;

private:
    pid_t pid_ = -1;
    int status_ = -1;
    bool waited_ = false;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::string output_;
    bool closed_ = false;
};

} // namespace nibtest
