#pragma once
// The components of pooled scene objects and of pool marker objects.

#include <string>

#include "platform/engine/component.h"

namespace MirelFramework {

class ObjectPool;

// The tag on a spawned scene object naming the pool it came from (the pool's Id.desc).
class PoolBehaviour : public engine::CloneableComponent<PoolBehaviour> {
public:
    std::string poolId;
};

// Sits on a pool's marker object and names the pool it stands for (cleared when the pool goes).
class PoolInfoBehaviour : public engine::CloneableComponent<PoolInfoBehaviour> {
public:
    ObjectPool* pool() const { return pool_; }
    void Init(ObjectPool* pool) { pool_ = pool; }

private:
    ObjectPool* pool_ = nullptr;
};

} // namespace MirelFramework
