/*
 * Answers whether a file ships with the application and which remote addresses serve it. The
 * shipped names are read and the base URLs built once, on construction, so later queries are a
 * lookup or a string join. The delivery and decryption entries throw instead of returning a value.
 */
#include "framework/res/res_services.h"

#include "platform/engine/application.h"
#include "platform/engine/errors.h"
#include "platform/engine/file_io.h"
#include "platform/engine/paths.h"
#include "platform/engine/record.h"
#include "platform/engine/resources.h"

namespace MirelFramework {
namespace {

// Being noreturn lets the callers below omit a return statement, since control never comes back.
[[noreturn]] void NotImplemented() {
    throw engine::InvalidOperationError("not implemented");
}

// The list of shipped files in its record form.
struct BuildinFileManifest {
    std::vector<std::string> BuildinFiles;
};
NIB_RECORD(BuildinFileManifest, BuildinFiles)

} // namespace

DeviceStreamAssetHelper::DeviceStreamAssetHelper() {
    BuildinFileManifest manifest;
    // The text resource wins; the JSON file is read only when that resource is missing. With
    // neither, the list stays empty and FileExists answers false for every name.
    if (const auto resource = engine::Resources::LoadText("BuildinFileManifest")) {
        engine::FromJson(resource->text(), manifest);
    } else if (const auto file =
                   engine::ReadFileBytes(engine::Paths::StreamingAssetsPath() / "BuildinFileManifest.json")) {
        engine::FromJson(*file, manifest);
    }
    _cacheData.insert(manifest.BuildinFiles.begin(), manifest.BuildinFiles.end());
    _isInit = true;
}

bool DeviceStreamAssetHelper::FileExists(const std::string& packageName, const std::string& fileName) {
    (void)packageName;
    // The package name plays no part, so equal file names in two packages count as one.
    return _cacheData.count(fileName) != 0;
}

std::string DeliveryQueryServices::GetDeliveryFileInfo(const std::string&, const std::string&) {
    NotImplemented();
}

// Adds a slash only when needed: cdn and cdn/ joined with update both give cdn/update, and an
// empty first part gives the second unchanged. A slash that starts the second part is kept.
std::string JoinUrl(const std::string& a, const std::string& b) {
    if (a.empty() || a.back() == '/') {
        return a + b;
    }
    return a + "/" + b;
}

RemoteService::RemoteService(std::string defaultHost, std::string fallbackHost)
    : DefaultHost(std::move(defaultHost)), FallbackHost(std::move(fallbackHost)) {
    // With host cdn, folder F and file a.bin, the full address becomes cdn/update/F/a.bin.
    const std::string folder(engine::UpdateFolderName(engine::Application::Platform()));
    DefaultURL = JoinUrl(JoinUrl(DefaultHost, "update"), folder);
    FallbackURL = JoinUrl(JoinUrl(FallbackHost, "update"), folder);
}

std::string RemoteService::GetRemoteMainURL(const std::string& fileName) {
    return JoinUrl(DefaultURL, fileName);
}

std::string RemoteService::GetRemoteFallbackURL(const std::string& fileName) {
    return JoinUrl(FallbackURL, fileName);
}

std::string DecryptionService::LoadFromMemory(const assets::DecryptFileInfo&) {
    NotImplemented();
}
std::string DecryptionService::LoadFromStream(const assets::DecryptFileInfo&) {
    NotImplemented();
}
std::uint64_t MirelDecryption::LoadFromFileOffset(const assets::DecryptFileInfo&) {
    NotImplemented();
}
std::string MirelDecryption::LoadFromMemory(const assets::DecryptFileInfo&) {
    NotImplemented();
}
std::string MirelDecryption::LoadFromStream(const assets::DecryptFileInfo&) {
    NotImplemented();
}
std::uint32_t MirelDecryption::GetManagedReadBufferSize() {
    NotImplemented();
}

} // namespace MirelFramework
