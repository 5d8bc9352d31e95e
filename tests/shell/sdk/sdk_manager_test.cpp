/*
 * Runs the SDK facade against a fake client and checks both directions: events raised on the fake
 * must reach the handler delegate, and analytics calls must show up as text in fake->calls. Most
 * checks compare that list as a whole, so an extra call fails a test as surely as a missing one.
 * Analytics records come from a pool kept per type, and the tests read its counts to see that a
 * record went back. The last two tests go through a script runtime to the same facade, so they
 * cover the bindings as well as the C++ side.
 */
#include "shell/sdk/sdk_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/pool/mirel_ref.h"
#include "platform/engine/errors.h"
#include "platform/engine/log.h"
#include "platform/script/binding.h"
#include "platform/script/runtime.h"
#include "sdk/api/log_service.h"
#include "tests/support/sdk/fake_sdk_client.h"

namespace {

using namespace WySdk::Api;
using NibGame::DcInfo;
using NibGame::SDKEventType;
using NibGame::SDKManager;

class SdkManagerTest : public sdktest::FacadeTest {};

// What one handler call delivered. Only the address of the arguments is kept, which does not keep
// them alive, so it may be compared but not dereferenced.
struct Seen {
    SDKEventType type;
    const void* args;
};

TEST_F(SdkManagerTest, InitTurnsOnWarningsAndStartsAnalytics) {
    SDKManager::Init();
    EXPECT_TRUE(LogService::CollectWaring());
    // Comparing the full list means that Init may make no second recorded call.
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"InitDc()"}));
}

TEST_F(SdkManagerTest, EveryForwardedEventReachesTheHandlerOnceWithItsNumberEvenAfterTwoInits) {
    SDKManager::Init();
    // If the second Init subscribed again, each event below would arrive twice and the size check
    // in the loop would fail.
    SDKManager::Init();
    std::vector<Seen> seen;
    SDKManager::SetSdkEventHandlerDelegate([&](SDKEventType type, const std::shared_ptr<EventArgs>& args) {
        seen.push_back({type, args.get()});
    });

    // One row of the table. The number is written out beside the enumerator because scripts
    // receive the bare number: reordering the enum would still compile, but fails here.
    struct Case {
        SDKEventType type;
        std::int32_t number;
        std::function<const void*(sdktest::FakeSdkClient&)> raise;
    };
// Pastes the client event's name together with "Event", so RAISE(OnLogin, AccountEventArgs) raises
// client.OnLoginEvent. The lambda returns the address of the arguments it sent, which lets the
// loop check that the very same object was passed on and not a copy.
#define RAISE(clientEvent, Args)                                                                             \
    [](sdktest::FakeSdkClient& client) -> const void* {                                                      \
        auto args = std::make_shared<Args>();                                                                \
        client.clientEvent##Event.Raise(&client, args);                                                      \
        return args.get();                                                                                   \
    }
    // The two sides do not share all names: OnBind comes from OnBindAccountEvent and
    // OnABTestBatchResult from OnABBatchTestResultEvent. The numbers also jump from 2 to 7, so
    // they cannot be derived from the row's position.
    const Case cases[] = {
        {SDKEventType::OnLogin, 0, RAISE(OnLogin, AccountEventArgs)},
        {SDKEventType::OnGetVarifiedInfo, 1, RAISE(OnGetVarifiedInfo, VerifiedEventArgs)},
        {SDKEventType::OnLimitNotify, 2, RAISE(OnLimitNotify, LimitNotifyEventArgs)},
        {SDKEventType::OnLogout, 7, RAISE(OnLogout, AccountEventArgs)},
        {SDKEventType::OnOpenWebResult, 8, RAISE(OnOpenWebResult, OpenWebEventArgs)},
        {SDKEventType::OnBind, 9, RAISE(OnBindAccount, BindAccountEventArgs)},
        {SDKEventType::OnAuthPopUpResult, 10, RAISE(OnAuthPopUpResult, AuthPopUpEventArgs)},
        {SDKEventType::OnAuthResult, 11, RAISE(OnAuthResult, AuthEventArgs)},
        {SDKEventType::OnABTestBatchResult, 12, RAISE(OnABBatchTestResult, ABBatchTestEventArgs)},
        {SDKEventType::OnRequestPermissionResult, 13, RAISE(OnRequestPermissionResult, PermissionEventArgs)},
        {SDKEventType::OnReportUserAgeResult, 14, RAISE(OnReportUserAgeResult, AgeLimitEventArgs)},
        {SDKEventType::OnFetchUserRegionInfoResult, 15,
         RAISE(OnFetchUserRegionInfoResult, UserRegionInfoEventArgs)},
        {SDKEventType::OnBatteryEntityDidChangeResult, 16,
         RAISE(OnBatteryEntityDidChangeResult, WyBatteryEntityEventArgs)},
    };
#undef RAISE
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // The handler keeps appending to the same vector, so each case has to start from an empty
        // one for the count of 1 to mean once.
        seen.clear();
        const void* args = c.raise(*fake);
        // An ASSERT, because the lines below index seen[0].
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(static_cast<std::int32_t>(seen[0].type), c.number);
        EXPECT_EQ(seen[0].type, c.type);
        EXPECT_EQ(seen[0].args, args);
    }

    seen.clear();
    fake->OnSwitchAccountEvent.Raise(fake.get(), std::make_shared<AccountEventArgs>());
    EXPECT_TRUE(seen.empty()) << "events outside the table are not forwarded";
}

TEST_F(SdkManagerTest, AnEventWithoutAHandlerIsDropped) {
    SDKManager::Init();
    // No delegate has been set in this test. It passes by getting past this call, so a throw or a
    // crash is the failure.
    fake->OnLoginEvent.Raise(fake.get(), std::make_shared<AccountEventArgs>());
    SUCCEED();
}

TEST_F(SdkManagerTest, LoadStepsReportTheMillisecondsSinceThePreviousStep) {
    // The steps are timed on this clock, so the intervals come out exact: advancing 0.25 seconds
    // gives 250 and 1.5 seconds gives 1500. The first step has no predecessor and reports 0.
    nibtest::ManualClock clock;
    SDKManager::DCLoadStep(3);
    clock.Advance(0.25);
    SDKManager::DCLoadStep(4);
    clock.Advance(1.5);
    SDKManager::DCLoadStep(23);
    EXPECT_EQ(fake->calls,
              (std::vector<std::string>{"DC(app_lifecycle,load_step=3,load_interval_step=0)",
                                        "DC(app_lifecycle,load_step=4,load_interval_step=250)",
                                        "DC(app_lifecycle,load_step=23,load_interval_step=1500)"}));
}

TEST_F(SdkManagerTest, LifeCycleDcSendsTheIntervalUnchanged) {
    // Unlike DCLoadStep, nothing is scaled to milliseconds here: 1.5 goes out as 1.5 in the same
    // load_interval_step field.
    SDKManager::LifeCycleDc(2, 1.5f);
    EXPECT_EQ(fake->calls,
              (std::vector<std::string>{"DC(app_lifecycle,load_step=2,load_interval_step=1.5)"}));
}

TEST_F(SdkManagerTest, DcInfoIsPooledAndRejectsADuplicateKey) {
    SDKManager::DC("ac", "k", "v");
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"DC(ac,k=v)"}));
    auto& pool = MirelFramework::MirelRef::PoolOf(typeid(DcInfo));
    // Two counts are needed: no record is still handed out, and one is held by the pool, so the
    // record was returned and not just dropped.
    EXPECT_EQ(pool.SpawnCount(), 0) << "the one-field form returns its record";
    EXPECT_EQ(pool.Count(), 1u);

    const auto info = DcInfo::create();
    EXPECT_TRUE(info->Data().empty()) << "a reused record starts empty";
    info->Add("a", "1");
    // The failed Add must leave the first value in place, so "a" is still "1" both in the record
    // and in the event sent from it.
    EXPECT_THROW(info->Add("a", "2"), engine::ArgumentError);
    EXPECT_EQ(info->Data().at("a"), "1");
    SDKManager::DC("ac2", *info);
    EXPECT_EQ(fake->calls.back(), "DC(ac2,a=1)");
    // Passing a record to DC does not give it back. The caller that created it disposes it, and
    // only then does the spawn count return to 0.
    info->Dispose();
    EXPECT_EQ(pool.SpawnCount(), 0);
    EXPECT_TRUE(DcInfo::create()->Data().empty());
}

// A loader that finds no module. The scripts here run from text given to Eval, so nothing is read
// from disk.
class NoModules : public script::ILoader {
public:
    bool FileExists(const std::string&) override { return false; }
    std::optional<std::string> ReadFile(const std::string&, std::string&) override { return std::nullopt; }
};

TEST_F(SdkManagerTest, ScriptsReceiveEventsAsNumberAndTypedArguments) {
    {
        script::Runtime runtime(std::make_shared<NoModules>());
        std::vector<std::string> errors;
        runtime.SetErrorHandler([&](const std::string& text) { errors.push_back(text); });
        // Fills out in order: the enum's number 15, "duplicate" from the rejected second Add, then
        // the fake's platform name. The handler set here stays in place and appends one more entry
        // when the event is raised below.
        runtime.Eval(R"js(
            globalThis.out = [];
            NibGame.SDKManager.Init();
            NibGame.SDKManager.sdkEventHandlerDelegate = (type, args) => out.push(type + ':' + args.Age);
            out.push(NibGame.SDKEventType.OnFetchUserRegionInfoResult);
            const d = NibGame.DcInfo.create();
            d.Add('k', 'v');
            try { d.Add('k', 'w'); } catch (e) { out.push('duplicate'); }
            NibGame.SDKManager.DC('ac', d);
            d.Dispose();
            out.push(NibGame.SDKManager.sdkClient.GetDcPlatform());
        )js",
                     "sdk.js");
        auto args = std::make_shared<UserRegionInfoEventArgs>();
        args->Age = 12;
        // Raised from C++ after the script has ended, so "15:12" comes last: 15 is the event's
        // number and 12 the Age read from the typed arguments.
        fake->OnFetchUserRegionInfoResultEvent.Raise(fake.get(), args);
        EXPECT_EQ(runtime.Eval<std::string>("out.join(',')", "out.js"), "15,duplicate,fake-platform,15:12");
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty vector.
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_EQ(fake->calls, (std::vector<std::string>{"InitDc()", "DC(ac,k=v)"}));
    }
}

TEST_F(SdkManagerTest, ARecordAScriptDisposedIgnoresAddAndDisposeSoNothingLeaksIntoTheNextEvent) {
    engine::CaptureSink log;
    {
        script::Runtime runtime(std::make_shared<NoModules>());
        std::vector<std::string> errors;
        runtime.SetErrorHandler([&](const std::string& text) { errors.push_back(text); });
        // The one-field DC at the end takes a record from the same pool. Had the late Add written
        // to the disposed record, "stale" could have gone out with that event, and a second return
        // could have put the same record into the pool twice.
        runtime.Eval(R"js(
            const d = NibGame.DcInfo.create();
            d.Add('a', '1');
            d.Dispose();
            d.Add('stale', 'x');
            d.Dispose();
            NibGame.SDKManager.DC('ac', 'k', 'v');
        )js",
                     "sdk.js");
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"DC(ac,k=v)"}));
    // Misuse after disposal is reported as a warning, once for each call, and does not throw into
    // the script, which is why the script runs on to its DC call.
    EXPECT_EQ(log.Count(engine::LogKind::Warning, "DcInfo.Add: the record was disposed"), 1u);
    EXPECT_EQ(log.Count(engine::LogKind::Warning, "DcInfo.Dispose: the record was disposed already"), 1u);
    EXPECT_EQ(MirelFramework::MirelRef::PoolOf(typeid(DcInfo)).Count(), 1u);
}

} // namespace
