/*
 * Packs a content tree in two stages. The first walks the sorted files, reads and checks them, and
 * collects entries by folder, with raw files set aside. The second turns each group and each raw
 * file into a bundle file named after its digest, and fills that name into the assets concerned.
 * The manifest grows through both stages and is indexed and written once the bundles are out,
 * since its text needs their final names, sizes and digests.
 */
#include "platform/assets/pack_content.h"

#include <algorithm>
#include <chrono>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/assets/asset_objects.h"
#include "platform/assets/bundle_format.h"
#include "platform/engine/errors.h"
#include "platform/engine/file_io.h"
#include "platform/engine/record.h"

namespace assets {
namespace {

namespace fs = std::filesystem;

// Tests each part of the path, so a file anywhere below a dot folder is hidden as well. The path
// must be relative, or a dot folder above the content root would hide everything.
bool Hidden(const fs::path& relative) {
    return std::any_of(relative.begin(), relative.end(),
                       [](const fs::path& part) { return part.string().starts_with("."); });
}

// Keeps sub-asset files out of the main list, because PackContent() picks them up with the file
// they belong to. The file name is a part too, so a plain file ending in ".sub" is left out as
// well.
bool InSubFolder(const fs::path& relative) {
    return std::any_of(relative.begin(), relative.end(),
                       [](const fs::path& part) { return part.string().ends_with(".sub"); });
}

// Matches a whole path part at any depth: "UI/RawFiles/a.bin" is raw, "MyRawFiles/a.bin" is not.
bool IsRaw(const fs::path& relative) {
    return std::any_of(relative.begin(), relative.end(),
                       [](const fs::path& part) { return part == "RawFiles"; });
}

AssetKind KindOf(const fs::path& file) {
    // The comparison is case-sensitive, so "a.PREFAB" ends up as a text asset.
    const auto ext = file.extension().string();
    if (ext == ".prefab") {
        return AssetKind::Template;
    }
    if (ext == ".asset") {
        return AssetKind::Data;
    }
    if (ext == ".tex") {
        return AssetKind::Texture;
    }
    return AssetKind::Text;
}

// A file-name-safe base from a path: lowercase, other characters as '_'.
std::string SafeBase(std::string_view path) {
    std::string out;
    for (char c : path) {
        // '_' is not kept here but still comes out as '_'. "Config/UI_a.json" becomes
        // "config_ui_a_json".
        const bool keep = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        if (c >= 'A' && c <= 'Z') {
            out.push_back(static_cast<char>(c - 'A' + 'a'));
        } else {
            out.push_back(keep ? c : '_');
        }
    }
    // With "_", 16 digits and ".rawfile" added, the longest name has 96 + 1 + 16 + 8 = 121
    // characters, within the 128 that IsSafeFileName() allows when the manifest is parsed.
    if (out.size() > 96) {
        out.resize(96);
    }
    // Files lying directly in the Assets folder have an empty parent path, so their bundle is
    // named "assets".
    return out.empty() ? std::string("assets") : out;
}

std::string Read(const fs::path& file) {
    auto bytes = engine::ReadFileBytes(file);
    if (!bytes) {
        throw engine::IoError("cannot read " + file.string());
    }
    return std::move(*bytes);
}

// Refuses content that does not fit its kind while packing, so the error can name the asset. Text
// assets pass unchecked, as any bytes will do.
void Check(AssetKind kind, const std::string& bytes, const std::string& where) {
    if (kind == AssetKind::Texture) {
        // The texture itself is dropped; it is built just to have its bytes checked.
        Texture2D::FromBytes(where, bytes); // throws FormatError on a size mismatch
        return;
    }
    if (kind == AssetKind::Data || kind == AssetKind::Template) {
        const auto json = engine::ParseJson(bytes);
        if (!json || !json->is_object()) {
            throw engine::FormatError(where + " is not a JSON object");
        }
        if (kind == AssetKind::Template && (!json->contains("name") || !(*json)["name"].is_string())) {
            throw engine::FormatError(where + " is a template without a \"name\"");
        }
    }
}

void Write(const fs::path& file, std::string_view bytes) {
    std::string error;
    if (!engine::WriteFileAtomic(file, bytes, &error)) {
        throw engine::IoError("cannot write " + file.string() + ": " + error);
    }
}

struct PendingBundle {
    std::vector<BundleEntry> entries;
    // Indexes stay valid while the manifest's asset list grows, which pointers would not.
    std::vector<std::size_t> assets; // indexes into the manifest's assets
    std::vector<std::string> tags;
};

} // namespace

// Content that fails Check() ends the pack before anything is written, because the writing starts
// after the last asset is read. Existing files in outDir are not removed.
PackageManifest PackContent(const fs::path& assetsDir, const fs::path& outDir, std::string_view version,
                            const PackOptions& options) {
    if (!IsSafeToken(version) || !IsSafeToken(options.packageName)) {
        throw engine::ArgumentError("pack: version and package name must be safe tokens");
    }
    std::error_code ec;
    // The overload with an error code returns false for a missing folder instead of throwing, so
    // the ArgumentError below is what the caller gets.
    if (!fs::is_directory(assetsDir, ec)) {
        throw engine::ArgumentError("pack: no folder " + assetsDir.string());
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(assetsDir)) {
        const auto relative = fs::relative(entry.path(), assetsDir);
        if (entry.is_regular_file() && !Hidden(relative) && !InSubFolder(relative)) {
            files.push_back(relative);
        }
    }
    // Directory iteration has no defined order. Sorting makes the order of entries repeatable, and
    // with it the bundle bytes, digests and file names.
    std::sort(files.begin(), files.end());

    PackageManifest manifest;
    manifest.packageName = options.packageName;
    manifest.version = std::string(version);
    manifest.packTime = options.packTime.value_or(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());

    const fs::path packageDir = outDir / options.packageName;
    // The ordered map also fixes the order in which bundles appear in the manifest.
    std::map<std::string, PendingBundle> grouped;          // by folder
    std::vector<std::pair<std::size_t, std::string>> raws; // asset index, bytes
    for (const auto& relative : files) {
        AssetInfo asset;
        asset.path = "Assets/" + relative.generic_string();
        for (const auto& [prefix, tag] : options.tags) {
            // This is a plain text prefix: "Assets/Conf" also tags files in "Assets/Config". The
            // search keeps a tag from being added twice when several prefixes give the same one.
            if (asset.path.starts_with(prefix) &&
                std::find(asset.tags.begin(), asset.tags.end(), tag) == asset.tags.end()) {
                asset.tags.push_back(tag);
            }
        }
        const std::string bytes = Read(assetsDir / relative);
        if (IsRaw(relative)) {
            asset.kind = AssetKind::Raw;
            // The list's current size is the index the asset gets from the push_back that follows.
            raws.emplace_back(manifest.assets.size(), bytes);
            manifest.assets.push_back(std::move(asset));
            continue;
        }
        asset.kind = KindOf(relative);
        Check(asset.kind, bytes, asset.path);
        // The first file of a folder creates its group here.
        PendingBundle& bundle = grouped[relative.parent_path().generic_string()];
        bundle.entries.push_back({asset.path, bytes});
        const fs::path subFolder = assetsDir / (relative.string() + ".sub");
        if (fs::is_directory(subFolder, ec)) {
            std::vector<fs::path> subs;
            // Not recursive: only files directly inside the ".sub" folder become sub-assets.
            for (const auto& entry : fs::directory_iterator(subFolder)) {
                if (entry.is_regular_file() && !entry.path().filename().string().starts_with(".")) {
                    subs.push_back(entry.path());
                }
            }
            std::sort(subs.begin(), subs.end());
            for (const auto& sub : subs) {
                SubAssetInfo info{sub.filename().string(), KindOf(sub)};
                const std::string subBytes = Read(sub);
                Check(info.kind, subBytes, asset.path + "#" + info.name);
                // Sub-assets go into their owner's bundle, right after it, under names such as
                // "Assets/UI/a.tex#icon.tex".
                bundle.entries.push_back({asset.path + "#" + info.name, subBytes});
                asset.subAssets.push_back(std::move(info));
            }
        }
        for (const auto& tag : asset.tags) {
            if (std::find(bundle.tags.begin(), bundle.tags.end(), tag) == bundle.tags.end()) {
                bundle.tags.push_back(tag);
            }
        }
        // Must come before the push_back, while the size still equals this asset's index.
        bundle.assets.push_back(manifest.assets.size());
        manifest.assets.push_back(std::move(asset));
    }

    for (auto& [folder, pending] : grouped) {
        const std::string bytes = WriteBundle(pending.entries);
        const std::string sha = Sha256Hex(bytes);
        // The folders "a b" and "a_b" share the base "a_b", but their entry names hold the full
        // asset paths, so the bytes and hence the digests tell them apart.
        BundleInfo info{SafeBase(folder) + "_" + sha.substr(0, 16) + ".bundle", bytes.size(), sha, false,
                        pending.tags};
        Write(packageDir / info.file, bytes);
        for (const std::size_t index : pending.assets) {
            // The bundle's name depends on its digest, so the assets can learn it only now.
            manifest.assets[index].bundle = info.file;
        }
        manifest.bundles.push_back(std::move(info));
    }
    for (const auto& [index, bytes] : raws) {
        AssetInfo& asset = manifest.assets[index];
        const std::string sha = Sha256Hex(bytes);
        BundleInfo info{SafeBase(asset.path) + "_" + sha.substr(0, 16) + ".rawfile", bytes.size(), sha, true,
                        asset.tags};
        Write(packageDir / info.file, bytes);
        asset.bundle = info.file;
        manifest.bundles.push_back(std::move(info));
    }
    // FindAsset() and FindBundle() on the returned manifest rely on the index, which the direct
    // push_backs above do not update.
    manifest.Reindex();

    const std::string text = manifest.ToText();
    Write(packageDir / ManifestFileName(options.packageName, version), text);
    // The digest covers exactly the text written just before, so a reader can compare it with the
    // file's bytes.
    Write(packageDir / ManifestHashFileName(options.packageName, version), Sha256Hex(text));
    // Written after the manifest and hash file whose names contain this version, so it does not
    // point to them before they are there.
    Write(packageDir / VersionFileName(options.packageName), version);

    nlohmann::ordered_json shipped = nlohmann::ordered_json::array();
    for (const auto& bundle : manifest.bundles) {
        shipped.push_back(bundle.file);
    }
    Write(outDir / "BuildinFileManifest.json",
          engine::DumpJson(nlohmann::ordered_json{{"BuildinFiles", shipped}}, 2));
    return manifest;
}

} // namespace assets
