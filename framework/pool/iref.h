#pragma once
// Objects that join the reference pools implement IRef: OnRelease resets what the next user
// must not inherit.

namespace MirelFramework {

class IRef {
public:
    virtual ~IRef() = default;
    // Called by the pool just before the object becomes free again.
    virtual void OnRelease() = 0;
};

} // namespace MirelFramework
