/*
 * Adapts the pool to scene objects, which are copied from a template, activated and tagged on the
 * way out and deactivated on the way in. The spawn and despawn hooks do their scene work first and
 * then call the ObjectPool version, so an IPoolable component hears OnSpawn on an activated object
 * and OnDespawn on a deactivated one. The marker object points back to the pool through a raw
 * pointer.
 */
#include "framework/objpool/scene_object_pool.h"

#include "framework/log/flog.h"
#include "framework/objpool/pool_behaviour.h"
#include "platform/engine/log.h"

namespace MirelFramework {

SceneObjectPool::SceneObjectPool(std::string path, std::shared_ptr<engine::Object> proto,
                                 engine::Transform* root)
    : ObjectPool(PoolId(path), std::move(proto)), _assetPath(std::move(path)) {
    auto marker = engine::SceneObject::Create();
    if (root != nullptr) {
        marker->SetParent(&root->Owner(), false);
    }
    marker->AddComponent<PoolInfoBehaviour>()->Init(this);
    _root = marker;
}

SceneObjectPool::~SceneObjectPool() {
    // The marker can outlive the pool when Dispose was not called, so its raw pointer is cleared
    // here.
    if (auto* marker = _root.Get()) {
        if (auto* info = marker->GetComponent<PoolInfoBehaviour>()) {
            info->Init(nullptr);
        }
    }
}

engine::Transform* SceneObjectPool::MarkerRoot() const {
    auto* marker = _root.Get();
    return marker != nullptr ? &marker->GetTransform() : nullptr;
}

std::shared_ptr<engine::Object>
SceneObjectPool::CreateObject(const std::shared_ptr<engine::Object>& protoObject) {
    auto* proto = dynamic_cast<engine::SceneObject*>(protoObject.get());
    // The null result makes Spawn assert and return null, without counting a spawn.
    if (proto == nullptr || proto->IsDestroyed()) {
        FLog::E("[" + _assetPath + "] protoObject is null ");
        return nullptr;
    }
    return engine::Instantiate(*proto);
}

void SceneObjectPool::OnSpawn(const std::shared_ptr<engine::Object>& obj) {
    if (auto* so = dynamic_cast<engine::SceneObject*>(obj.get())) {
        so->SetParent(nullptr, false);
        so->SetActive(true);
        // A reused object already carries the tag, so it is fetched before one is added. OnDespawn
        // compares this text with the pool's own.
        so->GetOrAddComponent<PoolBehaviour>()->poolId = Id().desc;
    }
    ObjectPool::OnSpawn(obj);
}

IPoolable* SceneObjectPool::TryGetPoolable(const std::shared_ptr<engine::Object>& item) {
    auto* so = dynamic_cast<engine::SceneObject*>(item.get());
    return so != nullptr ? so->GetComponent<IPoolable>() : nullptr;
}

bool SceneObjectPool::OnDespawn(const std::shared_ptr<engine::Object>& obj) {
    auto* so = dynamic_cast<engine::SceneObject*>(obj.get());
    if (!engine::Assert(so != nullptr && !so->IsDestroyed(),
                        "[SceneObjectPool] despawn: the scene object is missing")) {
        return false;
    }
    auto* tag = so->GetOrAddComponent<PoolBehaviour>();
    // Unlike the check above, this result decides nothing: a mismatched tag is reported and the
    // object still goes on to be pooled.
    engine::Assert(tag->poolId == Id().desc, "you want to despawn to " + Id().desc + " with " + tag->poolId);
    so->SetActive(false);
    so->SetParent(nullptr, false);
    so->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    return ObjectPool::OnDespawn(obj);
}

void SceneObjectPool::Purge() {
    for (auto& obj : _cache) {
        // Objects destroyed while they waited are skipped.
        if (auto* so = dynamic_cast<engine::SceneObject*>(obj.get()); so != nullptr && !so->IsDestroyed()) {
            engine::Destroy(so);
        }
    }
    ObjectPool::Purge();
}

void SceneObjectPool::Dispose() {
    Purge();
    if (auto* marker = _root.Get()) {
        engine::Destroy(marker);
    }
    // With the reference empty, MarkerRoot returns null and the destructor finds no marker to
    // clear.
    _root.Reset();
}

} // namespace MirelFramework
