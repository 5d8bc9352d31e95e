/*
 * The Android client is checked against a recording fake of its Java bridge. Calls go out from the
 * client to the fake, and the tests compare each one as a line holding the Java signature and the
 * arguments. Events come in the other way: a message given to the receiver is raised there,
 * relayed by the client and seen by the test's subscribers. UseRecordingBridge has to come first
 * in a test, because it registers the fake and then builds the client that uses it. Calls made
 * from another thread wait in a queue until the player steps.
 */
#include "sdk/android/sdk_client.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/android/player_class.h"
#include "platform/engine/record.h"
#include "sdk/api/debug/debuger.h"
#include "tests/sdk/android/android_client_fixture.h"

namespace {

using namespace WySdk::Api;
using androidtest::AndroidClientTest;
using androidtest::Describe;
using WySdk::Android::SdkClient;

// One line of a call table: what to run on the client and the single Java call it must produce.
struct Row {
    // Names the row in failure messages and has no part in the check.
    std::string operation;
    std::function<void(SdkClient&)> call;
    std::string expected; // Describe() of the one Java call
};

// Runs each row on a fresh recording and expects exactly its one call.
void ExpectCalls(android::RecordingNativeClass& bridge, SdkClient& client, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        // Drops what the previous row recorded, so the count below belongs to this row alone.
        bridge.Clear();
        row.call(client);
        const auto calls = bridge.Calls();
        // Exactly one, so both a call that was never made and a doubled one fail. The assertion
        // leaves this helper at once, which also protects the index below and means that rows
        // after a bad count are not run.
        ASSERT_EQ(calls.size(), 1u) << row.operation;
        // Signature and values are compared together. Logout("Dummy", true) must read as `void
        // logout(String, boolean) <- "Dummy", true`, so picking the wrong Java overload fails even
        // if the values are right.
        EXPECT_EQ(Describe(calls[0]), row.expected) << row.operation;
    }
}

// The table fixes the contract with the Java side. Several Java names can't be derived from the
// client's: OpenSettingWIFI calls openWifiSetting, ClearDownload calls cleanDownLoad, and
// BindMobileByChannelUid calls bindSmsByCid. Overloads have a row each, since only the signature
// tells them apart.
TEST_F(AndroidClientTest, EveryOperationCallsItsJavaMethodWithItsSignature) {
    auto& fake = UseRecordingBridge();
    // Most of these records have just one member set. Their expected text is built with the same
    // JSON conversion the record has elsewhere, so those rows check that the record travels whole,
    // not how each member is spelled.
    WySubmitUserInfo role;
    role.userID = "u1";
    WyLimitNotifyInfo limit;
    limit.title = "rest";
    // In member order: title, content, confirm, cancel and showCancel. The row spells out the JSON
    // by hand, so it also fixes the member names and their order.
    WyAuthPopUpInfo popUp{"T", "C", "OK", "", false};
    WyCommunityInfo community;
    community.userId = "c1";
    // The two A/B test requests are turned to text by their own toJsonString and not by
    // engine::ToJson, and their rows use the same function.
    WyABTestRequestInfo ab;
    ab.paramKey = "k";
    WyABBatchTestRequest batch;
    batch.paramKeys = {"x", "y"};
    // Game user, parameter key, lock value and operation, as the JSON in the row shows.
    WyABOperationRequestInfo lock{"g", "k", "v", "lock"};
    // Text and language are set, while ip and deviceId are empty. Empty members are still written
    // to the JSON and not left out.
    WyAuditDataInfo auditData{"hi", "en", "", ""};
    WyAuditExtraInfo auditExtra;
    auditExtra.topic = "chat";
    WyShareInfo share;
    share.shareTitle = "look";
    WyWebPageInfo page;
    page.url = "https://example.org";

    // Record arguments end up quoted twice: once as the JSON text that Java gets in a String, and
    // once more by Describe, which prints that String as a JSON value. Hence the dump() around the
    // text and the escaped quotes in the raw strings. The rows capture the records above by
    // reference, so they can't outlive this test. UpdateLbScore uses 5000000000 because it doesn't
    // fit in 32 bits and so needs the long signature.
    const std::vector<Row> rows{
        // ILoginService.
        {"SubmitRoleData", [&](SdkClient& c) { c.SubmitRoleData(role); },
         "void submitRoleData(String) <- " + nlohmann::json(engine::ToJson(role)).dump()},
        {"Login", [](SdkClient& c) { c.Login("Dummy"); }, R"(void login(String) <- "Dummy")"},
        {"Logout()", [](SdkClient& c) { c.Logout(); }, "void logout() <-"},
        {"Logout(name)", [](SdkClient& c) { c.Logout("Dummy"); }, R"(void logout(String) <- "Dummy")"},
        {"Logout(name, flag)", [](SdkClient& c) { c.Logout("Dummy", true); },
         R"(void logout(String, boolean) <- "Dummy", true)"},
        {"SwitchAccount", [](SdkClient& c) { c.SwitchAccount("a"); }, R"(void switchAccount(String) <- "a")"},
        {"SwitchSDKAccount", [](SdkClient& c) { c.SwitchSDKAccount("a"); },
         R"(void switchSDKAccount(String) <- "a")"},
        {"BindAccount", [](SdkClient& c) { c.BindAccount("b"); }, R"(void bindAccount(String) <- "b")"},
        {"BindEmailAccount", [](SdkClient& c) { c.BindEmailAccount("e@x"); },
         R"(void bindEmailAccount(String) <- "e@x")"},
        {"GetCountryCodeLists", [](SdkClient& c) { (void)c.GetCountryCodeLists(); },
         "String getCountryCodeList() <-"},
        {"FetchMobileCode", [](SdkClient& c) { c.FetchMobileCode("86", "123"); },
         R"(void fetchMobileCode(String, String) <- "86", "123")"},
        {"BindMobile", [](SdkClient& c) { c.BindMobile("86", "123", "999"); },
         R"(void bindMobile(String, String, String) <- "86", "123", "999")"},
        {"FetchMobileCodeByChannelUid", [](SdkClient& c) { c.FetchMobileCodeByChannelUid("cid"); },
         R"(void fetchSmsByCid(String) <- "cid")"},
        {"BindMobileByChannelUid", [](SdkClient& c) { c.BindMobileByChannelUid("cid", "999"); },
         R"(void bindSmsByCid(String, String) <- "cid", "999")"},
        {"GetCodeByUser", [](SdkClient& c) { c.GetCodeByUser("s", "ch", "86", "1"); },
         R"(void getCodeByUser(String, String, String, String) <- "s", "ch", "86", "1")"},
        {"VerifyCodeByUser", [](SdkClient& c) { c.VerifyCodeByUser("s", "ch", "86", "1", "c"); },
         R"(void verifyCodeByUser(String, String, String, String, String) <- "s", "ch", "86", "1", "c")"},
        {"GetCodeByChannelUid", [](SdkClient& c) { c.GetCodeByChannelUid("s", "ch", "u"); },
         R"(void getCodeByChannelUid(String, String, String) <- "s", "ch", "u")"},
        {"VerifyCodeByChannelUid", [](SdkClient& c) { c.VerifyCodeByChannelUid("s", "ch", "u", "c"); },
         R"(void verifyCodeByChannelUid(String, String, String, String) <- "s", "ch", "u", "c")"},
        {"SetEmailRegistSwitch", [](SdkClient& c) { c.SetEmailRegistSwitch(true); },
         "void setEmailRegistSwitch(boolean) <- true"},
        // IIdentifyService.
        {"GetVerifiedInfo", [](SdkClient& c) { c.GetVerifiedInfo(); }, "void getVerifiedInfo() <-"},
        {"QueryRealName", [](SdkClient& c) { c.QueryRealName(); }, "void queryRealName() <-"},
        {"StartingRealNameVerification", [](SdkClient& c) { c.StartingRealNameVerification("n", "id"); },
         R"(void startingRealNameVerification(String, String) <- "n", "id")"},
        {"ReportAntiAddict", [&](SdkClient& c) { c.ReportAntiAddict(limit); },
         "void reportAntiAddictExecute(String) <- " + nlohmann::json(engine::ToJson(limit)).dump()},
        {"HasChannelVerified", [](SdkClient& c) { (void)c.HasChannelVerified(); },
         "boolean hasChannelVerified() <-"},
        {"HasPrivacyDialog", [](SdkClient& c) { (void)c.HasPrivacyDialog(); },
         "boolean hasPrivacyDialog() <-"},
        {"SetConsent", [](SdkClient& c) { c.SetConsent(true, false); },
         "void setConsent(boolean, boolean) <- true, false"},
        {"ShowAuthDialog", [&](SdkClient& c) { c.ShowAuthDialog(popUp); },
         R"(void showAuthDialog(String) <- "{\"title\":\"T\",\"content\":\"C\",\"confirm\":\"OK\",)"
         R"(\"cancel\":\"\",\"showCancel\":false}")"},
        // IAppService.
        {"KillProcess", [](SdkClient& c) { c.KillProcess(); }, "void killProcess() <-"},
        {"GetMemoryUsage", [](SdkClient& c) { c.GetMemoryUsage(); }, "void getMemoryUsage() <-"},
        {"ShowCommunity", [&](SdkClient& c) { c.ShowCommunity(community); },
         "void showCommunity(String) <- " + nlohmann::json(engine::ToJson(community)).dump()},
        {"OpenStoreReview", [](SdkClient& c) { c.OpenStoreReview(); }, "void openStoreReview() <-"},
        {"SetDefaultLanguage", [](SdkClient& c) { c.SetDefaultLanguage(WYLocaleLanguageCode::en); },
         R"(void setDefaultLanguage(String) <- "en")"},
        {"GetCachePath", [](SdkClient& c) { (void)c.GetCachePath(); }, "String getCachePath() <-"},
        {"OpenSettingWIFI", [](SdkClient& c) { c.OpenSettingWIFI(); }, "void openWifiSetting() <-"},
        {"OpenStorageSetting", [](SdkClient& c) { c.OpenStorageSetting(); }, "void openStorageSetting() <-"},
        // IDcService.
        {"InitDc", [](SdkClient& c) { c.InitDc("dc.host"); }, R"(void initDc(String) <- "dc.host")"},
        {"DC",
         [](SdkClient& c) {
             // The entries become one JSON object passed as a single String, next to the event
             // name.
             c.DC("login", {{"a", "1"}, {"b", "x"}});
         },
         R"(void dc(String, String) <- "login", "{\"a\":\"1\",\"b\":\"x\"}")"},
        {"GetDcPlatform", [](SdkClient& c) { (void)c.GetDcPlatform(); }, "String getDcPlatform() <-"},
        {"GetDcCommonInfo", [](SdkClient& c) { (void)c.GetDcCommonInfo(); }, "String getDcCommonInfo() <-"},
        {"TrackEventAnalytics",
         [](SdkClient& c) {
             // Each of the two maps becomes a String of its own; they are not merged.
             c.TrackEventAnalytics({{"e", "1"}}, {{"p", "2"}});
         },
         R"(void trackEventAnalytics(String, String) <- "{\"e\":\"1\"}", "{\"p\":\"2\"}")"},
        {"GetDcSeqId", [](SdkClient& c) { (void)c.GetDcSeqId(); }, "int getDcSeqId() <-"},
        {"ClearDeepLinkData", [](SdkClient& c) { c.ClearDeepLinkData(); }, "void clearDeepLinkData() <-"},
        // IDeviceService.
        {"GetDeviceUdid", [](SdkClient& c) { (void)c.GetDeviceUdid(); }, "String getDeviceUdid() <-"},
        {"GetCPUInfo", [](SdkClient& c) { (void)c.GetCPUInfo(); }, "String getCPUInfo() <-"},
        {"GDPRSetting", [](SdkClient& c) { c.GDPRSetting(); }, "void gdprSetting() <-"},
        {"GetNfcInfo", [](SdkClient& c) { c.GetNfcInfo("t", "m"); },
         R"(void getNfcInfo(String, String) <- "t", "m")"},
        {"GetGpsInfo", [](SdkClient& c) { c.GetGpsInfo(); }, "void getGpsInfo() <-"},
        {"GetNetworkType", [](SdkClient& c) { (void)c.GetNetworkType(); }, "String getNetworkType() <-"},
        {"CurrentHeadphonesStatus", [](SdkClient& c) { (void)c.CurrentHeadphonesStatus(); },
         "int getHeadSetStatus() <-"},
        {"CreateOneShot(a)", [](SdkClient& c) { c.CreateOneShot(80); }, "void createOneShot(int) <- 80"},
        {"CreateOneShot(a, ms)", [](SdkClient& c) { c.CreateOneShot(80, 30); },
         "void createOneShot(int, int) <- 80, 30"},
        {"CreateWaveform",
         [](SdkClient& c) {
             // Java gets the timings as text with a comma after each number, the last included, so
             // 0 and 250 become "0,250,". The repeat value -1 goes through unchanged.
             c.CreateWaveform({0, 250}, -1);
         },
         R"(void CreateWaveform(String, int) <- "0,250,", -1)"},
        {"VibrateCancel", [](SdkClient& c) { c.VibrateCancel(); }, "void vibrateCancel() <-"},
        {"UpdateGestureExclusion", [](SdkClient& c) { c.UpdateGestureExclusion(); },
         "void updateGestureExclusion() <-"},
        {"RemoveGestureExclusion", [](SdkClient& c) { c.RemoveGestureExclusion(); },
         "void removeGestureExclusion() <-"},
        {"ScreenRecording", [](SdkClient& c) { c.ScreenRecording("ch", "f"); },
         R"(void screenRecording(String, String) <- "ch", "f")"},
        {"StartUserScreenshotMonitor", [](SdkClient& c) { c.StartUserScreenshotMonitor(); },
         "void startUserScreenshotMonitor() <-"},
        {"IsHapticFeedbackEnabled", [](SdkClient& c) { (void)c.IsHapticFeedbackEnabled(); },
         "boolean isHapticFeedbackEnabled() <-"},
        {"GetBatteryState", [](SdkClient& c) { (void)c.GetBatteryState(); }, "String getBatteryState() <-"},
        {"AddBatteryObserver", [](SdkClient& c) { c.AddBatteryObserver(); }, "void addBatteryObserver() <-"},
        {"RemoveBatteryObserver", [](SdkClient& c) { c.RemoveBatteryObserver(); },
         "void removeBatteryObserver() <-"},
        {"GetCPUThermalState", [](SdkClient& c) { (void)c.GetCPUThermalState(); },
         "String getCPUThermalState() <-"},
        {"GetCPUTemperature", [](SdkClient& c) { (void)c.GetCPUTemperature(); },
         "String getCPUTemperature() <-"},
        {"GetBatteryTemperature", [](SdkClient& c) { (void)c.GetBatteryTemperature(); },
         "String getBatteryTemperature() <-"},
        {"GetBatteryLevel", [](SdkClient& c) { (void)c.GetBatteryLevel(); }, "String getBatteryLevel() <-"},
        {"GetCpuFrequencyInfo", [](SdkClient& c) { (void)c.GetCpuFrequencyInfo(); },
         "String getCpuFrequencyInfo() <-"},
        {"GetIpInfo", [](SdkClient& c) { c.GetIpInfo(); }, "void getIpInfo() <-"},
        {"SetPasteboardText", [](SdkClient& c) { c.SetPasteboardText("copy"); },
         R"(void setClipboard(String) <- "copy")"},
        // IDownloadService.
        {"GameUpdate", [](SdkClient& c) { c.GameUpdate(true, "u", false); },
         R"(void gameUpdate(boolean, String, boolean) <- true, "u", false)"},
        {"PauseDownload", [](SdkClient& c) { c.PauseDownload(); }, "void pauseDownload() <-"},
        {"InstallApk", [](SdkClient& c) { (void)c.InstallApk(true, "m"); },
         R"(boolean installApk(boolean, String) <- true, "m")"},
        {"ClearDownload", [](SdkClient& c) { c.ClearDownload(); }, "void cleanDownLoad() <-"},
        {"IsDownload", [](SdkClient& c) { (void)c.IsDownload("m"); }, R"(boolean isDownLoad(String) <- "m")"},
        {"IsDownloadAsync", [](SdkClient& c) { c.IsDownloadAsync("m"); },
         R"(void isDownLoadAsync(String) <- "m")"},
        // IGameService.
        {"OpenLeaderboards", [](SdkClient& c) { c.OpenLeaderboards(); }, "void openLeaderboards() <-"},
        {"OpenAssignLeaderboards", [](SdkClient& c) { c.OpenAssignLeaderboards("lb"); },
         R"(void openAssignLeaderboards(String) <- "lb")"},
        {"UpdateLbScore", [](SdkClient& c) { c.UpdateLbScore("lb", 5000000000); },
         R"(void updateLbScore(String, long) <- "lb", 5000000000)"},
        {"OpenAchievements", [](SdkClient& c) { c.OpenAchievements(); }, "void openAchievements() <-"},
        {"AchievementsUnlock", [](SdkClient& c) { c.AchievementsUnlock("a", 2.9); },
         R"(void achievementsUnlock(String, int) <- "a", 2)"},
        {"GetABTestInfo", [&](SdkClient& c) { c.GetABTestInfo(ab); },
         "void getABTestInfo(String) <- " + nlohmann::json(ab.toJsonString(ab)).dump()},
        {"GetABBatchTestInfo", [&](SdkClient& c) { c.GetABBatchTestInfo(batch); },
         "void getABBatchTestInfo(String) <- " + nlohmann::json(batch.toJsonString(batch)).dump()},
        {"SendTestLockOperation", [&](SdkClient& c) { c.SendTestLockOperation(lock); },
         R"(void lockABTest(String) <- "{\"gameUserId\":\"g\",\"paramKey\":\"k\",\"lockValue\":\"v\",)"
         R"(\"operation\":\"lock\"}")"},
        {"GetAuditInfo", [&](SdkClient& c) { c.GetAuditInfo("ev", auditData, auditExtra); },
         R"(void getAuditInfo(String, String, String) <- "ev", )"
         R"("{\"text\":\"hi\",\"lang\":\"en\",\"ip\":\"\",\"deviceId\":\"\"}", )" +
             nlohmann::json(engine::ToJson(auditExtra)).dump()},
        {"LoadRewardedVideoAd", [](SdkClient& c) { c.LoadRewardedVideoAd("ad"); },
         R"(void LoadRewardedVideoAd(String) <- "ad")"},
        {"IsRewardedVideoAdLoaded", [](SdkClient& c) { (void)c.IsRewardedVideoAdLoaded("ad"); },
         R"(boolean IsRewardedVideoAdLoaded(String) <- "ad")"},
        {"ShowRewardedVideoAd", [](SdkClient& c) { c.ShowRewardedVideoAd("ad"); },
         R"(void ShowRewardedVideoAd(String) <- "ad")"},
        {"LoadInterstitialAd", [](SdkClient& c) { c.LoadInterstitialAd("ad"); },
         R"(void LoadInterstitialAd(String) <- "ad")"},
        {"IsInterstitialAdLoaded", [](SdkClient& c) { (void)c.IsInterstitialAdLoaded("ad"); },
         R"(boolean IsInterstitialAdLoaded(String) <- "ad")"},
        {"ShowInterstitialAd", [](SdkClient& c) { c.ShowInterstitialAd("ad"); },
         R"(void ShowInterstitialAd(String) <- "ad")"},
        {"SetHotFixedVersion", [](SdkClient& c) { c.SetHotFixedVersion("1.2"); },
         R"(void setGameHotfixVersion(String) <- "1.2")"},
        {"SwitchIcon", [](SdkClient& c) { (void)c.SwitchIcon("i"); }, R"(boolean switchIcon(String) <- "i")"},
        {"GetQrCode", [](SdkClient& c) { c.GetQrCode(); }, "void getQrCode() <-"},
        {"ExitGame", [](SdkClient& c) { c.ExitGame(); }, "void exit() <-"},
        // ILogService.
        {"SaveCrashInfo", [](SdkClient& c) { c.SaveCrashInfo("m", "s", "t"); },
         R"(void saveCrashInfo(String, String, String) <- "m", "s", "t")"},
        {"SaveLogInfo(3)", [](SdkClient& c) { c.SaveLogInfo("m", "s", "t"); },
         R"(void saveLogInfo(String, String, String, String) <- "m", "s", "t", "ERROR")"},
        {"SaveLogInfo(4)", [](SdkClient& c) { c.SaveLogInfo("m", "s", "t", "WARN"); },
         R"(void saveLogInfo(String, String, String, String) <- "m", "s", "t", "WARN")"},
        {"Print", [](SdkClient& c) { c.Print("tag", 3, "text"); },
         R"(void print(String, int, String) <- "tag", 3, "text")"},
        {"ForceNativeCrash", [](SdkClient& c) { c.ForceNativeCrash(); }, "void forceNativeCrash() <-"},
        // IPermissionService.
        {"RequestPermissions(list)",
         [](SdkClient& c) {
             // The list travels as a Java String[], which Describe prints as a JSON array.
             c.RequestPermissions({"cam", "mic"});
         },
         R"(void requestPermissions(String[]) <- ["cam","mic"])"},
        {"RequestPermissions(list, content)", [](SdkClient& c) { c.RequestPermissions({"cam"}, "why"); },
         R"(void requestPermissionsWithContent(String[], String) <- ["cam"], "why")"},
        {"HasPermissions", [](SdkClient& c) { (void)c.HasPermissions({}); },
         "boolean hasPermissions(String[]) <- []"},
        {"OpenSettingAuthorization", [](SdkClient& c) { c.OpenSettingAuthorization(); },
         "void openAppPermissionSetting() <-"},
        // IPushService.
        {"SetPushTopics", [](SdkClient& c) { c.SetPushTopics({"news"}); },
         R"(void setPushTopics(String[]) <- ["news"])"},
        {"IsNotificationEnabled", [](SdkClient& c) { (void)c.IsNotificationEnabled(); },
         "boolean isNotificationEnabled() <-"},
        {"GotoNotificationSet", [](SdkClient& c) { c.GotoNotificationSet(); },
         "void gotoNotificationSet() <-"},
        // IShareService.
        {"ShareTo", [&](SdkClient& c) { c.ShareTo(share); },
         "void share(String) <- " + nlohmann::json(engine::ToJson(share)).dump()},
        // IWebService.
        {"ShowWebPage(url, orientation)", [](SdkClient& c) { c.ShowWebPage("u", "portrait"); },
         R"(void showWebPage(String, String) <- "u", "portrait")"},
        {"ShowWebPage(8)", [](SdkClient& c) { c.ShowWebPage("u", "landscape", 1, 2, 3, 4, "c", "b"); },
         R"(void showWebPage(String, String, int, int, int, int, String, String) <- "u", "landscape", 1, 2, 3, 4, "c", "b")"},
        {"ShowWebPage(record)", [&](SdkClient& c) { c.ShowWebPage(page); },
         "void showWebPage(String) <- " + nlohmann::json(engine::ToJson(page)).dump()},
        // IAntiAddictionService.
        {"GetEmailCode", [](SdkClient& c) { c.GetEmailCode("e"); }, R"(void getEmailCode(String) <- "e")"},
        {"SavePin", [](SdkClient& c) { c.SavePin("e", "c", "p"); },
         R"(void savePin(String, String, String) <- "e", "c", "p")"},
        {"VerifyPin", [](SdkClient& c) { c.VerifyPin("p"); }, R"(void verifyPin(String) <- "p")"},
        {"ResetPin", [](SdkClient& c) { c.ResetPin("c", "p"); },
         R"(void resetPin(String, String) <- "c", "p")"},
        {"GetMail", [](SdkClient& c) { c.GetMail(); }, "void getMail() <-"},
        {"QueryAgeLimitInfo", [](SdkClient& c) { c.QueryAgeLimitInfo(); }, "void queryAgeLimitInfo() <-"},
        {"ReportUserAge", [](SdkClient& c) { c.ReportUserAge(17); }, "void reportUserAge(int) <- 17"},
        {"FetchUserRegionInfo", [](SdkClient& c) { c.FetchUserRegionInfo(true); },
         "void fetchUserRegionInfo(boolean) <- true"},
    };
    // A guard against rows lost by accident. The number is written by hand, so a new operation
    // needs both its row and a higher count.
    EXPECT_EQ(rows.size(), 117u) << "every native operation of the client but CreateHapticEvent";
    ExpectCalls(fake, *client, rows);
}

// Covers the values where a conversion could go either way: empty lists, order of entries, numbers
// outside the int range and an enum value without a name.
TEST_F(AndroidClientTest, ConversionsFollowTheCallTable) {
    auto& fake = UseRecordingBridge();
    // Captured by value in the rows below, like the infinity after it.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // No entries give an empty String, not "{}". A step is cut toward zero, so -2.9 becomes -2 and
    // not -3. NaN becomes 0, and values beyond the int range stop at its ends: 1e12 gives
    // 2147483647 and minus infinity gives -2147483648. A language value that matches no member is
    // sent as its number, here "40".
    const std::vector<Row> rows{
        {"DC without entries", [](SdkClient& c) { c.DC("open", {}); },
         R"(void dc(String, String) <- "open", "")"},
        {"DC keeps entry order",
         [](SdkClient& c) {
             // The keys are out of alphabetical order on purpose. A sorted container on the way
             // would put "a" first and fail the row.
             c.DC("open", {{"z", "1"}, {"a", "2"}});
         },
         R"(void dc(String, String) <- "open", "{\"z\":\"1\",\"a\":\"2\"}")"},
        {"TrackEventAnalytics without entries", [](SdkClient& c) { c.TrackEventAnalytics({}, {}); },
         R"(void trackEventAnalytics(String, String) <- "", "")"},
        {"CreateWaveform without timings", [](SdkClient& c) { c.CreateWaveform({}, 2); },
         R"(void CreateWaveform(String, int) <- "", 2)"},
        {"CreateWaveform of three",
         [](SdkClient& c) {
             // Same rule as with two timings: every number is followed by a comma, also the last.
             c.CreateWaveform({0, 250, 500}, 0);
         },
         R"(void CreateWaveform(String, int) <- "0,250,500,", 0)"},
        {"step -2.9", [](SdkClient& c) { c.AchievementsUnlock("a", -2.9); },
         R"(void achievementsUnlock(String, int) <- "a", -2)"},
        {"step NaN", [nan](SdkClient& c) { c.AchievementsUnlock("a", nan); },
         R"(void achievementsUnlock(String, int) <- "a", 0)"},
        {"step above the int range", [](SdkClient& c) { c.AchievementsUnlock("a", 1e12); },
         R"(void achievementsUnlock(String, int) <- "a", 2147483647)"},
        {"step of -infinity", [inf](SdkClient& c) { c.AchievementsUnlock("a", -inf); },
         R"(void achievementsUnlock(String, int) <- "a", -2147483648)"},
        {"language zh_hant", [](SdkClient& c) { c.SetDefaultLanguage(WYLocaleLanguageCode::zh_hant); },
         R"(void setDefaultLanguage(String) <- "zh_hant")"},
        {"language pi", [](SdkClient& c) { c.SetDefaultLanguage(WYLocaleLanguageCode::pi); },
         R"(void setDefaultLanguage(String) <- "pi")"},
        {"language no member",
         [](SdkClient& c) { c.SetDefaultLanguage(static_cast<WYLocaleLanguageCode>(40)); },
         R"(void setDefaultLanguage(String) <- "40")"},
    };
    ExpectCalls(fake, *client, rows);
}

// The fake gives back prepared answers, and null for a method that has none.
TEST_F(AndroidClientTest, ResultsComeBackAsTheNativeSideGivesThem) {
    auto& fake = UseRecordingBridge();
    // Answers are filed under the Java method name, not the client's. CurrentHeadphonesStatus, for
    // one, reads the answer of getHeadSetStatus.
    fake.Answer("getDeviceUdid", std::string("udid-7"));
    fake.Answer("hasPermissions", true);
    // The width is spelled out because the answer's type has to match the declared Java int.
    fake.Answer("getHeadSetStatus", std::int32_t{2});
    EXPECT_EQ(client->GetDeviceUdid(), "udid-7");
    EXPECT_TRUE(client->HasPermissions({"cam"}));
    EXPECT_EQ(client->CurrentHeadphonesStatus(), 2);
    // No answer was prepared for this method, so the fake returns null here.
    EXPECT_EQ(client->GetBatteryState(), "") << "a null String reads as the empty text, not the base default";

    // Text for a method declared to return int. The client neither parses the "3" nor falls back
    // to 0; the error goes through to the caller.
    fake.Answer("getDcSeqId", std::string("3"));
    EXPECT_THROW((void)client->GetDcSeqId(), android::JavaError) << "a wrong result type reaches the caller";
}

// Both values are taken or neither is. With only "current":"1800" given, the current frequency
// still reads "0". Empty text, broken JSON and an array that merely contains the two words are
// treated the same way, and none of them throws.
TEST_F(AndroidClientTest, CpuFrequencyNeedsBothMembers) {
    auto& fake = UseRecordingBridge();
    const std::vector<std::pair<std::string, std::pair<std::string, std::string>>> cases{
        {R"({"current":"1800","max":"2400"})", {"1800", "2400"}},
        {R"({"current":"1800"})", {"0", "0"}},
        {"", {"0", "0"}},
        {"not json", {"0", "0"}},
        {R"(["current","max"])", {"0", "0"}},
    };
    for (const auto& [answer, expected] : cases) {
        // Replaces the answer of the round before, so one bridge and one client serve all cases.
        fake.Answer("getCpuFrequencyInfo", answer);
        const WyCpuFrequencyInfo info = client->GetCpuFrequencyInfo();
        EXPECT_EQ(std::make_pair(info.CurrentFrequency, info.MaxFrequency), expected) << answer;
    }
    // Only the first case has these two values, so this is the line it wrote.
    EXPECT_TRUE(log.Contains(engine::LogKind::Info, "GetCpuFrequencyInfo info = 1800 2400"));
}

// These operations exist on the client but have nothing to call on the Java side. They must return
// quietly without reaching the bridge.
TEST_F(AndroidClientTest, InheritedOperationsAndHapticEventsMakeNoCall) {
    auto& fake = UseRecordingBridge();
    Debuger::SetEnable(true);
    client->InitWithCallback();
    client->GetChannelUserInfo("Dummy");
    client->SetWindowKeepScreenOn(true);
    client->RestartGame();
    client->SendLocalNotification(WyLocalNotificationParams("t", "x", 0, std::nullopt, std::nullopt));
    client->CancelLocalNotification(3);
    client->CancelAllLocalNotification();
    client->UnBindAccount();
    client->CreateHapticEvent(0.5f, 0.5f, 20.0f);
    // One check covers all the calls above, since the recording was never cleared in between.
    EXPECT_TRUE(fake.Calls().empty());
    // The haptic call leaves a hint in the log that names the operation to use instead.
    EXPECT_TRUE(log.Contains("Android No Support CreateHapticEvent() ,please use CreateWaveform()"));
}

// Each advert operation writes one information line. The logged words are not always the
// operation's name: LoadRewardedVideoAd logs LoadRewardVideoAd, and each line has two spaces after
// the colon. The strings have to be kept letter for letter.
TEST_F(AndroidClientTest, AdvertCallsWriteTheirInformationLines) {
    UseRecordingBridge();
    client->LoadRewardedVideoAd("a");
    (void)client->IsRewardedVideoAdLoaded("a");
    client->ShowRewardedVideoAd("a");
    client->LoadInterstitialAd("a");
    (void)client->IsInterstitialAdLoaded("a");
    client->ShowInterstitialAd("a");
    for (const char* line : {"Android:  LoadRewardVideoAd ", "Android:  IsRewardedVideoAdLoaded ",
                             "Android:  ShowRewardVideoAd ", "Android:  LoadInterstitialAd ",
                             "Android:  IsInterstitialAdLoaded ", "Android:  ShowInterstitialAd "}) {
        EXPECT_EQ(log.Count(engine::LogKind::Info, line), 1u) << line;
    }
}

TEST_F(AndroidClientTest, ConstructionMakesOneBridgeObjectWithTheActivity) {
    auto& fake = UseRecordingBridge();
    // One entry for each Java object built, holding its constructor arguments.
    const auto constructions = fake.Constructions();
    // Both sizes are asserted, not just expected, because the next lines index into the lists.
    ASSERT_EQ(constructions.size(), 1u);
    ASSERT_EQ(constructions[0].size(), 1u);
    // Gives null if the argument is of any other kind, which the assertion below turns into a
    // plain failure.
    const auto* activity = std::get_if<android::JavaObject>(&constructions[0][0]);
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(activity->ClassName(), android::kActivityClass);
    EXPECT_TRUE(fake.Calls().empty()) << "the constructor calls no operation";
}

// A report made off the main thread is queued and reaches Java when the player steps. On the main
// thread the same call goes out at once.
TEST_F(AndroidClientTest, AQueuedReportFromAWorkerWaitsForTheNextFrame) {
    auto& fake = UseRecordingBridge();
    WySdk::Windows::MainThreadHelper::Instance(); // made on the main thread, as the facade does
    // Changed after the worker is done, to show that the queued call holds its own copy of the
    // entries.
    TextMap extract{{"a", "1"}};
    std::thread worker([&] {
        client->DC("worker", extract);
        client->SaveLogInfo("m", "s", "t");
    });
    // Joining first means that both reports are already queued, and that the map is no longer read
    // by the worker when it is changed below.
    worker.join();
    extract["b"] = "2"; // later changes do not reach the native side
    // Nothing has reached the bridge yet, although the worker has finished.
    EXPECT_TRUE(fake.Calls().empty());

    // One frame empties the queue.
    player.Step();
    const auto calls = fake.Calls();
    ASSERT_EQ(calls.size(), 2u);
    // In the order the worker made them, and with the entries as they were at the time of the
    // call: "b" was added later and does not appear.
    EXPECT_EQ(Describe(calls[0]), R"(void dc(String, String) <- "worker", "{\"a\":\"1\"}")");
    // The level "ERROR" is filled in for a queued report just as for a direct one.
    EXPECT_EQ(Describe(calls[1]),
              R"(void saveLogInfo(String, String, String, String) <- "m", "s", "t", "ERROR")");

    // Drops the two queued calls so the count below is only about the direct one.
    fake.Clear();
    client->DC("main", {});
    EXPECT_EQ(fake.Calls().size(), 1u) << "on the main thread the call is made before DC returns";
}

// Sends every event of the shared list through the receiver and expects the client to raise it
// exactly once, with itself as the sender and real arguments.
TEST_F(AndroidClientTest, EveryReceiverEventIsRelayedWithTheClientAsSender) {
    UseRecordingBridge();
    // Counts by event name, filled by the handlers below.
    std::map<std::string, int> raised;
    // Stays false once any handler has seen a wrong sender or null arguments.
    bool sendersOk = true;
// The list macro calls this once for each event. The Route part picks a WYSDK_ON_ANDROID_ macro,
// which decides whether the subscription is compiled in, so an event that isn't routed on Android
// leaves no code here.
#define COUNT_RELAY(Name, Args, Wire, Route, ...)                                                            \
    WYSDK_ON_ANDROID_##Route(                                                                                \
        client->Name().Subscribe([&](Sender sender, const std::shared_ptr<Args>& args) {                     \
            sendersOk = sendersOk && sender == client.get() && args != nullptr;                              \
            ++raised[#Name];                                                                                 \
        });)
    // Subscribes to all routed events at once, each handler adding to the count under its own
    // name.
    WYSDK_RESULT_EVENTS(COUNT_RELAY)
#undef COUNT_RELAY
    std::shared_ptr<AccountEventArgs> seenByReceiver;
    // Listens at the receiver as well, so that the object seen there can be compared with the one
    // the client hands out.
    receiver->OnLogin().Subscribe(
        [&](Sender, const std::shared_ptr<AccountEventArgs>& a) { seenByReceiver = a; });
    std::shared_ptr<AccountEventArgs> seenByClient;
    client->OnLogin().Subscribe(
        [&](Sender, const std::shared_ptr<AccountEventArgs>& a) { seenByClient = a; });

    // Callback names that differ from their event, and the one that needs all its keys.
    const std::map<std::string, std::string> wire{
        {"OnFetchMobileCodeResult", R"({"EventName":"OnFetchMobileCode"})"},
        {"OnWindowSizeChangedResult", R"({"EventName":"OnWindowSizeChanged"})"},
        {"OnAdResult", R"({"EventName":"OnAdResult","States":1,"AdType":"0","AdId":"a","AdResultEvent":"1",)"
                       R"("AdResult":""})"},
    };
    // Built from the same list and the same route choice as the subscriptions, so the two can't
    // drift apart.
    std::vector<std::string> names;
#define NAME_OF(Name, Args, Wire, Route, ...) WYSDK_ON_ANDROID_##Route(names.push_back(#Name);)
    WYSDK_RESULT_EVENTS(NAME_OF)
#undef NAME_OF
    for (const std::string& name : names) {
        const auto it = wire.find(name);
        // Most events need no more than their name to be raised. Those in the wire table are sent
        // under their own callback name or with the keys they require.
        receiver->ForwardEvent(it != wire.end() ? it->second : R"({"EventName":")" + name + R"("})");
    }
    // Written by hand, so an event added to or taken from the Android route has to be reflected
    // here. It also shows that the list did not expand to nothing.
    EXPECT_EQ(names.size(), 48u);
    for (const std::string& name : names) {
        // The lookup creates a zero for an event that was never raised, so that event fails by
        // name. A relay subscribed twice would give 2.
        EXPECT_EQ(raised[name], 1) << name;
    }
    EXPECT_TRUE(sendersOk);
    EXPECT_NE(seenByClient, nullptr);
    // Compares the pointers, not the contents.
    EXPECT_EQ(seenByClient, seenByReceiver) << "the receiver's argument object is passed on unchanged";

    // Destroying the client has to remove its subscriptions from the receiver, which lives on.
    // Otherwise a later event would call into a client that no longer exists.
    client.reset();
    EXPECT_EQ(receiver->OnLogin().Count(), 1u) << "the client's relay is gone, the test's own stays";
}

// The listener is asked for share data and returns it, unlike the other events, which only inform.
TEST_F(AndroidClientTest, ShareRequestsCallTheListenerWithNothing) {
    UseRecordingBridge();
    std::vector<std::pair<std::string, const void*>> calls;
    client->OnShareListener().Subscribe([&](const std::string& name, const void* data) {
        calls.emplace_back(name, data);
        return WyShareInfo{};
    });
    // The message has an id and data, but neither is passed on: the listener gets an empty name
    // and a null pointer.
    receiver->ForwardEvent(R"({"EventName":"OnShareTimeLine","EventId":"7","EventData":"d"})");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, "");
    EXPECT_EQ(calls[0].second, nullptr);
}

// These events can be subscribed to on the client, but it relays nothing to them. Messages with
// the matching names are therefore sent to the receiver and must have no effect.
TEST_F(AndroidClientTest, InheritedEventsAcceptSubscribersAndNeverFire) {
    UseRecordingBridge();
    int fired = 0;
    client->OnLocalNotificationResult().Subscribe([&](Sender, const auto&) { ++fired; });
    client->OnUnBindAccount().Subscribe([&](Sender, const auto&) { ++fired; });
    // Sent by the very name of the event, so the silence isn't due to a misspelled message.
    receiver->ForwardEvent(R"({"EventName":"OnLocalNotificationResult","States":1})");
    receiver->ForwardEvent(R"({"EventName":"OnUnBindAccount","States":1})");
    EXPECT_EQ(fired, 0);
}

TEST_F(AndroidClientTest, WithoutAReceiverTheClientWarnsAndStillCalls) {
    // The receiver goes before the client is built, as the warning checked below is written during
    // construction. The fixture's receiver pointer must not be used after this.
    engine::DestroyImmediate(receiverObject.get());
    receiverObject.reset();
    auto& fake = UseRecordingBridge();
    EXPECT_TRUE(log.Contains(engine::LogKind::Warning, "no WyGameSDK receiver"));
    // Without a receiver, outgoing calls still work.
    client->Login("Dummy");
    EXPECT_EQ(fake.Calls().size(), 1u);
}

} // namespace
