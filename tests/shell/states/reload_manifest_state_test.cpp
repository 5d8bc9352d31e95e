// The reload road's switch to the version the scripts fetched, and its refusal without one.

#include <string>

#include <gtest/gtest.h>

#include "shell/res/nib_package_manager.h"
#include "shell/states/reload_manifest_state.h"
#include "tests/shell/states/patch_fixture.h"

namespace {

using NibGame::GameLoadState;

// Runs the machine from ReloadManifest with and without a version in the preload package. With
// one, the road goes through ResReload and the new entry script runs; without one, it goes to
// StartJS and the installed script runs.
class ReloadManifestTest : public patchtest::PatchHostTest {};

TEST_F(ReloadManifestTest, TheFetchedVersionIsInstalledAndTheNewScriptRuns) {
    StartPatchHost();
    auto& preload = NibGame::Res::NibPackageManager::GetPreloadPackage();
    // Plays the fetch by hand: the manifest comes first, then the "js" files it lists. Both
    // asserts stop the test early, so a failed fetch isn't mistaken for a fault in the switch.
    auto manifest = preload.LoadManifest("2.0.0", 5);
    RunUntil([&] { return manifest->IsDone(); });
    ASSERT_TRUE(manifest->Succeeded()) << manifest->Error();
    auto downloader = preload.CreateResourceDownloader("js", 4, 10);
    downloader->BeginDownload();
    RunUntil([&] { return downloader->IsDone(); });
    ASSERT_TRUE(downloader->Succeeded()) << downloader->Error();

    StartMachine(GameLoadState::ReloadManifest);
    RunToEnd();
    EXPECT_TRUE(Entered("ResReload"));
    // Checked apart from the script's version: the package could switch while the old script still
    // ran.
    EXPECT_EQ(NibGame::Res::NibPackageManager::GetActivePackage().Version(), "2.0.0");
    EXPECT_EQ(EntryVersion(), "v2");
}

TEST_F(ReloadManifestTest, WithoutAFetchedVersionItWarnsAtOnceAndStartsTheInstalledScripts) {
    StartPatchHost();
    StartMachine(GameLoadState::ReloadManifest);
    // Decided within the first call: no frame was needed.
    EXPECT_TRUE(Entered("StartJS"));
    EXPECT_TRUE(log.Contains(std::string("[w] [Updating] [State.UpdateManifest] ") +
                             NibGame::ReloadManifestState::kNoPreloadVersion + " "));
    EXPECT_FALSE(Entered("ResReload"));
    EXPECT_EQ(EntryVersion(), "v1");
}

} // namespace
