#pragma once
// DefaultPool: the pool module ("MirelPool", found as IMirelPool). It keeps the registered pools
// by PoolId.id and forwards spawns and returns to them.
//
// Owns: its root object under the host root (its scene owner) and the registered pools.
// Each frame: nothing.
// Shutdown: disposes every pool in registration order, then forgets them.

#include <memory>
#include <utility>
#include <vector>

#include "framework/host/mirel_base_module.h"
#include "framework/objpool/imirel_pool.h"
#include "platform/engine/ref.h"

namespace MirelFramework {

class DefaultPool : public MirelBaseModule, public IMirelPool {
public:
    std::string ModuleName() const override { return "MirelPool"; }
    void OnInitialize(MirelEnv* env) override;

    engine::Transform* Root() const override;
    std::shared_ptr<engine::Object> Spawn(const PoolId& id, bool created) override;
    void Despawn(const PoolId& id, std::shared_ptr<engine::Object> obj) override;
    // The same for an engine object held by pointer (it must be owned by a std::shared_ptr).
    void Despawn(const PoolId& id, engine::Object* obj);
    std::shared_ptr<IObjectPool> GetPool(const PoolId& id) const override;
    void RegisterPool(std::shared_ptr<IObjectPool> pool) override;
    bool HasPool(const PoolId& id) const override;

protected:
    void OnShutdown() override;

private:
    engine::Ref<engine::SceneObject> _root;
    std::vector<std::pair<std::int32_t, std::shared_ptr<IObjectPool>>> _cache; // in registration order
};

} // namespace MirelFramework
