#pragma once
// The manager services the resource module sets its package up with.

#include <memory>
#include <string>
#include <unordered_set>

#include "platform/assets/services.h"

namespace MirelFramework {

// Answers whether a file ships in the streaming-assets folder.
class IStreamAssetHelper {
public:
    virtual ~IStreamAssetHelper() = default;
    virtual bool FileExists(const std::string& packageName, const std::string& fileName) = 0;
};

// Knows the shipped files from the "BuildinFileManifest" engine resource ({"BuildinFiles": [...]});
// without that resource it reads BuildinFileManifest.json in the streaming-assets folder, which
// the content packer writes. Neither: no file is shipped.
class DeviceStreamAssetHelper : public IStreamAssetHelper {
public:
    DeviceStreamAssetHelper();
    // The package name is ignored.
    bool FileExists(const std::string& packageName, const std::string& fileName) override;
    bool IsInit() const { return _isInit; }

private:
    bool _isInit = false;
    std::unordered_set<std::string> _cacheData;
};

// The built-in query service: asks the stream-asset helper.
class QueryServices : public assets::IBuildinQueryServices {
public:
    QueryServices() : _streamHelper(std::make_unique<DeviceStreamAssetHelper>()) {}
    bool QueryStreamingAssets(const std::string& packageName, const std::string& fileName) override {
        return _streamHelper->FileExists(packageName, fileName);
    }

private:
    std::unique_ptr<IStreamAssetHelper> _streamHelper;
};

// No file is delivered by the platform; asking for a delivered file's path is not implemented.
class DeliveryQueryServices : public assets::IDeliveryQueryServices {
public:
    bool QueryDeliveryFiles(const std::string&, const std::string&) override { return false; }
    // Throws engine::InvalidOperationError ("not implemented").
    std::string GetDeliveryFileInfo(const std::string& packageName, const std::string& fileName) override;
};

// The update hosts' URLs: host + "/update/" + platform folder + "/" + file name.
class RemoteService : public assets::IRemoteServices {
public:
    RemoteService(std::string defaultHost, std::string fallbackHost);
    std::string GetRemoteMainURL(const std::string& fileName) override;
    std::string GetRemoteFallbackURL(const std::string& fileName) override;

    std::string DefaultHost;
    std::string FallbackHost;
    std::string DefaultURL;
    std::string FallbackURL;
};

// Every bundle is opened from byte offset 13; the other ways are not implemented.
class DecryptionService : public assets::IDecryptionServices {
public:
    std::uint64_t LoadFromFileOffset(const assets::DecryptFileInfo&) override { return 13; }
    std::uint32_t GetManagedReadBufferSize() override { return 1024; }
    // Throw engine::InvalidOperationError ("not implemented").
    std::string LoadFromMemory(const assets::DecryptFileInfo& fileInfo) override;
    std::string LoadFromStream(const assets::DecryptFileInfo& fileInfo) override;
};

// A decryption service none of whose operations is implemented; nothing constructs it.
class MirelDecryption : public assets::IDecryptionServices {
public:
    std::uint64_t LoadFromFileOffset(const assets::DecryptFileInfo& fileInfo) override;
    std::string LoadFromMemory(const assets::DecryptFileInfo& fileInfo) override;
    std::string LoadFromStream(const assets::DecryptFileInfo& fileInfo) override;
    std::uint32_t GetManagedReadBufferSize() override;
};

// a joined with b by one '/' (none added when a already ends with one).
std::string JoinUrl(const std::string& a, const std::string& b);

} // namespace MirelFramework
