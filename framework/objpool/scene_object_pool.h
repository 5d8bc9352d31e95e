#pragma once
// SceneObjectPool: a pool of instantiated copies of a scene-object template. Handed-out objects are
// active top-level objects tagged with a PoolBehaviour; pooled ones wait inactive at the top level
// at local position zero. The pool shows itself as a marker object under the given root.

#include <memory>
#include <string>

#include "framework/objpool/object_pool.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_object.h"

namespace MirelFramework {

class SceneObjectPool : public ObjectPool {
public:
    SceneObjectPool(std::string path, std::shared_ptr<engine::Object> proto, engine::Transform* root);
    ~SceneObjectPool() override;

    const std::string& AssetPath() const { return _assetPath; }
    // The marker object's transform, or null once it is gone.
    engine::Transform* MarkerRoot() const;

    // Destroys the pooled objects, then empties the pool.
    void Purge() override;
    // Purge, then destroys the marker object; objects handed out are not touched.
    void Dispose() override;

protected:
    // A copy of the template; logs "[<path>] protoObject is null " without one.
    std::shared_ptr<engine::Object> CreateObject(const std::shared_ptr<engine::Object>& protoObject) override;
    void OnSpawn(const std::shared_ptr<engine::Object>& obj) override;
    // The first component of the object that implements IPoolable.
    IPoolable* TryGetPoolable(const std::shared_ptr<engine::Object>& item) override;
    bool OnDespawn(const std::shared_ptr<engine::Object>& obj) override;

private:
    engine::Ref<engine::SceneObject> _root;
    std::string _assetPath;
};

} // namespace MirelFramework
