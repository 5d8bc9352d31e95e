/*
 * Forwards the game's SDK requests to a Java bridge object on Android and passes the results back
 * as client events. The constructor subscribes to the WyGameSDK receiver and then creates the
 * bridge with the player's current activity. The service methods turn structures, maps and enums
 * into text or numbers and call a static Java method by name. Some return its value at once; those
 * that return nothing leave any outcome to the relayed events. Data-collection and log-saving
 * calls go through Queue to the main thread, the others run on the calling thread. The destructor
 * undoes the subscriptions.
 */
#include "sdk/android/sdk_client.h"

#include <cmath>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/android/player_class.h"
#include "platform/engine/log.h"
#include "platform/engine/record.h"
#include "sdk/api/debug/debuger.h"
#include "sdk/windows/main_thread_helper.h"

namespace WySdk::Android {
namespace {

// A dictionary as a JSON object text of string members in its order; "" when it has no entries.
std::string DictionaryText(const TextMap& map) {
    if (map.empty()) {
        return "";
    }
    // The ordered variant keeps insertion order; plain nlohmann::json would sort the keys.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : map) {
        json[key] = value;
    }
    return engine::DumpJson(json);
}

// Each timing in decimal followed by a comma: 0, 250 gives "0,250,".
std::string TimingsText(const std::vector<std::int64_t>& timings) {
    std::string text;
    for (const std::int64_t timing : timings) {
        text += std::to_string(timing);
        text += ',';
    }
    return text;
}

// Java receives the enumerator's name. A value without a name goes over as its number, so a cast
// from 999 that matches no enumerator becomes "999".
std::string LanguageText(WYLocaleLanguageCode code) {
    const std::string_view name = engine::EnumName(code);
    return name.empty() ? std::to_string(static_cast<std::int32_t>(code)) : std::string(name);
}

// NaN gives 0, values beyond the int range its nearest end, others are truncated toward zero.
std::int32_t AchievementStep(double step) {
    // NaN has to be caught first: it fails both range comparisons below and would reach the
    // integer cast, which is undefined for it.
    if (std::isnan(step)) {
        return 0;
    }
    // A double represents both int32 limits exactly, so the comparisons do not suffer from
    // rounding.
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    if (step <= low) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (step >= high) {
        return std::numeric_limits<std::int32_t>::max();
    }
    // The value is in range here, which makes the cast well defined: 2.9 gives 2 and -2.9 gives
    // -2, while 3e9 has already returned 2147483647.
    return static_cast<std::int32_t>(std::trunc(step));
}

} // namespace

// The relays are set up before the Java bridge exists, so a result raised while the bridge is
// being constructed already has its route to the client's listeners.
SdkClient::SdkClient() {
    // A missing receiver is not fatal: the bridge is still created and requests still go out, but
    // no events are relayed.
    WyGameSDK* receiver = WyGameSDK::Instance();
    if (receiver == nullptr) {
        engine::Log::Warning(
            "Android SdkClient: no WyGameSDK receiver; native results will not reach the game");
    } else {
        // The destructor tests this reference before it touches the receiver's events. It stays
        // empty when there was no receiver.
        receiver_ = engine::Ref<WyGameSDK>(receiver);
        Relay(*receiver);
    }
    // The activity is read once, here, and the bridge is constructed with whichever one is current
    // at this moment.
    const android::JavaClass player(android::kPlayerClass);
    const auto activity = player.GetStatic<android::JavaObject>("currentActivity");
    androidSdkClient = android::JavaObject::New(kBridgeClass, activity);
}

// Connects receiver events to the client events of the same name and records an undo action for
// each connection. The receiver must not raise them once the client is gone, since the handlers
// hold the client's address.
void SdkClient::Relay(WyGameSDK& receiver) {
    // Each relay keeps how to take itself off the receiver again.
    auto relay = [this](auto& receiverEvent, auto& clientEvent) {
        // The original sender is dropped and listeners see this client as the sender. The captured
        // event is a member of the client, so it lives as long as the captured pointer does.
        const engine::DelegateKey key = receiverEvent.Subscribe(
            [this, &clientEvent](Sender, const auto& args) { clientEvent.Raise(this, args); });
        // Receiver events have different argument types; wrapping each removal in a function
        // without parameters lets them share one list. The key is a local and is therefore
        // captured by value.
        unsubscribers_.push_back([&receiverEvent, key] { receiverEvent.Unsubscribe(key); });
    };
// The list macro expands this once per result event. Its Route token selects the WYSDK_ON_ANDROID_
// macro that receives the relay statement, so the list decides what becomes of it on Android.
#define WYSDK_ANDROID_RELAY(Name, Args, Wire, Route, ...)                                                    \
    WYSDK_ON_ANDROID_##Route(relay(receiver.Name(), Name##Event);)
    WYSDK_RESULT_EVENTS(WYSDK_ANDROID_RELAY)
#undef WYSDK_ANDROID_RELAY
    const engine::DelegateKey key =
        receiver.OnShareListener().Subscribe([this](Sender, const std::shared_ptr<ShareListenerEventArgs>&) {
            // Wired by hand because it does not pass the receiver's arguments on: handlers get a
            // null argument and must not dereference it.
            OnShareListenerEvent.Raise("", nullptr);
        });
    unsubscribers_.push_back([&receiver, key] { receiver.OnShareListener().Unsubscribe(key); });
}

// Takes the handlers off the receiver, as they would otherwise call into a destroyed client.
SdkClient::~SdkClient() {
    // The undo actions refer to events inside the receiver, so they may run only while it still
    // exists.
    if (receiver_) {
        for (const auto& unsubscribe : unsubscribers_) {
            unsubscribe();
        }
    }
}

// Hands a bridge call to the main thread. It may run after the caller has returned, so callers
// capture their arguments by value, not by reference.
void SdkClient::Queue(std::function<void(const android::JavaObject& bridge)> call) {
    // The action keeps its own handle of the bridge object, never the client.
    WySdk::Windows::MainThreadHelper::Instance().ExecuteOnMainThread(
        [bridge = androidSdkClient, call = std::move(call)] { call(bridge); });
}

// ILoginService.
void SdkClient::SubmitRoleData(const WySubmitUserInfo& userInfo) {
    // The structure crosses as one JSON text, as do the other request structures in this class;
    // the Java side has to parse the member names that the serializer writes.
    androidSdkClient.CallStatic("submitRoleData", engine::ToJson(userInfo));
}
void SdkClient::Login(const std::string& channelName) {
    androidSdkClient.CallStatic("login", channelName);
}
// The three Logout forms share one Java name, so the argument list alone tells the bridge which is
// meant.
void SdkClient::Logout() {
    androidSdkClient.CallStatic("logout");
}
void SdkClient::Logout(const std::string& channelName) {
    androidSdkClient.CallStatic("logout", channelName);
}
void SdkClient::Logout(const std::string& channelName, bool isClearHistory) {
    androidSdkClient.CallStatic("logout", channelName, isClearHistory);
}
void SdkClient::SwitchAccount(const std::string& channelName) {
    androidSdkClient.CallStatic("switchAccount", channelName);
}
void SdkClient::SwitchSDKAccount(const std::string& channelName) {
    androidSdkClient.CallStatic("switchSDKAccount", channelName);
}
void SdkClient::BindAccount(const std::string& bindLoginChannelName) {
    androidSdkClient.CallStatic("bindAccount", bindLoginChannelName);
}
void SdkClient::BindEmailAccount(const std::string& email) {
    androidSdkClient.CallStatic("bindEmailAccount", email);
}
// The Java method name is singular, unlike this one. Its text is returned as received, without
// parsing.
std::string SdkClient::GetCountryCodeLists() {
    return androidSdkClient.CallStatic<std::string>("getCountryCodeList");
}
void SdkClient::FetchMobileCode(const std::string& countryCode, const std::string& phoneNumber) {
    androidSdkClient.CallStatic("fetchMobileCode", countryCode, phoneNumber);
}
void SdkClient::BindMobile(const std::string& countryCode, const std::string& phoneNumber,
                           const std::string& mobileCode) {
    androidSdkClient.CallStatic("bindMobile", countryCode, phoneNumber, mobileCode);
}
// This call and BindMobileByChannelUid use Java names ending in SmsByCid; a search for the C++
// name will not find them there.
void SdkClient::FetchMobileCodeByChannelUid(const std::string& channelUid) {
    androidSdkClient.CallStatic("fetchSmsByCid", channelUid);
}
void SdkClient::BindMobileByChannelUid(const std::string& channelUid, const std::string& mobileCode) {
    androidSdkClient.CallStatic("bindSmsByCid", channelUid, mobileCode);
}
// The arguments are all strings, so the compiler cannot catch a swapped pair; their order has to
// match the Java method. The same goes for the three code methods that follow.
void SdkClient::GetCodeByUser(const std::string& loginSource, const std::string& channelName,
                              const std::string& countryCode, const std::string& number) {
    androidSdkClient.CallStatic("getCodeByUser", loginSource, channelName, countryCode, number);
}
void SdkClient::VerifyCodeByUser(const std::string& loginSource, const std::string& channelName,
                                 const std::string& countryCode, const std::string& number,
                                 const std::string& code) {
    androidSdkClient.CallStatic("verifyCodeByUser", loginSource, channelName, countryCode, number, code);
}
void SdkClient::GetCodeByChannelUid(const std::string& loginSource, const std::string& channelName,
                                    const std::string& channelUid) {
    androidSdkClient.CallStatic("getCodeByChannelUid", loginSource, channelName, channelUid);
}
void SdkClient::VerifyCodeByChannelUid(const std::string& loginSource, const std::string& channelName,
                                       const std::string& channelUid, const std::string& code) {
    androidSdkClient.CallStatic("verifyCodeByChannelUid", loginSource, channelName, channelUid, code);
}
void SdkClient::SetEmailRegistSwitch(bool isHide) {
    androidSdkClient.CallStatic("setEmailRegistSwitch", isHide);
}

// IIdentifyService.
void SdkClient::GetVerifiedInfo() {
    androidSdkClient.CallStatic("getVerifiedInfo");
}
void SdkClient::QueryRealName() {
    androidSdkClient.CallStatic("queryRealName");
}
void SdkClient::StartingRealNameVerification(const std::string& name, const std::string& idCard) {
    androidSdkClient.CallStatic("startingRealNameVerification", name, idCard);
}
// The Java name carries an extra Execute at its end.
void SdkClient::ReportAntiAddict(const WyLimitNotifyInfo& limitNotifyInfo) {
    androidSdkClient.CallStatic("reportAntiAddictExecute", engine::ToJson(limitNotifyInfo));
}
// Answers directly through the Java return value, whereas GetVerifiedInfo and QueryRealName return
// nothing.
bool SdkClient::HasChannelVerified() {
    return androidSdkClient.CallStatic<bool>("hasChannelVerified");
}
bool SdkClient::HasPrivacyDialog() {
    return androidSdkClient.CallStatic<bool>("hasPrivacyDialog");
}
void SdkClient::SetConsent(bool agree, bool showPanel) {
    androidSdkClient.CallStatic("setConsent", agree, showPanel);
}
void SdkClient::ShowAuthDialog(const WyAuthPopUpInfo& popUpInfo) {
    androidSdkClient.CallStatic("showAuthDialog", engine::ToJson(popUpInfo));
}

// IAppService.
void SdkClient::KillProcess() {
    androidSdkClient.CallStatic("killProcess");
}
void SdkClient::GetMemoryUsage() {
    androidSdkClient.CallStatic("getMemoryUsage");
}
void SdkClient::ShowCommunity(const WyCommunityInfo& userInfo) {
    androidSdkClient.CallStatic("showCommunity", engine::ToJson(userInfo));
}
void SdkClient::OpenStoreReview() {
    androidSdkClient.CallStatic("openStoreReview");
}
void SdkClient::SetDefaultLanguage(WYLocaleLanguageCode languageCode) {
    // Sends the enumerator's name, or its number when it has none, so renaming an enumerator
    // changes what Java receives.
    androidSdkClient.CallStatic("setDefaultLanguage", LanguageText(languageCode));
}
std::string SdkClient::GetCachePath() {
    return androidSdkClient.CallStatic<std::string>("getCachePath");
}
void SdkClient::OpenSettingWIFI() {
    androidSdkClient.CallStatic("openWifiSetting");
}
void SdkClient::OpenStorageSetting() {
    androidSdkClient.CallStatic("openStorageSetting");
}

// IDcService.
void SdkClient::InitDc(const std::string& dcHost) {
    androidSdkClient.CallStatic("initDc", dcHost);
}
// The dictionary becomes text now, before queuing, so later changes to the caller's map do not
// affect the record. The queued action owns both strings.
void SdkClient::DC(const std::string& ac_type, const TextMap& dicExtract) {
    Queue([acType = ac_type, extract = DictionaryText(dicExtract)](const android::JavaObject& bridge) {
        bridge.CallStatic("dc", acType, extract);
    });
}
std::string SdkClient::GetDcPlatform() {
    return androidSdkClient.CallStatic<std::string>("getDcPlatform");
}
std::string SdkClient::GetDcCommonInfo() {
    return androidSdkClient.CallStatic<std::string>("getDcCommonInfo");
}
// The two maps travel as separate JSON texts. An empty one arrives as an empty string rather than
// "{}", which is what the Java side has to expect.
void SdkClient::TrackEventAnalytics(const TextMap& events, const TextMap& eventParameters) {
    Queue([eventsText = DictionaryText(events),
           parametersText = DictionaryText(eventParameters)](const android::JavaObject& bridge) {
        bridge.CallStatic("trackEventAnalytics", eventsText, parametersText);
    });
}
// Runs at once on the calling thread, so a DC call queued just before may not have reached Java
// yet.
std::int32_t SdkClient::GetDcSeqId() {
    return androidSdkClient.CallStatic<std::int32_t>("getDcSeqId");
}
void SdkClient::ClearDeepLinkData() {
    androidSdkClient.CallStatic("clearDeepLinkData");
}

// IDeviceService.
std::string SdkClient::GetDeviceUdid() {
    return androidSdkClient.CallStatic<std::string>("getDeviceUdid");
}
std::string SdkClient::GetCPUInfo() {
    return androidSdkClient.CallStatic<std::string>("getCPUInfo");
}
void SdkClient::GDPRSetting() {
    androidSdkClient.CallStatic("gdprSetting");
}
void SdkClient::GetNfcInfo(const std::string& title, const std::string& message) {
    androidSdkClient.CallStatic("getNfcInfo", title, message);
}
void SdkClient::GetGpsInfo() {
    androidSdkClient.CallStatic("getGpsInfo");
}
std::string SdkClient::GetNetworkType() {
    return androidSdkClient.CallStatic<std::string>("getNetworkType");
}
// The Java integer is returned without interpretation, and the Java name speaks of a head set.
std::int32_t SdkClient::CurrentHeadphonesStatus() {
    return androidSdkClient.CallStatic<std::int32_t>("getHeadSetStatus");
}
// Both CreateOneShot forms call the same Java name; the shorter one leaves the duration to the
// Java side.
void SdkClient::CreateOneShot(std::int32_t amplitude) {
    androidSdkClient.CallStatic("createOneShot", amplitude);
}
void SdkClient::CreateOneShot(std::int32_t amplitude, std::int32_t milliseconds) {
    androidSdkClient.CallStatic("createOneShot", amplitude, milliseconds);
}
// Java names are case-sensitive and this one starts with a capital, unlike its neighbours. The
// timings cross as one text, so {0, 250} is sent as "0,250," along with the repeat value.
void SdkClient::CreateWaveform(const std::vector<std::int64_t>& timings, std::int32_t repeat) {
    androidSdkClient.CallStatic("CreateWaveform", TimingsText(timings), repeat);
}
void SdkClient::VibrateCancel() {
    androidSdkClient.CallStatic("vibrateCancel");
}
void SdkClient::UpdateGestureExclusion() {
    androidSdkClient.CallStatic("updateGestureExclusion");
}
void SdkClient::RemoveGestureExclusion() {
    androidSdkClient.CallStatic("removeGestureExclusion");
}
// Makes no bridge call: the three values are ignored and the caller gets just a log line pointing
// to CreateWaveform.
void SdkClient::CreateHapticEvent(float, float, float) {
    Debuger::Log("Android No Support CreateHapticEvent() ,please use CreateWaveform()");
}
void SdkClient::ScreenRecording(const std::string& channelName, const std::string& feature) {
    androidSdkClient.CallStatic("screenRecording", channelName, feature);
}
void SdkClient::StartUserScreenshotMonitor() {
    androidSdkClient.CallStatic("startUserScreenshotMonitor");
}
bool SdkClient::IsHapticFeedbackEnabled() {
    return androidSdkClient.CallStatic<bool>("isHapticFeedbackEnabled");
}
std::string SdkClient::GetBatteryState() {
    return androidSdkClient.CallStatic<std::string>("getBatteryState");
}
void SdkClient::AddBatteryObserver() {
    androidSdkClient.CallStatic("addBatteryObserver");
}
void SdkClient::RemoveBatteryObserver() {
    androidSdkClient.CallStatic("removeBatteryObserver");
}
std::string SdkClient::GetCPUThermalState() {
    return androidSdkClient.CallStatic<std::string>("getCPUThermalState");
}
std::string SdkClient::GetCPUTemperature() {
    return androidSdkClient.CallStatic<std::string>("getCPUTemperature");
}
std::string SdkClient::GetBatteryTemperature() {
    return androidSdkClient.CallStatic<std::string>("getBatteryTemperature");
}
std::string SdkClient::GetBatteryLevel() {
    return androidSdkClient.CallStatic<std::string>("getBatteryLevel");
}

// Reads two frequencies from a JSON text. Malformed text, a non-object or a missing member gives
// "0" for both, so callers get no error to handle.
WyCpuFrequencyInfo SdkClient::GetCpuFrequencyInfo() {
    const std::string json = androidSdkClient.CallStatic<std::string>("getCpuFrequencyInfo");
    const auto parsed = engine::ParseJson(json);
    const bool isObject = parsed && parsed->is_object();
    // Logged before the checks, so that text which fails them still shows up in the log.
    engine::Log::Info("GetCpuFrequencyInfo json = " + json +
                      ", dic = " + (isObject ? engine::DumpJson(*parsed) : ""));
    WyCpuFrequencyInfo info{"0", "0"};
    // Both members are required: {"current":"1800"} alone gives "0" and "0", not a half-filled
    // result. The test also protects the lookups below, since indexing a const JSON object needs
    // an existing key.
    if (!isObject || !parsed->contains("current") || !parsed->contains("max")) {
        return info;
    }
    // Members are texts; any other value is taken in its JSON form.
    const auto text = [](const nlohmann::ordered_json& value) {
        return value.is_string() ? value.get<std::string>() : engine::DumpJson(value);
    };
    // {"current":"1800","max":2400} gives "1800" and "2400": a string loses its JSON quotes, a
    // number is written out.
    info.CurrentFrequency = text((*parsed)["current"]);
    info.MaxFrequency = text((*parsed)["max"]);
    engine::Log::Info("GetCpuFrequencyInfo info = " + info.CurrentFrequency + " " + info.MaxFrequency);
    return info;
}

void SdkClient::GetIpInfo() {
    androidSdkClient.CallStatic("getIpInfo");
}
// The Java side calls this the clipboard.
void SdkClient::SetPasteboardText(const std::string& textContent) {
    androidSdkClient.CallStatic("setClipboard", textContent);
}

// IDownloadService.
void SdkClient::GameUpdate(bool openStore, const std::string& appUrl, bool showNotify) {
    androidSdkClient.CallStatic("gameUpdate", openStore, appUrl, showNotify);
}
void SdkClient::PauseDownload() {
    androidSdkClient.CallStatic("pauseDownload");
}
bool SdkClient::InstallApk(bool varify, const std::string& md5) {
    return androidSdkClient.CallStatic<bool>("installApk", varify, md5);
}
// The Java names of this group are spelled cleanDownLoad, isDownLoad and isDownLoadAsync, with a
// capital L; correcting the spelling here alone would break the lookup.
void SdkClient::ClearDownload() {
    androidSdkClient.CallStatic("cleanDownLoad");
}
bool SdkClient::IsDownload(const std::string& md5) {
    return androidSdkClient.CallStatic<bool>("isDownLoad", md5);
}
// Passes the same md5 as IsDownload but returns no answer to the caller.
void SdkClient::IsDownloadAsync(const std::string& md5) {
    androidSdkClient.CallStatic("isDownLoadAsync", md5);
}

// IGameService.
void SdkClient::OpenLeaderboards() {
    androidSdkClient.CallStatic("openLeaderboards");
}
void SdkClient::OpenAssignLeaderboards(const std::string& lbId) {
    androidSdkClient.CallStatic("openAssignLeaderboards", lbId);
}
// The score stays 64 bits wide up to the call, so large scores are not cut off here.
void SdkClient::UpdateLbScore(const std::string& lbId, std::int64_t score) {
    androidSdkClient.CallStatic("updateLbScore", lbId, score);
}
void SdkClient::OpenAchievements() {
    androidSdkClient.CallStatic("openAchievements");
}
// The fractional part of the step is dropped and out-of-range values are clamped before the call:
// 2.9 is sent as 2.
void SdkClient::AchievementsUnlock(const std::string& achId, double step) {
    androidSdkClient.CallStatic("achievementsUnlock", achId, AchievementStep(step));
}
// This request and the batch one are serialized by their own toJsonString, not by engine::ToJson,
// so the two routes have to be kept apart when the format changes.
void SdkClient::GetABTestInfo(const WyABTestRequestInfo& info) {
    androidSdkClient.CallStatic("getABTestInfo", info.toJsonString(info));
}
void SdkClient::GetABBatchTestInfo(const WyABBatchTestRequest& request) {
    androidSdkClient.CallStatic("getABBatchTestInfo", request.toJsonString(request));
}
// The Java method is named lockABTest, and the request goes through engine::ToJson again.
void SdkClient::SendTestLockOperation(const WyABOperationRequestInfo& info) {
    androidSdkClient.CallStatic("lockABTest", engine::ToJson(info));
}
void SdkClient::GetAuditInfo(const std::string& eventid, const WyAuditDataInfo& dataInfo,
                             const WyAuditExtraInfo& extraInfo) {
    // The event id stays plain text, followed by two separate JSON texts: data first, extra
    // second.
    androidSdkClient.CallStatic("getAuditInfo", eventid, engine::ToJson(dataInfo), engine::ToJson(extraInfo));
}
// The rewarded and interstitial ad methods use Java names with a capital first letter. The client
// keeps no loading state of its own; the IsLoaded methods ask Java each time.
void SdkClient::LoadRewardedVideoAd(const std::string& adId) {
    engine::Log::Info("Android:  LoadRewardVideoAd ");
    androidSdkClient.CallStatic("LoadRewardedVideoAd", adId);
}
bool SdkClient::IsRewardedVideoAdLoaded(const std::string& adId) {
    engine::Log::Info("Android:  IsRewardedVideoAdLoaded ");
    return androidSdkClient.CallStatic<bool>("IsRewardedVideoAdLoaded", adId);
}
// Does not check whether the ad is loaded; a caller who needs to know asks IsRewardedVideoAdLoaded
// first.
void SdkClient::ShowRewardedVideoAd(const std::string& adId) {
    engine::Log::Info("Android:  ShowRewardVideoAd ");
    androidSdkClient.CallStatic("ShowRewardedVideoAd", adId);
}
void SdkClient::LoadInterstitialAd(const std::string& adId) {
    engine::Log::Info("Android:  LoadInterstitialAd ");
    androidSdkClient.CallStatic("LoadInterstitialAd", adId);
}
bool SdkClient::IsInterstitialAdLoaded(const std::string& adId) {
    engine::Log::Info("Android:  IsInterstitialAdLoaded ");
    return androidSdkClient.CallStatic<bool>("IsInterstitialAdLoaded", adId);
}
void SdkClient::ShowInterstitialAd(const std::string& adId) {
    engine::Log::Info("Android:  ShowInterstitialAd ");
    androidSdkClient.CallStatic("ShowInterstitialAd", adId);
}
// The Java name says Hotfix where this one says HotFixed.
void SdkClient::SetHotFixedVersion(const std::string& hotVersion) {
    androidSdkClient.CallStatic("setGameHotfixVersion", hotVersion);
}
bool SdkClient::SwitchIcon(const std::string& iconName) {
    return androidSdkClient.CallStatic<bool>("switchIcon", iconName);
}
void SdkClient::GetQrCode() {
    androidSdkClient.CallStatic("getQrCode");
}
void SdkClient::ExitGame() {
    androidSdkClient.CallStatic("exit");
}

// ILogService.
void SdkClient::SaveCrashInfo(const std::string& msg, const std::string& stacktrace,
                              const std::string& type) {
    // The three texts are copied into the action, because the caller's references may be gone when
    // it runs.
    Queue([msg, stacktrace, type](const android::JavaObject& bridge) {
        bridge.CallStatic("saveCrashInfo", msg, stacktrace, type);
    });
}
// Same Java method as the overload below, with the log type fixed to "ERROR".
void SdkClient::SaveLogInfo(const std::string& msg, const std::string& stacktrace, const std::string& type) {
    Queue([msg, stacktrace, type](const android::JavaObject& bridge) {
        bridge.CallStatic("saveLogInfo", msg, stacktrace, type, "ERROR");
    });
}
void SdkClient::SaveLogInfo(const std::string& msg, const std::string& stacktrace, const std::string& type,
                            const std::string& logType) {
    Queue([msg, stacktrace, type, logType](const android::JavaObject& bridge) {
        bridge.CallStatic("saveLogInfo", msg, stacktrace, type, logType);
    });
}
// Not queued, unlike the Save methods above, so a line printed after a SaveLogInfo call can reach
// Java before it.
void SdkClient::Print(const std::string& tag, std::int32_t level, const std::string& content) {
    androidSdkClient.CallStatic("print", tag, level, content);
}
void SdkClient::ForceNativeCrash() {
    androidSdkClient.CallStatic("forceNativeCrash");
}

// IPermissionService.
void SdkClient::RequestPermissions(const std::vector<std::string>& permissions) {
    androidSdkClient.CallStatic("requestPermissions", permissions);
}
// The explanatory text selects a Java method with a name of its own, not an overload of
// requestPermissions.
void SdkClient::RequestPermissions(const std::vector<std::string>& permissions, const std::string& content) {
    androidSdkClient.CallStatic("requestPermissionsWithContent", permissions, content);
}
// One answer covers the whole list, so it does not tell which permission is missing.
bool SdkClient::HasPermissions(const std::vector<std::string>& permissions) {
    return androidSdkClient.CallStatic<bool>("hasPermissions", permissions);
}
void SdkClient::OpenSettingAuthorization() {
    androidSdkClient.CallStatic("openAppPermissionSetting");
}

// IPushService.
void SdkClient::SetPushTopics(const std::vector<std::string>& topics) {
    androidSdkClient.CallStatic("setPushTopics", topics);
}
bool SdkClient::IsNotificationEnabled() {
    return androidSdkClient.CallStatic<bool>("isNotificationEnabled");
}
void SdkClient::GotoNotificationSet() {
    androidSdkClient.CallStatic("gotoNotificationSet");
}

// IShareService.
void SdkClient::ShareTo(const WyShareInfo& shareInfo) {
    // The whole share request is one JSON text. The share listener event comes back without
    // arguments, so it does not identify the request.
    androidSdkClient.CallStatic("share", engine::ToJson(shareInfo));
}

// IWebService.
void SdkClient::ShowWebPage(const std::string& url, const std::string& orientation) {
    androidSdkClient.CallStatic("showWebPage", url, orientation);
}
// The margins go left, right, top, bottom. As four adjacent integers they can be swapped without a
// compiler error.
void SdkClient::ShowWebPage(const std::string& url, const std::string& orientation, std::int32_t marginLeft,
                            std::int32_t marginRight, std::int32_t marginTop, std::int32_t marginBottom,
                            const std::string& closePath, const std::string& backPath) {
    androidSdkClient.CallStatic("showWebPage", url, orientation, marginLeft, marginRight, marginTop,
                                marginBottom, closePath, backPath);
}
// Shares the Java name with the two longer forms; a single JSON text marks this one.
void SdkClient::ShowWebPage(const WyWebPageInfo& webConfig) {
    androidSdkClient.CallStatic("showWebPage", engine::ToJson(webConfig));
}

// IAntiAddictionService.
void SdkClient::GetEmailCode(const std::string& email) {
    androidSdkClient.CallStatic("getEmailCode", email);
}
// Takes email, code and pin in that order, all strings; ResetPin likewise expects the code before
// the new pin.
void SdkClient::SavePin(const std::string& email, const std::string& code, const std::string& pin) {
    androidSdkClient.CallStatic("savePin", email, code, pin);
}
void SdkClient::VerifyPin(const std::string& pin) {
    androidSdkClient.CallStatic("verifyPin", pin);
}
void SdkClient::ResetPin(const std::string& code, const std::string& newPin) {
    androidSdkClient.CallStatic("resetPin", code, newPin);
}
void SdkClient::GetMail() {
    androidSdkClient.CallStatic("getMail");
}
void SdkClient::QueryAgeLimitInfo() {
    androidSdkClient.CallStatic("queryAgeLimitInfo");
}
void SdkClient::ReportUserAge(std::int32_t age) {
    androidSdkClient.CallStatic("reportUserAge", age);
}
// Returns nothing, so the region information cannot be read from this call; the flag is passed on
// unchanged.
void SdkClient::FetchUserRegionInfo(bool isRemote) {
    androidSdkClient.CallStatic("fetchUserRegionInfo", isRemote);
}

} // namespace WySdk::Android
