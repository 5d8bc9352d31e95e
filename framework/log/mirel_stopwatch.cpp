/*
 * Measures running time across starts and stops and logs the share of each step. Finished spans
 * add up in accumulated_, the current span is added from the real clock on reading, and
 * lastElapsedMs_ marks where the last step ended.
 */
#include "framework/log/mirel_stopwatch.h"

#include <cmath>

#include "framework/log/flog.h"
#include "platform/engine/time.h"

namespace MirelFramework {

bool MirelStopwatch::UseNoop = false;

std::shared_ptr<IMirelStopwatch> MirelStopwatch::Get(std::string name) {
    static const std::shared_ptr<IMirelStopwatch> noop = std::make_shared<NoopStopWatch>();
    if (UseNoop) {
        return noop;
    }
    return std::make_shared<MirelStopwatch>(std::move(name));
}

std::int64_t MirelStopwatch::ElapsedMilliseconds() const {
    double seconds = accumulated_;
    if (running_) {
        seconds += engine::Clocks::RealSeconds() - startedAt_;
    }
    // The tiny addend offsets rounding in the multiplication: 2.9999999999 becomes 3 instead of
    // being floored to 2.
    return static_cast<std::int64_t>(std::floor(seconds * 1000.0 + 1e-9));
}

IMirelStopwatch& MirelStopwatch::Stop() {
    if (running_) {
        accumulated_ += engine::Clocks::RealSeconds() - startedAt_;
        running_ = false;
    }
    // With the mark back at 0, the next Step reports the whole accumulated time: after 50 ms of
    // running, Stop and then Step log 50ms.
    lastElapsedMs_ = 0;
    return *this;
}

IMirelStopwatch& MirelStopwatch::Start() {
    if (!running_) {
        startedAt_ = engine::Clocks::RealSeconds();
        running_ = true;
    }
    return *this;
}

IMirelStopwatch& MirelStopwatch::Restart() {
    accumulated_ = 0.0;
    startedAt_ = engine::Clocks::RealSeconds();
    running_ = true;
    lastElapsedMs_ = 0;
    return *this;
}

IMirelStopwatch& MirelStopwatch::Step(const MessageProvider& provider) {
    const std::int64_t now = ElapsedMilliseconds();
    const std::int64_t delta = now - lastElapsedMs_;
    lastElapsedMs_ = ElapsedMilliseconds();
    // Built after the mark is taken, so a slow provider counts towards the next step while the
    // watch runs.
    const std::string text = provider ? provider() : std::string();
    // Filled here and logged without arguments, so braces in the name or text stay as they are.
    FLog::I("[Stopwatch] [" + name_ + "] [" + text + "] take " + std::to_string(delta) + "ms");
    return *this;
}

} // namespace MirelFramework
