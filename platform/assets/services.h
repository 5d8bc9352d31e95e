#pragma once
// The callback services a host-play package is set up with, and its parameters.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace assets {

// Answers whether a file ships in the built-in root.
class IBuildinQueryServices {
public:
    virtual ~IBuildinQueryServices() = default;
    virtual bool QueryStreamingAssets(const std::string& packageName, const std::string& fileName) = 0;
};

// Answers whether a file is delivered by the platform (outside the built-in root and the sandbox).
class IDeliveryQueryServices {
public:
    virtual ~IDeliveryQueryServices() = default;
    virtual bool QueryDeliveryFiles(const std::string& packageName, const std::string& fileName) = 0;
    // The local path of a delivered file.
    virtual std::string GetDeliveryFileInfo(const std::string& packageName, const std::string& fileName) = 0;
};

// The two addresses a remote file is fetched from.
class IRemoteServices {
public:
    virtual ~IRemoteServices() = default;
    virtual std::string GetRemoteMainURL(const std::string& fileName) = 0;
    virtual std::string GetRemoteFallbackURL(const std::string& fileName) = 0;
};

// What the decryption service is told about the bundle being opened.
struct DecryptFileInfo {
    std::string bundleName;
    std::filesystem::path fileLoadPath;
};

// How bundle files are opened. The package only uses the file-offset path: a bundle's archive is
// read from the offset LoadFromFileOffset returns.
class IDecryptionServices {
public:
    virtual ~IDecryptionServices() = default;
    virtual std::uint64_t LoadFromFileOffset(const DecryptFileInfo& fileInfo) = 0;
    virtual std::string LoadFromMemory(const DecryptFileInfo& fileInfo) = 0;
    virtual std::string LoadFromStream(const DecryptFileInfo& fileInfo) = 0;
    virtual std::uint32_t GetManagedReadBufferSize() = 0;
};

// The set-up of a package in host-play mode: built-in files (shipped, read-only), the sandbox
// (downloads, writable) and the services. Without a decryption service bundles are read from
// offset 13, after the header.
struct HostPlayModeParameters {
    std::filesystem::path buildinRootDirectory;
    std::filesystem::path sandboxRootDirectory;
    std::shared_ptr<IBuildinQueryServices> buildinQueryServices;
    std::shared_ptr<IDeliveryQueryServices> deliveryQueryServices;
    std::shared_ptr<IRemoteServices> remoteServices;
    std::shared_ptr<IDecryptionServices> decryptionServices;
};

} // namespace assets
