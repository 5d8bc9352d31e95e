#pragma once
// Routines: C++20 coroutines run by the player once per frame on behalf of a component.
//
//   engine::Routine Blink(Light& light) {
//       co_await engine::WaitSeconds(0.5);   // game time
//       co_await engine::NextFrame();
//       co_await engine::WaitUntil([&] { return light.ready; });
//       co_await engine::WaitFor(operation); // an engine::AsyncOperation
//   }
//   RoutineHandle h = component.StartRoutine(Blink(light));
//
// The first step runs inside StartRoutine. A routine ends when its body returns, when it is
// stopped, or with its owner (destroyed, or its object deactivated).

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class AsyncOperation;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, Seconds, RealSeconds, Predicate };
    Kind kind = Kind::None;
    std::int64_t afterStep = 0;  // NextFrame: resume in a step later than this one
    std::int64_t untilTicks = 0; // Seconds / RealSeconds: resume once the clock reaches this
    std::function<bool()> ready; // Predicate
};

// The coroutine type of routines.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    // Hands the coroutine frame over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

// Identifies a started routine; empty when starting failed.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

namespace detail {
std::int64_t CurrentStep();
std::int64_t GameTicks();
std::int64_t RealTicks();
std::int64_t SecondsToTicks(double seconds);
bool RoutineRunning(RoutineHandle handle);

struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
} // namespace detail

// Resume in the next frame.
inline detail::WaitAwaiter NextFrame() {
    return {{RoutineWait::Kind::NextFrame, detail::CurrentStep(), 0, {}}};
}
// Resume once the given seconds of game (scaled) time have passed.
inline detail::WaitAwaiter WaitSeconds(double seconds) {
    return {{RoutineWait::Kind::Seconds, 0, detail::GameTicks() + detail::SecondsToTicks(seconds), {}}};
}
// Resume once the given seconds of real (unscaled) time have passed.
inline detail::WaitAwaiter WaitRealSeconds(double seconds) {
    return {{RoutineWait::Kind::RealSeconds, 0, detail::RealTicks() + detail::SecondsToTicks(seconds), {}}};
}
// Resume in the first frame (from the next one on) in which ready() returns true.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> ready) {
    return {{RoutineWait::Kind::Predicate, detail::CurrentStep(), 0, std::move(ready)}};
}
// Resume once the operation is done (checked once per frame).
detail::WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation);
// Resume once another routine has ended.
detail::WaitAwaiter WaitFor(RoutineHandle other);

} // namespace engine
