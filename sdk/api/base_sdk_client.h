#pragma once

#include "sdk/api/services/isdk_client.h"

namespace WySdk::Api {

// Base of the platform clients: a subscriber list for every event but OnLogin and a harmless default for
// every operation but the abstract ones (OnLogin, InitDc, SubmitRoleData, Login, the Logout overloads,
// GetVerifiedInfo, GetDcPlatform). The base never raises its events: an event a client does not
// override accepts subscriptions and never fires.
class BaseSdkClient : public ISdkClient {
public:
    BaseSdkClient() = default;
    BaseSdkClient(const BaseSdkClient&) = delete;
    BaseSdkClient& operator=(const BaseSdkClient&) = delete;

    // Events.
    ResultEventList<QrCodeEventArgs>& OnQrCodeResult() override { return onQrCodeResult_; }
    ResultEventList<AccountEventArgs>& OnLogin() override = 0;
    ResultEventList<AccountEventArgs>& OnLogout() override { return onLogout_; }
    ResultEventList<AccountEventArgs>& OnSwitchAccount() override { return onSwitchAccount_; }
    ResultEventList<AccountEventArgs>& OnSwitchSDKAccount() override { return onSwitchSDKAccount_; }
    ResultEventList<VerifiedEventArgs>& OnGetVarifiedInfo() override { return onGetVarifiedInfo_; }
    ResultEventList<QueryRealNameEventArgs>& OnQueryRealName() override { return onQueryRealName_; }
    ResultEventList<VerifiedEventArgs>& OnRealNameVerification() override { return onRealNameVerification_; }
    ResultEventList<LimitNotifyEventArgs>& OnLimitNotify() override { return onLimitNotify_; }
    ResultEventList<ExitEventArgs>& OnExitGame() override { return onExitGame_; }
    ResultEventList<PermissionEventArgs>& OnRequestPermissionResult() override {
        return onRequestPermissionResult_;
    }
    ResultEventList<NotifyEventArgs>& OnNotificationResult() override { return onNotificationResult_; }
    ResultEventList<ShareEventArgs>& OnShareResult() override { return onShareResult_; }
    ResultEventList<LocalNotificationEventArgs>& OnLocalNotificationResult() override {
        return onLocalNotificationResult_;
    }
    ResultEventList<UpdateEventArgs>& OnUpdateResult() override { return onUpdateResult_; }
    ResultEventList<DownLoadEventArgs>& OnDownLoadResult() override { return onDownLoadResult_; }
    ResultEventList<BindAccountEventArgs>& OnBindAccount() override { return onBindAccount_; }
    ResultEventList<WyFetchMobileCodeEventArgs>& OnFetchMobileCodeResult() override {
        return onFetchMobileCodeResult_;
    }
    ResultEventList<IpInfoEventArgs>& OnIpInfoResult() override { return onIpInfoResult_; }
    ResultEventList<ABTestEventArgs>& OnABTestResult() override { return onABTestResult_; }
    ResultEventList<ABBatchTestEventArgs>& OnABBatchTestResult() override { return onABBatchTestResult_; }
    ResultEventList<AuditEventArgs>& OnAuditResult() override { return onAuditResult_; }
    ResultEventList<NfcInfoEventArgs>& OnNfcInfoResult() override { return onNfcInfoResult_; }
    ResultEventList<GpsInfoEventArgs>& OnGpsInfoResult() override { return onGpsInfoResult_; }
    ResultEventList<AntiPopUpEventArgs>& OnAntiPopUpResult() override { return onAntiPopUpResult_; }
    ResultEventList<AuthEventArgs>& OnAuthResult() override { return onAuthResult_; }
    ResultEventList<AuthPopUpEventArgs>& OnAuthPopUpResult() override { return onAuthPopUpResult_; }
    ResultEventList<OpenWebEventArgs>& OnOpenWebResult() override { return onOpenWebResult_; }
    ResultEventList<NetworkEventArgs>& OnNetWorkResult() override { return onNetWorkResult_; }
    ResultEventList<WyHeadphonesEventArgs>& OnHeadphonesLinkResult() override {
        return onHeadphonesLinkResult_;
    }
    ResultEventList<ScreenRecordingEventArgs>& OnScreenRecordingResult() override {
        return onScreenRecordingResult_;
    }
    ResultEventList<WySDKScreenshotEventArgs>& OnScreenshotResult() override { return onScreenshotResult_; }
    ResultEventList<VerifyCodeEventArgs>& OnGetVerifyCodeResult() override { return onGetVerifyCodeResult_; }
    ResultEventList<AccountEventArgs>& OnVerifyCodeResult() override { return onVerifyCodeResult_; }
    ResultEventList<LifecycleChangeEventArgs>& OnLifecycleChange() override { return onLifecycleChange_; }
    ResultEventList<GetChannelUserInfoEventArgs>& OnGetChannelUserInfoResult() override {
        return onGetChannelUserInfoResult_;
    }
    ResultEventList<MemoryUsageEventArgs>& OnMemoryUsageResult() override { return onMemoryUsageResult_; }
    ResultEventList<WyBatteryEntityEventArgs>& OnBatteryEntityDidChangeResult() override {
        return onBatteryEntityDidChangeResult_;
    }
    ResultEventList<WindowSizeEventArgs>& OnWindowSizeChangedResult() override {
        return onWindowSizeChangedResult_;
    }
    ResultEventList<AddFavoritesEventArgs>& OnAddFavoritesResult() override { return onAddFavoritesResult_; }
    ResultEventList<AdEventArgs>& OnAdResult() override { return onAdResult_; }
    ShareListenerEventList& OnShareListener() override { return onShareListener_; }
    ResultEventList<UnBindAccountEventArgs>& OnUnBindAccount() override { return onUnBindAccount_; }
    ResultEventList<GetEmailCodeEventArgs>& OnGetEmailCodeResult() override { return onGetEmailCodeResult_; }
    ResultEventList<PinEventArgs>& OnSavePinResult() override { return onSavePinResult_; }
    ResultEventList<AntiAddictionEventArgs>& OnVerifyPinResult() override { return onVerifyPinResult_; }
    ResultEventList<PinEventArgs>& OnResetPinResult() override { return onResetPinResult_; }
    ResultEventList<MailEventArgs>& OnGetMailResult() override { return onGetMailResult_; }
    ResultEventList<AgeLimitEventArgs>& OnQueryAgeLimitInfoResult() override {
        return onQueryAgeLimitInfoResult_;
    }
    ResultEventList<AgeLimitEventArgs>& OnReportUserAgeResult() override { return onReportUserAgeResult_; }
    ResultEventList<UserRegionInfoEventArgs>& OnFetchUserRegionInfoResult() override {
        return onFetchUserRegionInfoResult_;
    }

    // Operations.
    void InitDc(const std::string& dcHost) override = 0;
    void InitWithCallback() override {}
    void SubmitRoleData(const WySubmitUserInfo& userInfo) override = 0;
    void Login(const std::string& channelName) override = 0;
    void Logout() override = 0;
    void Logout(const std::string& channelName) override = 0;
    void Logout(const std::string& channelName, bool isClearHistory) override = 0;
    void SwitchAccount(const std::string&) override {}
    void SwitchSDKAccount(const std::string&) override {}
    void GetVerifiedInfo() override = 0;
    void QueryRealName() override {}
    void StartingRealNameVerification(const std::string&, const std::string&) override {}
    void ReportAntiAddict(const WyLimitNotifyInfo&) override {}
    void ExitGame() override {}
    void ShareTo(const WyShareInfo&) override {}
    void RequestPermissions(const std::vector<std::string>&) override {}
    void RequestPermissions(const std::vector<std::string>&, const std::string&) override {}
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
    void GetChannelUserInfo(const std::string&) override {}
    void RestartGame() override {}
    void LoadRewardedVideoAd(const std::string&) override {}
    bool IsRewardedVideoAdLoaded(const std::string&) override { return false; }
    void ShowRewardedVideoAd(const std::string&) override {}
    void LoadInterstitialAd(const std::string&) override {}
    bool IsInterstitialAdLoaded(const std::string&) override { return false; }
    void ShowInterstitialAd(const std::string&) override {}
    std::string GetBatteryState() override { return "Unknown"; }
    void AddBatteryObserver() override {}
    void RemoveBatteryObserver() override {}
    std::string GetCPUThermalState() override { return "Unknown"; }
    std::string GetCPUTemperature() override { return "0"; }
    std::string GetBatteryTemperature() override { return "0"; }
    std::string GetBatteryLevel() override { return "0"; }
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

private:
    ResultEvent<QrCodeEventArgs> onQrCodeResult_;
    ResultEvent<AccountEventArgs> onLogout_;
    ResultEvent<AccountEventArgs> onSwitchAccount_;
    ResultEvent<AccountEventArgs> onSwitchSDKAccount_;
    ResultEvent<VerifiedEventArgs> onGetVarifiedInfo_;
    ResultEvent<QueryRealNameEventArgs> onQueryRealName_;
    ResultEvent<VerifiedEventArgs> onRealNameVerification_;
    ResultEvent<LimitNotifyEventArgs> onLimitNotify_;
    ResultEvent<ExitEventArgs> onExitGame_;
    ResultEvent<PermissionEventArgs> onRequestPermissionResult_;
    ResultEvent<NotifyEventArgs> onNotificationResult_;
    ResultEvent<ShareEventArgs> onShareResult_;
    ResultEvent<LocalNotificationEventArgs> onLocalNotificationResult_;
    ResultEvent<UpdateEventArgs> onUpdateResult_;
    ResultEvent<DownLoadEventArgs> onDownLoadResult_;
    ResultEvent<BindAccountEventArgs> onBindAccount_;
    ResultEvent<WyFetchMobileCodeEventArgs> onFetchMobileCodeResult_;
    ResultEvent<IpInfoEventArgs> onIpInfoResult_;
    ResultEvent<ABTestEventArgs> onABTestResult_;
    ResultEvent<ABBatchTestEventArgs> onABBatchTestResult_;
    ResultEvent<AuditEventArgs> onAuditResult_;
    ResultEvent<NfcInfoEventArgs> onNfcInfoResult_;
    ResultEvent<GpsInfoEventArgs> onGpsInfoResult_;
    ResultEvent<AntiPopUpEventArgs> onAntiPopUpResult_;
    ResultEvent<AuthEventArgs> onAuthResult_;
    ResultEvent<AuthPopUpEventArgs> onAuthPopUpResult_;
    ResultEvent<OpenWebEventArgs> onOpenWebResult_;
    ResultEvent<NetworkEventArgs> onNetWorkResult_;
    ResultEvent<WyHeadphonesEventArgs> onHeadphonesLinkResult_;
    ResultEvent<ScreenRecordingEventArgs> onScreenRecordingResult_;
    ResultEvent<WySDKScreenshotEventArgs> onScreenshotResult_;
    ResultEvent<VerifyCodeEventArgs> onGetVerifyCodeResult_;
    ResultEvent<AccountEventArgs> onVerifyCodeResult_;
    ResultEvent<LifecycleChangeEventArgs> onLifecycleChange_;
    ResultEvent<GetChannelUserInfoEventArgs> onGetChannelUserInfoResult_;
    ResultEvent<MemoryUsageEventArgs> onMemoryUsageResult_;
    ResultEvent<WyBatteryEntityEventArgs> onBatteryEntityDidChangeResult_;
    ResultEvent<WindowSizeEventArgs> onWindowSizeChangedResult_;
    ResultEvent<AddFavoritesEventArgs> onAddFavoritesResult_;
    ResultEvent<AdEventArgs> onAdResult_;
    ShareListenerEvent onShareListener_;
    ResultEvent<UnBindAccountEventArgs> onUnBindAccount_;
    ResultEvent<GetEmailCodeEventArgs> onGetEmailCodeResult_;
    ResultEvent<PinEventArgs> onSavePinResult_;
    ResultEvent<AntiAddictionEventArgs> onVerifyPinResult_;
    ResultEvent<PinEventArgs> onResetPinResult_;
    ResultEvent<MailEventArgs> onGetMailResult_;
    ResultEvent<AgeLimitEventArgs> onQueryAgeLimitInfoResult_;
    ResultEvent<AgeLimitEventArgs> onReportUserAgeResult_;
    ResultEvent<UserRegionInfoEventArgs> onFetchUserRegionInfoResult_;
};

} // namespace WySdk::Api
