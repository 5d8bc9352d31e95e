// Script access to the pool module, its pools and their ids. Scripts name pools by a PoolId or by
// its text (hashed as PoolId does) and pass scene objects where the native side takes transforms.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "framework/objpool/default_pool.h"
#include "framework/objpool/iobject_pool.h"
#include "framework/objpool/object_pool.h"
#include "framework/objpool/pool_id.h"
#include "framework/objpool/scene_object_pool.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/script/binding.h"

namespace {

using namespace MirelFramework;

// A pool id from a script: a PoolId, or a text made into one.
struct ScriptPoolId {
    // Always a full PoolId by the time a bound function reads it, whichever form the script
    // passed.
    PoolId id;
};

} // namespace

namespace script {

// Lets the bindings below declare a ScriptPoolId parameter and have the script value turned into a
// pool key before the lambda runs.
template <> struct Convert<ScriptPoolId> {
    static bool ToJs(JSContext* cx, const ScriptPoolId& v, JS::MutableHandleValue out) {
        // The script gets a copy of its own, so its wrapper does not depend on how long v lives.
        return Convert<std::shared_ptr<PoolId>>::ToJs(cx, std::make_shared<PoolId>(v.id), out);
    }
    static bool FromJs(JSContext* cx, JS::HandleValue v, ScriptPoolId& out) {
        // Text goes through the hashing constructor, so "abc" and a PoolId made from "abc" both
        // carry the id 1099313834 and name the same pool.
        if (v.isString()) {
            std::string text;
            if (!Convert<std::string>::FromJs(cx, v, text)) {
                return false;
            }
            out.id = PoolId(std::move(text));
            return true;
        }
        PoolId* id = nullptr;
        if (!Convert<PoolId*>::FromJs(cx, v, id)) {
            return false;
        }
        // The conversion can succeed and still leave a null pointer, which must become a script
        // error because the next step dereferences it.
        if (id == nullptr) {
            return ThrowError(cx, "expected a PoolId or its text");
        }
        // Copied, so the result stays valid whatever the script later does with its PoolId object.
        out.id = *id;
        return true;
    }
    // Must accept the same kinds of value as FromJs, so a new accepted form has to be added in
    // both places.
    static bool Is(JSContext* cx, JS::HandleValue v) { return v.isString() || Convert<PoolId*>::Is(cx, v); }
};

} // namespace script

namespace {

// Gives scripts the scene object behind a transform. Null stays null, so the MarkerRoot of a pool
// whose marker is gone reads as null.
engine::SceneObject* OwnerOf(engine::Transform* transform) {
    return transform != nullptr ? &transform->Owner() : nullptr;
}

} // namespace

NIB_SCRIPT_BINDINGS(RegisterPoolBindings) {
    // The two-argument form takes the id as given, without hashing. A PoolId made from 7 and "abc"
    // therefore has the key 7 and does not match the plain text "abc", whose key is its hash.
    script::Class<PoolId>("MirelFramework.PoolId")
        .Factory([](std::int32_t id, const std::string& desc) { return std::make_shared<PoolId>(id, desc); })
        .Factory([](const std::string& desc) { return std::make_shared<PoolId>(desc); })
        .ReadOnlyField("id", &PoolId::id)
        .ReadOnlyField("desc", &PoolId::desc)
        .StaticMethod("Hash", [](const std::string& text) { return PoolId::Hash(text); });

    // Pooled objects cross as the engine objects they are.
    script::Class<IObjectPool>("MirelFramework.IObjectPool")
        .Property("Id", [](IObjectPool& p) { return &p.Id(); })
        .Property("Proto", [](IObjectPool& p) { return p.Proto(); })
        .Property("PooledCount", &IObjectPool::PooledCount)
        .Property("SpawnCount", &IObjectPool::SpawnCount)
        .Method("Spawn", &IObjectPool::Spawn)
        .Method("Despawn", &IObjectPool::Despawn)
        .Method("Purge", &IObjectPool::Purge)
        .Method("Dispose", &IObjectPool::Dispose);
    // Abstract: scripts meet it only as a pool made natively.
    script::Class<ObjectPool>("MirelFramework.ObjectPool").Base<IObjectPool>();
    // The path serves as asset path and as the text of the pool's id. Scripts pass the root as a
    // scene object, which is turned into its transform here; without a root the marker object gets
    // no parent.
    script::Class<SceneObjectPool>("MirelFramework.SceneObjectPool")
        .Base<ObjectPool>()
        .Factory([](const std::string& path, std::shared_ptr<engine::SceneObject> proto,
                    engine::SceneObject* root) {
            return std::make_shared<SceneObjectPool>(path, std::move(proto),
                                                     root != nullptr ? &root->GetTransform() : nullptr);
        })
        .Property("AssetPath", [](SceneObjectPool& p) { return p.AssetPath(); })
        .Property("MarkerRoot", [](SceneObjectPool& p) { return OwnerOf(p.MarkerRoot()); });

    // The lambdas unwrap ScriptPoolId, so each call that names a pool takes a PoolId or its text.
    // RegisterPool needs no wrapper and is bound directly.
    script::Class<IMirelPool>("MirelFramework.IMirelPool")
        .Base<IMirelModule>()
        .Property("Root", [](IMirelPool& m) { return OwnerOf(m.Root()); })
        .Method("Spawn", [](IMirelPool& m, ScriptPoolId id, bool created) { return m.Spawn(id.id, created); })
        .Method("Despawn", [](IMirelPool& m, ScriptPoolId id,
                              std::shared_ptr<engine::Object> obj) { m.Despawn(id.id, std::move(obj)); })
        .Method("GetPool", [](IMirelPool& m, ScriptPoolId id) { return m.GetPool(id.id); })
        .Method("RegisterPool", &IMirelPool::RegisterPool)
        .Method("HasPool", [](IMirelPool& m, ScriptPoolId id) { return m.HasPool(id.id); });
    // Both bases are listed, so that scripts reach the module members and the pool calls on the
    // same object.
    script::Class<DefaultPool>("MirelFramework.DefaultPool").Base<MirelBaseModule>().Base<IMirelPool>();
}
