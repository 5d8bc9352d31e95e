#pragma once
// A packed fixture package in a temporary folder, and a package initialised over it.

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/assets/asset_system.h"
#include "platform/assets/pack_content.h"
#include "platform/assets/resource_package.h"
#include "platform/engine/process_state.h"
#include "platform/net/web_request.h"
#include "tests/support/engine/stepped_player.h"
#include "tests/support/engine/temp_dir.h"

namespace assetstest {

// Writes a small content tree under dir/Assets: a text, a data asset, a template with a child, a
// texture, a raw file and a text with two sub-assets.
inline void WriteContent(const nibtest::TempDir& dir, const std::string& root, const std::string& greeting) {
    dir.Write(root + "/Assets/GameRes/Config/Hello.json", greeting);
    dir.Write(root + "/Assets/GameRes/Config/Settings.asset", R"({"level": 3, "title": "Settings"})");
    dir.Write(root + "/Assets/GameRes/Prefabs/Panel.prefab",
              R"({"name": "Panel", "position": [1, 2, 3], "children": [{"name": "Icon", "active": false}],
                  "components": [{"type": "TestSpinner", "fields": {"speed": 2.5, "label": "go"}}]})");
    dir.Write(root + "/Assets/GameRes/Art/Dot.tex", std::string("\x01\0\0\0\x01\0\0\0\xff\x00\x00\xff", 12));
    dir.Write(root + "/Assets/GameRes/RawFiles/movie.bin", "raw movie bytes");
    dir.Write(root + "/Assets/GameRes/Js/game.mjs", "export function main() {}");
    dir.Write(root + "/Assets/GameRes/Js/game.mjs.sub/a.txt", "sub a");
    dir.Write(root + "/Assets/GameRes/Js/game.mjs.sub/b.txt", "sub b");
}

// Packs content for a version into dir/<out>.
inline assets::PackageManifest Pack(const nibtest::TempDir& dir, const std::string& root,
                                    const std::string& out, const std::string& version,
                                    std::int64_t packTime = 1000) {
    assets::PackOptions options;
    options.packTime = packTime;
    options.tags = {{"Assets/GameRes/Config", "config"}, {"Assets/GameRes/Js", "js"}};
    return assets::PackContent(dir / (root + "/Assets"), dir / out, version, options);
}

// The player, a fresh manager and a built-in package of version 1.0.0 under "streaming".
class PackageTest : public nibtest::PlayerTest {
protected:
    PackageTest() {
        assets::AssetSystem::Initialize();
        WriteContent(dir, "src1", "hello v1");
        builtin = Pack(dir, "src1", "streaming", "1.0.0");
    }
    ~PackageTest() override { engine::ResetProcessState(); }

    assets::HostPlayModeParameters Parameters() const {
        assets::HostPlayModeParameters parameters;
        parameters.buildinRootDirectory = dir / "streaming";
        parameters.sandboxRootDirectory = dir / "sandbox";
        return parameters;
    }

    // A package named DefaultPackage, initialised with parameters over one step.
    std::shared_ptr<assets::ResourcePackage> Init(assets::HostPlayModeParameters parameters) {
        auto package = assets::AssetSystem::CreatePackage("DefaultPackage");
        auto op = package->InitializeAsync(std::move(parameters));
        player.Step();
        EXPECT_TRUE(op->Succeeded()) << op->Error();
        return package;
    }
    std::shared_ptr<assets::ResourcePackage> Init() { return Init(Parameters()); }

    // The file of the bundle holding an asset.
    std::string BundleOf(const assets::PackageManifest& manifest, const std::string& path) const {
        return manifest.FindAsset(path)->bundle;
    }

    nibtest::TempDir dir;
    assets::PackageManifest builtin;
};

inline const std::string kHello = "Assets/GameRes/Config/Hello.json";

} // namespace assetstest
