#pragma once
// The pool module's service interface: pools registered by PoolId, looked up by the id alone.

#include <memory>

#include "framework/host/imirel_module.h"
#include "framework/objpool/iobject_pool.h"
#include "framework/objpool/pool_id.h"

namespace engine {
class Transform;
}

namespace MirelFramework {

class IMirelPool : public virtual IMirelModule {
public:
    // The transform of the module's own object under the host root.
    virtual engine::Transform* Root() const = 0;
    // The registered pool's Spawn; null when no pool has id.id.
    virtual std::shared_ptr<engine::Object> Spawn(const PoolId& id, bool created) = 0;
    // The registered pool's Despawn; nothing when no pool has id.id.
    virtual void Despawn(const PoolId& id, std::shared_ptr<engine::Object> obj) = 0;
    virtual std::shared_ptr<IObjectPool> GetPool(const PoolId& id) const = 0;
    // Throws engine::ArgumentError when a pool is registered under the same id.
    virtual void RegisterPool(std::shared_ptr<IObjectPool> pool) = 0;
    virtual bool HasPool(const PoolId& id) const = 0;
};

} // namespace MirelFramework
