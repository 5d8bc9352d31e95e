/*
 * Answers questions about time from two sources. Game and frame values live in the player's timing
 * record, where running times are whole ticks that become seconds only on the way out. Real and
 * wall time come from replaceable clocks, kept in one store behind a mutex, with the system clocks
 * as fallback. The functions in detail give routine waits their tick values from the same sources.
 */
#include "platform/engine/time.h"

#include <atomic>
#include <cmath>
#include <mutex>

#include "platform/engine/player.h"

namespace engine {
namespace {

// One tick is a nanosecond: 1.5 seconds are 1500000000 ticks.
constexpr double kTicksPerSecond = 1e9;

double TicksToSeconds(std::int64_t ticks) {
    return static_cast<double>(ticks) / kTicksPerSecond;
}

struct ClockState {
    std::mutex mutex;
    Clocks::RealClock real;
    Clocks::WallClock wall;
    // Whether real is set: the usual reading (no clock injected) then takes neither the lock nor
    // a copy of the clock, as the per-frame stopwatches read it every frame.
    std::atomic<bool> realInjected{false};
};

ClockState& ClockStore() {
    static ClockState state;
    return state;
}

double DefaultReal() {
    // Set on the first call, so this clock counts from its first reading and not from process
    // start.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

float Time::DeltaTime() {
    return Player::Get().Timing().delta;
}
float Time::UnscaledDeltaTime() {
    return Player::Get().Timing().unscaledDelta;
}
double Time::GameTime() {
    return TicksToSeconds(Player::Get().Timing().gameTicks);
}
double Time::UnscaledTime() {
    return TicksToSeconds(Player::Get().Timing().unscaledTicks);
}
double Time::RealtimeSinceStartup() {
    // The clock may count from any point, so the start reading held by Player is subtracted.
    return Clocks::RealSeconds() - Player::Get().Timing().realStart;
}
double Time::TimeSinceLevelLoad() {
    const auto& t = Player::Get().Timing();
    return TicksToSeconds(t.gameTicks - t.levelLoadTicks);
}
std::int64_t Time::FrameCount() {
    return Player::Get().Timing().frameCount;
}
float Time::FixedDeltaTime() {
    return Player::Get().Timing().fixedDelta;
}
void Time::SetFixedDeltaTime(float seconds) {
    Player::Get().Timing().fixedDelta = seconds;
}
float Time::MaximumDeltaTime() {
    return Player::Get().Timing().maximumDelta;
}
void Time::SetMaximumDeltaTime(float seconds) {
    Player::Get().Timing().maximumDelta = seconds;
}
float Time::TimeScale() {
    return Player::Get().Timing().timeScale;
}
void Time::SetTimeScale(float scale) {
    Player::Get().Timing().timeScale = scale < 0.0f ? 0.0f : scale;
}

void Clocks::SetRealClock(RealClock clock) {
    std::lock_guard lock(ClockStore().mutex);
    // A reader that sees true waits for the mutex and then finds the new clock. An empty function
    // clears the flag, which brings the default back.
    ClockStore().realInjected.store(static_cast<bool>(clock), std::memory_order_release);
    ClockStore().real = std::move(clock);
}

void Clocks::SetWallClock(WallClock clock) {
    std::lock_guard lock(ClockStore().mutex);
    ClockStore().wall = std::move(clock);
}

void Clocks::ResetToDefaults() {
    std::lock_guard lock(ClockStore().mutex);
    ClockStore().real = nullptr;
    ClockStore().realInjected.store(false, std::memory_order_release);
    ClockStore().wall = nullptr;
}

double Clocks::RealSeconds() {
    if (!ClockStore().realInjected.load(std::memory_order_acquire)) {
        return DefaultReal();
    }
    // Copied under the lock but called after its release, so a clock that itself uses Clocks does
    // not deadlock.
    RealClock clock;
    {
        std::lock_guard lock(ClockStore().mutex);
        clock = ClockStore().real;
    }
    // The copy is empty when the clock was reset between the flag check and the lock.
    return clock ? clock() : DefaultReal();
}

std::chrono::system_clock::time_point Clocks::WallNow() {
    WallClock clock;
    {
        std::lock_guard lock(ClockStore().mutex);
        clock = ClockStore().wall;
    }
    return clock ? clock() : std::chrono::system_clock::now();
}

namespace detail {

std::int64_t CurrentStep() {
    return Player::Get().Timing().step;
}
std::int64_t GameTicks() {
    return Player::Get().Timing().gameTicks;
}
std::int64_t RealTicks() {
    return SecondsToTicks(Clocks::RealSeconds());
}
std::int64_t SecondsToTicks(double seconds) {
    // Rounds to the nearest tick; a cast alone would turn a product just below a whole number into
    // one tick less.
    return static_cast<std::int64_t>(std::llround(seconds * kTicksPerSecond));
}
bool RoutineRunning(RoutineHandle handle) {
    return Player::Get().RoutineRunning(handle);
}

} // namespace detail
} // namespace engine
