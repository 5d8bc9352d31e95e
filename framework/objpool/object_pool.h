#pragma once
// ObjectPool: a last-in-first-out pool of objects made from a prototype by CreateObject.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/objpool/iobject_pool.h"
#include "framework/objpool/ipoolable.h"

namespace MirelFramework {

class ObjectPool : public IObjectPool {
public:
    ObjectPool(PoolId id, std::shared_ptr<engine::Object> proto)
        : _id(std::move(id)), _proto(std::move(proto)) {}

    const PoolId& Id() const override { return _id; }
    const std::shared_ptr<engine::Object>& Proto() const override { return _proto; }
    std::int32_t PooledCount() const override { return static_cast<std::int32_t>(_cache.size()); }
    std::int32_t SpawnCount() const override { return _spawnCount; }
    // Takes the most recently returned live object (dropping missing or destroyed ones), or makes
    // one when created is set or none is left; asserts "Loader created item is null" when making fails.
    std::shared_ptr<engine::Object> Spawn(bool created) override;
    // Asserts "the item despawn is null" for a missing object; a second return is ignored.
    void Despawn(std::shared_ptr<engine::Object> obj) override;
    // Empties the pool and sets SpawnCount to 0.
    void Purge() override;
    void Dispose() override {}

protected:
    virtual std::shared_ptr<engine::Object>
    CreateObject(const std::shared_ptr<engine::Object>& protoObject) = 0;
    virtual void OnSpawn(const std::shared_ptr<engine::Object>& obj);
    // The item itself when it implements IPoolable.
    virtual IPoolable* TryGetPoolable(const std::shared_ptr<engine::Object>& item);
    // Counts the return; false refuses the object (it is then not pooled).
    virtual bool OnDespawn(const std::shared_ptr<engine::Object>& obj);

    std::vector<std::shared_ptr<engine::Object>> _cache;

private:
    PoolId _id;
    std::shared_ptr<engine::Object> _proto;
    std::int32_t _spawnCount = 0;
};

} // namespace MirelFramework
