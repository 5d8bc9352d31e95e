#pragma once
// Objects that join the reference pools implement IRef: OnRelease resets what the next user
// must not inherit.

#include <cstdint>

namespace MirelFramework {

class RefPool;

class IRef {
public:
    virtual ~IRef() = default;
    // Called by the pool just before the object becomes free again.
    virtual void OnRelease() = 0;

private:
    friend class RefPool;
    friend class MirelRef;
    // Pool bookkeeping: the pool that last handed the object out (valid for one pool
    // generation) and whether the object sits in a free stack now.
    RefPool* home_ = nullptr;
    std::uint64_t homeGeneration_ = 0;
    bool free_ = false;
};

} // namespace MirelFramework
