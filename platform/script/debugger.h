#pragma once
// The bridge's debugger port: a loopback TCP listener with a small line protocol of our own.
// A client that connects receives "nib-script-debugger 1\n"; every uncaught script error is then
// sent to each attached client as "error " followed by the text as a JSON string and "\n".
// Lines that clients send are read and ignored. Main thread only.

#include <string>
#include <vector>

namespace script::detail {

class Debugger {
public:
    Debugger() = default;
    ~Debugger();
    Debugger(const Debugger&) = delete;
    Debugger& operator=(const Debugger&) = delete;

    // Listens on 127.0.0.1:port (0 picks a free port); false with LastError when it cannot.
    bool Listen(int port);
    // Blocks until a client has attached (it may already have left again).
    void WaitForClient();
    // Accepts waiting clients and notices closed ones; never blocks.
    void Poll();
    // Sends an uncaught error to every attached client.
    void ReportError(const std::string& text);

    bool Attached() const { return !clients_.empty(); }
    int Port() const { return port_; }
    const std::string& LastError() const { return error_; }

private:
    void Accept(int client);
    void Send(const std::string& line);

    int listener_ = -1;
    int port_ = -1;
    std::vector<int> clients_;
    std::string error_;
    bool everAttached_ = false;
};

} // namespace script::detail
