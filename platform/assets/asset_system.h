#pragma once
// The asset-bundle manager's process-wide side: its packages, the default package, the update
// that steps every running operation, and the download resume threshold. Main thread only.
//
// Initialize() puts a driver object on the player (kept across scene loads) whose per-frame
// callback runs Update(), so completions arrive during the frame loop; tests may call Update()
// themselves as well.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace assets {

class AssetsOperation;
class ResourcePackage;

class AssetSystem {
public:
    // Starts the manager (again after a player reset); idempotent.
    static void Initialize();
    static bool IsInitialized();

    // A new package; throws engine::ArgumentError when one of that name exists.
    static std::shared_ptr<ResourcePackage> CreatePackage(std::string_view name);
    // The package of that name, or null.
    static std::shared_ptr<ResourcePackage> GetPackage(std::string_view name);
    static void SetDefaultPackage(std::shared_ptr<ResourcePackage> package);
    // The default package, or null before one is set.
    static std::shared_ptr<ResourcePackage> DefaultPackage();

    // Steps every running operation once; operations started during the pass step from the next.
    static void Update();

    // Files at least this many bytes large resume interrupted downloads; 1 MiB by default.
    static void SetDownloadResumeThreshold(std::uint64_t bytes);
    static std::uint64_t DownloadResumeThreshold();

private:
    friend class AssetsOperation;
    static void StartOperation(std::shared_ptr<AssetsOperation> operation);
};

} // namespace assets
