/*
 * Forks a program with its standard output and error joined in one pipe, which a reader thread
 * drains into output_. That text and closed_ are shared under mutex_, and changed_ wakes WaitFor
 * on new text or at the end of the output. pid_, status_ and waited_ are not under the lock, so
 * Signal and Wait belong on one thread.
 */
#include "tests/support/engine/child_process.h"

#include <csignal>
#include <string_view>

#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace nibtest {

namespace {

// The pointers lead into texts, which must outlive the list and stay unchanged. execve finds the
// end of the list by the closing null.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> list;
    for (auto& text : texts) {
        list.push_back(text.data());
    }
    list.push_back(nullptr);
    return list;
}

// The test's environment with the given entries in place of those of the same name.
std::vector<std::string> Environment(const std::vector<std::string>& overrides) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text = *entry;
        bool replaced = false;
        for (const auto& o : overrides) {
            // The name keeps its '=', so an override of A replaces A=1 and leaves AB=1 alone.
            const auto name = o.substr(0, o.find('=') + 1);
            replaced = replaced || text.rfind(name, 0) == 0;
        }
        if (!replaced) {
            env.emplace_back(text);
        }
    }
    env.insert(env.end(), overrides.begin(), overrides.end());
    return env;
}

} // namespace

ChildProcess::ChildProcess(Options options) {
    // Everything the child needs is made before the fork: it only changes folder, duplicates and
    // executes.
    auto env = Environment(options.env);
    auto argv = Pointers(options.args);
    auto envp = Pointers(env);
    const std::string cwd = options.cwd.string();
    int fds[2];
    if (options.args.empty() || pipe(fds) != 0) {
        // With closed_ set and no reader started, WaitFor returns false at once and Wait gives -1.
        closed_ = true;
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        if (!cwd.empty() && chdir(cwd.c_str()) != 0) {
            _exit(126);
        }
        execve(argv[0], argv.data(), envp.data());
        // Reached only when execve fails. _exit skips the exit handlers and stream buffers copied
        // from the test process.
        _exit(127);
    }
    // While the parent held a write end, the reader would never see the end of the output.
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        closed_ = true;
        return;
    }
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

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !waited_) {
        kill(pid_, SIGKILL);
    }
    Wait();
}

bool ChildProcess::WaitFor(const std::string& text) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return closed_ || output_.find(text) != std::string::npos; });
    // Searched again, because the text may have come in just before the output closed.
    return output_.find(text) != std::string::npos;
}

void ChildProcess::Signal(int signal) const {
    if (pid_ > 0 && !waited_) {
        kill(pid_, signal);
    }
}

int ChildProcess::Wait() {
    if (pid_ > 0 && !waited_) {
        waitpid(pid_, &status_, 0);
        waited_ = true;
    }
    // Joining the reader here means that Output() is complete once Wait has returned.
    if (reader_.joinable()) {
        reader_.join();
    }
    return waited_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

std::string ChildProcess::Output() const {
    const std::lock_guard lock(mutex_);
    return output_;
}

} // namespace nibtest
