/*
 * Connects real sockets to the script runtime's debugger port and checks attaching, error
 * reporting, waiting at creation, and a port that is already taken. A small blocking client reads
 * the line-based protocol. Where creation blocks until a client attaches, that client runs on a
 * second thread and finds the port through the captured log.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/platform/script/script_fixture.h"

namespace {

// A blocking loopback client.
class Client {
public:
    explicit Client(int port) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<std::uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // A failed connect is only recorded, so a test has to check Connected before it reads.
        connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
    }
    ~Client() { close(fd_); }
    bool Connected() const { return connected_; }
    // The next line without its line feed.
    std::string ReadLine() {
        std::string line;
        char c = 0;
        // Reading single bytes leaves everything after the line feed in the socket for the next
        // call. If the connection ends or fails, the text so far is returned, possibly empty.
        while (recv(fd_, &c, 1, 0) == 1 && c != '\n') {
            line += c;
        }
        return line;
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

TEST(ScriptDebugger, AttachedClientReceivesUncaughtErrors) {
    auto loader = std::make_shared<scripttest::MapLoader>();
    engine::CaptureSink log;
    // Port 0 lets the system choose a free one, and false means creation does not wait for a
    // client.
    script::Runtime runtime(loader, {0, false});
    ASSERT_GT(runtime.DebuggerPort(), 0);
    EXPECT_FALSE(runtime.IsDebuggerAttached());
    Client client(runtime.DebuggerPort());
    ASSERT_TRUE(client.Connected());
    // The connect can succeed while the runtime has not yet accepted it; the tick does that, and
    // only then is the debugger attached.
    runtime.Tick();
    EXPECT_TRUE(runtime.IsDebuggerAttached());
    // The greeting comes first on the stream and must be read before the error line.
    EXPECT_EQ(client.ReadLine(), "nib-script-debugger 1");
    runtime.Eval("throw new Error('seen by \"debugger\"')", "d.js");
    const std::string line = client.ReadLine();
    // Searching backwards from position 0 makes this a prefix test. Quotes and line feeds arrive
    // escaped, so an error with a stack stays on one line.
    EXPECT_EQ(line.rfind("error \"Error: seen by \\\"debugger\\\"\\n@d.js:1", 0), 0u) << line;
}

TEST(ScriptDebugger, WaitFlagBlocksCreationUntilAClientAttaches) {
    auto loader = std::make_shared<scripttest::MapLoader>();
    engine::CaptureSink log;
    // Shared by both threads, hence atomic. Until it is set the client keeps its connection open,
    // as leaving earlier could make the attached check fail.
    std::atomic<bool> checked{false};
    // The client learns the chosen port from the announcement that creation is waiting, and
    // stays until the main thread has looked.
    std::thread client([&log, &checked] {
        const std::string marker = "waiting for a debugger on 127.0.0.1:";
        for (;;) {
            for (const engine::LogEntry& entry : log.Entries()) {
                const auto at = entry.text.find(marker);
                if (at != std::string::npos) {
                    Client c(std::stoi(entry.text.substr(at + marker.size())));
                    c.ReadLine();
                    while (!checked) {
                        std::this_thread::yield();
                    }
                    return;
                }
            }
            std::this_thread::yield();
        }
    });
    // This constructor blocks until the other thread connects, so that thread has to be running
    // already.
    script::Runtime runtime(loader, {0, true});
    EXPECT_TRUE(runtime.IsDebuggerAttached());
    checked = true;
    client.join();
}

TEST(ScriptDebugger, PortThatCannotBeBoundIsAWarning) {
    auto loader = std::make_shared<scripttest::MapLoader>();
    engine::CaptureSink log;
    // This socket takes a port chosen by the system and keeps listening on it; getsockname then
    // tells which port it was.
    const int busy = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(addr);
    ASSERT_EQ(bind(busy, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ASSERT_EQ(listen(busy, 1), 0);
    getsockname(busy, reinterpret_cast<sockaddr*>(&addr), &length);
    // The wait flag is set, yet creation must return: without an open port no client could ever
    // attach. Scripts still run afterwards.
    script::Runtime runtime(loader, {ntohs(addr.sin_port), true});
    EXPECT_EQ(runtime.DebuggerPort(), -1);
    EXPECT_TRUE(log.Contains(engine::LogKind::Warning, "could not be opened"));
    EXPECT_EQ(runtime.Eval<int>("1 + 1", "ok.js"), 2);
    close(busy);
}

} // namespace
