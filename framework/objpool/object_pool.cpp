/*
 * Lends out shared objects and takes them back, reusing a returned one before making another.
 * Spawn and Despawn fix the order of the steps, while the virtual hooks they call let a derived
 * pool change what each step does. The cache holds only objects waiting for reuse; the pool keeps
 * no pointer to one it has handed out.
 */
#include "framework/objpool/object_pool.h"

#include <algorithm>

#include "platform/engine/log.h"

namespace MirelFramework {

std::shared_ptr<engine::Object> ObjectPool::Spawn(bool created) {
    if (!created) {
        while (!_cache.empty()) {
            auto obj = std::move(_cache.back());
            _cache.pop_back();
            // A shared pointer can outlive the engine's destruction of its object, so dead entries
            // are dropped here.
            if (obj != nullptr && !obj->IsDestroyed()) {
                OnSpawn(obj);
                return obj;
            }
        }
    }
    auto obj = CreateObject(_proto);
    if (!engine::Assert(obj != nullptr, "Loader created item is null")) {
        return nullptr;
    }
    OnSpawn(obj);
    return obj;
}

void ObjectPool::OnSpawn(const std::shared_ptr<engine::Object>& obj) {
    ++_spawnCount;
    if (IPoolable* poolable = TryGetPoolable(obj)) {
        poolable->OnSpawn();
    }
}

IPoolable* ObjectPool::TryGetPoolable(const std::shared_ptr<engine::Object>& item) {
    return dynamic_cast<IPoolable*>(item.get());
}

void ObjectPool::Despawn(std::shared_ptr<engine::Object> obj) {
    if (!engine::Assert(obj != nullptr, "the item despawn is null")) {
        return;
    }
    // Pooling one object twice would later hand it to two callers, so a repeat stops before the
    // count or the hooks change.
    if (std::find(_cache.begin(), _cache.end(), obj) != _cache.end()) {
        return;
    }
    if (OnDespawn(obj)) {
        _cache.push_back(std::move(obj));
    }
}

bool ObjectPool::OnDespawn(const std::shared_ptr<engine::Object>& obj) {
    --_spawnCount;
    if (IPoolable* poolable = TryGetPoolable(obj)) {
        poolable->OnDespawn();
    }
    return true;
}

void ObjectPool::Purge() {
    _cache.clear();
    _spawnCount = 0;
}

} // namespace MirelFramework
