/*
 * Exercises the receiver that turns native JSON callback texts into typed events. Many tests hand
 * a text straight to ForwardEvent and check which event is raised and how its fields were read;
 * the later ones send through engine::NativeMessages, where delivery waits for player.Step() and
 * runs on the main thread. A table pairs sample texts with checks of their arguments and serves
 * both the test with subscribers and the one without. Handlers refer to local variables of the
 * tests, so raises must happen while those variables live.
 */
#include "sdk/api/receiver/wy_game_sdk.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/native_messages.h"
#include "platform/engine/scene_object.h"
#include "tests/support/engine/stepped_player.h"

namespace {

using namespace WySdk::Api;

// Puts a receiver on an object named kObjectName, the name that the message tests send to. The
// object is held by a shared pointer while receiver is a plain pointer to its component, so a test
// that destroys the object does not touch receiver afterwards.
class WyGameSDKTest : public nibtest::PlayerTest {
protected:
    WyGameSDKTest() {
        object = engine::SceneObject::Create(WyGameSDK::kObjectName);
        receiver = object->AddComponent<WyGameSDK>();
    }

    // Counts every raise of every event of the receiver.
    static void CountAll(WyGameSDK& r, int& total) {
        // A generic lambda is needed because the events carry different argument types. The inner
        // handler keeps a reference to total and is not unsubscribed, so the counter has to live
        // as long as events can be raised on r.
        auto count = [&total](auto& event) { event.Subscribe([&total](Sender, const auto&) { ++total; }); };
        // The list is kept by hand. In the table test an event missing here shows up as a total of
        // 0 instead of 1, but in a test that expects 0 a stray raise of it would go unnoticed. A
        // new event therefore has to be added here as well.
        count(r.OnLogin()), count(r.OnLogout()), count(r.OnSwitchAccount()), count(r.OnSwitchSDKAccount());
        count(r.OnGetVarifiedInfo()), count(r.OnQueryRealName()), count(r.OnRealNameVerification());
        count(r.OnExitGame()), count(r.OnRequestPermissionResult()), count(r.OnLocalNotificationResult());
        count(r.OnNotificationResult()), count(r.OnShareResult()), count(r.OnUpdateResult());
        count(r.OnDownLoadResult()), count(r.OnLimitNotify()), count(r.OnBindAccount()),
            count(r.OnUnBindAccount());
        count(r.OnFetchMobileCodeResult()), count(r.OnIpInfoResult()), count(r.OnABTestResult());
        count(r.OnABBatchTestResult()), count(r.OnAuditResult()), count(r.OnNfcInfoResult());
        count(r.OnAntiPopUpResult()), count(r.OnGpsInfoResult()), count(r.OnAuthResult()),
            count(r.OnAuthPopUpResult());
        count(r.OnOpenWebResult()), count(r.OnNetWorkResult()), count(r.OnHeadphonesLinkResult());
        count(r.OnGetVerifyCodeResult()), count(r.OnVerifyCodeResult()), count(r.OnScreenRecordingResult());
        count(r.OnScreenshotResult()), count(r.OnLifecycleChange()), count(r.OnGetChannelUserInfoResult());
        count(r.OnMemoryUsageResult()), count(r.OnBatteryEntityDidChangeResult()),
            count(r.OnAddFavoritesResult());
        count(r.OnAdResult()), count(r.OnQrCodeResult()), count(r.OnShareListener());
        count(r.OnWindowSizeChangedResult()), count(r.OnGetEmailCodeResult()), count(r.OnSavePinResult());
        count(r.OnVerifyPinResult()), count(r.OnResetPinResult()), count(r.OnGetMailResult());
        count(r.OnQueryAgeLimitInfoResult()), count(r.OnReportUserAgeResult()),
            count(r.OnFetchUserRegionInfoResult());
    }

    std::shared_ptr<engine::SceneObject> object;
    WyGameSDK* receiver = nullptr;
};

// Subscribes a handler that checks the sender, then the arguments, and counts its calls.
template <class T, class Check>
void Expect(ResultEventList<T>& event, const WyGameSDK* r, int& hits, Check check) {
    event.Subscribe([r, &hits, check](Sender sender, const std::shared_ptr<T>& args) {
        EXPECT_EQ(sender, static_cast<Sender>(r));
        // On null this leaves the handler before ++hits, so the caller's count fails too. A
        // failing ASSERT inside check leaves only check, and the hit is still counted.
        ASSERT_NE(args, nullptr);
        check(*args);
        ++hits;
    });
}

// One callback text and the function that subscribes its check. The function takes the receiver
// and the counter as parameters, so rows exist independently of any receiver; it has to run before
// the text is forwarded.
struct EventCase {
    std::string text;
    std::function<void(WyGameSDK&, int&)> expect;
};

// Makes the expect function of a row, with the arguments visible to body as a. The body is a
// single macro argument: its statements are separated by semicolons, the last one is supplied
// here, and a comma may stand only inside parentheses, otherwise the preprocessor would split the
// body. The lambdas capture nothing, so body can use only a and names from namespace scope.
#define ON(Event, Args, body)                                                                                \
    [](WyGameSDK& r, int& hits) { Expect<Args>(r.Event(), &r, hits, [](const Args& a) { body; }); }

// Shared by the five rows that are built on kAccount, so that all account events are held to the
// same field mapping.
void CheckAccount(const AccountEventArgs& a) {
    EXPECT_EQ(a.States, 1);
    EXPECT_EQ(a.ErrMsg, "e");
    EXPECT_EQ(a.ChannelUid, "cu");
    EXPECT_EQ(a.LoginSource, "ls");
    EXPECT_EQ(a.ChannelName, "cn");
    // Has to be an ASSERT, because the lines below dereference the optional.
    ASSERT_TRUE(a.UserInfo.has_value());
    EXPECT_EQ(a.UserInfo->sdkUid, "u1");
    // The nested text has no channelToken, and a missing text field reads as empty.
    EXPECT_EQ(a.UserInfo->channelToken, "");
}

// The tail of an account text: it starts with a comma and brings the closing brace, so it can
// directly follow the event name. UserInfo is JSON inside a JSON string, hence the escaped quotes,
// and takes a second parse to become a record.
const std::string kAccount =
    R"(,"States":1,"ErrMsg":"e","ChannelUid":"cu","LoginSource":"ls","ChannelName":"cn","UserInfo":"{\"sdkUid\":\"u1\"}"})";

// Rows mix bare and quoted values on purpose: SoFarBytes "10" and TotalBytes 20 must both arrive
// as numbers. Some leave keys out to check defaults, such as Adult 2 in the OnQueryRealName row
// and Height 0 beside Width 800. The name in the text is not always that of the event:
// OnFetchMobileCode raises OnFetchMobileCodeResult, OnWindowSizeChanged raises
// OnWindowSizeChangedResult, and OnShareTimeLine and OnShareAppMessage both raise OnShareListener,
// which tells them apart by ShareName.
std::vector<EventCase> EveryEventName() {
    // A few rows guard a particular mapping. OnLocalNotificationResult carries two keys that
    // differ only in the case of the first letter, and the lower-case one wins with 42 over 7. In
    // OnGetEmailCodeResult the Message field is filled from ErrMsg, so "e" is expected and not
    // "no"; its ExpireTime of 8589934592 is 2^33 and would not fit into 32 bits. An unreadable Age
    // of "abc" becomes 0, and the AdType text "Banner" becomes Unknown, while "OnShow" is
    // recognised by name.
    return {
        {R"({"EventName":"OnLogin")" + kAccount, ON(OnLogin, AccountEventArgs, CheckAccount(a))},
        {R"({"EventName":"OnLogout")" + kAccount, ON(OnLogout, AccountEventArgs, CheckAccount(a))},
        {R"({"EventName":"OnSwitchAccount")" + kAccount,
         ON(OnSwitchAccount, AccountEventArgs, CheckAccount(a))},
        {R"({"EventName":"OnSwitchSDKAccount")" + kAccount,
         ON(OnSwitchSDKAccount, AccountEventArgs, CheckAccount(a))},
        {R"({"EventName":"OnVerifyCodeResult")" + kAccount,
         ON(OnVerifyCodeResult, AccountEventArgs, CheckAccount(a))},
        {R"({"EventName":"OnGetVarifiedInfo","Varified":"true","Adult":"1","Age":17,"Code":"3"})",
         ON(OnGetVarifiedInfo, VerifiedEventArgs, EXPECT_TRUE(a.Varified); EXPECT_EQ(a.Adult, 1);
            EXPECT_EQ(a.Age, 17); EXPECT_EQ(a.Code, 3))},
        {R"({"EventName":"OnRealNameVerification","Adult":0})",
         ON(OnRealNameVerification, VerifiedEventArgs, EXPECT_FALSE(a.Varified); EXPECT_EQ(a.Adult, 0))},
        {R"({"EventName":"OnQueryRealName","Varified":"true","Age":20,"PopupInfo":"{\"title\":\"t\",\"url\":\"u\"}"})",
         ON(OnQueryRealName, QueryRealNameEventArgs, EXPECT_TRUE(a.Varified); EXPECT_EQ(a.Adult, 2);
            EXPECT_EQ(a.Age, 20); ASSERT_TRUE(a.PopupInfo.has_value()); EXPECT_EQ(a.PopupInfo->title, "t");
            EXPECT_EQ(a.PopupInfo->url, "u"))},
        {R"({"EventName":"OnExitGame","States":"2","isShow":"true"})",
         ON(OnExitGame, ExitEventArgs, EXPECT_EQ(a.States, 2); EXPECT_TRUE(a.isShow))},
        {R"({"EventName":"OnRequestPermissionResult","States":1,"Granted":"CAMERA"})",
         ON(OnRequestPermissionResult, PermissionEventArgs, EXPECT_EQ(a.States, 1);
            EXPECT_EQ(a.Granted, "CAMERA"))},
        {R"({"EventName":"OnLocalNotificationResult","States":1,"localNotificationId":"42","LocalNotificationId":7})",
         ON(OnLocalNotificationResult, LocalNotificationEventArgs, EXPECT_EQ(a.LocalNotificationId, 42))},
        {R"({"EventName":"OnNotificationResult","Message":"m"})",
         ON(OnNotificationResult, NotifyEventArgs, EXPECT_EQ(a.Message, "m"))},
        {R"({"EventName":"OnShareResult","States":1,"Message":"m"})",
         ON(OnShareResult, ShareEventArgs, EXPECT_EQ(a.States, 1); EXPECT_EQ(a.Message, "m"))},
        {R"({"EventName":"OnUpdateResult","States":1,"SoFarBytes":"10","TotalBytes":20})",
         ON(OnUpdateResult, UpdateEventArgs, EXPECT_EQ(a.SoFarBytes, 10); EXPECT_EQ(a.TotalBytes, 20))},
        {R"({"EventName":"OnDownLoadResult","States":-1})",
         ON(OnDownLoadResult, DownLoadEventArgs, EXPECT_EQ(a.States, -1))},
        {R"({"EventName":"OnLimitNotify","NotifyInfo":"{\"type\":2,\"title\":\"t\",\"remainGameTime\":600}"})",
         ON(OnLimitNotify, LimitNotifyEventArgs, ASSERT_TRUE(a.NotifyInfo.has_value());
            EXPECT_EQ(a.NotifyInfo->type, 2); EXPECT_EQ(a.NotifyInfo->title, "t");
            EXPECT_EQ(a.NotifyInfo->remainGameTime, 600))},
        {R"({"EventName":"OnBindAccount","States":1,"ErrMsg":"e","ChannelUid":"cu","ChannelName":"cn","UserInfo":"{\"unionid\":\"x\"}"})",
         ON(OnBindAccount, BindAccountEventArgs, EXPECT_EQ(a.ErrMsg, "e"); EXPECT_EQ(a.ChannelUid, "cu");
            EXPECT_EQ(a.ChannelName, "cn"); ASSERT_TRUE(a.UserInfo.has_value());
            EXPECT_EQ(a.UserInfo->unionid, "x"))},
        {R"({"EventName":"OnUnBindAccount","States":1,"ErrMsg":"e"})",
         ON(OnUnBindAccount, UnBindAccountEventArgs, EXPECT_EQ(a.States, 1); EXPECT_EQ(a.ErrMsg, "e"))},
        {R"({"EventName":"OnFetchMobileCode","States":1,"ErrMsg":"e","CoolDownSeconds":60,"CodeLength":"6"})",
         ON(OnFetchMobileCodeResult, WyFetchMobileCodeEventArgs, EXPECT_EQ(a.ErrMsg, "e");
            EXPECT_EQ(a.CoolDownSeconds, 60); EXPECT_EQ(a.CodeLength, 6))},
        {R"({"EventName":"OnIpInfoResult","States":1,"IpInfo":"{\"isp\":\"i\",\"routes\":\"r\"}"})",
         ON(OnIpInfoResult, IpInfoEventArgs, ASSERT_TRUE(a.IpInfo.has_value()); EXPECT_EQ(a.IpInfo->isp, "i");
            EXPECT_EQ(a.IpInfo->routes, "r"))},
        {R"({"EventName":"OnNfcInfoResult","States":1,"Data":"d","Message":"m","Varify":"1","NfcUid":"n"})",
         ON(OnNfcInfoResult, NfcInfoEventArgs, EXPECT_EQ(a.Data, "d"); EXPECT_EQ(a.Message, "m");
            EXPECT_EQ(a.Varify, 1); EXPECT_EQ(a.NfcUid, "n"))},
        {R"({"EventName":"OnAntiPopUpResult","States":3})",
         ON(OnAntiPopUpResult, AntiPopUpEventArgs, EXPECT_EQ(a.States, 3))},
        {R"({"EventName":"OnGpsInfoResult","States":1,"Message":"m","GpsInfo":"{\"city\":\"c\"}"})",
         ON(OnGpsInfoResult, GpsInfoEventArgs, EXPECT_EQ(a.Message, "m"); ASSERT_TRUE(a.GpsInfo.has_value());
            EXPECT_EQ(a.GpsInfo->city, "c"))},
        {R"({"EventName":"OnAuthResult","States":1,"Message":"m"})",
         ON(OnAuthResult, AuthEventArgs, EXPECT_EQ(a.Message, "m"))},
        {R"({"EventName":"OnAuthPopUpResult","States":1})",
         ON(OnAuthPopUpResult, AuthPopUpEventArgs, EXPECT_EQ(a.States, 1))},
        {R"({"EventName":"OnOpenWebResult","States":1,"Message":"m"})",
         ON(OnOpenWebResult, OpenWebEventArgs, EXPECT_EQ(a.Message, "m"))},
        {R"({"EventName":"OnNetWorkResult","States":1,"Type":"wifi"})",
         ON(OnNetWorkResult, NetworkEventArgs, EXPECT_EQ(a.Type, "wifi"))},
        {R"({"EventName":"OnHeadphonesLinkResult","LinkStates":1,"Type":"bt"})",
         ON(OnHeadphonesLinkResult, WyHeadphonesEventArgs, EXPECT_EQ(a.LinkStates, 1);
            EXPECT_EQ(a.Type, "bt"))},
        {R"({"EventName":"OnABTestResult","States":"1","Message":"{\"paramKey\":\"k\",\"isDebug\":true}","requestId":"r"})",
         ON(OnABTestResult, ABTestEventArgs, EXPECT_EQ(a.requestId, "r");
            ASSERT_TRUE(a.ABTestInfo.has_value()); EXPECT_EQ(a.ABTestInfo->paramKey, "k");
            EXPECT_TRUE(a.ABTestInfo->isDebug))},
        {R"({"EventName":"OnABBatchTestResult","States":1,"Message":"{\"appId\":\"a\",\"results\":[{\"paramKey\":\"k\"}]}","requestId":"r"})",
         ON(OnABBatchTestResult, ABBatchTestEventArgs, EXPECT_EQ(a.requestId, "r");
            ASSERT_TRUE(a.ABBatchTestResults.has_value()); EXPECT_EQ(a.ABBatchTestResults->appId, "a");
            ASSERT_TRUE(a.ABBatchTestResults->results.has_value());
            ASSERT_EQ(a.ABBatchTestResults->results->size(), 1u);
            EXPECT_EQ(a.ABBatchTestResults->results->at(0).paramKey, "k"))},
        {R"({"EventName":"OnAuditResult","States":1,"RiskLevel":"low","Message":"m","apiRequestId":"q"})",
         ON(OnAuditResult, AuditEventArgs, EXPECT_EQ(a.RiskLevel, "low"); EXPECT_EQ(a.apiRequestId, "q"))},
        {R"({"EventName":"OnGetVerifyCodeResult","States":1,"ErrMsg":"e","LoginSource":"l","ChannelName":"c","CoolDownSeconds":5,"CodeLength":4})",
         ON(OnGetVerifyCodeResult, VerifyCodeEventArgs, EXPECT_EQ(a.LoginSource, "l");
            EXPECT_EQ(a.ChannelName, "c"); EXPECT_EQ(a.CoolDownSeconds, 5); EXPECT_EQ(a.CodeLength, 4))},
        {R"({"EventName":"OnScreenRecordingResult","States":1,"Message":"m","RecordVideoResult":"{\"videoPath\":\"p\",\"videoDuration\":9}"})",
         ON(OnScreenRecordingResult, ScreenRecordingEventArgs, ASSERT_TRUE(a.RecordVideoResult.has_value());
            EXPECT_EQ(a.RecordVideoResult->videoPath, "p");
            EXPECT_EQ(a.RecordVideoResult->videoDuration, 9))},
        {R"({"EventName":"OnScreenshotResult","States":1,"ErrMsg":"e","ImageFilePath":"f"})",
         ON(OnScreenshotResult, WySDKScreenshotEventArgs, EXPECT_EQ(a.ImageFilePath, "f"))},
        {R"({"EventName":"OnGetEmailCodeResult","States":1,"ErrMsg":"e","Message":"no","ExpireTime":"8589934592","CooldownTime":30})",
         ON(OnGetEmailCodeResult, GetEmailCodeEventArgs, EXPECT_EQ(a.Message, "e");
            EXPECT_EQ(a.ExpireTime, 8589934592); EXPECT_EQ(a.CooldownTime, 30))},
        {R"({"EventName":"OnSavePinResult","States":1,"ErrMsg":"e","Pin":"1234"})",
         ON(OnSavePinResult, PinEventArgs, EXPECT_EQ(a.Message, "e"); EXPECT_EQ(a.Pin, "1234"))},
        {R"({"EventName":"OnResetPinResult","States":1,"ErrMsg":"e","Pin":"9"})",
         ON(OnResetPinResult, PinEventArgs, EXPECT_EQ(a.Message, "e"); EXPECT_EQ(a.Pin, "9"))},
        {R"({"EventName":"OnGetMailResult","States":1,"ErrMsg":"e","Mail":"a@b"})",
         ON(OnGetMailResult, MailEventArgs, EXPECT_EQ(a.Message, "e"); EXPECT_EQ(a.Mail, "a@b"))},
        {R"({"EventName":"OnReportUserAgeResult","States":1,"ErrMsg":"e","ParentalControls":"true","RemainingMonthlyAmount":"50"})",
         ON(OnReportUserAgeResult, AgeLimitEventArgs, EXPECT_EQ(a.Message, "e");
            EXPECT_TRUE(a.ParentalControls); EXPECT_EQ(a.RemainingMonthlyAmount, "50"))},
        {R"({"EventName":"OnQueryAgeLimitInfoResult","States":1,"ErrMsg":"e","ParentalControls":"false"})",
         ON(OnQueryAgeLimitInfoResult, AgeLimitEventArgs, EXPECT_EQ(a.Message, "e");
            EXPECT_FALSE(a.ParentalControls))},
        {R"({"EventName":"OnFetchUserRegionInfoResult","States":1,"ErrMsg":"e","Age":"abc","Country":"DE","IsReported":"true"})",
         ON(OnFetchUserRegionInfoResult, UserRegionInfoEventArgs, EXPECT_EQ(a.Message, "e");
            EXPECT_EQ(a.Age, 0); EXPECT_EQ(a.LimitedAge, 0); EXPECT_EQ(a.Country, "DE");
            EXPECT_TRUE(a.IsReported))},
        {R"({"EventName":"OnVerifyPinResult","States":1,"ErrMsg":"e"})",
         ON(OnVerifyPinResult, AntiAddictionEventArgs, EXPECT_EQ(a.Message, "e"))},
        {R"({"EventName":"OnLifecycleChange","IsForeground":"true","ExtraParam":"x"})",
         ON(OnLifecycleChange, LifecycleChangeEventArgs, EXPECT_TRUE(a.IsForeground);
            EXPECT_EQ(a.ExtraParam, "x"))},
        {R"({"EventName":"OnGetChannelUserInfoResult","States":1})",
         ON(OnGetChannelUserInfoResult, GetChannelUserInfoEventArgs, EXPECT_EQ(a.ErrMsg, "");
            EXPECT_FALSE(a.UserInfo.has_value()))},
        {R"({"EventName":"OnQrCodeResult","States":1,"CodeInfo":"q"})",
         ON(OnQrCodeResult, QrCodeEventArgs, EXPECT_EQ(a.CodeInfo, "q"))},
        {R"({"EventName":"OnWindowSizeChanged","Width":800})",
         ON(OnWindowSizeChangedResult, WindowSizeEventArgs, EXPECT_EQ(a.States, 0); EXPECT_EQ(a.Width, 800);
            EXPECT_EQ(a.Height, 0))},
        {R"({"EventName":"OnMemoryUsageResult","MemoryUsageInfo":"-5"})",
         ON(OnMemoryUsageResult, MemoryUsageEventArgs, EXPECT_EQ(a.MemoryUsageInfo, -5))},
        {R"({"EventName":"OnBatteryEntityDidChangeResult","States":1,"BatteryLevel":"80","IsBatteryLowPowerMode":"true","BatteryState":"Charging"})",
         ON(OnBatteryEntityDidChangeResult, WyBatteryEntityEventArgs, EXPECT_EQ(a.BatteryLevel, "80");
            EXPECT_TRUE(a.IsBatteryLowPowerMode); EXPECT_EQ(a.BatteryState, "Charging"))},
        {R"({"EventName":"OnAddFavoritesResult","DisableForward":"true","ImageUrl":"i","Query":"q","Title":"t"})",
         ON(OnAddFavoritesResult, AddFavoritesEventArgs, EXPECT_TRUE(a.DisableForward);
            EXPECT_EQ(a.ImageUrl, "i"); EXPECT_EQ(a.Query, "q"); EXPECT_EQ(a.Title, "t"))},
        {R"({"EventName":"OnAdResult","States":1,"AdType":"Banner","AdId":"ad","AdResultEvent":"OnShow","AdResult":"ok"})",
         ON(OnAdResult, AdEventArgs, EXPECT_EQ(a.AdType, AdTypeEnum::Unknown); EXPECT_EQ(a.AdId, "ad");
            EXPECT_EQ(a.AdResultEvent, AdResultEventEnum::OnShow); EXPECT_EQ(a.AdResult, "ok"))},
        {R"({"EventName":"OnShareTimeLine","EventId":"7"})",
         ON(OnShareListener, ShareListenerEventArgs, EXPECT_EQ(a.ShareName, "OnShareTimeLine");
            EXPECT_EQ(a.EventId, "7"); EXPECT_EQ(a.EventData, ""))},
        {R"({"EventName":"OnShareAppMessage","EventId":"8","EventData":"d"})",
         ON(OnShareListener, ShareListenerEventArgs, EXPECT_EQ(a.ShareName, "OnShareAppMessage");
            EXPECT_EQ(a.EventData, "d"))},
    };
}

TEST_F(WyGameSDKTest, EveryEventNameRaisesItsEventOnceWithItsFields) {
    const auto cases = EveryEventName();
    // Fixes the size of the table, so a row that gets lost is noticed instead of silently reducing
    // the coverage.
    EXPECT_EQ(cases.size(), 52u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new receiver for each row keeps the handlers of earlier rows out of the counts. Those
        // handlers also refer to counters that are gone by then.
        auto fresh = engine::SceneObject::Create("probe");
        WyGameSDK* r = fresh->AddComponent<WyGameSDK>();
        int total = 0;
        CountAll(*r, total);
        int hits = 0;
        c.expect(*r, hits);
        r->ForwardEvent(c.text);
        // The two counts work together: hits shows that the intended event was raised with
        // arguments, and total shows that no other counted event was raised beside it.
        EXPECT_EQ(hits, 1);
        EXPECT_EQ(total, 1) << "exactly one event is raised";
        // Ends the probe while total and hits, to which its handlers refer, are still in scope.
        engine::DestroyImmediate(fresh.get());
    }
}

TEST_F(WyGameSDKTest, ValueFormsFollowTheReaderRules) {
    struct Case {
        std::string text;
        std::int32_t states;
    };
    // A whole number is accepted bare or as text, with surrounding spaces and a sign, so " -7 "
    // gives -7. 2.0 counts as 2, but 2.5 gives 0 and is not cut to 2. 2147483648 is one above the
    // largest std::int32_t and gives 0 instead of wrapping around. A boolean, null and text with
    // trailing characters give 0 as well; in all these cases the event is still raised.
    const std::vector<Case> states = {
        {R"({"EventName":"OnAuthPopUpResult","States":1})", 1},
        {R"({"EventName":"OnAuthPopUpResult","States":"1"})", 1},
        {R"({"EventName":"OnAuthPopUpResult","States":" -7 "})", -7},
        {R"({"EventName":"OnAuthPopUpResult","States":"+7"})", 7},
        {R"({"EventName":"OnAuthPopUpResult","States":2.0})", 2},
        {R"({"EventName":"OnAuthPopUpResult","States":2.5})", 0},
        {R"({"EventName":"OnAuthPopUpResult","States":"2147483648"})", 0},
        {R"({"EventName":"OnAuthPopUpResult","States":99999999999999999999})", 0},
        {R"({"EventName":"OnAuthPopUpResult","States":true})", 0},
        {R"({"EventName":"OnAuthPopUpResult","States":null})", 0},
        {R"({"EventName":"OnAuthPopUpResult","States":"1x"})", 0},
    };
    for (const auto& c : states) {
        SCOPED_TRACE(c.text);
        // -100 is not among the expected values, so an event that was never raised cannot pass as
        // a result of 0.
        std::int32_t seen = -100;
        const auto key = receiver->OnAuthPopUpResult().Subscribe(
            [&seen](Sender, const std::shared_ptr<AuthPopUpEventArgs>& a) { seen = a->States; });
        receiver->ForwardEvent(c.text);
        // The handler refers to this round's seen, so it has to be gone before the next round
        // raises the event again.
        receiver->OnAuthPopUpResult().Unsubscribe(key);
        EXPECT_EQ(seen, c.states);
    }

    struct BoolCase {
        std::string isShow;
        bool expected;
    };
    // isShow is pasted into the JSON as it stands, so the inner quotes decide between a boolean
    // and a text. Only the lower-case text "true" reads as true; the JSON boolean true does not.
    for (const BoolCase& c : std::vector<BoolCase>{
             {"true", false}, {"\"true\"", true}, {"\"True\"", false}, {"\"TRUE\"", false}}) {
        SCOPED_TRACE(c.isShow);
        // Starts at the opposite of the expected value, so the check fails if no event arrives.
        bool seen = !c.expected;
        const auto key = receiver->OnExitGame().Subscribe(
            [&seen](Sender, const std::shared_ptr<ExitEventArgs>& a) { seen = a->isShow; });
        receiver->ForwardEvent(R"({"EventName":"OnExitGame","isShow":)" + c.isShow + "}");
        receiver->OnExitGame().Unsubscribe(key);
        EXPECT_EQ(seen, c.expected);
    }
}

TEST_F(WyGameSDKTest, AdultIsTwoOnlyWhenAbsentAndRecordsAreNoneWhenEmptyOrBad) {
    std::vector<std::int32_t> adults;
    receiver->OnGetVarifiedInfo().Subscribe([&](Sender, const std::shared_ptr<VerifiedEventArgs>& a) {
        adults.push_back(a->Adult);
        EXPECT_FALSE(a->Varified);
        EXPECT_EQ(a->Age, 0);
        EXPECT_EQ(a->Code, 0);
    });
    receiver->ForwardEvent(R"({"EventName":"OnGetVarifiedInfo"})");
    receiver->ForwardEvent(R"({"EventName":"OnGetVarifiedInfo","Adult":null})");
    receiver->ForwardEvent(R"({"EventName":"OnGetVarifiedInfo","Adult":"x"})");
    // A missing Adult and a null one both give 2, whereas "x" is present but unreadable and gives
    // 0. The default of 2 thus stands for absence and does not cover bad input.
    EXPECT_EQ(adults, (std::vector<std::int32_t>{2, 2, 0}));

    std::vector<bool> hasUser;
    receiver->OnLogin().Subscribe([&](Sender, const std::shared_ptr<AccountEventArgs>& a) {
        hasUser.push_back(a->UserInfo.has_value());
    });
    receiver->ForwardEvent(R"({"EventName":"OnLogin","UserInfo":""})");
    receiver->ForwardEvent(R"({"EventName":"OnLogin","UserInfo":"not json"})");
    receiver->ForwardEvent(R"({"EventName":"OnLogin","UserInfo":"[1]"})");
    receiver->ForwardEvent(R"({"EventName":"OnLogin","UserInfo":"{}"})");
    // Empty text, text that is not JSON and a JSON array leave UserInfo unset, yet OnLogin is
    // raised each time. "{}" is an object, so the record exists although it names no field;
    // has_value() therefore does not tell whether there is a user id.
    EXPECT_EQ(hasUser, (std::vector<bool>{false, false, false, true}));
}

TEST_F(WyGameSDKTest, ABTestInfoOnlyWhenStatesIsExactlyTheTextOne) {
    std::vector<bool> parsed;
    receiver->OnABTestResult().Subscribe([&](Sender, const std::shared_ptr<ABTestEventArgs>& a) {
        parsed.push_back(a->ABTestInfo.has_value());
    });
    // The entries are raw JSON: "1" comes once quoted and once bare. Message is "{}" throughout,
    // which is enough for a record, so States alone decides.
    for (const char* states : {"0", "\"01\"", "\"1\"", "1"}) {
        receiver->ForwardEvent(std::string(R"({"EventName":"OnABTestResult","Message":"{}","States":)") +
                               states + "}");
    }
    // The bare number 1 counts like the text "1", but "01" does not: the match is on the text and
    // not on the numeric value.
    EXPECT_EQ(parsed, (std::vector<bool>{false, false, true, true}));
}

TEST_F(WyGameSDKTest, TextsThatSelectNothingRaiseNothing) {
    int total = 0;
    CountAll(*receiver, total);
    // The first texts are not JSON objects or have no usable name. Names are matched with their
    // case, so onLogin fails, and the two names ending in Result are those of the C++ events, not
    // the ones the callbacks use. A share text needs an EventId, and null counts as missing. The
    // five ad texts each leave out one required key, in turn States, AdType, AdId, AdResultEvent
    // and AdResult; unlike most events, which fill in defaults, an ad event is then not raised at
    // all.
    for (const char* text : {
             "",
             "[1,2]",
             "\"OnLogin\"",
             "{",
             R"({"States":1})",
             R"({"EventName":null})",
             R"({"EventName":"onLogin"})",
             R"({"EventName":"OnWindowSizeChangedResult"})",
             R"({"EventName":"OnFetchMobileCodeResult"})",
             R"({"EventName":"OnShareTimeLine","EventData":"d"})",
             R"({"EventName":"OnShareAppMessage","EventId":null})",
             R"({"EventName":"OnAdResult","AdType":"0","AdId":"a","AdResultEvent":"0","AdResult":"r"})",
             R"({"EventName":"OnAdResult","States":1,"AdId":"a","AdResultEvent":"0","AdResult":"r"})",
             R"({"EventName":"OnAdResult","States":1,"AdType":"0","AdResultEvent":"0","AdResult":"r"})",
             R"({"EventName":"OnAdResult","States":1,"AdType":"0","AdId":"a","AdResult":"r"})",
             R"({"EventName":"OnAdResult","States":1,"AdType":"0","AdId":"a","AdResultEvent":"0"})",
         }) {
        SCOPED_TRACE(text);
        receiver->ForwardEvent(text);
    }
    EXPECT_EQ(total, 0);
    EXPECT_TRUE(log.Entries().empty()) << "faulty callbacks are ignored silently";
}

TEST_F(WyGameSDKTest, EventsWithoutSubscribersAreSkipped) {
    // No subscriber anywhere: every name runs to the end without effect.
    for (const auto& c : EveryEventName()) {
        // Only the texts are used; the rows' expect functions would subscribe handlers and are
        // left uncalled.
        receiver->ForwardEvent(c.text);
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(WyGameSDKTest, InstanceIsTheFirstLiveReceiver) {
    EXPECT_EQ(WyGameSDK::Instance(), receiver);
    // The fixture sets no scene itself. The object has to sit in the scene that is kept across
    // loads, or a scene change would take the receiver with it.
    EXPECT_EQ(object->SceneName(), engine::kDontDestroyOnLoadScene);
    auto second = engine::SceneObject::Create("second");
    second->AddComponent<WyGameSDK>();
    EXPECT_EQ(WyGameSDK::Instance(), receiver);

    engine::DestroyImmediate(object.get());
    // The second receiver is still alive at this point, yet it does not move up. Only a receiver
    // added after the first one is gone takes its place, as the third one does below.
    EXPECT_EQ(WyGameSDK::Instance(), nullptr) << "a destroyed receiver is never handed out";
    auto third = engine::SceneObject::Create("third");
    WyGameSDK* next = third->AddComponent<WyGameSDK>();
    EXPECT_EQ(WyGameSDK::Instance(), next);
}

TEST_F(WyGameSDKTest, MessageFromAWorkerThreadIsRaisedOnTheMainThreadInALaterFrame) {
    std::vector<std::int32_t> seen;
    std::vector<bool> onMain;
    receiver->OnShareResult().Subscribe([&](Sender, const std::shared_ptr<ShareEventArgs>& a) {
        seen.push_back(a->States);
        onMain.push_back(engine::Log::IsMainThread());
    });
    std::thread worker([] {
        for (int i = 1; i <= 3; ++i) {
            engine::NativeMessages::Send(WyGameSDK::kObjectName, WyGameSDK::kMethodName,
                                         R"({"EventName":"OnShareResult","States":)" + std::to_string(i) +
                                             "}");
        }
    });
    worker.join();
    // The worker has been joined, so all three messages are already sent; the list is empty
    // because they wait for the frame, not because the worker is slow.
    EXPECT_TRUE(seen.empty()) << "nothing is delivered before the next frame";
    player.Step();
    // A single step delivers everything that is waiting, in the order of sending.
    EXPECT_EQ(seen, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(onMain, (std::vector<bool>{true, true, true}));
}

TEST_F(WyGameSDKTest, TheRouteReachesOnlyTheReceiver) {
    // The fixture's receiver already holds this pair of object and method name, so a second owner
    // is turned down.
    EXPECT_FALSE(engine::NativeMessages::Register(WyGameSDK::kObjectName, WyGameSDK::kMethodName, this,
                                                  [](const std::string&) {}))
        << "nobody else can take the SDK route";
    int hits = 0;
    receiver->OnAuthResult().Subscribe([&](Sender, const std::shared_ptr<AuthEventArgs>&) { ++hits; });
    // The first two messages each match only one half of the address and must be dropped; the
    // third matches both, which makes exactly one hit.
    engine::NativeMessages::Send(WyGameSDK::kObjectName, "OtherMethod", R"({"EventName":"OnAuthResult"})");
    engine::NativeMessages::Send("OtherObject", WyGameSDK::kMethodName, R"({"EventName":"OnAuthResult"})");
    engine::NativeMessages::Send(WyGameSDK::kObjectName, WyGameSDK::kMethodName,
                                 R"({"EventName":"OnAuthResult"})");
    player.Step();
    EXPECT_EQ(hits, 1);
    // The name occurs in each of the three texts, so this also covers the two messages that found
    // no target.
    EXPECT_FALSE(log.Contains("OnAuthResult")) << "callback texts are never logged";
}

TEST_F(WyGameSDKTest, AThrowingHandlerIsLoggedAndDeliveryGoesOn) {
    int calls = 0;
    receiver->OnAuthResult().Subscribe([&](Sender, const std::shared_ptr<AuthEventArgs>& a) {
        ++calls;
        if (a->States == 1) {
            throw std::runtime_error("handler failed");
        }
    });
    // A raw JSON member that is pasted into the message whose handler throws. Its value serves as
    // a marker: if the error path logged the callback text, the last check would find it.
    const char* token = R"("ErrMsg":"secret-token")";
    engine::NativeMessages::Send(WyGameSDK::kObjectName, WyGameSDK::kMethodName,
                                 std::string(R"({"EventName":"OnAuthResult","States":1,)") + token + "}");
    engine::NativeMessages::Send(WyGameSDK::kObjectName, WyGameSDK::kMethodName,
                                 R"({"EventName":"OnAuthResult","States":2})");
    player.Step();
    // Both messages come in the same step. The first handler call throws, so a count of 2 shows
    // that the exception did not stop the rest of the queue.
    EXPECT_EQ(calls, 2);
    // Exactly one entry, carrying the text of the exception itself.
    EXPECT_EQ(log.Count(engine::LogKind::Exception, "handler failed"), 1u);
    EXPECT_FALSE(log.Contains("secret-token"));
}

TEST_F(WyGameSDKTest, ADestroyedReceiverGetsNoMessages) {
    int hits = 0;
    receiver->OnAuthResult().Subscribe([&](Sender, const std::shared_ptr<AuthEventArgs>&) { ++hits; });
    // Sent while the receiver is still alive and destroyed before the frame that would deliver it,
    // so the target has to be looked at on delivery and not only on sending.
    engine::NativeMessages::Send(WyGameSDK::kObjectName, WyGameSDK::kMethodName,
                                 R"({"EventName":"OnAuthResult"})");
    engine::DestroyImmediate(object.get());
    player.Step();
    EXPECT_EQ(hits, 0);
    // Unlike a faulty callback text, which is ignored without a trace, a message that has lost its
    // receiver leaves a warning.
    EXPECT_TRUE(log.Contains(engine::LogKind::Warning, "no live receiver"));
}

} // namespace
