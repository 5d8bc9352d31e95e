/*
 * Runs YooAssetRes inside a real host against a small package that the fixture packs into a
 * temporary directory. Start creates the host, and one player step finishes initialisation, which
 * Ready does for tests that only care about loading. Loading then goes through handles that the
 * module caches by path, and asynchronous loads finish when the player steps. The streaming and
 * data paths are process-wide, so the fixture saves them first and restores them at the end.
 * Separate tests cover the URL and decryption services without a host.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/host/mirel_components.h"
#include "framework/host/mirel_env.h"
#include "framework/res/asset_handle.h"
#include "framework/res/mirel_asset.h"
#include "framework/res/res_services.h"
#include "framework/res/yoo_asset_res.h"
#include "platform/assets/asset_objects.h"
#include "platform/assets/asset_system.h"
#include "platform/assets/pack_content.h"
#include "platform/engine/application.h"
#include "platform/engine/errors.h"
#include "platform/engine/file_io.h"
#include "platform/engine/paths.h"
#include "platform/engine/process_state.h"
#include "platform/engine/resources.h"
#include "tests/support/engine/stepped_player.h"
#include "tests/support/engine/temp_dir.h"

namespace {

using engine::LogKind;
using MirelFramework::AssetHandle;
using MirelFramework::AssetLoadStatus;
using MirelFramework::AssetLoadType;
using MirelFramework::IMirelRes;
using MirelFramework::YooAssetSupport::YooAssetRes;

// Asset paths start at Assets, below the src directory the fixture writes. The first three match
// files written there; kMissing has none, so loading it fails.
const std::string kText = "Assets/GameRes/Config/Hello.json";
const std::string kJs = "Assets/GameRes/Js/game.mjs";
const std::string kRaw = "Assets/GameRes/RawFiles/movie.bin";
const std::string kMissing = "Assets/GameRes/Config/Missing.json";

std::string TextOf(const std::shared_ptr<engine::Object>& obj) {
    auto* text = dynamic_cast<engine::TextAsset*>(obj.get());
    return text != nullptr ? std::string(text->text()) : std::string("<none>");
}

// A host with the resource module over a packed fixture package.
class ResTest : public nibtest::PlayerTest {
protected:
    // The initialiser list reads the old paths before the body replaces them.
    ResTest()
        : oldStreaming_(engine::Paths::StreamingAssetsPath()), oldData_(engine::Paths::PersistentDataPath()) {
        dir.Write("src/Assets/GameRes/Config/Hello.json", "hello");
        dir.Write("src/Assets/GameRes/Js/game.mjs", "main");
        // Files in the folder named after game.mjs plus .sub become its sub-assets, so a Sub load
        // of game.mjs yields three objects.
        dir.Write("src/Assets/GameRes/Js/game.mjs.sub/a.txt", "a");
        dir.Write("src/Assets/GameRes/Js/game.mjs.sub/b.txt", "b");
        dir.Write("src/Assets/GameRes/RawFiles/movie.bin", "movie");
        assets::PackOptions options;
        options.packTime = 5;
        // The version packed here is the one GetResVersion reports once initialisation is done.
        assets::PackContent(dir / "src/Assets", dir / "streaming", "1.0.0", options);
        engine::Paths::SetStreamingAssetsPath(dir / "streaming");
        engine::Paths::SetPersistentDataPath(dir / "data");
    }
    ~ResTest() override {
        // The host goes first, while the process state and the packed files its modules use still
        // exist. dir is a member, so the files are removed only after this body has finished.
        env.reset();
        engine::ResetProcessState();
        engine::Paths::SetStreamingAssetsPath(oldStreaming_);
        engine::Paths::SetPersistentDataPath(oldData_);
    }

    // Starts the host; the package initialises in the next frame.
    IMirelRes& Start() {
        env = std::make_unique<MirelFramework::MirelEnv>("res");
        env->AddModule<IMirelRes>(std::make_shared<YooAssetRes>(false, "1.0"));
        env->Initialize(engine::SceneObject::Create("root").get());
        return *env->GetModule<IMirelRes>();
    }
    // The expectation is not fatal: if initialisation did not finish, the failure is recorded and
    // the test goes on. The returned reference belongs to a module held by env.
    IMirelRes& Ready() {
        IMirelRes& res = Start();
        player.Step();
        EXPECT_TRUE(res.IsInited());
        return res;
    }

    nibtest::TempDir dir;
    std::unique_ptr<MirelFramework::MirelEnv> env;

private:
    std::filesystem::path oldStreaming_;
    std::filesystem::path oldData_;
};

TEST_F(ResTest, InitialisationCallsTheLastRegisteredCallbackThenLaterOnesAtOnce) {
    IMirelRes& res = Start();
    std::vector<std::string> calls;
    res.RegisterInitializeSuccessCallback([&] { calls.push_back("first"); });
    // Before initialisation there is room for one callback, so this registration replaces the
    // first instead of queueing behind it.
    res.RegisterInitializeSuccessCallback([&] { calls.push_back("second"); });
    EXPECT_FALSE(res.IsInited());
    EXPECT_EQ(res.Mode(), MirelFramework::ResMode::HostPlay);
    // The version is empty until the package has initialised, though the mode is known from the
    // start.
    EXPECT_EQ(res.GetResVersion("DefaultPackage"), "");
    player.Step();
    EXPECT_TRUE(res.IsInited());
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    res.RegisterInitializeSuccessCallback([&] { calls.push_back("late"); });
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "late"}));
    // The package name makes no difference to the result, which is the packed version and not the
    // "1.0" given to the module's constructor.
    EXPECT_EQ(res.GetResVersion("ignored"), "1.0.0");
    EXPECT_TRUE(res.IsAssetExist(kText));
    EXPECT_FALSE(res.IsAssetExist(kMissing));
}

TEST_F(ResTest, AFailedInitialisationStillCallsBackButLogsAndExposesTheFailure) {
    // Nothing is packed into this directory, so initialisation has no package to find. The path
    // must change before Start, as the fixture has already pointed it at the good one.
    engine::Paths::SetStreamingAssetsPath(dir / "empty");
    IMirelRes& res = Start();
    bool called = false;
    res.RegisterInitializeSuccessCallback([&] { called = true; });
    player.Step();
    EXPECT_TRUE(called);
    // IsInited means that the attempt has ended, not that it succeeded; InitFailed tells the two
    // apart.
    EXPECT_TRUE(res.IsInited());
    auto& module = dynamic_cast<YooAssetRes&>(res);
    EXPECT_TRUE(module.InitFailed());
    EXPECT_FALSE(module.InitError().empty());
    EXPECT_TRUE(log.Contains(LogKind::Error, "[YooAssetRes] package initialization failed"));
    // Even after a failed initialisation LoadAsset returns a usable handle, and the failure
    // appears as its status after the load.
    auto handle = res.LoadAsset(kText, AssetLoadType::Main);
    handle->LoadSync();
    EXPECT_EQ(handle->States(), AssetLoadStatus::Failed);
}

TEST_F(ResTest, OnePathHasOneHandleWhateverIsAskedTheSecondTime) {
    IMirelRes& res = Ready();
    auto handle = res.LoadAsset(kText, AssetLoadType::Main);
    EXPECT_EQ(handle->States(), AssetLoadStatus::None);
    EXPECT_EQ(handle->AssetObject(), nullptr);
    // The first request settles how the path is loaded. Later requests for sub-assets, another
    // type or a raw file get the same Main handle, which is why RawFilePath stays empty after
    // loading.
    EXPECT_EQ(res.LoadAsset(kText, AssetLoadType::Sub), handle);
    EXPECT_EQ(res.LoadAsset(kText, &typeid(assets::Texture2D), AssetLoadType::Main), handle);
    EXPECT_EQ(res.LoadRawFileAsset(kText), handle);
    handle->LoadSync();
    EXPECT_EQ(handle->States(), AssetLoadStatus::Loaded);
    EXPECT_FALSE(handle->RawFilePath().has_value());
    auto js = res.LoadAsset(kJs, AssetLoadType::Sub);
    // Four requests for kText added one entry, so two handles are listed; the comparison also
    // fixes their order.
    EXPECT_EQ(res.GetAllHandles(), (std::vector<std::shared_ptr<AssetHandle>>{handle, js}));
}

TEST_F(ResTest, LoadsReportTheirStatusAndResult) {
    IMirelRes& res = Ready();
    // Each kind of load fills its own result: Main sets AssetObject, Sub sets AllAssets and a raw
    // file sets RawFilePath. The checks on the other results confirm that they stay null.
    auto text = res.LoadAsset(kText, AssetLoadType::Main);
    text->LoadSync();
    EXPECT_TRUE(text->IsDone());
    EXPECT_FLOAT_EQ(text->Progress(), 1.0f);
    EXPECT_EQ(TextOf(text->AssetObject()), "hello");
    EXPECT_EQ(text->AllAssets(), nullptr);

    auto subs = res.LoadAsset(kJs, AssetLoadType::Sub);
    subs->LoadSync();
    EXPECT_EQ(subs->AssetObject(), nullptr);
    ASSERT_NE(subs->AllAssets(), nullptr);
    // game.mjs itself plus a.txt and b.txt make 3, with b.txt last.
    ASSERT_EQ(subs->AllAssets()->size(), 3u);
    EXPECT_EQ(TextOf(subs->AllAssets()->at(2)), "b");

    auto raw = res.LoadRawFileAsset(kRaw);
    raw->LoadSync();
    EXPECT_EQ(raw->AssetObject(), nullptr);
    EXPECT_EQ(raw->AllAssets(), nullptr);
    ASSERT_TRUE(raw->RawFilePath().has_value());
    // A failed read becomes an empty string and so fails the comparison.
    EXPECT_EQ(engine::ReadFileBytes(*raw->RawFilePath()).value_or(""), "movie");
}

TEST_F(ResTest, AnAsynchronousLoadCompletesInALaterFrameAndALoadedHandleCallsBackAtOnce) {
    IMirelRes& res = Ready();
    auto handle = res.LoadAsset(kText, AssetLoadType::Main);
    int calls = 0;
    handle->LoadAsync([&] { ++calls; });
    EXPECT_EQ(handle->States(), AssetLoadStatus::Loading);
    EXPECT_EQ(calls, 0);
    player.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(TextOf(handle->AssetObject()), "hello");
    // Adding 10 tells the two callbacks apart: 1 + 10 is 11, while calling the first one again
    // would give 12.
    handle->LoadAsync([&] { calls += 10; });
    EXPECT_EQ(calls, 11);
}

TEST_F(ResTest, LoadSyncFinishesARunningAsynchronousLoad) {
    IMirelRes& res = Ready();
    auto handle = res.LoadAsset(kText, AssetLoadType::Main);
    int calls = 0;
    handle->LoadAsync([&] { ++calls; });
    // LoadSync takes over the load in progress and also runs the callback that was waiting for it,
    // before any frame passes.
    handle->LoadSync();
    EXPECT_EQ(handle->States(), AssetLoadStatus::Loaded);
    EXPECT_EQ(TextOf(handle->AssetObject()), "hello");
    EXPECT_EQ(calls, 1);
    // Two more frames give the original asynchronous load a chance to complete a second time,
    // which must not call the waiter again.
    player.Step(1.0 / 60.0, 2);
    EXPECT_EQ(calls, 1);
}

TEST_F(ResTest, AFailedLoadLogsAndARetryReachesOnlyNewWaiters) {
    IMirelRes& res = Ready();
    auto handle = res.LoadAsset(kMissing, AssetLoadType::Main);
    int first = 0, second = 0, third = 0;
    handle->LoadAsync([&] { ++first; });
    player.Step();
    EXPECT_EQ(handle->States(), AssetLoadStatus::Failed);
    // IsDone stays false after a failure, so code that polls it alone would wait forever; States
    // has to be checked too.
    EXPECT_FALSE(handle->IsDone());
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(log.Contains(LogKind::Error, "[AssetProvider] Load Asset Failed => [" + kMissing + "]"));

    handle->LoadAsync([&] { ++second; }); // called at once (Failed), then a new load starts
    EXPECT_EQ(second, 1);
    EXPECT_EQ(handle->States(), AssetLoadStatus::Loading);
    // Joins the load that the previous call started, so it has to wait for the next frame.
    handle->LoadAsync([&] { ++third; });
    player.Step();
    EXPECT_EQ(handle->States(), AssetLoadStatus::Failed);
    // Each waiter is called once. If the list were not emptied after a load, first would reach 2
    // when the retry failed.
    EXPECT_EQ((std::vector<int>{first, second, third}), (std::vector<int>{1, 1, 1}));
}

TEST_F(ResTest, AnEmptyPathAssertsAndGivesAHandleWhoseLoadsFail) {
    IMirelRes& res = Ready();
    // An empty path logs an assertion but does not throw, so callers still get a handle.
    auto handle = res.LoadAsset("", AssetLoadType::Main);
    EXPECT_TRUE(log.Contains(LogKind::Assert, "Path is null"));
    ASSERT_NE(handle, nullptr);
    handle->LoadSync();
    EXPECT_EQ(handle->States(), AssetLoadStatus::Failed);
    bool called = false;
    handle->LoadAsync([&] { called = true; });
    // No frame has passed: a handle that has already failed calls back at once.
    EXPECT_TRUE(called);
    // The handle for an empty path is left out of the cache.
    EXPECT_TRUE(res.GetAllHandles().empty());
}

TEST_F(ResTest, AReleasedHandleIsDetachedAndTheNextLoadAssetStartsAfresh) {
    IMirelRes& res = Ready();
    // Releasing by path and unloading the handle itself must have the same effect, so both run
    // through the same checks.
    for (const bool throughModule : {true, false}) {
        auto handle = res.LoadAsset(kText, AssetLoadType::Main);
        handle->LoadSync();
        if (throughModule) {
            res.ReleaseAsset(kText);
        } else {
            handle->Unload();
        }
        EXPECT_TRUE(handle->IsDetached());
        EXPECT_EQ(handle->States(), AssetLoadStatus::None);
        EXPECT_EQ(handle->AssetObject(), nullptr);
        bool called = false;
        handle->LoadAsync([&] { called = true; });
        // A detached handle calls back without loading anything, so a callback is no proof that
        // AssetObject is set.
        EXPECT_TRUE(called);
        EXPECT_EQ(handle->AssetObject(), nullptr);
        auto fresh = res.LoadAsset(kText, AssetLoadType::Main);
        // handle is still held here, so the new one cannot share its address.
        EXPECT_NE(fresh, handle) << throughModule;
        EXPECT_EQ(fresh->States(), AssetLoadStatus::None);
        // Empties the cache so that the second pass starts from the same state as the first.
        res.ReleaseAsset(kText);
    }
    res.ReleaseAsset("Assets/Unknown.json"); // nothing to do
    EXPECT_TRUE(res.GetAllHandles().empty());
}

TEST_F(ResTest, ReleasingAllKeepsHandlesUsableOutsideTheCache) {
    IMirelRes& res = Ready();
    auto handle = res.LoadAsset(kText, AssetLoadType::Main);
    handle->LoadSync();
    res.SoftUnloadAllAssets();
    // Unlike ReleaseAsset, this drops the handles from the cache without detaching them, so a
    // holder can load again. From then on the same path can have two separate handles.
    EXPECT_FALSE(handle->IsDetached());
    EXPECT_EQ(handle->States(), AssetLoadStatus::None);
    EXPECT_TRUE(res.GetAllHandles().empty());
    // The returned pointer is dropped at once, but the cache keeps the new handle, which is the
    // one counted at the end.
    EXPECT_NE(res.LoadAsset(kText, AssetLoadType::Main), handle);
    handle->LoadSync();
    EXPECT_EQ(TextOf(handle->AssetObject()), "hello");
    EXPECT_EQ(res.GetAllHandles().size(), 1u); // only the new handle is cached
}

// handle is passed by value so that the coroutine keeps it alive while suspended. out is a
// reference, so the caller's string must outlive the routine.
engine::Routine AwaitLoad(std::shared_ptr<AssetHandle> handle, std::string& out) {
    auto task = handle->LoadAsync();
    co_await engine::WaitFor(task);
    out = TextOf(task->Handle()->AssetObject());
}

TEST_F(ResTest, TheTaskFormResolvesWithTheHandle) {
    IMirelRes& res = Ready();
    std::string text;
    env->Behaviour()->StartRoutine(AwaitLoad(res.LoadAsset(kText, AssetLoadType::Main), text));
    // Two frames leave room for the load to finish and for the waiting routine to resume.
    player.Step(1.0 / 60.0, 2);
    EXPECT_EQ(text, "hello");
}

TEST_F(ResTest, MirelAssetReadsItsHandlesObjectOfItsType) {
    IMirelRes& res = Ready();
    MirelFramework::MirelAsset<engine::TextAsset> text(kText, &res);
    // Both wrappers share the one cached handle for the path. The type is applied when Asset reads
    // the result, so this one stays null even after the text has loaded.
    MirelFramework::MirelAsset<assets::Texture2D> wrong(kText, &res);
    EXPECT_EQ(text.Asset(), nullptr);
    EXPECT_EQ(text.Handler, wrong.Handler);
    text.Handler->LoadSync();
    ASSERT_NE(text.Asset(), nullptr);
    EXPECT_EQ(text.Asset()->text(), "hello");
    EXPECT_EQ(wrong.Asset(), nullptr);
    // Without a module there is nothing to load from, and Asset gives null instead of failing.
    EXPECT_EQ(MirelFramework::MirelAsset<engine::TextAsset>(kText, nullptr).Asset(), nullptr);
}

TEST(RemoteService, UrlsJoinHostUpdatePlatformFolderAndFileName) {
    nibtest::SteppedPlayer player;
    struct Case {
        engine::RuntimePlatform platform;
        std::string host;
        std::string main;
    };
    // Hosts come with and without a trailing slash, and the joined URL has a single slash either
    // way. The platform picks the folder: IPhonePlayer gives ios and Desktop gives pc.
    const Case cases[] = {
        {engine::RuntimePlatform::Android, "https://a.test", "https://a.test/update/android/x.bundle"},
        {engine::RuntimePlatform::IPhonePlayer, "https://a.test/", "https://a.test/update/ios/x.bundle"},
        {engine::RuntimePlatform::WebGL, "https://a.test", "https://a.test/update/webgl/x.bundle"},
        {engine::RuntimePlatform::Desktop, "http://127.0.0.1:8/cdn/",
         "http://127.0.0.1:8/cdn/update/pc/x.bundle"},
    };
    for (const auto& c : cases) {
        engine::Application::SetPlatform(c.platform);
        MirelFramework::RemoteService remote(c.host, "https://b.test");
        EXPECT_EQ(remote.GetRemoteMainURL("x.bundle"), c.main);
        EXPECT_EQ(remote.GetRemoteFallbackURL("x.bundle").substr(0, 22), "https://b.test/update/");
    }
}

TEST(ResServices, DecryptionOpensEveryBundleAtOffsetThirteenAndNothingElse) {
    MirelFramework::DecryptionService decryption;
    const assets::DecryptFileInfo info{"a.bundle", "a.bundle"};
    EXPECT_EQ(decryption.LoadFromFileOffset(info), 13u);
    EXPECT_EQ(decryption.GetManagedReadBufferSize(), 1024u);
    // An unsupported way of opening a bundle throws instead of returning a value that a loader
    // could go on with.
    EXPECT_THROW(decryption.LoadFromMemory(info), engine::InvalidOperationError);
    EXPECT_THROW(MirelFramework::MirelDecryption().LoadFromFileOffset(info), engine::InvalidOperationError);
    EXPECT_FALSE(MirelFramework::DeliveryQueryServices().QueryDeliveryFiles("p", "a.bundle"));
}

TEST_F(ResTest, TheQueryServiceKnowsTheShippedFiles) {
    // Packing the same sources again returns the manifest, which supplies the name of a bundle
    // file that really is in the streaming directory.
    const auto manifest = assets::PackContent(dir / "src/Assets", dir / "streaming", "1.0.0");
    MirelFramework::QueryServices query;
    // The package name "any" is accepted, so the file name decides the answer.
    EXPECT_TRUE(query.QueryStreamingAssets("any", manifest.bundles.front().file));
    EXPECT_FALSE(query.QueryStreamingAssets("any", "other.bundle"));
}

} // namespace
