#pragma once
// The content packer: turns a content folder's Assets tree into a built-in package (bundle files,
// manifest, hash file, version file) under outDir/<package>/, plus outDir/BuildinFileManifest.json
// (the shipped file names, {"BuildinFiles": [...]}).
//
// Rules, by asset path ("Assets/" + the file's path below the Assets folder):
// - kind: a file under a folder named "RawFiles" is a raw file (a bundle of its own, bytes as they
//   are); ".prefab" is a scene-object template, ".asset" a JSON data asset, ".tex" a texture
//   (Texture2D's stored bytes); anything else is a text asset.
// - bundles: the other assets of one folder share one bundle, named after the folder.
//   Every bundle file name ends with 16 hex digits of its SHA-256, so changed content gets a new name.
// - sub-assets: the files in a folder "<file>.sub" beside a file are that file's sub-assets.
// - tags: each (prefix, tag) of the options tags every asset whose path starts with prefix; a
//   bundle carries the tags of its assets.
// Files and folders whose name starts with '.' are skipped.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/assets/package_manifest.h"

namespace assets {

// Choices of a pack beyond the folders and the version.
struct PackOptions {
    std::string packageName = "DefaultPackage";
    // Seconds since 1970; the current time when not given.
    std::optional<std::int64_t> packTime;
    // (asset path prefix, tag) pairs.
    std::vector<std::pair<std::string, std::string>> tags;
};

// Packs assetsDir (a content folder's "Assets") into outDir and returns the manifest written.
// Throws engine::ArgumentError for a version or package name that is not a safe token or a missing
// folder, engine::FormatError for an asset whose content does not fit its kind, engine::IoError
// when a file cannot be read or written.
PackageManifest PackContent(const std::filesystem::path& assetsDir, const std::filesystem::path& outDir,
                            std::string_view version, const PackOptions& options = {});

} // namespace assets
