#pragma once
// ITick: a per-frame callback slot that can be bound and unbound.

#include <functional>

namespace MirelFramework {

// The callback of a tick, taking the frame's time step in seconds.
using TickCallback = std::function<void(float)>;

class ITick {
public:
    virtual ~ITick() = default;
    // Calls the bound callback with deltaTime unless paused or unbound.
    virtual void OnTick(float deltaTime) = 0;
    // Stores callback and asks for it to be called once per tick pass.
    virtual void Bind(TickCallback callback) = 0;
    // Clears the callback at once; the owner drops the tick afterwards.
    virtual void UnBind() = 0;
};

} // namespace MirelFramework
