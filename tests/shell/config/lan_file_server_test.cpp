/*
 * Checks the small HTTP server that offers the persistent-data folder on the local network: that
 * it runs in cheat builds alone, serves files without ever changing them, and stays inside its
 * root. Requests are written by hand and sent over a plain socket, because an HTTP client could
 * tidy up the very paths under test. Most tests go through the settings class, which must be
 * initialised before the server will start; the last one drives the server object directly.
 */
#include "shell/config/config.h"
#include "shell/config/lan_file_server.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "platform/engine/file_io.h"
#include "platform/engine/paths.h"
#include "platform/engine/process_state.h"
#include "platform/engine/resources.h"
#include "tests/support/engine/stepped_player.h"
#include "tests/support/engine/temp_dir.h"

namespace {

using NibGame::Config;

// Sends one raw HTTP request to 127.0.0.1:port and returns the whole answer; empty when no
// connection could be made. Raw, so that paths reach the server exactly as written.
std::string Exchange(int port, const std::string& request) {
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    if (sock < 0) {
        return {};
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    // MSG_NOSIGNAL turns a connection closed by the server into an error instead of a signal that
    // ends the process. A partial send counts as no answer.
    if (connect(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        send(sock, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        char buffer[4096];
        // Reads until the peer closes, which is why Request asks for "Connection: close"; a
        // connection kept open would leave this waiting.
        for (ssize_t n; (n = recv(sock, buffer, sizeof buffer, 0)) > 0;) {
            answer.append(buffer, static_cast<std::size_t>(n));
        }
    }
    close(sock);
    return answer;
}

// The target goes in unchanged, dots, escapes and backslashes included.
std::string Request(const std::string& method, const std::string& target, const std::string& body = {}) {
    return method + " " + target + " HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The status code of an answer, 0 when there is none.
int StatusOf(const std::string& answer) {
    // In "HTTP/1.1 200 OK" the code sits at positions 9 to 11, hence the length check before the
    // cut.
    return answer.size() > 12 && answer.starts_with("HTTP/1.") ? std::stoi(answer.substr(9, 3)) : 0;
}

std::string BodyOf(const std::string& answer) {
    // The first blank line ends the headers; the 4 skips its two line breaks.
    const auto end = answer.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : answer.substr(end + 4);
}

// A configuration whose LAN file server binds loopback on a free port, over a temporary
// persistent-data folder with a secret file beside it.
class LanFileServerTest : public nibtest::PlayerTest {
protected:
    LanFileServerTest()
        : oldResources_(engine::Paths::ResourcesPath()), oldPersistent_(engine::Paths::PersistentDataPath()) {
        // Port 0 lets the system pick a free one, so parallel runs do not collide. It has to be
        // set before the server starts.
        Config::SetServerEndpoint("127.0.0.1", 0);
        engine::Paths::SetResourcesPath(dir_ / "res");
        engine::Paths::SetPersistentDataPath(dir_ / "data");
        dir_.Write("data/saves/slot1.json", "{\"level\":7}");
        // One level above the served folder, where a single ".." would reach it.
        dir_.Write("secret.txt", "outside the root");
    }
    ~LanFileServerTest() override {
        engine::ResetProcessState();
        engine::Paths::SetResourcesPath(oldResources_);
        engine::Paths::SetPersistentDataPath(oldPersistent_);
    }

    void InitWith(const std::string& json) {
        dir_.Write("res/setting.json", json);
        engine::Resources::Rescan();
        Config::Init();
    }

    // The bound port, read back from the URL that GetIp reports.
    static int ServerPort() {
        const auto url = Config::GetIp();
        return std::stoi(url.substr(url.rfind(':') + 1));
    }

    nibtest::TempDir dir_;

private:
    std::filesystem::path oldResources_;
    std::filesystem::path oldPersistent_;
};

TEST_F(LanFileServerTest, RefusedOutsideCheatBuilds) {
    EXPECT_FALSE(Config::InitServer()); // before Init
    InitWith(R"({"isCheat": false})");
    EXPECT_FALSE(Config::InitServer());
    EXPECT_EQ(ServerPort(), 0); // nothing was bound
}

TEST_F(LanFileServerTest, ServesFilesReadOnlyInCheatBuilds) {
    InitWith(R"({"isCheat": true})");
    ASSERT_TRUE(Config::InitServer());
    // A second start succeeds without starting anything new.
    EXPECT_TRUE(Config::InitServer()); // already serving
    const int port = ServerPort();
    ASSERT_GT(port, 0);

    const auto got = Exchange(port, Request("GET", "/saves/slot1.json"));
    EXPECT_EQ(StatusOf(got), 200);
    EXPECT_EQ(BodyOf(got), "{\"level\":7}");
    EXPECT_EQ(StatusOf(Exchange(port, Request("HEAD", "/saves/slot1.json"))), 200);
    EXPECT_EQ(StatusOf(Exchange(port, Request("GET", "/saves/missing.json"))), 404);
    // A folder is answered like a missing file, with no listing.
    EXPECT_EQ(StatusOf(Exchange(port, Request("GET", "/saves"))), 404);

    for (const char* method : {"PUT", "POST", "DELETE", "PATCH"}) {
        SCOPED_TRACE(method);
        EXPECT_EQ(StatusOf(Exchange(port, Request(method, "/saves/slot1.json", "{\"level\":99}"))), 405);
        EXPECT_EQ(StatusOf(Exchange(port, Request(method, "/saves/new.json", "x"))), 405);
    }
    // The status alone would not prove that nothing was written, so the disk is checked too.
    EXPECT_EQ(engine::ReadFileBytes(dir_ / "data/saves/slot1.json"), "{\"level\":7}");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "data/saves/new.json"));

    // The same climb in five spellings: plain, from inside a real folder, with escaped dots, with
    // an escaped slash and with a backslash.
    for (const char* target : {"/../secret.txt", "/saves/../../secret.txt", "/%2e%2e/secret.txt",
                               "/..%2fsecret.txt", "/..\\secret.txt"}) {
        SCOPED_TRACE(target);
        const auto answer = Exchange(port, Request("GET", target));
        // Any refusal will do, but neither the status nor the body may give the file away.
        EXPECT_NE(StatusOf(answer), 200);
        EXPECT_EQ(BodyOf(answer).find("outside the root"), std::string::npos);
    }
    // Climbing that stays inside the root is fine.
    EXPECT_EQ(StatusOf(Exchange(port, Request("GET", "/saves/../saves/slot1.json"))), 200);

    Config::StopServer();
    // Empty means that the connection itself failed.
    EXPECT_EQ(Exchange(port, Request("GET", "/saves/slot1.json")), "");
}

TEST(LanFileServer, StartsAgainAfterStopAndReportsALanAddress) {
    nibtest::TempDir dir;
    dir.Write("a.txt", "a");
    NibGame::LanFileServer server;
    ASSERT_TRUE(server.Start(dir.Path(), "127.0.0.1", 0));
    server.Stop();
    EXPECT_FALSE(server.IsRunning());
    // Stop clears the port as well, and the same object can then be started again.
    EXPECT_EQ(server.Port(), 0);
    ASSERT_TRUE(server.Start(dir.Path(), "127.0.0.1", 0));
    EXPECT_EQ(BodyOf(Exchange(server.Port(), Request("GET", "/a.txt"))), "a");

    in_addr parsed{};
    // The address depends on the machine, so just its form is checked: inet_pton returns 1 for a
    // well-formed IPv4 text.
    EXPECT_EQ(inet_pton(AF_INET, NibGame::LanFileServer::LocalIpv4().c_str(), &parsed), 1);
}

} // namespace
