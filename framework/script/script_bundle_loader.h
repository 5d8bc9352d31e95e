#pragma once
// The loader of the game's script modules: text assets under "Assets/GameRes/Js/" read through
// the resource module.

#include <string>

#include "framework/script/iscript_loader.h"

namespace MirelFramework {
class IMirelRes;
}

namespace MirelFramework::Js {

// Serves "game.mjs" from the text asset "Assets/GameRes/Js/game.mjs". The resource module keeps
// the handle cached, so a module read again costs no new load until it releases its assets.
class ScriptBundleLoader : public IScriptLoader {
public:
    // The asset folder of the game's modules.
    static constexpr const char* kAssetRoot = "Assets/GameRes/Js/";

    // mirelRes may be null: the loader then holds nothing.
    explicit ScriptBundleLoader(IMirelRes* mirelRes) : mirelRes_(mirelRes) {}

    // kAssetRoot + filepath.
    static std::string AssetPath(const std::string& filepath) { return kAssetRoot + filepath; }

    // The resource module's manifest check of the asset path; nothing is loaded.
    bool Contains(const std::string& filepath) override;
    // "GameRes/Js/" + filepath.
    std::string GetDebugPath(const std::string& filepath) override;
    // The text of the loaded text asset; empty when the load failed (the resource module logs it).
    std::string ReadFile(const std::string& filepath) override;

private:
    IMirelRes* mirelRes_;
};

} // namespace MirelFramework::Js
