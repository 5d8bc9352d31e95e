#pragma once
// Ticker: a pooled per-frame callback handed out by DefaultTick. Free (in its pool) -> handed out
// (Create) -> queued (Bind) -> listed (called each pass unless paused) -> unbound (listed, disabled)
// -> free again once a tick pass visits it disabled. After UnBind the owner drops its reference.

#include <cstdint>
#include <memory>

#include "framework/pool/iref.h"
#include "framework/tick/itick.h"

namespace MirelFramework {

class DefaultTick;

class Ticker : public ITick, public IRef, public std::enable_shared_from_this<Ticker> {
public:
    // Calls the callback with deltaTime unless paused or unbound.
    void OnTick(float deltaTime) override;
    // Asserts "Ticker is already binded" when enabled, then replaces the callback and enables the
    // ticker; the module lists it at most once. Throws engine::InvalidOperationError for a ticker
    // that does not belong to a live module (not from Create, or already back in its pool).
    void Bind(TickCallback callback) override;
    // Clears the callback and IsEnabled at once; a later tick pass returns the ticker to its pool.
    void UnBind() override;
    // Pool reset: forgets the module, the callback, IsEnabled and IsPause.
    void OnRelease() override;

    // True between Bind and UnBind.
    bool IsEnabled() const { return isEnabled_; }
    // A paused ticker stays listed and is skipped by the tick pass.
    bool IsPause() const { return isPause_; }
    void SetIsPause(bool pause) { isPause_ = pause; }

private:
    friend class DefaultTick;

    // Calls the callback, keeping it alive when it rebinds or unbinds its own ticker.
    void Call(float deltaTime);
    void ReplaceCallback(TickCallback callback);

    TickCallback updator_;
    TickCallback retired_; // the running callback after it was replaced during its own call
    std::weak_ptr<DefaultTick> tickMng_;
    std::int64_t bindFrame_ = 0; // engine frame of the Bind that queued it
    int callDepth_ = 0;
    bool isEnabled_ = false;
    bool isPause_ = false;
    // Membership kept by the module, so a ticker is listed or queued at most once.
    bool listed_ = false;
    bool queued_ = false;
};

} // namespace MirelFramework
