/*
 * Keeps object pools in a list keyed by integer id and routes spawns and returns to the matching
 * one. Lookups go through GetPool, so an unknown id yields null or does nothing instead of
 * failing. A pool must be registered before use, and shutdown disposes them all and leaves the
 * list empty.
 */
#include "framework/objpool/default_pool.h"

#include <algorithm>
#include <string>

#include "framework/host/mirel_env.h"
#include "platform/engine/errors.h"
#include "platform/engine/scene_object.h"

namespace MirelFramework {

void DefaultPool::OnInitialize(MirelEnv* env) {
    MirelBaseModule::OnInitialize(env);
    auto root = engine::SceneObject::Create();
    if (engine::SceneObject* hostRoot = env->Root()) {
        root->SetParent(hostRoot, false);
    }
    _root = root;
    SetSceneOwner(root.get());
}

engine::Transform* DefaultPool::Root() const {
    auto* root = _root.Get();
    return root != nullptr ? &root->GetTransform() : nullptr;
}

std::shared_ptr<IObjectPool> DefaultPool::GetPool(const PoolId& id) const {
    const auto it =
        std::find_if(_cache.begin(), _cache.end(), [&](const auto& entry) { return entry.first == id.id; });
    return it == _cache.end() ? nullptr : it->second;
}

bool DefaultPool::HasPool(const PoolId& id) const {
    return GetPool(id) != nullptr;
}

std::shared_ptr<engine::Object> DefaultPool::Spawn(const PoolId& id, bool created) {
    const auto pool = GetPool(id);
    return pool ? pool->Spawn(created) : nullptr;
}

void DefaultPool::Despawn(const PoolId& id, std::shared_ptr<engine::Object> obj) {
    if (const auto pool = GetPool(id)) {
        pool->Despawn(std::move(obj));
    }
}

void DefaultPool::Despawn(const PoolId& id, engine::Object* obj) {
    std::shared_ptr<engine::Object> shared;
    if (obj != nullptr) {
        // Recovers shared ownership from the raw pointer; if no std::shared_ptr owns the object,
        // the lock yields null and null is passed on.
        shared = obj->weak_from_this().lock();
    }
    Despawn(id, std::move(shared));
}

void DefaultPool::RegisterPool(std::shared_ptr<IObjectPool> pool) {
    if (!pool) {
        throw engine::ArgumentError("pool is null");
    }
    // Read now, because the pool is moved into the list below.
    const std::int32_t key = pool->Id().id;
    if (HasPool(PoolId(key, {}))) {
        throw engine::ArgumentError("An item with the same key has already been added. Key: " +
                                    std::to_string(key));
    }
    _cache.emplace_back(key, std::move(pool));
}

void DefaultPool::OnShutdown() {
    // Moved into a local first, so a pool that calls back into this module during Dispose finds an
    // empty list and cannot change the vector being looped over.
    auto pools = std::move(_cache);
    _cache.clear();
    for (auto& [key, pool] : pools) {
        pool->Dispose();
    }
}

} // namespace MirelFramework
