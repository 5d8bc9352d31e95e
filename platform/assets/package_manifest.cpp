/*
 * Converts a package manifest to and from JSON and answers lookups by asset path and bundle file.
 * Parse() checks the fields while it fills the lists, then calls Reindex() and uses the fresh
 * index to find duplicates and assets whose bundle is not listed. It either returns a complete
 * manifest or throws FormatError. The lookups go through index maps from names to list positions,
 * so code that edits the lists directly has to call Reindex() before searching. The name rules and
 * file-name builders at the end are shared with the packer.
 */
#include "platform/assets/package_manifest.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/engine/errors.h"
#include "platform/engine/record.h"

namespace assets {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kFormat = 1;

bool IsTokenChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

// The allowed characters include no path separator, and ".." is refused on top, so an accepted
// name cannot lead to a parent folder. "1.2" passes, "1..2" does not.
bool IsSafe(std::string_view text, std::size_t maxLength) {
    return !text.empty() && text.size() <= maxLength && std::all_of(text.begin(), text.end(), IsTokenChar) &&
           text.find("..") == std::string_view::npos;
}

// [[noreturn]] tells the compiler that callers do not go on after it, so they can use the checked
// value straight away.
[[noreturn]] void Fail(const std::string& what) {
    throw engine::FormatError("package manifest: " + what);
}

// The result refers into object, so it is usable only as long as the parsed document lives.
const Json& Member(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) {
        Fail(std::string("missing \"") + key + "\"");
    }
    return *it;
}

std::string Text(const Json& object, const char* key) {
    const Json& value = Member(object, key);
    if (!value.is_string()) {
        Fail(std::string("\"") + key + "\" is not a text");
    }
    return value.get<std::string>();
}

std::vector<std::string> Tags(const Json& object) {
    std::vector<std::string> tags;
    const auto it = object.find("tags");
    // A missing list means no tags, while one of the wrong type is an error.
    if (it == object.end()) {
        return tags;
    }
    if (!it->is_array()) {
        Fail("\"tags\" is not a list");
    }
    for (const auto& tag : *it) {
        if (!tag.is_string()) {
            Fail("a tag is not a text");
        }
        tags.push_back(tag.get<std::string>());
    }
    return tags;
}

AssetKind Kind(const Json& object) {
    const auto kind = ParseAssetKind(Text(object, "type"));
    if (!kind) {
        Fail("unknown asset type");
    }
    return *kind;
}

// Upper-case digits are refused. Sha256Hex() writes lower case, so digests can be compared as
// plain text.
bool IsHex64(std::string_view text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

} // namespace

std::string_view AssetKindName(AssetKind kind) {
    switch (kind) {
    case AssetKind::Text:
        return "text";
    case AssetKind::Data:
        return "data";
    case AssetKind::Template:
        return "template";
    case AssetKind::Texture:
        return "texture";
    case AssetKind::Raw:
        return "raw";
    }
    // Reached only for a value outside the listed kinds.
    return "text";
}

// Searches through AssetKindName(), so both directions share one set of names. A new kind has to
// be added to this list as well as to the switch, or it could be written but not read back.
std::optional<AssetKind> ParseAssetKind(std::string_view name) {
    for (AssetKind kind :
         {AssetKind::Text, AssetKind::Data, AssetKind::Template, AssetKind::Texture, AssetKind::Raw}) {
        if (AssetKindName(kind) == name) {
            return kind;
        }
    }
    return std::nullopt;
}

PackageManifest PackageManifest::Parse(std::string_view text) {
    const auto parsed = engine::ParseJson(text);
    if (!parsed || !parsed->is_object()) {
        Fail("not a JSON object");
    }
    const Json& root = *parsed;
    const Json& format = Member(root, "format");
    // The type is tested first, so 1.0 and "1" are refused instead of being converted.
    if (!format.is_number_integer() || format.get<std::int64_t>() != kFormat) {
        Fail("unsupported format");
    }
    PackageManifest manifest;
    manifest.packageName = Text(root, "package");
    manifest.version = Text(root, "version");
    // Both become parts of file names, so they are checked before the manifest can be used.
    if (!IsSafeToken(manifest.packageName) || !IsSafeToken(manifest.version)) {
        Fail("package name or version is not a safe token");
    }
    const Json& packTime = Member(root, "packTime");
    if (!packTime.is_number_integer()) {
        Fail("\"packTime\" is not a whole number");
    }
    manifest.packTime = packTime.get<std::int64_t>();

    const Json& bundles = Member(root, "bundles");
    const Json& assets = Member(root, "assets");
    if (!bundles.is_array() || !assets.is_array()) {
        Fail("\"bundles\" and \"assets\" must be lists");
    }
    for (const Json& item : bundles) {
        if (!item.is_object()) {
            Fail("a bundle is not an object");
        }
        BundleInfo bundle;
        bundle.file = Text(item, "file");
        if (!IsSafeFileName(bundle.file)) {
            Fail("bundle file name is not safe");
        }
        const Json& size = Member(item, "size");
        // The JSON library stores whole numbers from zero up as unsigned, so -1 and 5.0 both fail
        // here.
        if (!size.is_number_unsigned()) {
            Fail("bundle size is not a whole number >= 0");
        }
        bundle.size = size.get<std::uint64_t>();
        bundle.sha256 = Text(item, "sha256");
        if (!IsHex64(bundle.sha256)) {
            Fail("bundle sha256 is not 64 lowercase hex digits");
        }
        const auto raw = item.find("raw");
        // Lenient on purpose of the condition: a missing or non-boolean "raw" counts as false and
        // raises no error.
        bundle.raw = raw != item.end() && raw->is_boolean() && raw->get<bool>();
        bundle.tags = Tags(item);
        manifest.bundles.push_back(std::move(bundle));
    }
    for (const Json& item : assets) {
        if (!item.is_object()) {
            Fail("an asset is not an object");
        }
        AssetInfo asset;
        asset.path = Text(item, "path");
        asset.bundle = Text(item, "bundle");
        asset.kind = Kind(item);
        asset.tags = Tags(item);
        // Optional, like the tags: an asset without the member has no sub-assets.
        if (const auto subs = item.find("subAssets"); subs != item.end()) {
            if (!subs->is_array()) {
                Fail("\"subAssets\" is not a list");
            }
            for (const Json& sub : *subs) {
                if (!sub.is_object()) {
                    Fail("a sub-asset is not an object");
                }
                asset.subAssets.push_back({Text(sub, "name"), Kind(sub)});
            }
        }
        if (asset.path.empty()) {
            Fail("an asset path is empty");
        }
        manifest.assets.push_back(std::move(asset));
    }
    manifest.Reindex();
    // Reindex() keeps one index entry per name, so a repeat leaves the map smaller than the list.
    // Three assets of which two share a path give 2 against 3.
    if (manifest.bundleIndex_.size() != manifest.bundles.size() ||
        manifest.assetIndex_.size() != manifest.assets.size()) {
        Fail("duplicate bundle file or asset path");
    }
    for (const auto& asset : manifest.assets) {
        // Needs the index built above. Once this loop has passed, FindBundle() gives a result for
        // the bundle of any asset in the parsed manifest.
        if (manifest.FindBundle(asset.bundle) == nullptr) {
            Fail("asset " + asset.path + " names an unlisted bundle");
        }
    }
    return manifest;
}

// The ordered JSON type keeps members in the order they are added, so equal manifests give equal
// text. PackContent() hashes this text, so changing the order or the indent changes the hash as
// well.
std::string PackageManifest::ToText() const {
    Json root = Json::object();
    root["format"] = kFormat;
    root["package"] = packageName;
    root["version"] = version;
    root["packTime"] = packTime;
    // A separate array makes an empty manifest write [] here, which Parse() accepts; a missing
    // list it would refuse.
    Json bundleList = Json::array();
    for (const auto& bundle : bundles) {
        // Braced pairs that start with a text become an object, not a list of lists.
        bundleList.push_back(Json{{"file", bundle.file},
                                  {"size", bundle.size},
                                  {"sha256", bundle.sha256},
                                  {"raw", bundle.raw},
                                  {"tags", bundle.tags}});
    }
    root["bundles"] = std::move(bundleList);
    Json assetList = Json::array();
    for (const auto& asset : assets) {
        Json subs = Json::array();
        for (const auto& sub : asset.subAssets) {
            subs.push_back(Json{{"name", sub.name}, {"type", AssetKindName(sub.kind)}});
        }
        assetList.push_back(Json{{"path", asset.path},
                                 {"bundle", asset.bundle},
                                 {"type", AssetKindName(asset.kind)},
                                 {"tags", asset.tags},
                                 {"subAssets", std::move(subs)}});
    }
    root["assets"] = std::move(assetList);
    return engine::DumpJson(root, 2);
}

// Returns null for an unknown path. The pointer leads into the assets list, so adding or removing
// assets can invalidate it.
const AssetInfo* PackageManifest::FindAsset(std::string_view path) const {
    const auto it = assetIndex_.find(std::string(path));
    return it == assetIndex_.end() ? nullptr : &assets[it->second];
}

const BundleInfo* PackageManifest::FindBundle(std::string_view file) const {
    const auto it = bundleIndex_.find(std::string(file));
    return it == bundleIndex_.end() ? nullptr : &bundles[it->second];
}

// Call this after any change to paths, file names or list order, because the maps store positions.
// On a duplicate, emplace() keeps the first position, which is what Parse() relies on to notice
// it.
void PackageManifest::Reindex() {
    assetIndex_.clear();
    bundleIndex_.clear();
    for (std::size_t i = 0; i < assets.size(); ++i) {
        assetIndex_.emplace(assets[i].path, i);
    }
    for (std::size_t i = 0; i < bundles.size(); ++i) {
        bundleIndex_.emplace(bundles[i].file, i);
    }
}

bool IsSafeToken(std::string_view token) {
    return IsSafe(token, 64);
}

bool IsSafeFileName(std::string_view name) {
    // Twice the token limit, as bundle names carry a base, 16 digits and an extension.
    return IsSafe(name, 128);
}

// Leaves the version out, so the file can be found by package name alone; its content then names
// the version to look for.
std::string VersionFileName(std::string_view package) {
    return "PackageManifest_" + std::string(package) + ".version";
}

// "DefaultPackage" and "1.2" give "PackageManifest_DefaultPackage_1.2.json".
std::string ManifestFileName(std::string_view package, std::string_view version) {
    return "PackageManifest_" + std::string(package) + "_" + std::string(version) + ".json";
}

// Differs from the manifest's name only in the extension, so the two stay paired for each version.
std::string ManifestHashFileName(std::string_view package, std::string_view version) {
    return "PackageManifest_" + std::string(package) + "_" + std::string(version) + ".hash";
}

} // namespace assets
