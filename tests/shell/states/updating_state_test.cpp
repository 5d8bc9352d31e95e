// The urgent patch: when it is due, its progress line, the resume threshold, and the whole road
// against a loopback update server with each of its failures.

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/assets/asset_system.h"
#include "platform/engine/file_io.h"
#include "shell/i18n/i18n_manager.h"
#include "shell/res/nib_package_manager.h"
#include "shell/states/updating_state.h"
#include "tests/shell/states/patch_fixture.h"

namespace {

using NibGame::CheckUpdateResult;
using NibGame::GameLoadState;
using NibGame::UpdatingState;

// Checks UpdatingState at two levels. Its static rules are called directly with tables of inputs,
// while the road tests run the state machine on a patch host that offers a version and can hold or
// refuse bundles. In the road tests the offer and any failure are arranged before StartMachine,
// and the machine then runs to its end. The outcome is read from the reported SDK steps, the
// entered states and the version of the entry script.
std::optional<CheckUpdateResult> Urgent(const std::string& urgentVersion, std::int64_t createTime,
                                        const std::string& resVersion = "1.0.0") {
    CheckUpdateResult result;
    result.gUpdate.resVersion = resVersion;
    result.gUpdate.urgentResVersion = urgentVersion;
    result.gUpdate.urgentPatchCreateTime = createTime;
    return result;
}

TEST(UpdatingStateRules, APatchIsDueOnlyForANewerUrgentVersionCreatedNoEarlierThanThePackTime) {
    struct Case {
        const char* what;
        std::optional<CheckUpdateResult> result;
        bool due;
    };
    // The installed version is 1.0.0-rc and the pack time 50 for every row. A patch created at 50
    // is due and one at 49 is not, so the bound is inclusive. 1.0.0-RC is not due even at 100,
    // because letter case does not make a new version.
    const std::vector<Case> cases = {
        {"no update result", std::nullopt, false},
        {"no urgent version though resVersion differs", Urgent("", 100, "9.9.9"), false},
        {"same version in another letter case", Urgent("1.0.0-RC", 100), false},
        {"created at the pack time", Urgent("1.0.1", 50), true},
        {"created one second before the pack time", Urgent("1.0.1", 49), false},
        {"created later", Urgent("1.0.1", 51), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UpdatingState::IsPatchDue(c.result, "1.0.0-rc", 50), c.due) << c.what;
    }
}

TEST(UpdatingStateRules, TheProgressLineShowsMegabytesWithTwoDecimalsAndFileCounts) {
    // A megabyte is 1048576 bytes here: 1572864 / 1048576 gives 1.50 and 3145728 / 1048576 gives
    // 3.00.
    EXPECT_EQ(UpdatingState::ProgressMessage("Downloading", 1572864, 3145728, 3, 7),
              "Downloading 1.50MB/3.00MB (3/7)");
    // Sizes past 4 GiB are not cut to 32 bits.
    EXPECT_EQ(UpdatingState::ProgressMessage("d", 0, std::uint64_t{5} << 30, 0, 1),
              "d 0.00MB/5120.00MB (0/1)");
}

TEST(UpdatingStateRules, TheResumeThresholdIsWholeMegabytesInSixtyFourBits) {
    struct Case {
        float megabytes;
        std::uint64_t bytes;
    };
    // The fraction is dropped before scaling, so 1.9 gives 1048576 bytes and 0.5 gives 0. Negative
    // and NaN inputs give 0 and 1e30 stops at the largest 64-bit value, where a plain cast from
    // float would be undefined.
    const std::vector<Case> cases = {
        {2.0f, 2u << 20},
        {1.9f, 1u << 20},
        {4096.0f, std::uint64_t{1} << 32},
        {0.5f, 0},
        {-3.0f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {1e30f, std::numeric_limits<std::uint64_t>::max()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UpdatingState::ResumeThresholdBytes(c.megabytes), c.bytes) << c.megabytes;
    }
}

class UpdatingTest : public patchtest::PatchHostTest {};

TEST_F(UpdatingTest, NoDuePatchGoesStraightToTheScriptsOnTheInstalledContent) {
    struct Case {
        const char* what;
        std::function<void(UpdatingTest&)> arrange;
    };
    // The installed content was packed at 5. The second and third rows are created at 9, so only
    // their version can rule them out; the last row has a new version, so only its time, 4, can.
    const std::vector<Case> cases = {
        {"no update result", [](UpdatingTest&) {}},
        {"empty urgent version", [](UpdatingTest& t) { t.OfferUrgent("", 9); }},
        {"the installed version", [](UpdatingTest& t) { t.OfferUrgent("1.0.0", 9); }},
        {"created before the pack time", [](UpdatingTest& t) { t.OfferUrgent("2.0.0", 4); }},
    };
    StartPatchHost();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one host, so each begins by dropping the last offer, the state objects,
        // the recorded SDK steps and the script environment. The first row arranges nothing and
        // relies on this reset to have no update result.
        context->UpdateResult.reset();
        c.arrange(*this);
        updating = std::make_shared<UpdatingState>();
        startJs = std::make_shared<NibGame::StartJSState>();
        Sdk().dcs.clear();
        env->GetModule<MirelFramework::IJsEngine>()->PurgeEnv();
        StartMachine(GameLoadState::Updating);
        RunToEnd();
        EXPECT_EQ(Sdk().LoadSteps(), (std::vector<std::string>{"16", "17"}));
        EXPECT_EQ(EntryVersion(), "v1");
    }
    EXPECT_FALSE(Entered("ResReload"));
    EXPECT_EQ(BundleRequests(), 0);
}

TEST_F(UpdatingTest, AnUrgentPatchIsFetchedInstalledAndRunsThePatchedScript) {
    StartPatchHost();
    NibGame::LoadingPage& page = MakeView();
    OfferUrgent("2.0.0", 5); // created exactly when the installed content was packed
    // Held bundles keep the download from finishing, so the checks below can look at the machine
    // while it is still in Downloading.
    HoldBundles();
    StartMachine(GameLoadState::Updating);
    // The predicate also records the current message each time it is asked. Waiting for two
    // entries makes sure the progress line at index 1 was seen before the bundles are released.
    RunUntil([this] {
        RecordMessage();
        return updating->CurrentState() == UpdatingState::State::Downloading && messages.size() >= 2;
    });
    EXPECT_EQ(assets::AssetSystem::DownloadResumeThreshold(), 2u << 20);
    EXPECT_LE(page.Progress(), 0.25f);
    ReleaseBundles();
    RunToEnd();

    const std::string downloading = NibGame::I18n::I18nManager::Get("k.downloading");
    // This one must stop the test, since messages[1] is read next and a shorter list has no such
    // entry.
    ASSERT_GE(messages.size(), 3u);
    // Nothing has arrived while the bundles are held, hence 0.00MB and 0/1. The total is left open
    // because it depends on the packed size.
    EXPECT_TRUE(std::regex_match(messages[1], std::regex(downloading + R"( 0\.00MB/\d+\.\d\dMB \(0/1\))")))
        << messages[1];
    EXPECT_EQ(messages.back(), downloading);
    // A run without a due patch reports 16 and then 17; here 13, 14 and 15 take the place of 16.
    EXPECT_EQ(Sdk().LoadSteps(), (std::vector<std::string>{"13", "14", "15", "17"}));
    EXPECT_TRUE(log.Contains("[_StartDownloadPatch] 2.0.0"));
    EXPECT_TRUE(log.Contains("[_UpdateManifestVersion] 2.0.0"));
    EXPECT_TRUE(Entered("ResReload"));
    EXPECT_EQ(NibGame::Res::NibPackageManager::GetActivePackage().Version(), "2.0.0");
    EXPECT_EQ(EntryVersion(), "v2");
    EXPECT_EQ(page.Progress(), 0.25f);
}

TEST_F(UpdatingTest, EachFailedStepWarnsAndStartsTheScriptsOnTheInstalledContent) {
    struct Case {
        const char* what;
        const char* version;
        std::function<void(UpdatingTest&)> arrange;
        const char* warning;
    };
    // Each row fails one step further along: loading the manifest, downloading, then writing the
    // version. In the last one the patch content has already arrived, and the active version must
    // still read 1.0.0.
    const std::vector<Case> cases = {
        {"manifest missing", "3.0.0", [](UpdatingTest&) {}, "[w] [Updating] [State.LoadManifest] "},
        {"download refused", "2.0.0", [](UpdatingTest& t) { t.FailBundles(); },
         "[w] [Updating] [State.Downloading] "},
        {"version file cannot be written", "2.0.0",
         [](UpdatingTest&) {
             // A folder where the version file goes makes the flush fail after the download.
             std::filesystem::create_directories(
                 assets::AssetSystem::GetPackage("DefaultPackage")->SandboxVersionFilePath());
         },
         "[w] [Updating] [State.UpdateManifest] "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartPatchHost();
        // Runs after StartPatchHost because the third row asks DefaultPackage for its version file
        // path, so the package must exist by then.
        c.arrange(*this);
        OfferUrgent(c.version, 9);
        StartMachine(GameLoadState::Updating);
        RunToEnd();
        EXPECT_TRUE(log.Contains(c.warning));
        EXPECT_FALSE(Entered("ResReload"));
        EXPECT_EQ(NibGame::Res::NibPackageManager::GetActivePackage().Version(), "1.0.0");
        EXPECT_EQ(EntryVersion(), "v1");

        // Pairs with StartPatchHost at the top of the loop: refused bundles or a folder in place
        // of the version file must not carry over to the next row.
        RestartForNextCase();
    }
}

} // namespace
