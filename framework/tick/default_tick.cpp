#include "framework/tick/default_tick.h"

#include <limits>
#include <utility>

#include "framework/pool/mirel_ref.h"
#include "platform/engine/time.h"

namespace MirelFramework {

DefaultTick::DefaultTick() : self_(this, [](DefaultTick*) {}) {}

std::shared_ptr<Ticker> DefaultTick::Create() {
    std::shared_ptr<Ticker> ticker = MirelRef::Spawn<Ticker>();
    ticker->tickMng_ = self_;
    return ticker;
}

void DefaultTick::Queue(const std::shared_ptr<Ticker>& ticker) {
    if (ticker->listed_ || ticker->queued_) {
        return;
    }
    ticker->queued_ = true;
    ticker->bindFrame_ = engine::Time::FrameCount();
    toAdd_.push_back(ticker);
}

void DefaultTick::ListQueued(std::int64_t before) {
    std::size_t count = 0;
    while (count < toAdd_.size() && toAdd_[count]->bindFrame_ < before) {
        Ticker& ticker = *toAdd_[count];
        ticker.queued_ = false;
        ticker.listed_ = true;
        tickers_.push_back(std::move(toAdd_[count]));
        ++count;
    }
    toAdd_.erase(toAdd_.begin(), toAdd_.begin() + static_cast<std::ptrdiff_t>(count));
}

void DefaultTick::OnUpdate(float deltaTime) {
    ListQueued(engine::Time::FrameCount());

    // Disabled tickers are swapped behind `end`, so [0, end) holds the ones still listed.
    std::size_t end = tickers_.size();
    std::size_t i = 0;
    try {
        while (i < end) {
            Ticker& ticker = *tickers_[i];
            if (ticker.isEnabled_) {
                if (!ticker.isPause_ && ticker.updator_) {
                    ticker.Call(deltaTime);
                }
                ++i;
                continue;
            }
            --end;
            std::swap(tickers_[i], tickers_[end]);
            toRemove_.push_back(tickers_[end]);
        }
    } catch (...) {
        // The collected tickers are still in the list, disabled; a later pass collects them again.
        toRemove_.clear();
        throw;
    }

    if (!toRemove_.empty()) {
        for (const std::shared_ptr<Ticker>& ticker : toRemove_) {
            ticker->listed_ = false;
            if (ticker->isEnabled_) {
                // Bound again after it was collected: its owner holds it, so it is listed anew.
                Queue(ticker);
                continue;
            }
            MirelRef::Release(ticker);
        }
        tickers_.erase(tickers_.begin() + static_cast<std::ptrdiff_t>(end), tickers_.end());
        toRemove_.clear();
    }

    ListQueued(std::numeric_limits<std::int64_t>::max());
}

} // namespace MirelFramework
