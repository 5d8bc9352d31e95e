/*
 * Resolves asset paths through the active manifest to local bundle files and turns their entries
 * into shared engine objects. InitializeAsync must come first: RunInitialize picks a manifest and
 * Activate installs it. A load goes from StartLoad to AssetLoadOperation::Run and back into
 * RunLoad, which opens the bundle, makes or reuses the objects and counts one reference on the
 * bundle. Release gives that reference back, and UnloadUnusedAssets later drops bundles without
 * any. The same lookup of local files decides which bundles the downloaders have to fetch.
 */
#include "platform/assets/resource_package.h"

#include <algorithm>
#include <system_error>

#include "platform/assets/asset_objects.h"
#include "platform/assets/asset_system.h"
#include "platform/assets/bundle_format.h"
#include "platform/assets/scene_template.h"
#include "platform/engine/errors.h"
#include "platform/engine/file_io.h"
#include "platform/engine/log.h"
#include "platform/engine/player.h"
#include "platform/engine/resources.h"

namespace assets {
namespace {

// "Assets/Config/a.json" -> "a".
std::string ObjectName(std::string_view path) {
    const auto slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Only the last extension goes, so "a.b.json" becomes "a.b". A name that starts with its only
    // dot is kept whole, as cutting it would leave nothing.
    if (const auto dot = name.find_last_of('.'); dot != std::string_view::npos && dot > 0) {
        name = name.substr(0, dot);
    }
    return std::string(name);
}

// The error code form does not throw; a path that cannot be examined counts as no file.
bool IsRegularFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// False when nothing is wanted. GetAssetInfos therefore returns nothing for an empty tag list,
// while BundlesToDownload handles that case itself and takes every bundle.
bool HasAnyTag(const std::vector<std::string>& have, const std::vector<std::string>& wanted) {
    return std::any_of(wanted.begin(), wanted.end(), [&](const std::string& tag) {
        return std::find(have.begin(), have.end(), tag) != have.end();
    });
}

// A null expectedSha skips the hash check, as is done for built-in manifests. Any failure gives
// nullopt so that the caller can turn to another source; only a text that does not parse is
// logged.
std::optional<PackageManifest> ParseManifestFile(const std::filesystem::path& path, std::string_view package,
                                                 std::string_view version, const std::string* expectedSha) {
    const auto text = engine::ReadFileBytes(path);
    if (!text || (expectedSha != nullptr && Sha256Hex(*text) != *expectedSha)) {
        return std::nullopt;
    }
    try {
        auto manifest = PackageManifest::Parse(*text);
        // The file name alone is not believed: the manifest must itself name the wanted package
        // and version.
        if (manifest.packageName != package || manifest.version != version) {
            return std::nullopt;
        }
        return manifest;
    } catch (const engine::FormatError& e) {
        engine::Log::Warning("[assets] " + path.filename().string() + ": " + e.what());
        return std::nullopt;
    }
}

} // namespace

// ---- operations ----

AssetLoadOperation::AssetLoadOperation(std::weak_ptr<ResourcePackage> package, std::string path,
                                       LoadKind kind, std::optional<std::type_index> type)
    : package_(std::move(package)), path_(std::move(path)), kind_(kind), type_(type) {}

void AssetLoadOperation::OnUpdate() {
    // An asynchronous load completes in a later frame than the one that started it.
    if (engine::Player::Get().Timing().step == startStep_) {
        return;
    }
    Run();
}

void AssetLoadOperation::Run() {
    // Makes waiting on a finished load harmless. A second RunLoad would count another reference on
    // the bundle, while Release gives back only one.
    if (IsDone()) {
        return;
    }
    const auto package = package_.lock();
    const std::string error = package ? package->RunLoad(*this) : "asset package is gone";
    if (error.empty()) {
        Succeed();
    } else {
        Fail(error);
    }
}

void AssetLoadOperation::WaitForAsyncComplete() {
    Run();
}

// Clearing heldBundle_ makes a second call harmless, since the reference is returned once. The
// objects stay cached in the bundle until it is unloaded, so another load of the same asset can
// still share them.
void AssetLoadOperation::Release() {
    if (!heldBundle_.empty()) {
        if (const auto package = package_.lock()) {
            package->ReleaseBundle(heldBundle_);
        }
        heldBundle_.clear();
    }
    asset_.reset();
    all_.clear();
    rawFilePath_.clear();
}

void InitializationOperation::OnUpdate() {
    // RunInitialize ends the operation itself on each of its paths, so nothing is left to do here.
    if (const auto package = package_.lock()) {
        package->RunInitialize(*this);
        return;
    }
    Fail("asset package is gone");
}

void InitializationOperation::WaitForAsyncComplete() {
    // Initialisation takes a single update, so running that update directly is all the waiting
    // there is.
    if (!IsDone()) {
        OnUpdate();
    }
}

void ClearCacheFilesOperation::OnUpdate() {
    const auto package = package_.lock();
    if (!package) {
        Fail("asset package is gone");
        return;
    }
    std::error_code ec;
    if (all_) {
        // This takes the whole package folder, with manifests, version file and partial downloads,
        // not only the bundles.
        std::filesystem::remove_all(package->SandboxDirectory(), ec);
    } else if (package->manifest_) {
        const auto folder = package->SandboxDirectory() / "Bundles";
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            // Bundles that the active manifest does not list go, including those fetched ahead for
            // a next version. With no active manifest this branch is not entered and nothing is
            // deleted.
            if (package->manifest_->FindBundle(entry.path().filename().string()) == nullptr) {
                std::filesystem::remove(entry.path(), ec);
            }
        }
        // The folder does not exist before the first download, and that must not fail the
        // operation.
        ec.clear();
    }
    if (ec) {
        Fail("cannot clear the sandbox: " + ec.message());
        return;
    }
    Succeed();
}

// ---- package ----

ResourcePackage::~ResourcePackage() {
    // Operations can outlive the package, as they hold it weakly. This empties them and destroys
    // the cached scene objects.
    DropBundles(true);
}

std::shared_ptr<InitializationOperation> ResourcePackage::InitializeAsync(HostPlayModeParameters parameters) {
    auto op = std::make_shared<InitializationOperation>(weak_from_this());
    if (initStarted_) {
        op->Fail("package " + name_ + " is already initialised");
        return op;
    }
    if (parameters.buildinRootDirectory.empty() || parameters.sandboxRootDirectory.empty()) {
        op->Fail("package " + name_ + " needs a built-in root and a sandbox root");
        return op;
    }
    // Set only after the roots were accepted, so a call refused for an empty root can be repeated
    // with better parameters.
    initStarted_ = true;
    parameters_ = std::move(parameters);
    op->Start();
    return op;
}

// Prefers the version recorded in the sandbox and falls back to the built-in one, so a damaged
// sandbox does not stop the package from starting. Only trouble with the built-in files makes it
// fail.
void ResourcePackage::RunInitialize(InitializationOperation& op) {
    if (const auto text = engine::ReadFileBytes(SandboxVersionFilePath())) {
        // The text is used as read, without trimming: "1.0.3" passes, while "1.0.3" with a line
        // break after it is not a token and is refused.
        if (IsSafeToken(*text)) {
            if (auto manifest = FindLocalManifest(*text)) {
                Activate(std::move(*manifest));
                op.Succeed();
                return;
            }
        }
        engine::Log::Warning("[assets] the sandbox version file of " + name_ +
                             " names no usable manifest; using the built-in one");
    }
    const auto version = engine::ReadFileBytes(BuildinVersionFilePath());
    if (!version) {
        op.Fail("no built-in version file " + BuildinVersionFilePath().string());
        return;
    }
    if (!IsSafeToken(*version)) {
        op.Fail("the built-in version file of " + name_ + " holds no valid version");
        return;
    }
    // The built-in manifest is read without a hash, unlike a sandbox one, but must still parse and
    // name this package and version.
    auto manifest =
        ParseManifestFile(BuildinDirectory() / ManifestFileName(name_, *version), name_, *version, nullptr);
    if (!manifest) {
        op.Fail("the built-in manifest of " + name_ + " version " + *version + " is missing or damaged");
        return;
    }
    Activate(std::move(*manifest));
    op.Succeed();
}

std::string ResourcePackage::GetPackageVersion() const {
    return manifest_ ? manifest_->version : std::string();
}

std::int64_t ResourcePackage::GetPackageTime() const {
    return manifest_ ? manifest_->packTime : 0;
}

bool ResourcePackage::CheckLocationValid(std::string_view path) const {
    return GetAssetInfo(path) != nullptr;
}

// The pointer leads into the active manifest, so it must not be kept across Activate, which
// replaces that manifest.
const AssetInfo* ResourcePackage::GetAssetInfo(std::string_view path) const {
    return manifest_ ? manifest_->FindAsset(path) : nullptr;
}

// An asset with at least one of the tags is listed once, in manifest order. The pointers last as
// long as those of GetAssetInfo.
std::vector<const AssetInfo*> ResourcePackage::GetAssetInfos(const std::vector<std::string>& tags) const {
    std::vector<const AssetInfo*> out;
    if (manifest_) {
        for (const auto& asset : manifest_->assets) {
            if (HasAnyTag(asset.tags, tags)) {
                out.push_back(&asset);
            }
        }
    }
    return out;
}

// False also for a path the manifest does not know, so false alone does not mean that the asset
// can be loaded.
bool ResourcePackage::IsNeedDownloadFromRemote(std::string_view path) const {
    const AssetInfo* asset = GetAssetInfo(path);
    if (asset == nullptr) {
        return false;
    }
    // Parse refuses an asset that names an unlisted bundle, so this lookup is used without a null
    // check; lists changed by hand must keep to that rule.
    const BundleInfo* bundle = manifest_->FindBundle(asset->bundle);
    return !ResolveBundlePath(*bundle).has_value();
}

std::shared_ptr<AssetLoadOperation> ResourcePackage::LoadAssetSync(std::string_view path,
                                                                   std::optional<std::type_index> type) {
    return StartLoad(path, LoadKind::Main, type, false);
}
std::shared_ptr<AssetLoadOperation> ResourcePackage::LoadAssetAsync(std::string_view path,
                                                                    std::optional<std::type_index> type) {
    return StartLoad(path, LoadKind::Main, type, true);
}
std::shared_ptr<AssetLoadOperation> ResourcePackage::LoadSubAssetsSync(std::string_view path,
                                                                       std::optional<std::type_index> type) {
    return StartLoad(path, LoadKind::SubAssets, type, false);
}
std::shared_ptr<AssetLoadOperation> ResourcePackage::LoadSubAssetsAsync(std::string_view path,
                                                                        std::optional<std::type_index> type) {
    return StartLoad(path, LoadKind::SubAssets, type, true);
}
std::shared_ptr<AssetLoadOperation> ResourcePackage::LoadRawFileSync(std::string_view path) {
    return StartLoad(path, LoadKind::RawFile, std::nullopt, false);
}
std::shared_ptr<AssetLoadOperation> ResourcePackage::LoadRawFileAsync(std::string_view path) {
    return StartLoad(path, LoadKind::RawFile, std::nullopt, true);
}

// A synchronous load has ended by the time it is returned, failed or not, and is not started as an
// updated operation. Failures are reported through the operation, not by a null pointer.
std::shared_ptr<AssetLoadOperation> ResourcePackage::StartLoad(std::string_view path, LoadKind kind,
                                                               std::optional<std::type_index> type,
                                                               bool async) {
    auto op = std::make_shared<AssetLoadOperation>(weak_from_this(), std::string(path), kind, type);
    // loads_ holds weak references so that the package does not keep finished loads alive. Dead
    // ones are swept on each new load, or the list would only grow.
    std::erase_if(loads_, [](const auto& weak) { return weak.expired(); });
    loads_.push_back(op);
    if (!async) {
        op->Run();
        return op;
    }
    // Recorded before Start, because OnUpdate compares it with the current step to leave the
    // starting step out.
    op->startStep_ = engine::Player::Get().Timing().step;
    op->Start();
    return op;
}

// Returns the error text, or an empty string on success. The bundle reference is taken at the very
// end, so a load that fails on the way has nothing to give back.
std::string ResourcePackage::RunLoad(AssetLoadOperation& op) {
    if (!manifest_) {
        return "package " + name_ + " is not initialised";
    }
    const AssetInfo* info = manifest_->FindAsset(op.path_);
    if (info == nullptr) {
        return "no asset " + op.path_ + " in package " + name_;
    }
    const BundleInfo* bundleInfo = manifest_->FindBundle(info->bundle);
    if (op.kind_ == LoadKind::RawFile) {
        if (info->kind != AssetKind::Raw) {
            return "asset " + op.path_ + " is not a raw file";
        }
        const auto path = ResolveBundlePath(*bundleInfo);
        // ResolveBundlePath may go by the word of a query service, without looking at the disk.
        // The caller of a raw load gets a plain path to open, so the file must really be there.
        if (!path || !IsRegularFile(*path)) {
            return "raw file " + bundleInfo->file + " is not available locally";
        }
        op.rawFilePath_ = path->string();
        return {};
    }
    // A raw bundle is the file itself, with no header or entries, so OpenBundle could not read it.
    if (info->kind == AssetKind::Raw) {
        return "asset " + op.path_ + " is a raw file; load it as one";
    }
    std::string error;
    LoadedBundle* bundle = OpenBundle(*bundleInfo, error);
    if (bundle == nullptr) {
        return error;
    }
    auto main = MakeObject(*bundle, info->path, ObjectName(info->path), info->kind, error);
    if (!main) {
        return error;
    }
    const engine::Object& mainObject = *main;
    // The exact class is compared, so asking for a base class of the object fails too. Sub-assets
    // are not checked against the type.
    if (op.type_ && std::type_index(typeid(mainObject)) != *op.type_) {
        return "asset " + op.path_ + " is a " + std::string(main->TypeName()) + ", not the type asked for";
    }
    if (op.kind_ == LoadKind::Main) {
        op.asset_ = std::move(main);
    } else {
        // The main object comes first and the sub-assets follow in manifest order. Sub-asset
        // "b.json" of "Assets/GameRes/Config/a.json" is stored under the entry
        // "Assets/GameRes/Config/a.json#b.json".
        op.all_.push_back(std::move(main));
        for (const auto& sub : info->subAssets) {
            auto obj =
                MakeObject(*bundle, info->path + "#" + sub.name, ObjectName(sub.name), sub.kind, error);
            if (!obj) {
                // A failed sub-asset fails the whole load, so the objects gathered so far are let
                // go and no partial list is seen.
                op.all_.clear();
                return error;
            }
            op.all_.push_back(std::move(obj));
        }
    }
    // One reference per successful load, however many objects it returned; heldBundle_ remembers
    // which bundle Release must give it back to.
    ++bundle->refs;
    op.heldBundle_ = bundleInfo->file;
    return {};
}

// Returns the already open bundle or reads the file whole into memory. Opening counts no
// reference, and the pointer is good only until the bundle is unloaded.
ResourcePackage::LoadedBundle* ResourcePackage::OpenBundle(const BundleInfo& info, std::string& error) {
    if (const auto it = bundles_.find(info.file); it != bundles_.end()) {
        return &it->second;
    }
    const auto path = ResolveBundlePath(info);
    if (!path) {
        error = "bundle " + info.file + " is not available locally";
        return nullptr;
    }
    // Where the archive begins in the file. The bundle's own header is skipped by default; a
    // decryption service, when set, names the offset instead.
    std::uint64_t offset = kBundleHeaderSize;
    if (parameters_.decryptionServices) {
        try {
            offset = parameters_.decryptionServices->LoadFromFileOffset(DecryptFileInfo{info.file, *path});
        } catch (const std::exception& e) {
            error = "bundle " + info.file + " cannot be opened: " + e.what();
            return nullptr;
        }
    }
    const auto bytes = engine::ReadFileBytes(*path);
    if (!bytes) {
        error = "bundle " + info.file + " cannot be read from " + path->string();
        return nullptr;
    }
    // substr would throw std::out_of_range here, which the FormatError handler below does not
    // catch. An offset equal to the size is let through and leaves an empty archive text for the
    // reader to judge.
    if (offset > bytes->size()) {
        error = "bundle " + info.file + " is shorter than its offset";
        return nullptr;
    }
    // Filled apart from bundles_ and moved in once the archive has been read to the end, so a
    // damaged file leaves no half-open bundle behind.
    LoadedBundle loaded;
    try {
        for (auto& entry :
             ReadBundleArchive(std::string_view(*bytes).substr(static_cast<std::size_t>(offset)))) {
            loaded.entries.emplace(std::move(entry.name), std::move(entry.bytes));
        }
    } catch (const engine::FormatError& e) {
        error = "bundle " + info.file + " is damaged: " + e.what();
        return nullptr;
    }
    return &bundles_.emplace(info.file, std::move(loaded)).first->second;
}

// Objects are cached per entry, so repeated loads of one asset share a single object while its
// bundle stays open. One that was destroyed in the meantime is built anew from the entry's bytes.
std::shared_ptr<engine::Object> ResourcePackage::MakeObject(LoadedBundle& bundle, const std::string& entry,
                                                            const std::string& name, AssetKind kind,
                                                            std::string& error) {
    if (const auto it = bundle.objects.find(entry);
        it != bundle.objects.end() && !it->second->IsDestroyed()) {
        return it->second;
    }
    const auto data = bundle.entries.find(entry);
    if (data == bundle.entries.end()) {
        error = "bundle has no entry " + entry;
        return nullptr;
    }
    std::shared_ptr<engine::Object> obj;
    try {
        switch (kind) {
        case AssetKind::Text:
            obj = std::make_shared<engine::TextAsset>(name, data->second);
            break;
        case AssetKind::Data:
            obj = DataAsset::FromText(name, data->second);
            break;
        case AssetKind::Template:
            obj = BuildTemplate(data->second);
            break;
        case AssetKind::Texture:
            obj = Texture2D::FromBytes(name, data->second);
            break;
        case AssetKind::Raw:
            // RunLoad turns raw main assets away earlier, so this answers a sub-asset marked raw.
            error = "entry " + entry + " is a raw file";
            return nullptr;
        }
    } catch (const engine::FormatError& e) {
        error = "asset " + entry + " is damaged: " + e.what();
        return nullptr;
    }
    // Assignment is needed because the key may still hold a destroyed object, which must be
    // replaced.
    bundle.objects[entry] = obj;
    return obj;
}

// Only lowers the count; freeing is left to UnloadUnusedAssets. A bundle that is no longer open is
// ignored.
void ResourcePackage::ReleaseBundle(const std::string& file) {
    if (const auto it = bundles_.find(file); it != bundles_.end()) {
        --it->second.refs;
    }
}

void ResourcePackage::UnloadUnusedAssets() {
    for (auto it = bundles_.begin(); it != bundles_.end();) {
        if (it->second.refs > 0) {
            ++it;
            continue;
        }
        for (auto& [entry, obj] : it->second.objects) {
            // Scene objects are destroyed through the engine even if someone still points to them.
            // Other objects merely lose the cache's reference and live on while another owner
            // holds them.
            if (auto* so = dynamic_cast<engine::SceneObject*>(obj.get())) {
                engine::DestroyImmediate(so);
            }
        }
        it = bundles_.erase(it);
    }
}

void ResourcePackage::ForceUnloadAllAssets() {
    DropBundles(true);
}

void ResourcePackage::SoftUnloadAllAssets() {
    DropBundles(false);
}

// Drops every bundle whatever its reference count, after emptying the loads that are still alive.
// Without destroyObjects, scene objects held elsewhere survive but are no longer cached, so the
// next load builds new ones.
void ResourcePackage::DropBundles(bool destroyObjects) {
    for (const auto& weak : loads_) {
        if (const auto op = weak.lock()) {
            // Cleared first so that Release skips the reference count, which no longer matters
            // when all bundles go.
            op->heldBundle_.clear();
            op->Release();
        }
    }
    loads_.clear();
    // This must run before bundles_ is cleared, as the cached objects are reached through it.
    if (destroyObjects) {
        for (auto& [file, bundle] : bundles_) {
            for (auto& [entry, obj] : bundle.objects) {
                if (auto* so = dynamic_cast<engine::SceneObject*>(obj.get())) {
                    engine::DestroyImmediate(so);
                }
            }
        }
    }
    bundles_.clear();
}

std::shared_ptr<ClearCacheFilesOperation> ResourcePackage::ClearAllCacheFilesAsync() {
    auto op = std::make_shared<ClearCacheFilesOperation>(weak_from_this(), true);
    op->Start();
    return op;
}

std::shared_ptr<ClearCacheFilesOperation> ResourcePackage::ClearUnusedCacheFilesAsync() {
    auto op = std::make_shared<ClearCacheFilesOperation>(weak_from_this(), false);
    op->Start();
    return op;
}

std::filesystem::path ResourcePackage::SandboxDirectory() const {
    return parameters_.sandboxRootDirectory / name_;
}

std::filesystem::path ResourcePackage::BuildinDirectory() const {
    return parameters_.buildinRootDirectory / name_;
}

std::filesystem::path ResourcePackage::SandboxVersionFilePath() const {
    // For the package "DefaultPackage" this is
    // DefaultPackage/PackageManifest_DefaultPackage.version under the sandbox root.
    return SandboxDirectory() / VersionFileName(name_);
}

std::filesystem::path ResourcePackage::BuildinVersionFilePath() const {
    return BuildinDirectory() / VersionFileName(name_);
}

// Looks in the sandbox first, then asks the delivery service, then turns to the built-in files, so
// a downloaded bundle wins over a shipped one. No result means that the bundle has to be
// downloaded.
std::optional<std::filesystem::path> ResourcePackage::ResolveBundlePath(const BundleInfo& bundle) const {
    // InitializeAsync refuses an empty root, so an empty one here means that no parameters have
    // been accepted yet.
    if (parameters_.sandboxRootDirectory.empty()) {
        return std::nullopt;
    }
    const auto sandbox = SandboxDirectory() / "Bundles" / bundle.file;
    if (IsRegularFile(sandbox)) {
        return sandbox;
    }
    if (parameters_.deliveryQueryServices &&
        parameters_.deliveryQueryServices->QueryDeliveryFiles(name_, bundle.file)) {
        return std::filesystem::path(
            parameters_.deliveryQueryServices->GetDeliveryFileInfo(name_, bundle.file));
    }
    const auto buildin = BuildinDirectory() / bundle.file;
    // With a query service set, its answer replaces the look at the disk, so the returned path
    // need not be an ordinary file.
    const bool shipped = parameters_.buildinQueryServices
                             ? parameters_.buildinQueryServices->QueryStreamingAssets(name_, bundle.file)
                             : IsRegularFile(buildin);
    if (shipped) {
        return buildin;
    }
    return std::nullopt;
}

std::vector<BundleInfo> ResourcePackage::BundlesToDownload(const PackageManifest& manifest,
                                                           const std::vector<std::string>& tags) const {
    std::vector<BundleInfo> out;
    for (const auto& bundle : manifest.bundles) {
        // An empty tag list selects every bundle; either way, those already available locally are
        // left out.
        if ((tags.empty() || HasAnyTag(bundle.tags, tags)) && !ResolveBundlePath(bundle)) {
            out.push_back(bundle);
        }
    }
    return out;
}

// Paths the manifest does not know are skipped without an error, so the result may cover fewer
// assets than were asked for.
std::vector<BundleInfo> ResourcePackage::BundlesToDownloadFor(const PackageManifest& manifest,
                                                              const std::vector<std::string>& paths) const {
    std::vector<BundleInfo> out;
    for (const auto& path : paths) {
        const AssetInfo* asset = manifest.FindAsset(path);
        if (asset == nullptr) {
            continue;
        }
        const BundleInfo* bundle = manifest.FindBundle(asset->bundle);
        // Assets can share a bundle: two paths in the same file give one entry. Listed twice, the
        // file would be downloaded twice into the same part file.
        const bool listed =
            std::any_of(out.begin(), out.end(), [&](const auto& b) { return b.file == bundle->file; });
        if (!listed && !ResolveBundlePath(*bundle)) {
            out.push_back(*bundle);
        }
    }
    return out;
}

// A sandbox copy counts only with its hash file and a matching hash; otherwise the built-in
// manifest of that version is tried. The active manifest is not changed.
std::optional<PackageManifest> ResourcePackage::FindLocalManifest(std::string_view version) const {
    // The version goes into file paths below, so an unfit one is turned away before the disk is
    // touched.
    if (!IsSafeToken(version)) {
        return std::nullopt;
    }
    const auto sandbox = SandboxDirectory();
    if (const auto sha = engine::ReadFileBytes(sandbox / ManifestHashFileName(name_, version))) {
        if (auto manifest =
                ParseManifestFile(sandbox / ManifestFileName(name_, version), name_, version, &*sha)) {
            return manifest;
        }
    }
    return ParseManifestFile(BuildinDirectory() / ManifestFileName(name_, version), name_, version, nullptr);
}

// Replaces the manifest as a whole and leaves open bundles and finished loads alone. Later loads
// look up their paths in the new one, and a bundle file name that stays the same keeps using the
// bundle already open.
void ResourcePackage::Activate(PackageManifest manifest) {
    manifest_ = std::make_unique<PackageManifest>(std::move(manifest));
}

} // namespace assets
