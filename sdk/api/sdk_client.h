/*
 * Declares the facade's operations, grouped by service interface, and the private wiring behind
 * them. Callers fetch the object with Instance(), call operations on it and subscribe through
 * accessors to event lists stored in the object. Operations go through Target() to client_, and
 * the client's events come back by way of the relays. The event table is expanded here for the
 * accessors and for the members behind them, and once more in AttachRelays(), so a new row reaches
 * all three places.
 */
#pragma once
// The process-wide SDK facade: owns the platform client, forwards every operation to it unchanged and
// re-raises its result events with itself as the sender.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/api/services/isdk_client.h"
#include "sdk/api/util/wy_sdk_dc_common_entity.h"

namespace WySdk::Api {

// The one object through which game code and scripts reach the platform SDK. Created on first use
// (main thread), never destroyed: static shutdown cannot pull it from under a late caller.
class SdkClient {
public:
    // The relays capture the facade by address, so a copy would hold event lists that no relay
    // feeds.
    SdkClient(const SdkClient&) = delete;
    SdkClient& operator=(const SdkClient&) = delete;

    // The facade; the first call creates the receiver object, the client and the log hook.
    static SdkClient& Instance();

    // True when construction found another receiver and the facade runs on base defaults.
    bool IsDetached() const { return detached_; }

    // ISdkService.
    void InitWithCallBack();

    // ILoginService.
    void SubmitRoleData(const WySubmitUserInfo& userInfo);
    void Login(const std::string& channelName);
    void Logout();
    void Logout(const std::string& channelName);
    // The only overload that carries isClearHistory.
    void Logout(const std::string& channelName, bool isClearHistory);
    void SwitchAccount(const std::string& channelName);
    void SwitchSDKAccount(const std::string& channelName);
    void BindAccount(const std::string& bindLoginChannelName);
    void BindEmailAccount(const std::string& email);
    std::string GetCountryCodeLists();
    void FetchMobileCode(const std::string& countryCode, const std::string& phoneNumber);
    // Takes country code and number again, because the facade remembers nothing from an earlier
    // FetchMobileCode() call.
    void BindMobile(const std::string& countryCode, const std::string& phoneNumber,
                    const std::string& mobileCode);
    void FetchMobileCodeByChannelUid(const std::string& channelUid);
    void BindMobileByChannelUid(const std::string& channelUid, const std::string& mobileCode);
    void GetCodeByUser(const std::string& loginSource, const std::string& channelName,
                       const std::string& countryCode, const std::string& number);
    void VerifyCodeByUser(const std::string& loginSource, const std::string& channelName,
                          const std::string& countryCode, const std::string& number, const std::string& code);
    void GetCodeByChannelUid(const std::string& loginSource, const std::string& channelName,
                             const std::string& channelUid);
    void VerifyCodeByChannelUid(const std::string& loginSource, const std::string& channelName,
                                const std::string& channelUid, const std::string& code);
    void SetEmailRegistSwitch(bool isHide);
    void GetChannelUserInfo(const std::string& channelName);

    // IIdentifyService.
    void GetVerifiedInfo();
    void QueryRealName();
    void StartingRealNameVerification(const std::string& name, const std::string& idCard);
    void ReportAntiAddict(const WyLimitNotifyInfo& limitNotifyInfo);
    bool HasChannelVerified();
    bool HasPrivacyDialog();
    // Two bools side by side: SetConsent(true, false) means agree is true and showPanel is false.
    void SetConsent(bool agree, bool showPanel);
    void ShowAuthDialog(const WyAuthPopUpInfo& popUpInfo);

    // IAppService.
    void KillProcess();
    void GetMemoryUsage();
    void ShowCommunity(const WyCommunityInfo& userInfo);
    void OpenStoreReview();
    void SetDefaultLanguage(WYLocaleLanguageCode languageCode);
    std::string GetCachePath();
    void OpenSettingWIFI();
    void OpenStorageSetting();

    // IDcService.
    void InitDc(const std::string& dcHost);
    void DC(const std::string& ac_type, const TextMap& dicExtract);
    std::string GetDcPlatform();
    std::string GetDcCommonInfo();
    void TrackEventAnalytics(const TextMap& events, const TextMap& eventParameters);
    std::int32_t GetDcSeqId();
    void ClearDeepLinkData();
    // The client's common analytics fields parsed; none for an empty or faulty text.
    std::optional<WySDKDcCommonEntity> GetDcCommonEntity();

    // IDeviceService.
    std::string GetDeviceUdid();
    std::string GetCPUInfo();
    void GDPRSetting();
    void GetNfcInfo(const std::string& title, const std::string& message);
    // Gives the caller no value directly, and neither do GetNfcInfo() and GetIpInfo().
    void GetGpsInfo();
    std::string GetNetworkType();
    // The number is the client's own and is not interpreted here.
    std::int32_t CurrentHeadphonesStatus();
    void CreateOneShot(std::int32_t amplitude);
    void CreateOneShot(std::int32_t amplitude, std::int32_t milliseconds);
    void CreateWaveform(const std::vector<std::int64_t>& timings, std::int32_t repeat);
    void VibrateCancel();
    void UpdateGestureExclusion();
    void RemoveGestureExclusion();
    void CreateHapticEvent(float intensity, float sharpness, float milliseconds);
    void ScreenRecording(const std::string& channelName, const std::string& feature);
    void StartUserScreenshotMonitor();
    bool IsHapticFeedbackEnabled();
    // Battery and temperature readings are texts; the facade neither parses them nor converts
    // units.
    std::string GetBatteryState();
    void AddBatteryObserver();
    void RemoveBatteryObserver();
    std::string GetCPUThermalState();
    std::string GetCPUTemperature();
    std::string GetBatteryTemperature();
    std::string GetBatteryLevel();
    WyCpuFrequencyInfo GetCpuFrequencyInfo();
    void GetIpInfo();
    void SetPasteboardText(const std::string& textContent);
    void SetWindowKeepScreenOn(bool isKeepScreenOn);

    // IDownloadService.
    void GameUpdate(bool openStore, const std::string& appUrl, bool showNotify);
    void PauseDownload();
    // The result is the client's bool; the facade does not compare md5 with anything itself.
    bool InstallApk(bool varify, const std::string& md5);
    void ClearDownload();
    bool IsDownload(const std::string& md5);
    void IsDownloadAsync(const std::string& md5);

    // IGameService.
    void OpenLeaderboards();
    void OpenAssignLeaderboards(const std::string& lbId);
    void UpdateLbScore(const std::string& lbId, std::int64_t score);
    void OpenAchievements();
    void AchievementsUnlock(const std::string& achId, double step);
    void GetABTestInfo(const WyABTestRequestInfo& Info);
    void GetABBatchTestInfo(const WyABBatchTestRequest& request);
    void SendABTestLockOperation(const WyABOperationRequestInfo& info);
    void GetAuditInfo(const std::string& eventid, const WyAuditDataInfo& dataInfo,
                      const WyAuditExtraInfo& extraInfo);
    void RestartGame();
    void LoadRewardedVideoAd(const std::string& adId);
    bool IsRewardedVideoAdLoaded(const std::string& adId);
    void ShowRewardedVideoAd(const std::string& adId);
    void LoadInterstitialAd(const std::string& adId);
    bool IsInterstitialAdLoaded(const std::string& adId);
    void ShowInterstitialAd(const std::string& adId);
    void SetHotFixedVersion(const std::string& hotVersion);
    bool SwitchIcon(const std::string& iconName);
    void GetQrCode();
    void ExitGame();

    // ILogService.
    void SaveCrashInfo(const std::string& msg, const std::string& stacktrace, const std::string& type);
    void SaveLogInfo(const std::string& msg, const std::string& stacktrace, const std::string& type);
    void SaveLogInfo(const std::string& msg, const std::string& stacktrace, const std::string& type,
                     const std::string& logType);
    // The level stands between the two texts, and its range is not checked here.
    void Print(const std::string& tag, std::int32_t level, const std::string& content);
    void ForceNativeCrash();

    // INotificationService.
    void SendLocalNotification(const WyLocalNotificationParams& notificationParams);
    void CancelLocalNotification(std::int32_t id);
    void CancelAllLocalNotification();

    // IPermissionService.
    void RequestPermissions(const std::vector<std::string>& permissions);
    void RequestPermissions(const std::vector<std::string>& permissions, const std::string& content);
    bool HasPermissions(const std::vector<std::string>& permissions);
    void OpenSettingAuthorization();

    // IPushService.
    void SetPushTopics(const std::vector<std::string>& topics);
    bool IsNotificationEnabled();
    void GotoNotificationSet();

    // IShareService.
    void ShareTo(const WyShareInfo& shareInfo);

    // IWebService.
    void ShowWebPage(const std::string& url, const std::string& orientation);
    // Has no parameters for button sizes or corners; the WyWebPageInfo overload carries those.
    void ShowWebPage(const std::string& url, const std::string& orientation, std::int32_t marginLeft,
                     std::int32_t marginRight, std::int32_t marginTop, std::int32_t marginBottom,
                     const std::string& closePath, const std::string& backPath);
    void ShowWebPage(const WyWebPageInfo& webConfig);

    // IUnBindService.
    void UnBindAccount();

    // IAntiAddictionService.
    void ReportUserAge(std::int32_t age);
    void FetchUserRegionInfo(bool isRemote);

    // Functions asked for the share to make; the last subscribed one's answer wins.
    ShareListenerEventList& OnShareListener() { return OnShareListenerEvent; }
    // Relayed events: the client's events of the table that reach the facade (under their facade name),
    // raised with the facade as sender and the same argument object.
#define WYSDK_FACADE_EVENT_ACCESSOR(Name, Args, Wire, Route, Facade)                                         \
    WYSDK_ON_FACADE_##Route(ResultEventList<Args>& Facade() { return Facade##Event; })
    // Each row kept by its route gets a public accessor named after its Facade column; a made-up
    // OnB() would return OnBEvent. The list is part of the facade, so the reference must not be
    // used after a reset.
    WYSDK_RESULT_EVENTS(WYSDK_FACADE_EVENT_ACCESSOR)
#undef WYSDK_FACADE_EVENT_ACCESSOR

private:
    // Private, which leaves Instance() as the place where a facade is created.
    SdkClient();
    ~SdkClient() = default;

    // To be called once per facade, before other threads can see it: it chooses client_ and, for a
    // platform client, attaches the relays.
    void Connect();
    // Needs client_ to be set. A second call would subscribe the relays again, and each client
    // event would then be raised twice.
    void AttachRelays();
    // The client to forward to: the platform client, or the default one of a detached facade.
    ISdkClient& Target();

    // Null until Connect() has picked a client. The stored undo steps refer to this object's
    // events, so they have to run before it is released.
    std::shared_ptr<ISdkClient> client_;
    // Set in Connect() in two cases, when another receiver holds the place or when the factory
    // returns no client, and not changed afterwards.
    bool detached_ = false;

    // Written by hand because its listeners return an answer, which the relay passes back to the
    // client.
    ShareListenerEvent OnShareListenerEvent;
// The member name must be formed just as in the accessor macro and in AttachRelays(), or the
// expansions no longer fit together. Rows that do not reach the facade get no member.
#define WYSDK_FACADE_EVENT_LIST(Name, Args, Wire, Route, Facade)                                             \
    WYSDK_ON_FACADE_##Route(ResultEvent<Args> Facade##Event;)
    WYSDK_RESULT_EVENTS(WYSDK_FACADE_EVENT_LIST)
#undef WYSDK_FACADE_EVENT_LIST
};

} // namespace WySdk::Api
