#pragma once
// Cancellation of background WebSocket work: a source that is cancelled once, and tokens that
// read it and run registered callbacks when it is. Thread-safe.

#include <cstdint>
#include <functional>
#include <memory>

namespace net {

namespace detail {
struct CancellationState;
}

// A read-only view of a cancellation source; a default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;

    bool IsCancellationRequested() const;
    // Runs fn when the source is cancelled, at once (on this thread) when it already is; fn runs
    // under the source's lock, so it must be short and must not register or cancel. Returns the
    // id for Unregister (0 when fn already ran or the token has no source).
    std::uint64_t Register(std::function<void()> fn) const;
    // Removes a registration; once this returns, that callback no longer runs.
    void Unregister(std::uint64_t id) const;

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : state_(std::move(state)) {}

    std::shared_ptr<detail::CancellationState> state_;
};

// The owner side: Cancel() flips every token of this source once and for all.
class CancellationSource {
public:
    CancellationSource();

    // Marks the source cancelled and runs the registered callbacks; later calls do nothing.
    void Cancel();
    bool IsCancellationRequested() const;
    CancellationToken Token() const { return CancellationToken(state_); }

private:
    std::shared_ptr<detail::CancellationState> state_;
};

} // namespace net
