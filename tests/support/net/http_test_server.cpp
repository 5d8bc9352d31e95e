/*
 * Runs a cpp-httplib server on a thread of its own for tests and reads back the JSON that its echo
 * route writes. The constructors register the built-in routes, Handle() adds more until Start()
 * binds a port and launches the thread, and Stop() ends the accept loop and joins it. Handlers run
 * on the library's threads, so the stop flag that a slow answer waits on is guarded by a mutex and
 * signalled through a condition variable. The /large route and LargeBody() compute the same byte
 * pattern separately and must stay in step.
 */
#include "tests/support/net/http_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace nibtest {
namespace {

using Json = nlohmann::ordered_json;

bool SameName(std::string_view a, std::string_view b) {
    // The sizes are compared first because the views need not be null-terminated, and because a
    // bounded compare alone would take "Content" for "Content-Type".
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::size_t ParamOr(const httplib::Request& req, const char* name, std::size_t fallback) {
    if (!req.has_param(name)) {
        return fallback;
    }
    // A value that does not start with a number makes std::stoull throw; trailing text is ignored,
    // so "12ms" reads as 12.
    return static_cast<std::size_t>(std::stoull(req.get_param_value(name)));
}

} // namespace

std::string EchoReply::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (SameName(key, name)) {
            return value;
        }
    }
    // A header sent with an empty value gives the same result; HasHeader() tells the two apart.
    return {};
}

bool EchoReply::HasHeader(std::string_view name) const {
    return std::any_of(headers.begin(), headers.end(),
                       [name](const auto& h) { return SameName(h.first, name); });
}

EchoReply EchoReply::Parse(std::string_view answer) {
    const Json json = Json::parse(answer);
    EchoReply reply;
    reply.method = json.at("method").get<std::string>();
    reply.path = json.at("path").get<std::string>();
    // Headers travel as two-element arrays rather than object keys, so repeated names and their
    // order survive the round trip.
    for (const auto& pair : json.at("headers")) {
        reply.headers.emplace_back(pair.at(0).get<std::string>(), pair.at(1).get<std::string>());
    }
    reply.body = json.at("body").get<std::string>();
    return reply;
}

HttpTestServer::HttpTestServer() : server_(std::make_unique<httplib::Server>()) {
    // One request per connection, so that Stop() never waits on an idle keep-alive connection.
    server_->set_keep_alive_max_count(1);
    AddBuiltIns();
}

HttpTestServer::HttpTestServer(const std::string& certPath, const std::string& keyPath)
    : server_(std::make_unique<httplib::SSLServer>(certPath.c_str(), keyPath.c_str())), tls_(true) {
    // The SSLServer constructor does not throw on a bad PEM file; it only marks the server
    // invalid, so this check turns that into an error.
    if (!server_->is_valid()) {
        throw std::runtime_error("HttpTestServer: unusable certificate or key");
    }
    server_->set_keep_alive_max_count(1);
    AddBuiltIns();
}

HttpTestServer::~HttpTestServer() {
    Stop();
}

void HttpTestServer::Handle(std::string_view method, const std::string& pattern, Handler handler) {
    // The serving threads read the route tables without a lock. started_ stays true after Stop(),
    // so a stopped server takes no new routes either.
    if (started_) {
        throw std::logic_error("HttpTestServer::Handle after Start");
    }
    if (method == "GET") {
        server_->Get(pattern, std::move(handler));
    } else if (method == "POST") {
        server_->Post(pattern, std::move(handler));
    } else if (method == "PUT") {
        server_->Put(pattern, std::move(handler));
    } else if (method == "DELETE") {
        server_->Delete(pattern, std::move(handler));
    } else if (method == "PATCH") {
        server_->Patch(pattern, std::move(handler));
    } else {
        throw std::invalid_argument("HttpTestServer::Handle: unsupported method " + std::string(method));
    }
}

void HttpTestServer::Start() {
    if (started_) {
        return;
    }
    // Binding happens on the caller's thread, so Port() and Url() are right as soon as Start()
    // returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        throw std::runtime_error("HttpTestServer: could not bind a loopback port");
    }
    // Set only after a successful bind, so Stop() after a failed Start() has nothing to do.
    started_ = true;
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        // Also ends the wait below when listening fails at once and is_running() would stay false.
        listenEnded_ = true;
    });
    // Stop() is a no-op for cpp-httplib until the accept loop runs, so wait for it.
    while (!server_->is_running() && !listenEnded_) {
        std::this_thread::yield();
    }
}

void HttpTestServer::Stop() {
    if (!started_) {
        return;
    }
    {
        // Changing the flag under the mutex keeps a waiter from missing the wake-up between
        // testing the flag and going to sleep.
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    // Slow handlers are woken before the join, which would otherwise last as long as their
    // remaining delay.
    stopping_.notify_all();
    server_->stop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

std::string HttpTestServer::Url(std::string_view path) const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::string HttpTestServer::LargeBody(std::size_t n) {
    std::string body(n, '\0');
    for (std::size_t i = 0; i < n; ++i) {
        // 251 does not divide power-of-two chunk sizes, so a misplaced chunk shows: byte 16384 is
        // 69, not 0 again.
        body[i] = static_cast<char>(i % 251);
    }
    return body;
}

int HttpTestServer::ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        throw std::runtime_error("HttpTestServer::ClosedPort: no socket");
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose; getsockname() then reads the choice back into addr.
    addr.sin_port = 0;
    socklen_t len = sizeof(addr);
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
                    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0;
    ::close(fd);
    // Checked after close(), so the descriptor is released on failure too.
    if (!ok) {
        throw std::runtime_error("HttpTestServer::ClosedPort: could not bind");
    }
    return ntohs(addr.sin_port);
}

void HttpTestServer::WaitOrStop(int ms) {
    std::unique_lock lock(mutex_);
    // The predicate covers spurious wake-ups, and returns at once when the stop came before the
    // wait.
    stopping_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopped_; });
}

void HttpTestServer::AddBuiltIns() {
    auto all = [this](const std::string& pattern, const Handler& handler) {
        server_->Get(pattern, handler);
        server_->Post(pattern, handler);
        server_->Put(pattern, handler);
    };

    all("/echo", [](const httplib::Request& req, httplib::Response& res) {
        Json json;
        json["method"] = req.method;
        json["path"] = req.path;
        json["headers"] = Json::array();
        for (const auto& [name, value] : req.headers) {
            json["headers"].push_back(Json::array({name, value}));
        }
        json["body"] = req.body;
        // A body that is not valid UTF-8 would make dump() throw; replace writes U+FFFD instead,
        // so such bytes do not come back unchanged.
        res.set_content(json.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
    });

    all(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        res.status = std::stoi(req.matches[1].str());
        res.set_content("status " + req.matches[1].str(), "text/plain");
    });

    all("/slow", [this](const httplib::Request& req, httplib::Response& res) {
        WaitOrStop(static_cast<int>(ParamOr(req, "ms", 1000)));
        res.set_content("slow", "text/plain");
    });

    all("/large", [](const httplib::Request& req, httplib::Response& res) {
        const std::size_t total = ParamOr(req, "bytes", 1 << 20);
        res.set_content_provider(total, "application/octet-stream",
                                 [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                     // The library calls this with a growing offset until the
                                     // total is sent, so the whole body is never held in memory.
                                     // For bytes=40000 the chunks are 16384, 16384 and 7232.
                                     std::string chunk(std::min<std::size_t>(length, 16 * 1024), '\0');
                                     for (std::size_t i = 0; i < chunk.size(); ++i) {
                                         // Uses the position in the whole body, not in the chunk,
                                         // to match LargeBody().
                                         chunk[i] = static_cast<char>((offset + i) % 251);
                                     }
                                     return sink.write(chunk.data(), chunk.size());
                                 });
    });

    all(R"(/redirect/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        const int left = std::stoi(req.matches[1].str());
        if (left == 0) {
            res.set_content("redirected", "text/plain");
            return;
        }
        // Counts down one hop at a time: /redirect/2 leads through /redirect/1 to /redirect/0, two
        // redirects in all.
        res.set_redirect("/redirect/" + std::to_string(left - 1));
    });

    all("/redirect", [](const httplib::Request& req, httplib::Response& res) {
        res.set_redirect(req.has_param("to") ? req.get_param_value("to") : "/echo");
    });
}

} // namespace nibtest
