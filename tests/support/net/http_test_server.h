#pragma once
// A loopback HTTP (or HTTPS) server for tests, on cpp-httplib: bound to 127.0.0.1 on a free port,
// serving on its own thread between Start() and Stop(). Built-in endpoints (for GET, POST and PUT):
//   /echo            answers 200 with a JSON text of the request: method, path, headers, body
//                    (read it back with EchoReply::Parse)
//   /status/N        answers status N with the body "status N"
//   /slow?ms=M       answers "slow" after M milliseconds (cut short by Stop)
//   /large?bytes=N   streams N bytes of LargeBody(N) with a Content-Length
//   /redirect/N      302 to /redirect/N-1; /redirect/0 answers 200 "redirected"
//   /redirect?to=P   302 to P
// A test adds its own endpoints with Handle() before Start(); built-in patterns match first.

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace nibtest {

// What the echo endpoint saw, read back from its answer.
struct EchoReply {
    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers; // in the order received
    std::string body;

    // The first header of that name (case-insensitive), or "" when absent.
    std::string Header(std::string_view name) const;
    // Whether a header of that name came (case-insensitive).
    bool HasHeader(std::string_view name) const;
    // Reads an echo answer; throws nlohmann::json's errors when it is not one.
    static EchoReply Parse(std::string_view answer);
};

class HttpTestServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    HttpTestServer();
    // An HTTPS server with the certificate and private key of these PEM files.
    HttpTestServer(const std::string& certPath, const std::string& keyPath);
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    // Adds an endpoint for method ("GET", "POST", "PUT", "DELETE", "PATCH") and a path pattern
    // (a regular expression as cpp-httplib takes it). Only before Start().
    void Handle(std::string_view method, const std::string& pattern, Handler handler);

    // Binds a free port on 127.0.0.1 and serves on a thread; throws std::runtime_error on failure.
    void Start();
    // Stops serving and joins the thread; waiting slow answers end at once. Safe to repeat.
    void Stop();

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>" + path ("https://" for an HTTPS server).
    std::string Url(std::string_view path) const;

    // The body of /large?bytes=n: byte i is i % 251.
    static std::string LargeBody(std::size_t n);
    // A loopback port on which nothing listens (bound for a moment, then closed).
    static int ClosedPort();

private:
    void AddBuiltIns();
    // Waits up to ms milliseconds; returns early when the server stops.
    void WaitOrStop(int ms);

    std::unique_ptr<httplib::Server> server_;
    bool tls_ = false;
    std::thread thread_;
    int port_ = 0;
    bool started_ = false;
    std::atomic<bool> listenEnded_{false};
    std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
};

} // namespace nibtest
