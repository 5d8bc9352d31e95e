/*
 * Runs a ticker's callback and moves the ticker between bound and unbound. Bind hands it to the
 * module's queue, the module's pass reaches Call directly, and every change of callback goes
 * through ReplaceCallback, which relies on Call's depth count to keep a running callback alive.
 */
#include "framework/tick/ticker.h"

#include "framework/tick/default_tick.h"
#include "platform/engine/errors.h"
#include "platform/engine/log.h"

namespace MirelFramework {

void Ticker::OnTick(float deltaTime) {
    if (isEnabled_ && !isPause_ && updator_) {
        Call(deltaTime);
    }
}

void Ticker::Bind(TickCallback callback) {
    const std::shared_ptr<DefaultTick> module = tickMng_.lock();
    if (!module) {
        throw engine::InvalidOperationError("Ticker has no tick module: get tickers from IMirelTick.Create");
    }
    engine::Assert(!isEnabled_, "Ticker is already binded");
    ReplaceCallback(std::move(callback));
    isEnabled_ = true;
    // Queue returns early for a ticker still listed, as after UnBind and Bind between two passes,
    // so it keeps its place.
    module->Queue(shared_from_this());
}

void Ticker::UnBind() {
    ReplaceCallback(nullptr);
    isEnabled_ = false;
}

void Ticker::OnRelease() {
    // listed_ and queued_ stay: they say where the module holds the ticker, which it tracks itself.
    tickMng_.reset();
    ReplaceCallback(nullptr);
    isEnabled_ = false;
    isPause_ = false;
}

void Ticker::Call(float deltaTime) {
    struct Depth {
        Ticker& ticker;
        ~Depth() {
            if (--ticker.callDepth_ == 0 && ticker.retired_) {
                ticker.retired_ = nullptr;
            }
        }
    };
    ++callDepth_;
    // The destructor lowers the count on a throw too, so a failing callback cannot leave the depth
    // raised.
    const Depth depth{*this};
    updator_(deltaTime);
}

void Ticker::ReplaceCallback(TickCallback callback) {
    // After UnBind and then Bind inside one call, the running callback is already parked and must
    // not be overwritten.
    if (callDepth_ > 0 && !retired_) {
        // The callback being run must outlive its own call.
        retired_ = std::move(updator_);
    }
    updator_ = std::move(callback);
}

} // namespace MirelFramework
