#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "sdk/api/event_args/ab_batch_test_event_args.h"
#include "sdk/api/event_args/ab_test_event_args.h"
#include "sdk/api/event_args/account_event_args.h"
#include "sdk/api/event_args/ad_event_args.h"
#include "sdk/api/event_args/add_favorites_event_args.h"
#include "sdk/api/event_args/age_limit_event_args.h"
#include "sdk/api/event_args/anti_addiction_event_args.h"
#include "sdk/api/event_args/anti_pop_up_event_args.h"
#include "sdk/api/event_args/audit_event_args.h"
#include "sdk/api/event_args/auth_event_args.h"
#include "sdk/api/event_args/auth_pop_up_event_args.h"
#include "sdk/api/event_args/bind_account_event_args.h"
#include "sdk/api/event_args/down_load_event_args.h"
#include "sdk/api/event_args/exit_event_args.h"
#include "sdk/api/event_args/get_channel_user_info_event_args.h"
#include "sdk/api/event_args/get_email_code_event_args.h"
#include "sdk/api/event_args/gps_info_event_args.h"
#include "sdk/api/event_args/ip_info_event_args.h"
#include "sdk/api/event_args/lifecycle_change_event_args.h"
#include "sdk/api/event_args/limit_notify_event_args.h"
#include "sdk/api/event_args/local_notification_event_args.h"
#include "sdk/api/event_args/mail_event_args.h"
#include "sdk/api/event_args/memory_usage_event_args.h"
#include "sdk/api/event_args/network_event_args.h"
#include "sdk/api/event_args/nfc_info_event_args.h"
#include "sdk/api/event_args/notify_event_args.h"
#include "sdk/api/event_args/open_web_event_args.h"
#include "sdk/api/event_args/permission_event_args.h"
#include "sdk/api/event_args/pin_event_args.h"
#include "sdk/api/event_args/qr_code_event_args.h"
#include "sdk/api/event_args/query_real_name_event_args.h"
#include "sdk/api/event_args/screen_recording_event_args.h"
#include "sdk/api/event_args/share_event_args.h"
#include "sdk/api/event_args/share_listener_event_args.h"
#include "sdk/api/event_args/un_bind_account_event_args.h"
#include "sdk/api/event_args/update_event_args.h"
#include "sdk/api/event_args/user_region_info_event_args.h"
#include "sdk/api/event_args/verified_event_args.h"
#include "sdk/api/event_args/verify_code_event_args.h"
#include "sdk/api/event_args/window_size_event_args.h"
#include "sdk/api/event_args/wy_battery_entity_event_args.h"
#include "sdk/api/event_args/wy_fetch_mobile_code_event_args.h"
#include "sdk/api/event_args/wy_headphones_event_args.h"
#include "sdk/api/event_args/wy_sdk_screenshot_event_args.h"
#include "sdk/api/events/sdk_event.h"

namespace WySdk::Api {

// The callback receiver on the scene object "WyGameSDK": turns each native JSON callback text into one
// typed event, raised at once with the receiver as sender. Native texts reach it only through the
// engine's message route "WyGameSDK"/"ForwardEvent", delivered on the main thread.
class WyGameSDK : public engine::Component {
public:
    // The scene object name and the message name of the native route.
    static constexpr const char* kObjectName = "WyGameSDK";
    static constexpr const char* kMethodName = "ForwardEvent";

    // The first receiver that woke, while it lives; nullptr otherwise.
    static WyGameSDK* Instance();

    // Parses one callback text and raises the event its "EventName" selects. Faulty texts are ignored
    // without a log line; an exception from a handler passes to the caller.
    void ForwardEvent(std::string_view eventInfo);

    // Events, in declaration order.
    ResultEventList<AccountEventArgs>& OnLogin() { return onLogin_; }
    ResultEventList<AccountEventArgs>& OnLogout() { return onLogout_; }
    ResultEventList<AccountEventArgs>& OnSwitchAccount() { return onSwitchAccount_; }
    ResultEventList<AccountEventArgs>& OnSwitchSDKAccount() { return onSwitchSDKAccount_; }
    ResultEventList<VerifiedEventArgs>& OnGetVarifiedInfo() { return onGetVarifiedInfo_; }
    ResultEventList<QueryRealNameEventArgs>& OnQueryRealName() { return onQueryRealName_; }
    ResultEventList<VerifiedEventArgs>& OnRealNameVerification() { return onRealNameVerification_; }
    ResultEventList<ExitEventArgs>& OnExitGame() { return onExitGame_; }
    ResultEventList<PermissionEventArgs>& OnRequestPermissionResult() { return onRequestPermissionResult_; }
    ResultEventList<LocalNotificationEventArgs>& OnLocalNotificationResult() {
        return onLocalNotificationResult_;
    }
    ResultEventList<NotifyEventArgs>& OnNotificationResult() { return onNotificationResult_; }
    ResultEventList<ShareEventArgs>& OnShareResult() { return onShareResult_; }
    ResultEventList<UpdateEventArgs>& OnUpdateResult() { return onUpdateResult_; }
    ResultEventList<DownLoadEventArgs>& OnDownLoadResult() { return onDownLoadResult_; }
    ResultEventList<LimitNotifyEventArgs>& OnLimitNotify() { return onLimitNotify_; }
    ResultEventList<BindAccountEventArgs>& OnBindAccount() { return onBindAccount_; }
    ResultEventList<UnBindAccountEventArgs>& OnUnBindAccount() { return onUnBindAccount_; }
    ResultEventList<WyFetchMobileCodeEventArgs>& OnFetchMobileCodeResult() {
        return onFetchMobileCodeResult_;
    }
    ResultEventList<IpInfoEventArgs>& OnIpInfoResult() { return onIpInfoResult_; }
    ResultEventList<ABTestEventArgs>& OnABTestResult() { return onABTestResult_; }
    ResultEventList<ABBatchTestEventArgs>& OnABBatchTestResult() { return onABBatchTestResult_; }
    ResultEventList<AuditEventArgs>& OnAuditResult() { return onAuditResult_; }
    ResultEventList<NfcInfoEventArgs>& OnNfcInfoResult() { return onNfcInfoResult_; }
    ResultEventList<AntiPopUpEventArgs>& OnAntiPopUpResult() { return onAntiPopUpResult_; }
    ResultEventList<GpsInfoEventArgs>& OnGpsInfoResult() { return onGpsInfoResult_; }
    ResultEventList<AuthEventArgs>& OnAuthResult() { return onAuthResult_; }
    ResultEventList<AuthPopUpEventArgs>& OnAuthPopUpResult() { return onAuthPopUpResult_; }
    ResultEventList<OpenWebEventArgs>& OnOpenWebResult() { return onOpenWebResult_; }
    ResultEventList<NetworkEventArgs>& OnNetWorkResult() { return onNetWorkResult_; }
    ResultEventList<WyHeadphonesEventArgs>& OnHeadphonesLinkResult() { return onHeadphonesLinkResult_; }
    ResultEventList<VerifyCodeEventArgs>& OnGetVerifyCodeResult() { return onGetVerifyCodeResult_; }
    ResultEventList<AccountEventArgs>& OnVerifyCodeResult() { return onVerifyCodeResult_; }
    ResultEventList<ScreenRecordingEventArgs>& OnScreenRecordingResult() { return onScreenRecordingResult_; }
    ResultEventList<WySDKScreenshotEventArgs>& OnScreenshotResult() { return onScreenshotResult_; }
    ResultEventList<LifecycleChangeEventArgs>& OnLifecycleChange() { return onLifecycleChange_; }
    ResultEventList<GetChannelUserInfoEventArgs>& OnGetChannelUserInfoResult() {
        return onGetChannelUserInfoResult_;
    }
    ResultEventList<MemoryUsageEventArgs>& OnMemoryUsageResult() { return onMemoryUsageResult_; }
    ResultEventList<WyBatteryEntityEventArgs>& OnBatteryEntityDidChangeResult() {
        return onBatteryEntityDidChangeResult_;
    }
    ResultEventList<AddFavoritesEventArgs>& OnAddFavoritesResult() { return onAddFavoritesResult_; }
    ResultEventList<AdEventArgs>& OnAdResult() { return onAdResult_; }
    ResultEventList<QrCodeEventArgs>& OnQrCodeResult() { return onQrCodeResult_; }
    ResultEventList<ShareListenerEventArgs>& OnShareListener() { return onShareListener_; }
    ResultEventList<WindowSizeEventArgs>& OnWindowSizeChangedResult() { return onWindowSizeChangedResult_; }
    ResultEventList<GetEmailCodeEventArgs>& OnGetEmailCodeResult() { return onGetEmailCodeResult_; }
    ResultEventList<PinEventArgs>& OnSavePinResult() { return onSavePinResult_; }
    ResultEventList<AntiAddictionEventArgs>& OnVerifyPinResult() { return onVerifyPinResult_; }
    ResultEventList<PinEventArgs>& OnResetPinResult() { return onResetPinResult_; }
    ResultEventList<MailEventArgs>& OnGetMailResult() { return onGetMailResult_; }
    ResultEventList<AgeLimitEventArgs>& OnQueryAgeLimitInfoResult() { return onQueryAgeLimitInfoResult_; }
    ResultEventList<AgeLimitEventArgs>& OnReportUserAgeResult() { return onReportUserAgeResult_; }
    ResultEventList<UserRegionInfoEventArgs>& OnFetchUserRegionInfoResult() {
        return onFetchUserRegionInfoResult_;
    }

protected:
    void Awake() override;

private:
    friend struct WyGameSDKDispatch;

    ResultEvent<AccountEventArgs> onLogin_;
    ResultEvent<AccountEventArgs> onLogout_;
    ResultEvent<AccountEventArgs> onSwitchAccount_;
    ResultEvent<AccountEventArgs> onSwitchSDKAccount_;
    ResultEvent<VerifiedEventArgs> onGetVarifiedInfo_;
    ResultEvent<QueryRealNameEventArgs> onQueryRealName_;
    ResultEvent<VerifiedEventArgs> onRealNameVerification_;
    ResultEvent<ExitEventArgs> onExitGame_;
    ResultEvent<PermissionEventArgs> onRequestPermissionResult_;
    ResultEvent<LocalNotificationEventArgs> onLocalNotificationResult_;
    ResultEvent<NotifyEventArgs> onNotificationResult_;
    ResultEvent<ShareEventArgs> onShareResult_;
    ResultEvent<UpdateEventArgs> onUpdateResult_;
    ResultEvent<DownLoadEventArgs> onDownLoadResult_;
    ResultEvent<LimitNotifyEventArgs> onLimitNotify_;
    ResultEvent<BindAccountEventArgs> onBindAccount_;
    ResultEvent<UnBindAccountEventArgs> onUnBindAccount_;
    ResultEvent<WyFetchMobileCodeEventArgs> onFetchMobileCodeResult_;
    ResultEvent<IpInfoEventArgs> onIpInfoResult_;
    ResultEvent<ABTestEventArgs> onABTestResult_;
    ResultEvent<ABBatchTestEventArgs> onABBatchTestResult_;
    ResultEvent<AuditEventArgs> onAuditResult_;
    ResultEvent<NfcInfoEventArgs> onNfcInfoResult_;
    ResultEvent<AntiPopUpEventArgs> onAntiPopUpResult_;
    ResultEvent<GpsInfoEventArgs> onGpsInfoResult_;
    ResultEvent<AuthEventArgs> onAuthResult_;
    ResultEvent<AuthPopUpEventArgs> onAuthPopUpResult_;
    ResultEvent<OpenWebEventArgs> onOpenWebResult_;
    ResultEvent<NetworkEventArgs> onNetWorkResult_;
    ResultEvent<WyHeadphonesEventArgs> onHeadphonesLinkResult_;
    ResultEvent<VerifyCodeEventArgs> onGetVerifyCodeResult_;
    ResultEvent<AccountEventArgs> onVerifyCodeResult_;
    ResultEvent<ScreenRecordingEventArgs> onScreenRecordingResult_;
    ResultEvent<WySDKScreenshotEventArgs> onScreenshotResult_;
    ResultEvent<LifecycleChangeEventArgs> onLifecycleChange_;
    ResultEvent<GetChannelUserInfoEventArgs> onGetChannelUserInfoResult_;
    ResultEvent<MemoryUsageEventArgs> onMemoryUsageResult_;
    ResultEvent<WyBatteryEntityEventArgs> onBatteryEntityDidChangeResult_;
    ResultEvent<AddFavoritesEventArgs> onAddFavoritesResult_;
    ResultEvent<AdEventArgs> onAdResult_;
    ResultEvent<QrCodeEventArgs> onQrCodeResult_;
    ResultEvent<ShareListenerEventArgs> onShareListener_;
    ResultEvent<WindowSizeEventArgs> onWindowSizeChangedResult_;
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
