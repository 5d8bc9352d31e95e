// Script access to the resource module and its asset handles, and to the asset objects the
// handles load (texts, data assets, textures and scene-object templates). A loaded asset crosses
// as the class it is; the loads that take a native type object stay native.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/res/asset_handle.h"
#include "framework/res/asset_load_status.h"
#include "framework/res/yoo_asset_res.h"
#include "platform/assets/asset_objects.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_object.h"
#include "platform/script/binding.h"
#include "platform/script/promise.h"

namespace {

// A loaded asset on its way to a script, as the class it is (null for kinds scripts do not see).
struct ScriptAsset {
    std::shared_ptr<engine::Object> object;
};

// The sub-assets of a handle, or none.
struct ScriptAssetList {
    const std::vector<std::shared_ptr<engine::Object>>* list = nullptr;
};

} // namespace

namespace script {

template <> struct Convert<ScriptAsset> {
    template <class T>
    static bool TryPut(JSContext* cx, const ScriptAsset& v, JS::MutableHandleValue out, bool& ok) {
        auto typed = std::dynamic_pointer_cast<T>(v.object);
        if (!typed) {
            return false;
        }
        ok = Convert<std::shared_ptr<T>>::ToJs(cx, typed, out);
        return true;
    }
    static bool ToJs(JSContext* cx, const ScriptAsset& v, JS::MutableHandleValue out) {
        bool ok = true;
        if (TryPut<engine::SceneObject>(cx, v, out, ok) || TryPut<engine::TextAsset>(cx, v, out, ok) ||
            TryPut<assets::DataAsset>(cx, v, out, ok) || TryPut<assets::Texture2D>(cx, v, out, ok)) {
            return ok;
        }
        out.setNull();
        return true;
    }
    static bool FromJs(JSContext* cx, JS::HandleValue, ScriptAsset&) {
        return detail::Throw(cx, "an asset cannot be passed back to the resource module");
    }
    static bool Is(JSContext*, JS::HandleValue) { return false; }
};

template <> struct Convert<ScriptAssetList> {
    static bool ToJs(JSContext* cx, const ScriptAssetList& v, JS::MutableHandleValue out) {
        if (v.list == nullptr) {
            out.setNull();
            return true;
        }
        std::vector<ScriptAsset> items;
        items.reserve(v.list->size());
        for (const auto& object : *v.list) {
            items.push_back({object});
        }
        return Convert<std::vector<ScriptAsset>>::ToJs(cx, items, out);
    }
    static bool FromJs(JSContext* cx, JS::HandleValue, ScriptAssetList&) {
        return detail::Throw(cx, "sub-assets cannot be passed back to the resource module");
    }
    static bool Is(JSContext*, JS::HandleValue) { return false; }
};

} // namespace script

NIB_SCRIPT_BINDINGS(RegisterResBindings) {
    using namespace MirelFramework;
    using YooAssetSupport::YooAssetRes;

    script::Enum<ResMode>("MirelFramework.ResMode")
        .Value("Simulate", ResMode::Simulate)
        .Value("HostPlay", ResMode::HostPlay);
    script::Enum<AssetLoadStatus>("MirelFramework.AssetLoadStatus")
        .Value("None", AssetLoadStatus::None)
        .Value("Loading", AssetLoadStatus::Loading)
        .Value("Loaded", AssetLoadStatus::Loaded)
        .Value("Failed", AssetLoadStatus::Failed);
    script::Enum<AssetLoadType>("MirelFramework.AssetLoadType")
        .Value("Main", AssetLoadType::Main)
        .Value("Sub", AssetLoadType::Sub)
        .Value("Scene", AssetLoadType::Scene);

    script::Class<engine::TextAsset>("engine.TextAsset")
        .Property("name", [](engine::TextAsset& a) { return a.name(); })
        .Property("text", [](engine::TextAsset& a) { return std::string(a.text()); })
        .Property("bytes",
                  [](engine::TextAsset& a) { return script::Bytes(a.bytes().begin(), a.bytes().end()); });
    script::Class<assets::DataAsset>("assets.DataAsset")
        .Property("name", [](assets::DataAsset& a) { return a.Name(); })
        // The data as JSON text, for JSON.parse.
        .Property("text", [](assets::DataAsset& a) { return a.Json().dump(); });
    script::Class<assets::Texture2D>("assets.Texture2D")
        .Property("name", [](assets::Texture2D& a) { return a.Name(); })
        .Property("width", &assets::Texture2D::Width)
        .Property("height", &assets::Texture2D::Height);

    // AssetType (a native type object) and the unload hook stay native.
    script::Class<AssetHandle>("MirelFramework.AssetHandle")
        .Method("LoadSync", &AssetHandle::LoadSync)
        .Method("LoadAsync",
                [](AssetHandle& h, std::function<void()> callback) { h.LoadAsync(std::move(callback)); })
        // The awaitable form: a promise resolved with the handle when its load ends.
        .Method("LoadAsync",
                [](AssetHandle& h) {
                    auto handle = h.shared_from_this();
                    return script::Deferred([handle](script::Promise promise) {
                        handle->LoadAsync([handle, promise] { promise.Resolve(handle); });
                    });
                })
        .Property("IsDone", &AssetHandle::IsDone)
        .Property("AssetPath", [](AssetHandle& h) { return h.AssetPath(); })
        .Property("States", &AssetHandle::States)
        .Property("Progress", &AssetHandle::Progress)
        .Property("AssetObject", [](AssetHandle& h) { return ScriptAsset{h.AssetObject()}; })
        .Property("AllAssets", [](AssetHandle& h) { return ScriptAssetList{h.AllAssets()}; })
        .Property("RawFilePath", [](AssetHandle& h) { return h.RawFilePath(); })
        .Property("IsDetached", &AssetHandle::IsDetached)
        .Method("Unload", &AssetHandle::Unload);

    // The typed LoadAsset form takes a native type object and stays native.
    script::Class<YooAssetRes>("MirelFramework.YooAssetSupport.YooAssetRes")
        .Property("ModuleName", [](YooAssetRes& m) { return m.ModuleName(); })
        .Property("Mode", [](YooAssetRes& m) { return m.Mode(); })
        .Property("UseProdCDN", &YooAssetRes::UseProdCDN)
        .Property("Version", [](YooAssetRes& m) { return m.Version(); })
        .Property("IsInited", [](YooAssetRes& m) { return m.IsInited(); })
        .Property("InitFailed", &YooAssetRes::InitFailed)
        .Property("InitError", [](YooAssetRes& m) { return m.InitError(); })
        .Method("GetResVersion",
                [](YooAssetRes& m, const std::string& package) { return m.GetResVersion(package); })
        .Method("IsAssetExist", [](YooAssetRes& m, const std::string& path) { return m.IsAssetExist(path); })
        .Method("LoadAsset", [](YooAssetRes& m, const std::string& path,
                                AssetLoadType type) { return m.LoadAsset(path, type); })
        .Method("GetAllHandles", [](YooAssetRes& m) { return m.GetAllHandles(); })
        .Method("RegisterInitializeSuccessCallback",
                [](YooAssetRes& m, std::function<void()> callback) {
                    m.RegisterInitializeSuccessCallback(std::move(callback));
                })
        .Method("ReleaseAsset", [](YooAssetRes& m, const std::string& path) { m.ReleaseAsset(path); })
        .Method("ForceUnloadAllAssets", [](YooAssetRes& m) { m.ForceUnloadAllAssets(); })
        .Method("SoftUnloadAllAssets", [](YooAssetRes& m) { m.SoftUnloadAllAssets(); })
        .Method("UnloadUnusedAssets", [](YooAssetRes& m) { m.UnloadUnusedAssets(); })
        .Method("LoadRawFileAsset",
                [](YooAssetRes& m, const std::string& path) { return m.LoadRawFileAsset(path); })
        .Method("ClearAllCacheFiles", [](YooAssetRes& m) { m.ClearAllCacheFiles(); });
}
