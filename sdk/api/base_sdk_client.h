/*
 * Gives platform clients a common middle layer between the ISdkClient contract and their own
 * native calls. A call made through the interface lands in the platform's override where one
 * exists, otherwise in a default here that returns at once and touches no state. Results travel
 * the other way: subscribers reach a list through a public accessor, and the derived client raises
 * the protected member behind that same accessor. One event table generates both the accessors and
 * the lists, so the two sides stay paired by name. The share listener is paired by hand, and
 * OnLogin is left entirely to the derived client, list included.
 */
#pragma once

#include "sdk/api/services/isdk_client.h"

namespace WySdk::Api {

// Base of the platform clients: a subscriber list for every event but OnLogin and a harmless default for
// every operation but the abstract ones (OnLogin, InitDc, SubmitRoleData, Login, the Logout overloads,
// GetVerifiedInfo, GetDcPlatform). The base never raises its events; a client raises the lists of the
// events its platform answers, and an event it leaves alone accepts subscriptions and never fires.
class BaseSdkClient : public ISdkClient {
public:
    // Public, yet only a derived client can use it: the pure virtual operations below keep this
    // class abstract.
    BaseSdkClient() = default;
    // The accessors hand out references to lists stored inside this object, so a copy would carry
    // separate lists that existing subscribers know nothing about. Deleting the copy operations
    // also leaves the class without implicit moves, so a client stays at one address for its whole
    // life.
    BaseSdkClient(const BaseSdkClient&) = delete;
    BaseSdkClient& operator=(const BaseSdkClient&) = delete;

    // Operations.
    void InitDc(const std::string& dcHost) override = 0;
    // The Android client inherits this empty body, so calling it there does nothing and raises no
    // event.
    void InitWithCallback() override {}
    void SubmitRoleData(const WySubmitUserInfo& userInfo) override = 0;
    void Login(const std::string& channelName) override = 0;
    // The three overloads are pure separately, and none forwards to another. A platform client
    // must define all three before it can be instantiated.
    void Logout() override = 0;
    void Logout(const std::string& channelName) override = 0;
    void Logout(const std::string& channelName, bool isClearHistory) override = 0;
    // An empty default gives the caller no sign that the operation is unsupported: it neither
    // throws nor raises a result event, so code that waits for an event after such a call needs
    // another way out.
    void SwitchAccount(const std::string&) override {}
    void SwitchSDKAccount(const std::string&) override {}
    void GetVerifiedInfo() override = 0;
    void QueryRealName() override {}
    void StartingRealNameVerification(const std::string&, const std::string&) override {}
    void ReportAntiAddict(const WyLimitNotifyInfo&) override {}
    void ExitGame() override {}
    void ShareTo(const WyShareInfo&) override {}
    // The two overloads are independent. A client that overrides just one leaves the other doing
    // nothing, and its declaration also hides the other from calls made through the derived type,
    // though not from calls made through the interface.
    void RequestPermissions(const std::vector<std::string>&) override {}
    void RequestPermissions(const std::vector<std::string>&, const std::string&) override {}
    // False is also what a client without permission support answers, whatever the list holds,
    // even an empty one.
    bool HasPermissions(const std::vector<std::string>&) override { return false; }
    void OpenSettingAuthorization() override {}
    void KillProcess() override {}
    void DC(const std::string&, const TextMap&) override {}
    std::string GetDcPlatform() override = 0;
    bool HasChannelVerified() override { return false; }
    std::string GetDeviceUdid() override { return ""; }
    bool HasPrivacyDialog() override { return false; }
    void SetConsent(bool, bool) override {}
    std::string GetDcCommonInfo() override { return ""; }
    std::string GetCPUInfo() override { return ""; }
    void GetMemoryUsage() override {}
    void GDPRSetting() override {}
    void SetPushTopics(const std::vector<std::string>&) override {}
    void ShowCommunity(const WyCommunityInfo&) override {}
    void OpenStoreReview() override {}
    void GameUpdate(bool, const std::string&, bool) override {}
    void PauseDownload() override {}
    bool InstallApk(bool, const std::string&) override { return false; }
    void ClearDownload() override {}
    bool IsDownload(const std::string&) override { return false; }
    void IsDownloadAsync(const std::string&) override {}
    void SaveCrashInfo(const std::string&, const std::string&, const std::string&) override {}
    void SaveLogInfo(const std::string&, const std::string&, const std::string&) override {}
    // Does not fall back to the three-argument form, so a client that overrides only that one
    // still drops reports that carry a fourth argument.
    void SaveLogInfo(const std::string&, const std::string&, const std::string&,
                     const std::string&) override {}
    void Print(const std::string&, std::int32_t, const std::string&) override {}
    void BindAccount(const std::string&) override {}
    void BindEmailAccount(const std::string&) override {}
    void SetDefaultLanguage(WYLocaleLanguageCode) override {}
    void SetPasteboardText(const std::string&) override {}
    void SetWindowKeepScreenOn(bool) override {}
    void ShowWebPage(const std::string&, const std::string&) override {}
    void ShowWebPage(const std::string&, const std::string&, std::int32_t, std::int32_t, std::int32_t,
                     std::int32_t, const std::string&, const std::string&) override {}
    // Stands apart from the two overloads above: the settings object is not unpacked into either
    // of them.
    void ShowWebPage(const WyWebPageInfo&) override {}
    std::string GetCachePath() override { return ""; }
    void TrackEventAnalytics(const TextMap&, const TextMap&) override {}
    std::string GetCountryCodeLists() override { return ""; }
    void FetchMobileCode(const std::string&, const std::string&) override {}
    void BindMobile(const std::string&, const std::string&, const std::string&) override {}
    void FetchMobileCodeByChannelUid(const std::string&) override {}
    void BindMobileByChannelUid(const std::string&, const std::string&) override {}
    void GetCodeByUser(const std::string&, const std::string&, const std::string&,
                       const std::string&) override {}
    void VerifyCodeByUser(const std::string&, const std::string&, const std::string&, const std::string&,
                          const std::string&) override {}
    void GetCodeByChannelUid(const std::string&, const std::string&, const std::string&) override {}
    void VerifyCodeByChannelUid(const std::string&, const std::string&, const std::string&,
                                const std::string&) override {}
    void OpenSettingWIFI() override {}
    void OpenLeaderboards() override {}
    void OpenAssignLeaderboards(const std::string&) override {}
    void UpdateLbScore(const std::string&, std::int64_t) override {}
    void OpenAchievements() override {}
    void AchievementsUnlock(const std::string&, double) override {}
    void GetIpInfo() override {}
    void GetABTestInfo(const WyABTestRequestInfo&) override {}
    void GetABBatchTestInfo(const WyABBatchTestRequest&) override {}
    void SendTestLockOperation(const WyABOperationRequestInfo&) override {}
    void GetAuditInfo(const std::string&, const WyAuditDataInfo&, const WyAuditExtraInfo&) override {}
    void GetNfcInfo(const std::string&, const std::string&) override {}
    void GetGpsInfo() override {}
    void SetEmailRegistSwitch(bool) override {}
    void ShowAuthDialog(const WyAuthPopUpInfo&) override {}
    std::string GetNetworkType() override { return ""; }
    std::int32_t CurrentHeadphonesStatus() override { return 0; }
    void CreateOneShot(std::int32_t) override {}
    void CreateOneShot(std::int32_t, std::int32_t) override {}
    void CreateWaveform(const std::vector<std::int64_t>&, std::int32_t) override {}
    void VibrateCancel() override {}
    bool IsNotificationEnabled() override { return false; }
    void GotoNotificationSet() override {}
    void UpdateGestureExclusion() override {}
    void RemoveGestureExclusion() override {}
    void CreateHapticEvent(float, float, float) override {}
    void ForceNativeCrash() override {}
    void SetHotFixedVersion(const std::string&) override {}
    std::int32_t GetDcSeqId() override { return 0; }
    void ScreenRecording(const std::string&, const std::string&) override {}
    void StartUserScreenshotMonitor() override {}
    bool IsHapticFeedbackEnabled() override { return false; }
    void OpenStorageSetting() override {}
    bool SwitchIcon(const std::string&) override { return false; }
    // The Android client does not override this one, so there it stays without effect.
    void GetChannelUserInfo(const std::string&) override {}
    void RestartGame() override {}
    void LoadRewardedVideoAd(const std::string&) override {}
    bool IsRewardedVideoAdLoaded(const std::string&) override { return false; }
    void ShowRewardedVideoAd(const std::string&) override {}
    void LoadInterstitialAd(const std::string&) override {}
    bool IsInterstitialAdLoaded(const std::string&) override { return false; }
    void ShowInterstitialAd(const std::string&) override {}
    // The text defaults below differ by kind: states answer "Unknown", while readings answer "0",
    // which still parses as a number. A caller that converts the battery level therefore gets 0
    // and cannot tell it from a real reading of zero.
    std::string GetBatteryState() override { return "Unknown"; }
    void AddBatteryObserver() override {}
    void RemoveBatteryObserver() override {}
    std::string GetCPUThermalState() override { return "Unknown"; }
    std::string GetCPUTemperature() override { return "0"; }
    std::string GetBatteryTemperature() override { return "0"; }
    std::string GetBatteryLevel() override { return "0"; }
    // Value-initialised, so the fields hold the defaults of the struct itself rather than
    // indeterminate values.
    WyCpuFrequencyInfo GetCpuFrequencyInfo() override { return WyCpuFrequencyInfo{}; }
    void SendLocalNotification(const WyLocalNotificationParams&) override {}
    void CancelLocalNotification(std::int32_t) override {}
    void CancelAllLocalNotification() override {}
    void GetQrCode() override {}
    void UnBindAccount() override {}
    void GetEmailCode(const std::string&) override {}
    void SavePin(const std::string&, const std::string&, const std::string&) override {}
    void VerifyPin(const std::string&) override {}
    void ResetPin(const std::string&, const std::string&) override {}
    void GetMail() override {}
    void QueryAgeLimitInfo() override {}
    void ReportUserAge(std::int32_t) override {}
    void FetchUserRegionInfo(bool) override {}
    void ClearDeepLinkData() override {}

    // Events: the share listener, and the table's events but OnLogin, each over its list below.
    ResultEventList<AccountEventArgs>& OnLogin() override = 0;
    // Returns the member itself, not a copy, so a subscription made here is seen when the derived
    // client raises OnShareListenerEvent. The reference is valid only as long as the client lives.
    ShareListenerEventList& OnShareListener() override { return OnShareListenerEvent; }
// Turns one table row into one accessor. A row with the name OnX and the type XArgs becomes
// ResultEventList<XArgs>& OnX() returning OnXEvent; the variadic tail swallows further columns.
// Because of override, a row whose name or type does not match the interface fails to compile.
#define WYSDK_BASE_EVENT_ACCESSOR(Name, Args, ...)                                                           \
    ResultEventList<Args>& Name() override {                                                                 \
        return Name##Event;                                                                                  \
    }
    // The generated bodies name lists declared further down, which is legal because member
    // function bodies see the complete class. OnLogin must stay out of this table, or it would be
    // declared twice.
    WYSDK_BASE_CLIENT_EVENTS(WYSDK_BASE_EVENT_ACCESSOR)
#undef WYSDK_BASE_EVENT_ACCESSOR

protected:
    // The lists behind the accessors, for a client whose platform raises the event.
    ShareListenerEvent OnShareListenerEvent;
// The member name must be built exactly as in the accessor macro, with the Event suffix, or the
// accessors would not compile. The semicolon belongs to the macro because the table puts rows side
// by side.
#define WYSDK_BASE_EVENT_LIST(Name, Args, ...) ResultEvent<Args> Name##Event;
    // Expanded in the protected section so that derived clients can reach the ResultEvent objects
    // by name, while outside code gets only the ResultEventList view from the accessors.
    WYSDK_BASE_CLIENT_EVENTS(WYSDK_BASE_EVENT_LIST)
#undef WYSDK_BASE_EVENT_LIST
};

} // namespace WySdk::Api
