#pragma once
// Named step timers: each Step logs how long the step took. Release builds switch every later
// Get to the shared no-op stopwatch, which does nothing and never builds its text.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace MirelFramework {

// Builds a step's text only when it is logged.
using MessageProvider = std::function<std::string()>;

class IMirelStopwatch {
public:
    virtual ~IMirelStopwatch() = default;
    virtual IMirelStopwatch& Stop() = 0;
    virtual IMirelStopwatch& Start() = 0;
    virtual IMirelStopwatch& Restart() = 0;
    virtual IMirelStopwatch& Step(const MessageProvider& provider) = 0;
};

// The shared stopwatch that does nothing.
class NoopStopWatch final : public IMirelStopwatch {
public:
    IMirelStopwatch& Stop() override { return *this; }
    IMirelStopwatch& Start() override { return *this; }
    IMirelStopwatch& Restart() override { return *this; }
    IMirelStopwatch& Step(const MessageProvider&) override { return *this; }
};

class MirelStopwatch final : public IMirelStopwatch {
public:
    // Selects what later Get calls return; stopwatches already handed out keep their kind.
    static bool UseNoop;

    // The shared no-op stopwatch when UseNoop is set, else a new stopped stopwatch.
    static std::shared_ptr<IMirelStopwatch> Get(std::string name);

    explicit MirelStopwatch(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    IMirelStopwatch& Stop() override;
    IMirelStopwatch& Start() override;
    IMirelStopwatch& Restart() override;
    // Logs "[Stopwatch] [<name>] [<text>] take <ms>ms" through FLog.I, the time since the last step.
    IMirelStopwatch& Step(const MessageProvider& provider) override;

    // Elapsed whole milliseconds of running time.
    std::int64_t ElapsedMilliseconds() const;

private:
    std::string name_;
    double accumulated_ = 0.0; // seconds of completed running spans
    double startedAt_ = 0.0;   // real-clock seconds when the current span began
    bool running_ = false;
    std::int64_t lastElapsedMs_ = 0;
};

} // namespace MirelFramework
