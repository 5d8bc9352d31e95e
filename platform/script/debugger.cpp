/*
 * Runs the port on its caller's thread over non-blocking sockets. Listen comes first: while
 * listener_ is -1, Poll and WaitForClient return at once. Poll takes in waiting clients and drops
 * closed ones, so it has to be called again and again; ReportError goes out through Send, which
 * drops clients whose connection failed. They share clients_, which owns the descriptors: an entry
 * is closed before it is erased.
 */
#include "platform/script/debugger.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

namespace script::detail {

namespace {

constexpr const char* kGreeting = "nib-script-debugger 1\n";

void SetNonBlocking(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
}

} // namespace

Debugger::~Debugger() {
    for (int client : clients_) {
        close(client);
    }
    if (listener_ >= 0) {
        close(listener_);
    }
}

bool Debugger::Listen(int port) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) {
        error_ = std::strerror(errno);
        return false;
    }
    int yes = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(addr);
    // A port above 65535 is caught before bind, since the cast to 16 bits would turn 65536 into 0
    // and take a free port. getsockname reads back the port the system chose when 0 was asked for.
    if (port > 65535 || bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
        listen(listener_, 4) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
        error_ = port > 65535 ? "port out of range" : std::strerror(errno);
        close(listener_);
        listener_ = -1;
        return false;
    }
    port_ = ntohs(addr.sin_port);
    // Poll accepts until nothing waits; on a blocking listener its last accept4 would hang.
    SetNonBlocking(listener_);
    return true;
}

void Debugger::WaitForClient() {
    // Waits for an attach, not for a client still present: one that read the greeting and left
    // within the same poll would otherwise leave creation blocked for good.
    while (!everAttached_ && listener_ >= 0) {
        pollfd fd{listener_, POLLIN, 0};
        if (::poll(&fd, 1, -1) < 0 && errno != EINTR) {
            return;
        }
        Poll();
    }
}

void Debugger::Accept(int client) {
    SetNonBlocking(client);
    clients_.push_back(client);
    everAttached_ = true;
    Send(kGreeting);
}

void Debugger::Poll() {
    if (listener_ < 0) {
        return;
    }
    for (int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC); client >= 0;
         client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC)) {
        Accept(client);
    }
    char buffer[512];
    for (auto it = clients_.begin(); it != clients_.end();) {
        // Drains what the client sent: 0 means it closed its end, EAGAIN that it is still there
        // with nothing more to read.
        ssize_t got = recv(*it, buffer, sizeof(buffer), 0);
        while (got > 0) {
            got = recv(*it, buffer, sizeof(buffer), 0);
        }
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
            close(*it);
            it = clients_.erase(it);
            continue;
        }
        ++it;
    }
}

void Debugger::ReportError(const std::string& text) {
    // JSON escapes line breaks, so a stack of several lines stays one protocol line; the replace
    // handler keeps invalid UTF-8 from throwing.
    Send("error " + nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
         "\n");
}

void Debugger::Send(const std::string& line) {
    for (auto it = clients_.begin(); it != clients_.end();) {
        // A full socket buffer is no reason to drop a client. MSG_NOSIGNAL makes a broken
        // connection an error here instead of a SIGPIPE.
        if (send(*it, line.data(), line.size(), MSG_NOSIGNAL) < 0 && errno != EAGAIN &&
            errno != EWOULDBLOCK) {
            close(*it);
            it = clients_.erase(it);
            continue;
        }
        ++it;
    }
}

} // namespace script::detail
