#pragma once
// The engine log stream: one process-wide stream of entries that every layer writes to.
// Safe to write from any thread; listeners are called on the writing thread.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Kind of a log entry, in rising severity order of the engine.
enum class LogKind { Info, Warning, Error, Assert, Exception };

// Name of a kind ("Info", "Warning", ...).
std::string_view LogKindName(LogKind kind);

// One entry as listeners see it.
struct LogEntry {
    std::string text;
    std::string stack;
    LogKind kind = LogKind::Info;
    bool onMainThread = true;
};

// Identity of a listener, used to remove it again.
using LogListenerId = std::uint64_t;

// The log stream. Entries go to the stderr sink (when on) and to every listener.
class Log {
public:
    using Listener = std::function<void(const LogEntry&)>;

    static void Write(LogKind kind, std::string_view text, std::string_view stack = {});
    static void Info(std::string_view text) { Write(LogKind::Info, text); }
    static void Warning(std::string_view text) { Write(LogKind::Warning, text); }
    static void Error(std::string_view text) { Write(LogKind::Error, text); }
    // Logs a caught exception as an exception entry.
    static void Exception(std::string_view what, std::string_view where = {});

    // The message-received signal. Listeners must be thread-safe if workers log.
    static LogListenerId AddListener(Listener listener);
    static void RemoveListener(LogListenerId id);

    // Turns the stderr sink on or off (on by default).
    static void SetStderrSink(bool on);
    // The thread that counts as the main thread (the one that first touched the log by default).
    static void SetMainThreadToCurrent();
    static bool IsMainThread();
};

// Logs an assertion entry with message when cond is false; returns cond. Never aborts.
bool Assert(bool cond, std::string_view message);

// Collects entries while alive; for tests.
class CaptureSink {
public:
    CaptureSink();
    ~CaptureSink();
    CaptureSink(const CaptureSink&) = delete;
    CaptureSink& operator=(const CaptureSink&) = delete;

    std::vector<LogEntry> Entries() const;
    std::vector<LogEntry> OfKind(LogKind kind) const;
    // True when some entry's text contains needle (and, when given, is of that kind).
    bool Contains(std::string_view needle) const;
    bool Contains(LogKind kind, std::string_view needle) const;
    std::size_t Count(LogKind kind, std::string_view needle) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
    LogListenerId id_;
};

} // namespace engine
