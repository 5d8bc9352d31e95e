#pragma once
// DefaultTick: the tick module, registered under IMirelTick.
//
// Owns: the listed tickers, the ones bound since the last pass and the ones collected in a pass.
// Each frame: one tick pass (OnUpdate) calls every enabled, unpaused listed ticker once, in list
// order; disabled tickers are moved to the end, returned to the reference pools and dropped;
// tickers bound in an earlier engine frame are listed at the start of the pass, those bound in
// the current frame at its end, so every ticker is first called in the frame after its Bind.
// Shutdown: nothing; listed tickers stay.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/host/mirel_base_module.h"
#include "framework/tick/imirel_tick.h"
#include "framework/tick/ticker.h"

namespace MirelFramework {

class DefaultTick : public MirelBaseModule, public IMirelTick {
public:
    DefaultTick();
    DefaultTick(const DefaultTick&) = delete;
    DefaultTick& operator=(const DefaultTick&) = delete;

    std::string ModuleName() const override { return "MirelTick"; }
    std::shared_ptr<Ticker> Create() override;

    // The listed tickers in call order.
    const std::vector<std::shared_ptr<Ticker>>& Tickers() const { return tickers_; }

protected:
    // The tick pass. A throwing callback ends the pass: the exception propagates, the tickers
    // collected so far stay listed and the queued ones stay queued, for a later pass.
    void OnUpdate(float deltaTime) override;

private:
    friend class Ticker;

    // Queues ticker for listing unless it is listed or queued already.
    void Queue(const std::shared_ptr<Ticker>& ticker);
    // Lists the queued tickers bound before engine frame `before`, in the order they were bound.
    void ListQueued(std::int64_t before);

    std::vector<std::shared_ptr<Ticker>> tickers_;
    std::vector<std::shared_ptr<Ticker>> toAdd_;
    std::vector<std::shared_ptr<Ticker>> toRemove_;
    // Non-owning handle given to tickers; it expires with the module.
    std::shared_ptr<DefaultTick> self_;
};

} // namespace MirelFramework
