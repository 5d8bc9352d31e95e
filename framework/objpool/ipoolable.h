#pragma once
// Implemented by pooled items (or, for scene objects, one of their components) that want to
// hear when they are handed out and returned.

namespace MirelFramework {

class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void OnSpawn() = 0;
    virtual void OnDespawn() = 0;
};

} // namespace MirelFramework
