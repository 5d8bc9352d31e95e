#pragma once
// The Android platform client: every service operation is one call of a static method of the native
// bridge class NativeSdkBridge through the Java interop, and the callback receiver's result events that
// reach this client (result_event_table.h) are re-raised as its own, with the client as sender. Analytics,
// crash and log reports go through the main-thread queue; every other call is made at once on the caller's
// thread. One client per process, owned by the facade; it keeps its native bridge object for its whole life.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/android/java_interop.h"
#include "platform/engine/ref.h"
#include "sdk/api/base_sdk_client.h"
#include "sdk/api/receiver/wy_game_sdk.h"

namespace WySdk::Android {

using namespace WySdk::Api; // the contract's types, as the client's own code names them

class SdkClient : public BaseSdkClient {
public:
    // The Java class of the native bridge.
    static constexpr const char* kBridgeClass = android::kNativeSdkBridgeClass;

    // Subscribes the relays to WyGameSDK::Instance() (warns and relays nothing when there is none),
    // then constructs the native bridge object with the current activity. Throws android::JavaError
    // when the bridge class cannot be constructed.
    SdkClient();
    // Unsubscribes the relays from the receiver while it lives.
    ~SdkClient() override;

    // The events of the table that reach the Android client are raised with this client as sender and
    // the receiver's argument object: OnLogin over the client's own list, the others over the base
    // client's. The share listener is called with an empty share name and no event data when the
    // platform asks for a share; the returned share is dropped.
    ResultEventList<AccountEventArgs>& OnLogin() override { return OnLoginEvent; }

    // ISdkService: InitWithCallback is inherited (no native call).
    // ILoginService.
    void SubmitRoleData(const WySubmitUserInfo& userInfo) override;
    void Login(const std::string& channelName) override;
    void Logout() override;
    void Logout(const std::string& channelName) override;
    void Logout(const std::string& channelName, bool isClearHistory) override;
    void SwitchAccount(const std::string& channelName) override;
    void SwitchSDKAccount(const std::string& channelName) override;
    void BindAccount(const std::string& bindLoginChannelName) override;
    void BindEmailAccount(const std::string& email) override;
    std::string GetCountryCodeLists() override;
    void FetchMobileCode(const std::string& countryCode, const std::string& phoneNumber) override;
    void BindMobile(const std::string& countryCode, const std::string& phoneNumber,
                    const std::string& mobileCode) override;
    void FetchMobileCodeByChannelUid(const std::string& channelUid) override;
    void BindMobileByChannelUid(const std::string& channelUid, const std::string& mobileCode) override;
    void GetCodeByUser(const std::string& loginSource, const std::string& channelName,
                       const std::string& countryCode, const std::string& number) override;
    void VerifyCodeByUser(const std::string& loginSource, const std::string& channelName,
                          const std::string& countryCode, const std::string& number,
                          const std::string& code) override;
    void GetCodeByChannelUid(const std::string& loginSource, const std::string& channelName,
                             const std::string& channelUid) override;
    void VerifyCodeByChannelUid(const std::string& loginSource, const std::string& channelName,
                                const std::string& channelUid, const std::string& code) override;
    void SetEmailRegistSwitch(bool isHide) override;

    // IIdentifyService.
    void GetVerifiedInfo() override;
    void QueryRealName() override;
    void StartingRealNameVerification(const std::string& name, const std::string& idCard) override;
    void ReportAntiAddict(const WyLimitNotifyInfo& limitNotifyInfo) override;
    bool HasChannelVerified() override;
    bool HasPrivacyDialog() override;
    void SetConsent(bool agree, bool showPanel) override;
    void ShowAuthDialog(const WyAuthPopUpInfo& popUpInfo) override;

    // IAppService.
    void KillProcess() override;
    void GetMemoryUsage() override;
    void ShowCommunity(const WyCommunityInfo& userInfo) override;
    void OpenStoreReview() override;
    void SetDefaultLanguage(WYLocaleLanguageCode languageCode) override;
    std::string GetCachePath() override;
    void OpenSettingWIFI() override;
    void OpenStorageSetting() override;

    // IDcService: DC and TrackEventAnalytics are queued.
    void InitDc(const std::string& dcHost) override;
    void DC(const std::string& ac_type, const TextMap& dicExtract) override;
    std::string GetDcPlatform() override;
    std::string GetDcCommonInfo() override;
    void TrackEventAnalytics(const TextMap& events, const TextMap& eventParameters) override;
    std::int32_t GetDcSeqId() override;
    void ClearDeepLinkData() override;

    // IDeviceService: SetWindowKeepScreenOn is inherited; CreateHapticEvent makes no native call.
    std::string GetDeviceUdid() override;
    std::string GetCPUInfo() override;
    void GDPRSetting() override;
    void GetNfcInfo(const std::string& title, const std::string& message) override;
    void GetGpsInfo() override;
    std::string GetNetworkType() override;
    std::int32_t CurrentHeadphonesStatus() override;
    void CreateOneShot(std::int32_t amplitude) override;
    void CreateOneShot(std::int32_t amplitude, std::int32_t milliseconds) override;
    void CreateWaveform(const std::vector<std::int64_t>& timings, std::int32_t repeat) override;
    void VibrateCancel() override;
    void UpdateGestureExclusion() override;
    void RemoveGestureExclusion() override;
    void CreateHapticEvent(float intensity, float sharpness, float milliseconds) override;
    void ScreenRecording(const std::string& channelName, const std::string& feature) override;
    void StartUserScreenshotMonitor() override;
    bool IsHapticFeedbackEnabled() override;
    std::string GetBatteryState() override;
    void AddBatteryObserver() override;
    void RemoveBatteryObserver() override;
    std::string GetCPUThermalState() override;
    std::string GetCPUTemperature() override;
    std::string GetBatteryTemperature() override;
    std::string GetBatteryLevel() override;
    // The native answer's "current" and "max" members; "0" and "0" unless the answer has both.
    WyCpuFrequencyInfo GetCpuFrequencyInfo() override;
    void GetIpInfo() override;
    void SetPasteboardText(const std::string& textContent) override;

    // IDownloadService.
    void GameUpdate(bool openStore, const std::string& appUrl, bool showNotify) override;
    void PauseDownload() override;
    bool InstallApk(bool varify, const std::string& md5) override;
    void ClearDownload() override;
    bool IsDownload(const std::string& md5) override;
    void IsDownloadAsync(const std::string& md5) override;

    // IGameService: RestartGame is inherited.
    void OpenLeaderboards() override;
    void OpenAssignLeaderboards(const std::string& lbId) override;
    void UpdateLbScore(const std::string& lbId, std::int64_t score) override;
    void OpenAchievements() override;
    // Sends step truncated toward zero, clamped to the int range; NaN sends 0.
    void AchievementsUnlock(const std::string& achId, double step) override;
    void GetABTestInfo(const WyABTestRequestInfo& info) override;
    void GetABBatchTestInfo(const WyABBatchTestRequest& request) override;
    void SendTestLockOperation(const WyABOperationRequestInfo& info) override;
    void GetAuditInfo(const std::string& eventid, const WyAuditDataInfo& dataInfo,
                      const WyAuditExtraInfo& extraInfo) override;
    void LoadRewardedVideoAd(const std::string& adId) override;
    bool IsRewardedVideoAdLoaded(const std::string& adId) override;
    void ShowRewardedVideoAd(const std::string& adId) override;
    void LoadInterstitialAd(const std::string& adId) override;
    bool IsInterstitialAdLoaded(const std::string& adId) override;
    void ShowInterstitialAd(const std::string& adId) override;
    void SetHotFixedVersion(const std::string& hotVersion) override;
    bool SwitchIcon(const std::string& iconName) override;
    void GetQrCode() override;
    void ExitGame() override;

    // ILogService: the reports are queued.
    void SaveCrashInfo(const std::string& msg, const std::string& stacktrace,
                       const std::string& type) override;
    void SaveLogInfo(const std::string& msg, const std::string& stacktrace, const std::string& type) override;
    void SaveLogInfo(const std::string& msg, const std::string& stacktrace, const std::string& type,
                     const std::string& logType) override;
    void Print(const std::string& tag, std::int32_t level, const std::string& content) override;
    void ForceNativeCrash() override;

    // INotificationService: inherited (no native call).
    // IPermissionService.
    void RequestPermissions(const std::vector<std::string>& permissions) override;
    void RequestPermissions(const std::vector<std::string>& permissions, const std::string& content) override;
    bool HasPermissions(const std::vector<std::string>& permissions) override;
    void OpenSettingAuthorization() override;

    // IPushService.
    void SetPushTopics(const std::vector<std::string>& topics) override;
    bool IsNotificationEnabled() override;
    void GotoNotificationSet() override;

    // IShareService.
    void ShareTo(const WyShareInfo& shareInfo) override;

    // IWebService.
    void ShowWebPage(const std::string& url, const std::string& orientation) override;
    void ShowWebPage(const std::string& url, const std::string& orientation, std::int32_t marginLeft,
                     std::int32_t marginRight, std::int32_t marginTop, std::int32_t marginBottom,
                     const std::string& closePath, const std::string& backPath) override;
    void ShowWebPage(const WyWebPageInfo& webConfig) override;

    // IUnBindService: inherited (no native call).
    // IAntiAddictionService.
    void GetEmailCode(const std::string& email) override;
    void SavePin(const std::string& email, const std::string& code, const std::string& pin) override;
    void VerifyPin(const std::string& pin) override;
    void ResetPin(const std::string& code, const std::string& newPin) override;
    void GetMail() override;
    void QueryAgeLimitInfo() override;
    void ReportUserAge(std::int32_t age) override;
    void FetchUserRegionInfo(bool isRemote) override;

private:
    // Subscribes one relay to each receiver event that reaches this client.
    void Relay(WyGameSDK& receiver);
    // Hands a report call to the main-thread queue with its already converted arguments.
    void Queue(std::function<void(const android::JavaObject& bridge)> call);

    android::JavaObject androidSdkClient;
    engine::Ref<WyGameSDK> receiver_;
    // Unsubscribes one relay from the receiver; called only while the receiver lives.
    std::vector<std::function<void()>> unsubscribers_;

    ResultEvent<AccountEventArgs> OnLoginEvent;
};

} // namespace WySdk::Android
