/*
 * Serves the files of one folder over HTTP from a background thread. Start binds the port, runs
 * the accept loop on thread_ and stores the server only once that loop is running, so a non-null
 * server_ means serving. A request first passes the method filter, then goes to ServeFile, which
 * turns the URL path into a file below the root. Stop ends the loop and clears the state, after
 * which Start can be called again.
 */
#include "shell/config/lan_file_server.h"

// The distribution's cpp-httplib is a compiled library built with these switches, and its header
// must see the same ones or httplib::Request is laid out differently from the library's. The file
// server itself never serves TLS.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#ifndef CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#endif
#ifndef CPPHTTPLIB_BROTLI_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#endif
#include <httplib.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <chrono>
#include <system_error>

#include "platform/engine/file_io.h"
#include "platform/engine/log.h"

namespace NibGame {
namespace {

void ServeFile(const std::filesystem::path& root, const httplib::Request& req, httplib::Response& res) {
    // req.path is already percent-decoded, so encoded dots and slashes are confined too.
    std::string_view relative = req.path;
    // Left in place, the slash would make the rest an absolute path. Only one is removed:
    // "/a/b.txt" becomes "a/b.txt", while "//a" becomes "/a" and is left for ConfinePath to judge.
    if (!relative.empty() && relative.front() == '/') {
        relative.remove_prefix(1);
    }
    const auto path = engine::ConfinePath(root, relative);
    if (!path) {
        res.status = 403;
        res.set_content("Forbidden", "text/plain");
        return;
    }
    std::error_code error;
    // The error_code overload returns false instead of throwing, so a missing file, a folder and a
    // failed read all end in the same 404.
    auto bytes = std::filesystem::is_regular_file(*path, error) ? engine::ReadFileBytes(*path) : std::nullopt;
    if (!bytes) {
        res.status = 404;
        res.set_content("Not Found", "text/plain");
        return;
    }
    res.status = 200;
    res.set_content(std::move(*bytes), "application/octet-stream");
}

} // namespace

LanFileServer::LanFileServer() = default;

LanFileServer::~LanFileServer() {
    Stop();
}

bool LanFileServer::Start(const std::filesystem::path& root, const std::string& address, int port) {
    if (server_) {
        return true;
    }
    auto server = std::make_unique<httplib::Server>();
    server->set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        if (req.method == "GET" || req.method == "HEAD") {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        res.status = 405;
        res.set_header("Allow", "GET, HEAD");
        // This handler runs before the request body is read. On a kept-alive connection the unread
        // bytes of a POST would be taken for the next request.
        res.set_header("Connection", "close");
        res.set_content("Method Not Allowed", "text/plain");
        return httplib::Server::HandlerResponse::Handled;
    });
    // httplib also routes HEAD requests to Get handlers. The root is captured by value because
    // requests are served after Start has returned.
    server->Get(".*",
                [root](const httplib::Request& req, httplib::Response& res) { ServeFile(root, req, res); });

    // One call yields the port or -1, the other a bool, so both are reduced to a port number or
    // -1.
    const int bound =
        port == 0 ? server->bind_to_any_port(address) : (server->bind_to_port(address, port) ? port : -1);
    if (bound <= 0) {
        engine::Log::Warning("LAN file server: cannot bind " + address + ":" + std::to_string(port));
        return false;
    }
    auto finished = std::make_shared<std::atomic<bool>>(false);
    // The raw pointer stays valid when the unique_ptr is later moved into server_, and the shared
    // flag outlives this call.
    thread_ = std::thread([s = server.get(), finished] {
        s->listen_after_bind();
        finished->store(true);
    });
    // Stop() only reaches a server whose accept loop has begun, so wait for it here.
    while (!server->is_running() && !finished->load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!server->is_running()) {
        // Destroying or reassigning a joinable std::thread terminates the process, and the local
        // server must not be destroyed while the thread uses it.
        thread_.join();
        engine::Log::Warning("LAN file server: could not start listening");
        return false;
    }
    server_ = std::move(server);
    port_ = bound;
    return true;
}

void LanFileServer::Stop() {
    if (!server_) {
        return;
    }
    // The order matters: stop makes listen_after_bind return, join waits for that, and only then
    // may the server be destroyed.
    server_->stop();
    thread_.join();
    server_.reset();
    port_ = 0;
}

std::string LanFileServer::LocalIpv4() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return "127.0.0.1";
    }
    std::string found = "127.0.0.1";
    for (const ifaddrs* it = list; it != nullptr; it = it->ifa_next) {
        if (it->ifa_addr == nullptr || it->ifa_addr->sa_family != AF_INET || (it->ifa_flags & IFF_UP) == 0 ||
            (it->ifa_flags & IFF_LOOPBACK) != 0) {
            continue;
        }
        char text[INET_ADDRSTRLEN] = {};
        const auto* address = reinterpret_cast<const sockaddr_in*>(it->ifa_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) != nullptr) {
            found = text;
            break;
        }
    }
    freeifaddrs(list);
    return found;
}

} // namespace NibGame
