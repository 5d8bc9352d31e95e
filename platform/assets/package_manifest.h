#pragma once
// The package manifest: every asset path with its bundle, kind, tags and sub-assets, and every
// bundle file with its size and SHA-256, under a package name, a version and a pack time. Stored
// as JSON text:
//
//   {"format": 1, "package": "DefaultPackage", "version": "1.0.3", "packTime": 1700000000,
//    "bundles": [{"file": "gameres_config_1a2b3c4d5e6f7a8b.bundle", "size": 812, "sha256": "<64 hex>",
//                 "raw": false, "tags": ["base"]}],
//    "assets": [{"path": "Assets/GameRes/Config/a.json", "bundle": "gameres_config_1a2b3c4d5e6f7a8b.bundle",
//                "type": "text", "tags": ["base"], "subAssets": [{"name": "b.json", "type": "text"}]}]}
//
// Files of a package (in the built-in root and in the sandbox root, under a folder named after the
// package): the version file "PackageManifest_<package>.version" (the version text), the manifest
// "PackageManifest_<package>_<version>.json" and its hash file "PackageManifest_<package>_<version>.hash"
// (the manifest's SHA-256 in hex). Names that become file names or URLs are checked on reading.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace assets {

// What an asset entry holds.
enum class AssetKind {
    Text,     // engine::TextAsset: the file's bytes
    Data,     // DataAsset: a JSON object read as records by field name
    Template, // a scene-object template in the JSON form of scene_template.h
    Texture,  // Texture2D: width, height and pixel bytes
    Raw,      // a raw file in a bundle of its own, loaded as a local file path
};

// The manifest name of a kind ("text", "data", "template", "texture", "raw").
std::string_view AssetKindName(AssetKind kind);
std::optional<AssetKind> ParseAssetKind(std::string_view name);

// A named sub-asset stored beside an asset's main entry.
struct SubAssetInfo {
    std::string name;
    AssetKind kind = AssetKind::Text;
};

// One asset of the manifest.
struct AssetInfo {
    std::string path;
    std::string bundle; // file name of the bundle holding it
    AssetKind kind = AssetKind::Text;
    std::vector<std::string> tags;
    std::vector<SubAssetInfo> subAssets;
};

// One bundle file of the manifest.
struct BundleInfo {
    std::string file;
    std::uint64_t size = 0;
    std::string sha256;
    bool raw = false; // the file's bytes as they are, no bundle header
    std::vector<std::string> tags;
};

// A parsed manifest with lookups by asset path and bundle file name.
class PackageManifest {
public:
    std::string packageName;
    std::string version;
    std::int64_t packTime = 0;
    std::vector<BundleInfo> bundles;
    std::vector<AssetInfo> assets;

    // Reads a manifest text. Throws engine::FormatError when it is not one: bad JSON, a missing or
    // mistyped member, a package, version or file name that is not a safe token, a hash that is
    // not 64 hex digits, a duplicate path or file, or an asset naming an unlisted bundle.
    static PackageManifest Parse(std::string_view text);
    // The manifest as JSON text (pretty, stable member order).
    std::string ToText() const;

    const AssetInfo* FindAsset(std::string_view path) const;
    const BundleInfo* FindBundle(std::string_view file) const;
    // Rebuilds the lookups after the lists were changed by hand.
    void Reindex();

private:
    std::unordered_map<std::string, std::size_t> assetIndex_;
    std::unordered_map<std::string, std::size_t> bundleIndex_;
};

// True when token may become part of a URL or a file name: 1 to 64 of [A-Za-z0-9._-], no "..".
bool IsSafeToken(std::string_view token);
// True for a bundle file name: 1 to 128 of [A-Za-z0-9._-], no "..".
bool IsSafeFileName(std::string_view name);

// "PackageManifest_<package>.version".
std::string VersionFileName(std::string_view package);
// "PackageManifest_<package>_<version>.json".
std::string ManifestFileName(std::string_view package, std::string_view version);
// "PackageManifest_<package>_<version>.hash".
std::string ManifestHashFileName(std::string_view package, std::string_view version);

} // namespace assets
