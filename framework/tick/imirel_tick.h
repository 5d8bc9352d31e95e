#pragma once
// IMirelTick: the host service that hands out pooled tickers and calls the bound ones each frame.

#include <memory>

#include "framework/host/imirel_module.h"

namespace MirelFramework {

class Ticker;

class IMirelTick : public virtual IMirelModule {
public:
    // A ticker from the reference pools that belongs to this module; not yet listed.
    virtual std::shared_ptr<Ticker> Create() = 0;
};

} // namespace MirelFramework
