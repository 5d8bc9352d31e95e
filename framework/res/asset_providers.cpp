/*
 * Moves a load from None through Loading to Loaded or Failed and keeps the callbacks that wait for
 * its end. Load sets Loading and calls DoLoad; the package-based providers start one operation
 * there, and Finish hands it to TakeResult, whose answer selects OnLoadSuccess or OnLoadFailed.
 * Both expect the Loading status and then run the waiting callbacks. The package-based providers
 * differ only in the package call and in what they accept as a result.
 */
#include "framework/res/asset_providers.h"

#include <typeindex>

#include "framework/log/flog.h"
#include "platform/assets/asset_system.h"
#include "platform/assets/resource_package.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"

namespace MirelFramework {

BaseAssetProvider::BaseAssetProvider(std::string path, const std::type_info* assetType)
    : AssetPath(std::move(path)), AssetType(assetType) {
    // For example, ui/icons/gold gives gold, a path without a slash is its own name, and one
    // ending in a slash gives an empty name.
    const auto slash = AssetPath.find_last_of('/');
    AssetName = slash == std::string::npos ? AssetPath : AssetPath.substr(slash + 1);
}

void BaseAssetProvider::OnCompleted(OnAssetLoadCompleteDelegate callback) {
    if (!callback) {
        return;
    }
    if (IsDone()) {
        callback();
        return;
    }
    onCompleted_.push_back(std::move(callback));
}

void BaseAssetProvider::Load(bool isAsync) {
    Status = AssetLoadStatus::Loading;
    Progress = 0.0f;
    DoLoad(isAsync);
}

void BaseAssetProvider::AssertLoading() const {
    engine::Assert(Status == AssetLoadStatus::Loading,
                   engine::Format("[AssetProvider] status invalid => {0}", Status));
}

void BaseAssetProvider::InvokeCompleted() {
    // The list is moved out first, so a callback that registers another or starts a new load
    // changes onCompleted_ and not the vector being walked.
    auto callbacks = std::move(onCompleted_);
    onCompleted_.clear();
    for (auto& callback : callbacks) {
        callback();
    }
}

void BaseAssetProvider::OnLoadSuccess() {
    AssertLoading();
    Status = AssetLoadStatus::Loaded;
    Progress = 1.0f;
    InvokeCompleted();
}

void BaseAssetProvider::OnLoadFailed() {
    AssertLoading();
    FLog::E("[AssetProvider] Load Asset Failed => [" + AssetPath + "]");
    AssetObject.reset();
    AssetType = nullptr;
    Status = AssetLoadStatus::Failed;
    Progress = 1.0f;
    InvokeCompleted();
}

void BaseAssetProvider::OnUnloaded() {
    Status = AssetLoadStatus::None;
    Progress = 0.0f;
    AssetObject.reset();
    AssetType = nullptr;
    AllAssets.reset();
    // Waiting callbacks are dropped without being called, so an unload during a load reports no
    // completion.
    onCompleted_.clear();
}

void YooAssetProvider::DoLoad(bool isAsync) {
    // A retry after a failure can still hold the earlier operation; it is released before the new
    // one replaces it.
    if (_operation) {
        _operation->Release();
        _operation.reset();
    }
    const auto package = assets::AssetSystem::DefaultPackage();
    if (!package) {
        OnLoadFailed();
        return;
    }
    auto op = Start(*package, isAsync);
    // Stored before the check because Finish reads _operation, and the load may already be done
    // here.
    _operation = op;
    if (op->IsDone()) {
        Finish();
        return;
    }
    std::weak_ptr<BaseAssetProvider> weak = weak_from_this();
    // The weak pointer keeps this callback from extending the provider's life. raw is only
    // compared, never dereferenced: after a reload or an unload _operation is another pointer or
    // null, and the late completion is ignored.
    op->OnCompleted([weak, raw = op.get()](engine::AsyncOperation&) {
        const auto self = std::static_pointer_cast<YooAssetProvider>(weak.lock());
        if (self && self->_operation.get() == raw) {
            self->Finish();
        }
    });
}

void YooAssetProvider::Finish() {
    if (TakeResult(*_operation)) {
        OnLoadSuccess();
    } else {
        OnLoadFailed();
    }
}

void YooAssetProvider::WaitForCompletion() {
    // Nothing is set here; Status moves on only when the operation's completion runs Finish.
    if (_operation && !_operation->IsDone()) {
        _operation->WaitForAsyncComplete();
    }
}

void YooAssetProvider::DoUnload(std::shared_ptr<engine::Object> asset) {
    (void)asset;
    if (auto op = std::move(_operation)) {
        _operation.reset(); // first, so a forced completion reaches no callback
        if (!op->IsDone()) {
            op->WaitForAsyncComplete();
        }
        op->Release();
    }
    OnUnloaded();
}

namespace {

std::optional<std::type_index> TypeOf(const std::type_info* type) {
    return type != nullptr ? std::optional<std::type_index>(*type) : std::nullopt;
}

bool Alive(const std::shared_ptr<engine::Object>& obj) {
    return obj != nullptr && !obj->IsDestroyed();
}

} // namespace

std::shared_ptr<assets::AssetLoadOperation> YooMainAssetProvider::Start(assets::ResourcePackage& package,
                                                                        bool isAsync) {
    return isAsync ? package.LoadAssetAsync(AssetPath, TypeOf(AssetType))
                   : package.LoadAssetSync(AssetPath, TypeOf(AssetType));
}

bool YooMainAssetProvider::TakeResult(const assets::AssetLoadOperation& op) {
    // An object that exists but is already destroyed counts as a failed load, just like a missing
    // one.
    if (!Alive(op.AssetObject())) {
        return false;
    }
    AssetObject = op.AssetObject();
    const engine::Object& loaded = *AssetObject;
    // typeid on the reference gives the runtime type, so the requested type, possibly a base or
    // null, gives way to the actual one.
    AssetType = &typeid(loaded);
    return true;
}

std::shared_ptr<assets::AssetLoadOperation> YooSubAssetsProvider::Start(assets::ResourcePackage& package,
                                                                        bool isAsync) {
    return isAsync ? package.LoadSubAssetsAsync(AssetPath, TypeOf(AssetType))
                   : package.LoadSubAssetsSync(AssetPath, TypeOf(AssetType));
}

bool YooSubAssetsProvider::TakeResult(const assets::AssetLoadOperation& op) {
    if (!op.Succeeded()) {
        return false;
    }
    AllAssets = op.AllAssets();
    // A type given by the caller stays; otherwise the first asset's runtime type is taken. An
    // empty list is still a successful load and leaves a null type null.
    if (AssetType == nullptr && !AllAssets->empty()) {
        const engine::Object& first = *AllAssets->front();
        AssetType = &typeid(first);
    }
    return true;
}

std::shared_ptr<assets::AssetLoadOperation> YooRawFileAssetProvider::Start(assets::ResourcePackage& package,
                                                                           bool isAsync) {
    return isAsync ? package.LoadRawFileAsync(AssetPath) : package.LoadRawFileSync(AssetPath);
}

bool YooRawFileAssetProvider::TakeResult(const assets::AssetLoadOperation& op) {
    if (op.RawFilePath().empty()) {
        return false;
    }
    RawFilePath = op.RawFilePath();
    return true;
}

} // namespace MirelFramework
