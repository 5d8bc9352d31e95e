#pragma once
// One pool of reusable objects.

#include <cstdint>
#include <memory>

#include "framework/objpool/pool_id.h"
#include "platform/engine/object.h"

namespace MirelFramework {

class IObjectPool {
public:
    virtual ~IObjectPool() = default;
    virtual const PoolId& Id() const = 0;
    // What new objects are made from.
    virtual const std::shared_ptr<engine::Object>& Proto() const = 0;
    // Objects waiting in the pool.
    virtual std::int32_t PooledCount() const = 0;
    // Objects handed out and not yet returned.
    virtual std::int32_t SpawnCount() const = 0;
    // A pooled object, or a new one when created is set or none is pooled; null when none can be made.
    virtual std::shared_ptr<engine::Object> Spawn(bool created) = 0;
    virtual void Despawn(std::shared_ptr<engine::Object> obj) = 0;
    virtual void Purge() = 0;
    virtual void Dispose() = 0;
};

} // namespace MirelFramework
