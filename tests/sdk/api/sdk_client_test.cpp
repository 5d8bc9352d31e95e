/*
 * Tests the SdkClient facade against a fake platform client. SdkClient::Instance() sets up the
 * facade, the WyGameSDK receiver and, through SdkClientFactory, the client. Operations then travel
 * from the facade to the client, and result events travel back to handlers subscribed on the
 * facade. The fixture supplies the shared state: fake is the client the factory hands out, builds
 * counts the builds and log captures engine messages. Tests of a detached facade arrange the
 * receiver or the builder before their first Instance() call, since that call decides the outcome.
 */
#include "sdk/api/sdk_client.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/player.h"
#include "platform/engine/scene_object.h"
#include "platform/script/binding.h"
#include "platform/script/runtime.h"
#include "sdk/android/sdk_client.h"
#include "sdk/api/receiver/wy_game_sdk.h"
#include "tests/support/sdk/fake_sdk_client.h"

namespace {

using namespace WySdk::Api;
using sdktest::FakeSdkClient;

using SdkClientTest = sdktest::FacadeTest;

// Two calls to Instance() have to share one set-up: the same address twice and a single build. The
// receiver is a component on a scene object named WyGameSDK, and the player finds that object by
// its name.
TEST_F(SdkClientTest, InstanceIsOneFacadeWithOneReceiverAndOneClient) {
    SdkClient& first = SdkClient::Instance();
    SdkClient& second = SdkClient::Instance();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(builds, 1);
    EXPECT_FALSE(first.IsDetached());
    WyGameSDK* receiver = WyGameSDK::Instance();
    ASSERT_NE(receiver, nullptr);
    EXPECT_EQ(receiver->Owner().Name(), "WyGameSDK");
    EXPECT_EQ(engine::Player::Get().FindObject("WyGameSDK"), &receiver->Owner());
}

// (facade event, client event, argument class) for the 44 relayed result events.
#define SDKTEST_RELAYED_EVENTS(X)                                                                            \
    X(OnLogin, OnLogin, AccountEventArgs)                                                                    \
    X(OnLogout, OnLogout, AccountEventArgs)                                                                  \
    X(OnLimitNotify, OnLimitNotify, LimitNotifyEventArgs)                                                    \
    X(OnSwitchAccount, OnSwitchAccount, AccountEventArgs)                                                    \
    X(OnSwitchSDKAccount, OnSwitchSDKAccount, AccountEventArgs)                                              \
    X(OnBindAccount, OnBindAccount, BindAccountEventArgs)                                                    \
    X(OnUnBindAccount, OnUnBindAccount, UnBindAccountEventArgs)                                              \
    X(OnGetVarifiedInfo, OnGetVarifiedInfo, VerifiedEventArgs)                                               \
    X(OnLocalNotificationResult, OnLocalNotificationResult, LocalNotificationEventArgs)                      \
    X(OnQueryRealName, OnQueryRealName, QueryRealNameEventArgs)                                              \
    X(OnRealNameVerification, OnRealNameVerification, VerifiedEventArgs)                                     \
    X(OnExitGame, OnExitGame, ExitEventArgs)                                                                 \
    X(OnRequestPermissionResult, OnRequestPermissionResult, PermissionEventArgs)                             \
    X(OnNotificationResult, OnNotificationResult, NotifyEventArgs)                                           \
    X(OnShareResult, OnShareResult, ShareEventArgs)                                                          \
    X(OnUpdateResult, OnUpdateResult, UpdateEventArgs)                                                       \
    X(OnDownLoadResult, OnDownLoadResult, DownLoadEventArgs)                                                 \
    X(OnFetchMobileCodeResult, OnFetchMobileCodeResult, WyFetchMobileCodeEventArgs)                          \
    X(OnIpInfoResult, OnIpInfoResult, IpInfoEventArgs)                                                       \
    X(OnABTestResult, OnABTestResult, ABTestEventArgs)                                                       \
    X(OnABBatchTestResult, OnABBatchTestResult, ABBatchTestEventArgs)                                        \
    X(OnAuditResult, OnAuditResult, AuditEventArgs)                                                          \
    X(OnGpsInfoResult, OnGpsInfoResult, GpsInfoEventArgs)                                                    \
    X(OnNfcInfoResult, OnNfcInfoResult, NfcInfoEventArgs)                                                    \
    X(OnAntiPopUpResult, OnAntiPopUpResult, AntiPopUpEventArgs)                                              \
    X(OnAuthResult, OnAuthResult, AuthEventArgs)                                                             \
    X(OnAuthPopUpResult, OnAuthPopUpResult, AuthPopUpEventArgs)                                              \
    X(OnOpenWebResult, OnOpenWebResult, OpenWebEventArgs)                                                    \
    X(OnNetWorkResult, OnNetWorkResult, NetworkEventArgs)                                                    \
    X(OnHeadphonesLinkResult, OnHeadphonesLinkResult, WyHeadphonesEventArgs)                                 \
    X(OnGetVerifyCodeResult, OnGetVerifyCodeResult, VerifyCodeEventArgs)                                     \
    X(OnVerifyCodeResult, OnVerifyCodeResult, AccountEventArgs)                                              \
    X(OnScreenRecordingResult, OnScreenRecordingResult, ScreenRecordingEventArgs)                            \
    X(OnScreenshotResult, OnScreenshotResult, WySDKScreenshotEventArgs)                                      \
    X(OnLifecycleChange, OnLifecycleChange, LifecycleChangeEventArgs)                                        \
    X(OnGetChannelUserInfoResult, OnGetChannelUserInfoResult, GetChannelUserInfoEventArgs)                   \
    X(OnQrCodeResult, OnQrCodeResult, QrCodeEventArgs)                                                       \
    X(OnMemoryUsageResult, OnMemoryUsageResult, MemoryUsageEventArgs)                                        \
    X(OnBatteryEntityDidChangeResult, OnBatteryEntityDidChangeResult, WyBatteryEntityEventArgs)              \
    X(OnAddFavoritesResult, OnAddFavoritesResult, AddFavoritesEventArgs)                                     \
    X(OnAdResult, OnAdResult, AdEventArgs)                                                                   \
    X(OnWindowSizeChanged, OnWindowSizeChangedResult, WindowSizeEventArgs)                                   \
    X(OnReportUserAgeResult, OnReportUserAgeResult, AgeLimitEventArgs)                                       \
    X(OnFetchUserRegionInfoResult, OnFetchUserRegionInfoResult, UserRegionInfoEventArgs)

// One row per relayed event: raise the client's event, see what the facade's handlers got.
struct RelayCase {
    // The facade event's name, put in the failure trace so that a failing row can be told from the
    // others.
    const char* name;
    // Subscribes to the facade event; records sender and argument object.
    std::function<void(SdkClient&, std::vector<std::pair<const void*, const void*>>&)> subscribe;
    // Raises the client event with a fresh argument object; returns that object.
    std::function<const void*(FakeSdkClient&)> raise;
};

// Expands the event table into one RelayCase per row. The facade and the client come in as
// parameters of the lambdas, so the table can be built without either. The client member's name is
// made by pasting Event onto the second column, so OnWindowSizeChangedResult becomes
// OnWindowSizeChangedResultEvent; that is the one row whose facade and client names differ.
std::vector<RelayCase> RelayCases() {
    std::vector<RelayCase> cases;
#define SDKTEST_RELAY_CASE(facadeEvent, clientEvent, Args)                                                   \
    cases.push_back({#facadeEvent,                                                                           \
                     [](SdkClient& facade, std::vector<std::pair<const void*, const void*>>& seen) {         \
                         facade.facadeEvent().Subscribe(                                                     \
                             [&seen](Sender sender, const std::shared_ptr<Args>& a) {                        \
                                 seen.emplace_back(sender, a.get());                                         \
                             });                                                                             \
                     },                                                                                      \
                     [](FakeSdkClient& client) -> const void* {                                              \
                         auto args = std::make_shared<Args>();                                               \
                         client.clientEvent##Event.Raise(&client, args);                                     \
                         return args.get();                                                                  \
                     }});
    SDKTEST_RELAYED_EVENTS(SDKTEST_RELAY_CASE)
#undef SDKTEST_RELAY_CASE
    return cases;
}

TEST_F(SdkClientTest, EveryRelayedEventReachesFacadeHandlersWithFacadeAsSenderAndTheSameArgs) {
    SdkClient& facade = SdkClient::Instance();
    const auto cases = RelayCases();
    // Catches a row dropped from the table by accident; the number has to change together with the
    // table.
    ASSERT_EQ(cases.size(), 44u);
    for (const RelayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The handler refers to this vector and nothing here unsubscribes it, so rows must not
        // repeat a client event: a later raise would reach a vector that is gone.
        std::vector<std::pair<const void*, const void*>> seen;
        c.raise(*fake); // no facade handler yet: nothing happens
        c.subscribe(facade, seen);
        // The argument object may already be released when raise returns, so its address is
        // compared and not followed.
        const void* args = c.raise(*fake);
        ASSERT_EQ(seen.size(), 1u);
        // The client raises the event with itself as sender, so finding the facade's address shows
        // that the facade replaces the sender while it passes on the same argument object.
        EXPECT_EQ(seen[0].first, &facade);
        EXPECT_EQ(seen[0].second, args);
    }
}

// Unlike the relayed events, the share listener returns a value: the client asks for a share and
// the functions subscribed on the facade answer. They run in the order of subscription, and the
// last answer wins.
TEST_F(SdkClientTest, ShareListenerAnswersWithTheLastFunctionOrAnEmptyShare) {
    SdkClient& facade = SdkClient::Instance();
    // Nobody has subscribed on the facade yet, so the reply is a share with an empty title instead
    // of no reply.
    EXPECT_EQ(fake->OnShareListenerEvent.Raise("n", nullptr)->shareTitle, "");

    std::vector<std::string> ran;
    const int data = 7;
    facade.OnShareListener().Subscribe([&](const std::string& name, const void* eventData) {
        // The event data is recognised by its address, which shows that the pointer reaches the
        // function unchanged.
        ran.push_back("first " + name + (eventData == &data ? " data" : ""));
        WyShareInfo info;
        info.shareTitle = "first";
        return info;
    });
    facade.OnShareListener().Subscribe([&](const std::string&, const void*) {
        ran.push_back("second");
        WyShareInfo info;
        info.shareTitle = "second";
        return info;
    });
    // Both functions run, as the ran list shows, although the share of the first one is dropped.
    EXPECT_EQ(fake->OnShareListenerEvent.Raise("n", &data)->shareTitle, "second");
    EXPECT_EQ(ran, (std::vector<std::string>{"first n data", "second"}));
}

// The fake writes these operations down as text, so one comparison checks which ones arrived, with
// which arguments and in what order. Two change name on the way: InitWithCallBack arrives as
// InitWithCallback, and SendABTestLockOperation as SendTestLockOperation.
TEST_F(SdkClientTest, OperationsReachTheClientIncludingTheRenamedOnes) {
    SdkClient& facade = SdkClient::Instance();
    facade.InitWithCallBack();
    facade.SendABTestLockOperation(WyABOperationRequestInfo{});
    facade.SetConsent(true, false);
    facade.FetchUserRegionInfo(true);
    facade.DC("ac", TextMap{{"k", "v"}});
    facade.Logout("ch", true);
    facade.RequestPermissions({"a"});
    facade.OpenSettingAuthorization();
    // RequestPermissions is recorded by the number of its entries, here 1, and the map given to DC
    // as key=value.
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"InitWithCallback()", "SendTestLockOperation()",
                                                     "SetConsent(true,false)", "FetchUserRegionInfo(true)",
                                                     "DC(ac,k=v)", "Logout(ch,true)", "RequestPermissions(1)",
                                                     "OpenSettingAuthorization()"}));
    EXPECT_EQ(facade.GetDeviceUdid(), "fake-udid");
    EXPECT_EQ(facade.GetDcPlatform(), "fake-platform");
    EXPECT_TRUE(facade.IsNotificationEnabled());
    // The fake answers differently for these two lists, so the pair of checks shows that both the
    // list and the answer get through the facade.
    EXPECT_TRUE(facade.HasPermissions({"a", "b"}));
    EXPECT_FALSE(facade.HasPermissions({"a"}));
    EXPECT_EQ(facade.GetBatteryState(), "Unknown") << "a base default passes through unchanged";
}

TEST_F(SdkClientTest, DcCommonEntityIsNoneForAnEmptyTextAndParsedOtherwise) {
    SdkClient& facade = SdkClient::Instance();
    // The fake's common info text is empty to begin with, which counts as no entity rather than as
    // an entity full of defaults.
    EXPECT_FALSE(facade.GetDcCommonEntity().has_value());
    // Setting the text after the first query and asking again also shows that the facade does not
    // hold on to the earlier empty answer. The JSON key dcseq_id fills the dcseqId field.
    fake->dcCommonInfo = R"({"udid":"u1","dcseq_id":12})";
    const auto entity = facade.GetDcCommonEntity();
    ASSERT_TRUE(entity.has_value());
    EXPECT_EQ(entity->udid, "u1");
    EXPECT_EQ(entity->dcseqId, 12);
}

TEST_F(SdkClientTest, AReceiverAlreadyPresentDetachesTheFacadeOntoBaseDefaults) {
    // The receiver has to be in the scene before Instance() first runs, because its presence at
    // that moment is what detaches the facade.
    auto existing = engine::SceneObject::Create("WyGameSDK");
    existing->AddComponent<WyGameSDK>();

    SdkClient& facade = SdkClient::Instance();
    EXPECT_TRUE(facade.IsDetached());
    EXPECT_EQ(builds, 0) << "no platform client is built";
    EXPECT_EQ(log.Count(engine::LogKind::Warning, "Please remove WyGameSDK from your scene."), 1u);
    // The receiver found in the scene stays the current one; the facade does not put its own in
    // its place.
    EXPECT_EQ(&WyGameSDK::Instance()->Owner(), existing.get());

    // The answers now come from the base class: an empty udid and no notifications, where the fake
    // would have given fake-udid and true.
    EXPECT_EQ(facade.GetDeviceUdid(), "");
    EXPECT_EQ(facade.GetBatteryState(), "Unknown");
    EXPECT_FALSE(facade.IsNotificationEnabled());
    // This is the fourth operation on the detached facade, after three queries, and the log still
    // holds a single detached warning.
    facade.Login("ch");
    EXPECT_EQ(log.Count(engine::LogKind::Warning, "detached"), 1u) << "the detached warning comes once";

    engine::Log::Error("not forwarded");
    // The empty list also shows that the Login call above did not reach the fake.
    EXPECT_TRUE(fake->calls.empty()) << "no log hook without a client";
}

TEST_F(SdkClientTest, TheFactoryBuildsWithTheProgramsBuilderUnlessATestPutsItsOwnInFront) {
    SdkClient::Instance(); // the Android client wants the receiver
    // As nibgame installs it.
    SdkClientFactory::SetBuilder([] { return std::make_shared<WySdk::Android::SdkClient>(); });
    // The test builder wins even though the program's builder was set after it.
    EXPECT_EQ(SdkClientFactory::BuildSdkClient(), fake);
    // Null takes the test builder away, so the factory falls through to the program's builder and
    // yields an Android client.
    SdkClientFactory::SetBuilderForTests(nullptr);
    const auto client = SdkClientFactory::BuildSdkClient();
    EXPECT_NE(dynamic_cast<WySdk::Android::SdkClient*>(client.get()), nullptr);
    // With neither builder left, the factory returns null instead of throwing.
    SdkClientFactory::SetBuilder(nullptr);
    EXPECT_EQ(SdkClientFactory::BuildSdkClient(), nullptr);
}

// The other way to end up detached: no receiver is in the way, but the factory returns no client.
// The warning text differs from the one for an existing receiver, so the log tells the two causes
// apart.
TEST_F(SdkClientTest, WithoutABuilderTheFacadeRunsOnBaseDefaults) {
    SdkClientFactory::SetBuilderForTests(nullptr);
    SdkClient& facade = SdkClient::Instance();
    EXPECT_TRUE(facade.IsDetached());
    EXPECT_TRUE(log.Contains(engine::LogKind::Warning, "the factory built no platform client"));
    EXPECT_EQ(facade.GetDeviceUdid(), "");
}

// A loader without files, for a runtime whose scripts need nothing but the bound classes. It
// reports a file as absent and returns no content, so a script run with it cannot load modules.
class NoModules : public script::ILoader {
public:
    bool FileExists(const std::string&) override { return false; }
    std::optional<std::string> ReadFile(const std::string&, std::string&) override { return std::nullopt; }
};

// Runs scripts against the bound facade and checks both directions: the calls that the fake
// recorded and the values that the script got back.
TEST_F(SdkClientTest, ScriptsCallTheFacadeWithRecordsTheyFill) {
    {
        script::Runtime runtime(std::make_shared<NoModules>());
        std::vector<std::string> errors;
        // Script errors are collected here so that the check after the run can show the first one.
        runtime.SetErrorHandler([&](const std::string& text) { errors.push_back(text); });
        runtime.Eval(R"js(
            const sdk = WySdk.Api.SdkClient.Instance;
            const role = new WySdk.Api.WySubmitUserInfo();
            role.userID = 'u7';
            sdk.SubmitRoleData(role);
            sdk.SubmitRoleData(null);
            sdk.SetConsent(true, false);
            sdk.Logout();
            sdk.Logout('ch', true);
            globalThis.answer = [sdk.GetDcPlatform(), sdk.HasPermissions(['a', 'b']),
                                 WySdk.Api.Wypermissions.CAMERA].join(',');
        )js",
                     "facade.js");
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        // The first script left its result on globalThis, which lets this separate Eval read it by
        // name. Joining turns a text, a boolean and a constant into one text to compare.
        EXPECT_EQ(runtime.Eval<std::string>("answer", "answer.js"),
                  "fake-platform,true,android.permission.CAMERA");
        // A null record still reaches the client and is recorded with an empty user ID. The two
        // Logout entries show that scripts can use both the form without arguments and the one
        // with two.
        EXPECT_EQ(fake->calls,
                  (std::vector<std::string>{"SubmitRoleData(u7)", "SubmitRoleData()",
                                            "SetConsent(true,false)", "Logout()", "Logout(ch,true)"}));

        // A nested record reads as a copy; absent reads as null.
        auto account = std::make_shared<AccountEventArgs>();
        account->UserInfo = WyUserInfo{};
        account->UserInfo->sdkUid = "s1";
        // Turns the script function into a C++ callable. It is declared after the runtime and is
        // therefore destroyed before it.
        const auto read = runtime.Eval<std::function<std::string(std::shared_ptr<AccountEventArgs>)>>(
            "(a) => a.UserInfo === null ? 'none' : a.UserInfo.sdkUid", "read.js");
        EXPECT_EQ(read(account), "s1");
        // Clearing the optional on the same object changes the next answer to none, so the script
        // reads the member at the time of the call.
        account->UserInfo.reset();
        EXPECT_EQ(read(account), "none");
    }
}

} // namespace
