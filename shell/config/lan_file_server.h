#pragma once
// The developers' LAN file server: read-only HTTP access to one folder (the persistent-data folder
// in cheat builds). It answers GET and HEAD for regular files below its root and refuses every other
// method and every path that would leave the root. Requests are served on the server's own threads;
// Start and Stop belong to the main thread.

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace NibGame {

// One HTTP file server over a folder; stopped when destroyed.
class LanFileServer {
public:
    LanFileServer();
    ~LanFileServer();
    LanFileServer(const LanFileServer&) = delete;
    LanFileServer& operator=(const LanFileServer&) = delete;

    // Starts serving root on address:port (port 0 picks a free one). True when serving, also when it
    // already was; false when the address cannot be bound.
    bool Start(const std::filesystem::path& root, const std::string& address, int port);
    // Stops serving and waits for the server thread; does nothing when not running.
    void Stop();
    bool IsRunning() const { return server_ != nullptr; }
    // The bound port while running, else 0.
    int Port() const { return port_; }

    // The first non-loopback IPv4 address of an interface that is up, in dotted form; "127.0.0.1"
    // when there is none.
    static std::string LocalIpv4();

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};

} // namespace NibGame
