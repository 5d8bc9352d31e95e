// Script access to the pool module, its pools and their ids. Scripts name pools by a PoolId or by
// its text (hashed as PoolId does), pass scene objects where the native side takes transforms, and
// get a pool back as the class it is (bound classes have no inheritance, so each pool class
// carries the shared members itself).

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "framework/objpool/default_pool.h"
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
    PoolId id;
};

// A pool on its way to or from a script, as the class it is.
struct ScriptPool {
    std::shared_ptr<IObjectPool> pool;
};

// A pooled object on its way to a script: a scene object, or null for other kinds.
struct ScriptPooled {
    std::shared_ptr<engine::Object> object;
};

} // namespace

namespace script {

template <> struct Convert<ScriptPoolId> {
    static bool ToJs(JSContext* cx, const ScriptPoolId& v, JS::MutableHandleValue out) {
        return Convert<std::shared_ptr<PoolId>>::ToJs(cx, std::make_shared<PoolId>(v.id), out);
    }
    static bool FromJs(JSContext* cx, JS::HandleValue v, ScriptPoolId& out) {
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
        if (id == nullptr) {
            return detail::Throw(cx, "expected a PoolId or its text");
        }
        out.id = *id;
        return true;
    }
    static bool Is(JSContext* cx, JS::HandleValue v) { return v.isString() || Convert<PoolId*>::Is(cx, v); }
};

template <> struct Convert<ScriptPool> {
    template <class T> static bool TryAs(JSContext* cx, JS::HandleValue v, ScriptPool& out, bool& ok) {
        const detail::ClassInfo* info = detail::FindClass(std::type_index(typeid(T)));
        if (info == nullptr || !detail::IsNative(v, info)) {
            return false;
        }
        std::shared_ptr<T> typed;
        ok = Convert<std::shared_ptr<T>>::FromJs(cx, v, typed);
        out.pool = typed;
        return true;
    }
    static bool ToJs(JSContext* cx, const ScriptPool& v, JS::MutableHandleValue out) {
        if (auto scene = std::dynamic_pointer_cast<SceneObjectPool>(v.pool)) {
            return Convert<std::shared_ptr<SceneObjectPool>>::ToJs(cx, scene, out);
        }
        if (auto plain = std::dynamic_pointer_cast<ObjectPool>(v.pool)) {
            return Convert<std::shared_ptr<ObjectPool>>::ToJs(cx, plain, out);
        }
        out.setNull();
        return true;
    }
    static bool FromJs(JSContext* cx, JS::HandleValue v, ScriptPool& out) {
        out.pool = nullptr;
        if (v.isNullOrUndefined()) {
            return true;
        }
        bool ok = true;
        const bool found = TryAs<SceneObjectPool>(cx, v, out, ok) || TryAs<ObjectPool>(cx, v, out, ok);
        return found ? ok : detail::Throw(cx, "expected an object pool");
    }
    static bool Is(JSContext*, JS::HandleValue v) { return v.isObject() || v.isNullOrUndefined(); }
};

template <> struct Convert<ScriptPooled> {
    static bool ToJs(JSContext* cx, const ScriptPooled& v, JS::MutableHandleValue out) {
        if (auto scene = std::dynamic_pointer_cast<engine::SceneObject>(v.object)) {
            return Convert<std::shared_ptr<engine::SceneObject>>::ToJs(cx, scene, out);
        }
        out.setNull();
        return true;
    }
    static bool FromJs(JSContext* cx, JS::HandleValue v, ScriptPooled& out) {
        std::shared_ptr<engine::SceneObject> scene;
        if (!Convert<std::shared_ptr<engine::SceneObject>>::FromJs(cx, v, scene)) {
            return false;
        }
        out.object = std::move(scene);
        return true;
    }
    static bool Is(JSContext* cx, JS::HandleValue v) {
        return v.isNullOrUndefined() || Convert<engine::SceneObject*>::Is(cx, v);
    }
};

} // namespace script

namespace {

engine::SceneObject* OwnerOf(engine::Transform* transform) {
    return transform != nullptr ? &transform->Owner() : nullptr;
}

// The members every pool class shares.
template <class T> void AddPoolMembers(script::Class<T>& cls) {
    cls.Property("Id", [](T& p) { return &p.Id(); })
        .Property("Proto", [](T& p) { return ScriptPooled{p.Proto()}; })
        .Property("PooledCount", [](T& p) { return p.PooledCount(); })
        .Property("SpawnCount", [](T& p) { return p.SpawnCount(); })
        .Method("Spawn", [](T& p, bool created) { return ScriptPooled{p.Spawn(created)}; })
        .Method("Despawn", [](T& p, ScriptPooled obj) { p.Despawn(std::move(obj.object)); })
        .Method("Purge", [](T& p) { p.Purge(); })
        .Method("Dispose", [](T& p) { p.Dispose(); });
}

} // namespace

NIB_SCRIPT_BINDINGS(RegisterPoolBindings) {
    script::Class<PoolId>("MirelFramework.PoolId")
        .Factory([](std::int32_t id, const std::string& desc) { return std::make_shared<PoolId>(id, desc); })
        .Factory([](const std::string& desc) { return std::make_shared<PoolId>(desc); })
        .ReadOnlyField("id", &PoolId::id)
        .ReadOnlyField("desc", &PoolId::desc)
        .StaticMethod("Hash", [](const std::string& text) { return PoolId::Hash(text); });

    // Abstract: scripts meet it only as a pool made natively.
    auto objectPool = script::Class<ObjectPool>("MirelFramework.ObjectPool");
    AddPoolMembers(objectPool);

    auto scenePool = script::Class<SceneObjectPool>("MirelFramework.SceneObjectPool");
    scenePool
        .Factory([](const std::string& path, std::shared_ptr<engine::SceneObject> proto,
                    engine::SceneObject* root) {
            return std::make_shared<SceneObjectPool>(path, std::move(proto),
                                                     root != nullptr ? &root->GetTransform() : nullptr);
        })
        .Property("AssetPath", [](SceneObjectPool& p) { return p.AssetPath(); })
        .Property("MarkerRoot", [](SceneObjectPool& p) { return OwnerOf(p.MarkerRoot()); });
    AddPoolMembers(scenePool);

    script::Class<DefaultPool>("MirelFramework.DefaultPool")
        .Property("ModuleName", [](DefaultPool& m) { return m.ModuleName(); })
        .Property("Root", [](DefaultPool& m) { return OwnerOf(m.Root()); })
        .Method("Spawn", [](DefaultPool& m, ScriptPoolId id,
                            bool created) { return ScriptPooled{m.Spawn(id.id, created)}; })
        .Method("Despawn", [](DefaultPool& m, ScriptPoolId id,
                              ScriptPooled obj) { m.Despawn(id.id, std::move(obj.object)); })
        .Method("GetPool", [](DefaultPool& m, ScriptPoolId id) { return ScriptPool{m.GetPool(id.id)}; })
        .Method("RegisterPool", [](DefaultPool& m, ScriptPool pool) { m.RegisterPool(std::move(pool.pool)); })
        .Method("HasPool", [](DefaultPool& m, ScriptPoolId id) { return m.HasPool(id.id); });
}
