#pragma once
// A fixture for tests that build the application context: engine resources, persistent data and
// streaming assets in a temporary folder, the build settings written there, and every process-wide
// piece the context touches reset before and after.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/assets/asset_system.h"
#include "platform/engine/paths.h"
#include "presentation/action/mirel_action_managers.h"
#include "presentation/presentation_context.h"
#include "shell/config/config.h"
#include "shell/mirel_nib.h"
#include "tests/support/stepped_player.h"
#include "tests/support/temp_dir.h"

namespace nibtest {

class NibContextTest : public PlayerTest {
protected:
    NibContextTest()
        : oldResources_(engine::Paths::ResourcesPath()), oldData_(engine::Paths::PersistentDataPath()),
          oldStreaming_(engine::Paths::StreamingAssetsPath()) {
        engine::Paths::SetResourcesPath(dir_ / "res");
        engine::Paths::SetPersistentDataPath(dir_ / "data");
        engine::Paths::SetStreamingAssetsPath(dir_ / "streaming");
        std::filesystem::create_directories(dir_ / "data");
        assets::AssetSystem::ResetForTests();
    }
    ~NibContextTest() override {
        context_.reset();
        NibGame::MirelNib::Instance = nullptr;
        MirelFramework::MirelActionManagers::ResetForTests();
        MirelFramework::PresentationContext::ResetForTests();
        NibGame::Config::ResetForTests();
        assets::AssetSystem::ResetForTests();
        engine::Paths::SetResourcesPath(oldResources_);
        engine::Paths::SetPersistentDataPath(oldData_);
        engine::Paths::SetStreamingAssetsPath(oldStreaming_);
    }

    // Writes the build settings and builds a context over them.
    NibGame::MirelNib& MakeContext(const std::string& settingJson = R"({"version":"1.0.0","env":0})") {
        dir_.Write("res/setting.json", settingJson);
        NibGame::Config::Init();
        context_ = std::make_unique<NibGame::MirelNib>();
        return *context_;
    }
    // Builds, initialises and runs one frame, so that the modules are loaded.
    NibGame::MirelNib& MakeRunningContext(const std::string& settingJson = R"({"version":"1.0.0","env":0})") {
        NibGame::MirelNib& nib = MakeContext(settingJson);
        nib.Initialize();
        player.Step();
        return nib;
    }

    TempDir dir_;
    std::unique_ptr<NibGame::MirelNib> context_;

private:
    std::filesystem::path oldResources_;
    std::filesystem::path oldData_;
    std::filesystem::path oldStreaming_;
};

} // namespace nibtest
