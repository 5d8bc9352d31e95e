// Script access to the resource module and its asset handles, and to the asset objects the
// handles load (texts, data assets, textures and scene-object templates). A loaded asset crosses
// as the engine object it is; the loads that take a native type object stay native.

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

// The quoted strings are the names scripts use, so renaming a C++ member leaves scripts working
// while editing a string breaks them. A lambda with no written return type returns by value, so
// AssetPath is handed over as a copy and not as a reference into the provider.
NIB_SCRIPT_BINDINGS(RegisterResBindings) {
    using namespace MirelFramework;
    using YooAssetSupport::YooAssetRes;

    // Values are listed by hand: an enumerator added to the C++ enum still compiles here but stays
    // unknown to scripts until it gets its own line.
    script::Enum<ResMode>("MirelFramework.ResMode")
        .Value("Simulate", ResMode::Simulate)
        .Value("HostPlay", ResMode::HostPlay);
    // A script that polls a handle has to check States for Failed as well as Loaded, because
    // IsDone stays false after a failed load.
    script::Enum<AssetLoadStatus>("MirelFramework.AssetLoadStatus")
        .Value("None", AssetLoadStatus::None)
        .Value("Loading", AssetLoadStatus::Loading)
        .Value("Loaded", AssetLoadStatus::Loaded)
        .Value("Failed", AssetLoadStatus::Failed);
    script::Enum<AssetLoadType>("MirelFramework.AssetLoadType")
        .Value("Main", AssetLoadType::Main)
        .Value("Sub", AssetLoadType::Sub)
        .Value("Scene", AssetLoadType::Scene);

    // bytes() is called twice and the two iterators are paired, so both calls have to refer to the
    // same storage; a fresh container per call would give mismatched ends.
    script::Class<engine::TextAsset>("engine.TextAsset")
        .Property("name", [](engine::TextAsset& a) { return a.name(); })
        .Property("text", [](engine::TextAsset& a) { return std::string(a.text()); })
        .Property("bytes",
                  [](engine::TextAsset& a) { return script::Bytes(a.bytes().begin(), a.bytes().end()); });
    // Each read of text runs dump() again, so a script that needs the data repeatedly does better
    // to keep the parsed result.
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
                    // The load may end long after this call returns, so the captured shared
                    // pointer keeps the handle alive until then. shared_from_this needs a handle
                    // already owned by a shared pointer, as those from Make are.
                    auto handle = h.shared_from_this();
                    return script::Deferred([handle](script::Promise promise) {
                        // The callback also fires for a failed load, so the promise resolves with
                        // the handle either way and the script has to read States to learn the
                        // outcome.
                        handle->LoadAsync([handle, promise] { promise.Resolve(handle); });
                    });
                })
        .Property("IsDone", &AssetHandle::IsDone)
        .Property("AssetPath", [](AssetHandle& h) { return h.AssetPath(); })
        .Property("States", &AssetHandle::States)
        .Property("Progress", &AssetHandle::Progress)
        .Property("AssetObject", &AssetHandle::AssetObject)
        .Property("AllAssets",
                  [](AssetHandle& h) {
                      // The pointer leads into the provider's own list, which an unload destroys,
                      // so the list is copied. Null becomes an empty optional, which keeps two
                      // cases apart: no list loaded, and a successful load that found zero
                      // sub-assets and gives an empty list.
                      const auto* all = h.AllAssets();
                      return all != nullptr ? std::optional(*all) : std::nullopt;
                  })
        .Property("RawFilePath", [](AssetHandle& h) { return h.RawFilePath(); })
        .Property("IsDetached", &AssetHandle::IsDetached)
        .Method("Unload", &AssetHandle::Unload);

    // The typed LoadAsset form takes a native type object and stays native.
    script::Class<IMirelRes>("MirelFramework.IMirelRes")
        .Base<IMirelModule>()
        .Property("Mode", &IMirelRes::Mode)
        .Property("IsInited", &IMirelRes::IsInited)
        .Method("GetResVersion", &IMirelRes::GetResVersion)
        .Method("IsAssetExist", &IMirelRes::IsAssetExist)
        .Method("LoadAsset", [](IMirelRes& m, const std::string& path,
                                AssetLoadType type) { return m.LoadAsset(path, type); })
        .Method("GetAllHandles", &IMirelRes::GetAllHandles)
        .Method("RegisterInitializeSuccessCallback", &IMirelRes::RegisterInitializeSuccessCallback)
        .Method("ReleaseAsset", &IMirelRes::ReleaseAsset)
        .Method("ForceUnloadAllAssets", &IMirelRes::ForceUnloadAllAssets)
        .Method("SoftUnloadAllAssets", &IMirelRes::SoftUnloadAllAssets)
        .Method("UnloadUnusedAssets", &IMirelRes::UnloadUnusedAssets)
        .Method("LoadRawFileAsset", &IMirelRes::LoadRawFileAsset)
        .Method("ClearAllCacheFiles", &IMirelRes::ClearAllCacheFiles);
    // Only what the two bases lack is listed. InitFailed matters because IsInited is also true
    // after a failed initialisation.
    script::Class<YooAssetRes>("MirelFramework.YooAssetSupport.YooAssetRes")
        .Base<MirelBaseModule>()
        .Base<IMirelRes>()
        .Property("UseProdCDN", &YooAssetRes::UseProdCDN)
        .Property("Version", [](YooAssetRes& m) { return m.Version(); })
        .Property("InitFailed", &YooAssetRes::InitFailed)
        .Property("InitError", [](YooAssetRes& m) { return m.InitError(); });
}
