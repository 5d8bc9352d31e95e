#pragma once
// A load of one asset path: its main asset, its sub-assets or its raw file. A synchronous load
// has ended when it is returned; an asynchronous one runs in a later frame's manager update.

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/assets/assets_operation.h"
#include "platform/engine/object.h"

namespace assets {

class ResourcePackage;

// What a load asks for.
enum class LoadKind { Main, SubAssets, RawFile };

class AssetLoadOperation : public AssetsOperation {
public:
    AssetLoadOperation(std::weak_ptr<ResourcePackage> package, std::string path, LoadKind kind,
                       std::optional<std::type_index> type);

    const std::string& AssetPath() const { return path_; }
    LoadKind Kind() const { return kind_; }
    // The main asset; null unless a main load succeeded.
    const std::shared_ptr<engine::Object>& AssetObject() const { return asset_; }
    // The main asset followed by its sub-assets; empty unless a sub-assets load succeeded.
    const std::vector<std::shared_ptr<engine::Object>>& AllAssets() const { return all_; }
    // The local path of the raw file; empty unless a raw-file load succeeded.
    const std::string& RawFilePath() const { return rawFilePath_; }

    // Finishes the load now when it is still running; its completion callbacks run inside.
    void WaitForAsyncComplete();
    // Gives the load's hold on its bundle back and clears its results. Safe to repeat.
    void Release();

protected:
    void OnUpdate() override;

private:
    friend class ResourcePackage;
    void Run();

    std::weak_ptr<ResourcePackage> package_;
    std::string path_;
    LoadKind kind_;
    std::optional<std::type_index> type_;
    std::int64_t startStep_ = 0;
    std::string heldBundle_; // the bundle file this load holds a reference on
    std::shared_ptr<engine::Object> asset_;
    std::vector<std::shared_ptr<engine::Object>> all_;
    std::string rawFilePath_;
};

} // namespace assets
