#pragma once
// The result events of the SDK bridge, written once. Every holder of these events expands the lists
// below instead of naming the events itself: the service interfaces (pure accessors), the base client
// (a subscriber list and accessor per event), the receiver (its lists, accessors and EventName table),
// the Android client (its relays of the receiver's events) and the facade (its own lists, accessors and
// relays of the client's events).
//
// A row is X(Name, Args, Wire, Route, Facade):
//   Name    the event on the receiver WyGameSDK and on every platform client (ISdkClient)
//   Args    its argument class (sdk/api/event_args); the event's handlers take (Sender, shared Args)
//   Wire    the "EventName" of the native callback that raises it on the receiver
//   Route   how far it travels:
//             RELAYED        receiver -> Android client -> facade
//             ENDS_AT_CLIENT receiver -> Android client; the facade has no such event
//             NOT_ON_ANDROID the facade relays the client's event, but the Android client leaves it
//                            to the base client, so there it accepts subscribers and never fires
//   Facade  the event's name on the facade (SdkClient); unused where the route ends at the client
//
// The lists go service by service, in each service's declaration order. OnLogin has a list of its own
// because the base client leaves it abstract: every client supplies that list itself. The share
// listener is not in the table: its contract form returns the share to make and two callback names
// raise it, so each holder writes it out.
//
// Expanding a list: define X with the five parameters (or `(Name, Args, ...)`), expand, undefine. A
// holder that keeps only some routes wraps its code in WYSDK_ON_FACADE_##Route(...) or
// WYSDK_ON_ANDROID_##Route(...), which keep the code for the routes that reach that holder.

// ILoginService's OnLogin: abstract in the base client.
#define WYSDK_ON_LOGIN_EVENT(X) X(OnLogin, AccountEventArgs, "OnLogin", RELAYED, OnLogin)

#define WYSDK_SDK_SERVICE_EVENTS(X)                                                                          \
    X(OnLifecycleChange, LifecycleChangeEventArgs, "OnLifecycleChange", RELAYED, OnLifecycleChange)          \
    X(OnAddFavoritesResult, AddFavoritesEventArgs, "OnAddFavoritesResult", RELAYED, OnAddFavoritesResult)

// After OnLogin.
#define WYSDK_LOGIN_SERVICE_EVENTS(X)                                                                        \
    X(OnLogout, AccountEventArgs, "OnLogout", RELAYED, OnLogout)                                             \
    X(OnSwitchAccount, AccountEventArgs, "OnSwitchAccount", RELAYED, OnSwitchAccount)                        \
    X(OnSwitchSDKAccount, AccountEventArgs, "OnSwitchSDKAccount", RELAYED, OnSwitchSDKAccount)               \
    X(OnBindAccount, BindAccountEventArgs, "OnBindAccount", RELAYED, OnBindAccount)                          \
    X(OnFetchMobileCodeResult, WyFetchMobileCodeEventArgs, "OnFetchMobileCode", RELAYED,                     \
      OnFetchMobileCodeResult)                                                                               \
    X(OnGetVerifyCodeResult, VerifyCodeEventArgs, "OnGetVerifyCodeResult", RELAYED, OnGetVerifyCodeResult)   \
    X(OnVerifyCodeResult, AccountEventArgs, "OnVerifyCodeResult", RELAYED, OnVerifyCodeResult)               \
    X(OnGetChannelUserInfoResult, GetChannelUserInfoEventArgs, "OnGetChannelUserInfoResult", RELAYED,        \
      OnGetChannelUserInfoResult)

#define WYSDK_IDENTIFY_SERVICE_EVENTS(X)                                                                     \
    X(OnGetVarifiedInfo, VerifiedEventArgs, "OnGetVarifiedInfo", RELAYED, OnGetVarifiedInfo)                 \
    X(OnQueryRealName, QueryRealNameEventArgs, "OnQueryRealName", RELAYED, OnQueryRealName)                  \
    X(OnRealNameVerification, VerifiedEventArgs, "OnRealNameVerification", RELAYED, OnRealNameVerification)  \
    X(OnLimitNotify, LimitNotifyEventArgs, "OnLimitNotify", RELAYED, OnLimitNotify)                          \
    X(OnAuthPopUpResult, AuthPopUpEventArgs, "OnAuthPopUpResult", RELAYED, OnAuthPopUpResult)                \
    X(OnAntiPopUpResult, AntiPopUpEventArgs, "OnAntiPopUpResult", RELAYED, OnAntiPopUpResult)                \
    X(OnAuthResult, AuthEventArgs, "OnAuthResult", RELAYED, OnAuthResult)

#define WYSDK_APP_SERVICE_EVENTS(X)                                                                          \
    X(OnMemoryUsageResult, MemoryUsageEventArgs, "OnMemoryUsageResult", RELAYED, OnMemoryUsageResult)

#define WYSDK_DEVICE_SERVICE_EVENTS(X)                                                                       \
    X(OnIpInfoResult, IpInfoEventArgs, "OnIpInfoResult", RELAYED, OnIpInfoResult)                            \
    X(OnNfcInfoResult, NfcInfoEventArgs, "OnNfcInfoResult", RELAYED, OnNfcInfoResult)                        \
    X(OnGpsInfoResult, GpsInfoEventArgs, "OnGpsInfoResult", RELAYED, OnGpsInfoResult)                        \
    X(OnNetWorkResult, NetworkEventArgs, "OnNetWorkResult", RELAYED, OnNetWorkResult)                        \
    X(OnHeadphonesLinkResult, WyHeadphonesEventArgs, "OnHeadphonesLinkResult", RELAYED,                      \
      OnHeadphonesLinkResult)                                                                                \
    X(OnScreenRecordingResult, ScreenRecordingEventArgs, "OnScreenRecordingResult", RELAYED,                 \
      OnScreenRecordingResult)                                                                               \
    X(OnScreenshotResult, WySDKScreenshotEventArgs, "OnScreenshotResult", RELAYED, OnScreenshotResult)       \
    X(OnBatteryEntityDidChangeResult, WyBatteryEntityEventArgs, "OnBatteryEntityDidChangeResult", RELAYED,   \
      OnBatteryEntityDidChangeResult)                                                                        \
    X(OnWindowSizeChangedResult, WindowSizeEventArgs, "OnWindowSizeChanged", RELAYED, OnWindowSizeChanged)

#define WYSDK_DOWNLOAD_SERVICE_EVENTS(X)                                                                     \
    X(OnUpdateResult, UpdateEventArgs, "OnUpdateResult", RELAYED, OnUpdateResult)                            \
    X(OnDownLoadResult, DownLoadEventArgs, "OnDownLoadResult", RELAYED, OnDownLoadResult)

#define WYSDK_GAME_SERVICE_EVENTS(X)                                                                         \
    X(OnQrCodeResult, QrCodeEventArgs, "OnQrCodeResult", RELAYED, OnQrCodeResult)                            \
    X(OnExitGame, ExitEventArgs, "OnExitGame", RELAYED, OnExitGame)                                          \
    X(OnABTestResult, ABTestEventArgs, "OnABTestResult", RELAYED, OnABTestResult)                            \
    X(OnABBatchTestResult, ABBatchTestEventArgs, "OnABBatchTestResult", RELAYED, OnABBatchTestResult)        \
    X(OnAuditResult, AuditEventArgs, "OnAuditResult", RELAYED, OnAuditResult)                                \
    X(OnAdResult, AdEventArgs, "OnAdResult", RELAYED, OnAdResult)

#define WYSDK_NOTIFICATION_SERVICE_EVENTS(X)                                                                 \
    X(OnLocalNotificationResult, LocalNotificationEventArgs, "OnLocalNotificationResult", NOT_ON_ANDROID,    \
      OnLocalNotificationResult)

#define WYSDK_PERMISSION_SERVICE_EVENTS(X)                                                                   \
    X(OnRequestPermissionResult, PermissionEventArgs, "OnRequestPermissionResult", RELAYED,                  \
      OnRequestPermissionResult)

#define WYSDK_PUSH_SERVICE_EVENTS(X)                                                                         \
    X(OnNotificationResult, NotifyEventArgs, "OnNotificationResult", RELAYED, OnNotificationResult)

// Before the share listener.
#define WYSDK_SHARE_SERVICE_EVENTS(X)                                                                        \
    X(OnShareResult, ShareEventArgs, "OnShareResult", RELAYED, OnShareResult)

#define WYSDK_WEB_SERVICE_EVENTS(X)                                                                          \
    X(OnOpenWebResult, OpenWebEventArgs, "OnOpenWebResult", RELAYED, OnOpenWebResult)

#define WYSDK_UN_BIND_SERVICE_EVENTS(X)                                                                      \
    X(OnUnBindAccount, UnBindAccountEventArgs, "OnUnBindAccount", NOT_ON_ANDROID, OnUnBindAccount)

#define WYSDK_ANTI_ADDICTION_SERVICE_EVENTS(X)                                                               \
    X(OnGetEmailCodeResult, GetEmailCodeEventArgs, "OnGetEmailCodeResult", ENDS_AT_CLIENT,                   \
      OnGetEmailCodeResult)                                                                                  \
    X(OnSavePinResult, PinEventArgs, "OnSavePinResult", ENDS_AT_CLIENT, OnSavePinResult)                     \
    X(OnVerifyPinResult, AntiAddictionEventArgs, "OnVerifyPinResult", ENDS_AT_CLIENT, OnVerifyPinResult)     \
    X(OnResetPinResult, PinEventArgs, "OnResetPinResult", ENDS_AT_CLIENT, OnResetPinResult)                  \
    X(OnGetMailResult, MailEventArgs, "OnGetMailResult", ENDS_AT_CLIENT, OnGetMailResult)                    \
    X(OnQueryAgeLimitInfoResult, AgeLimitEventArgs, "OnQueryAgeLimitInfoResult", ENDS_AT_CLIENT,             \
      OnQueryAgeLimitInfoResult)                                                                             \
    X(OnReportUserAgeResult, AgeLimitEventArgs, "OnReportUserAgeResult", RELAYED, OnReportUserAgeResult)     \
    X(OnFetchUserRegionInfoResult, UserRegionInfoEventArgs, "OnFetchUserRegionInfoResult", RELAYED,          \
      OnFetchUserRegionInfoResult)

// The events whose subscriber lists the base client holds: all but OnLogin, in ISdkClient's service order.
#define WYSDK_BASE_CLIENT_EVENTS(X)                                                                          \
    WYSDK_SDK_SERVICE_EVENTS(X)                                                                              \
    WYSDK_LOGIN_SERVICE_EVENTS(X)                                                                            \
    WYSDK_IDENTIFY_SERVICE_EVENTS(X)                                                                         \
    WYSDK_APP_SERVICE_EVENTS(X)                                                                              \
    WYSDK_DEVICE_SERVICE_EVENTS(X)                                                                           \
    WYSDK_DOWNLOAD_SERVICE_EVENTS(X)                                                                         \
    WYSDK_GAME_SERVICE_EVENTS(X)                                                                             \
    WYSDK_NOTIFICATION_SERVICE_EVENTS(X)                                                                     \
    WYSDK_PERMISSION_SERVICE_EVENTS(X)                                                                       \
    WYSDK_PUSH_SERVICE_EVENTS(X)                                                                             \
    WYSDK_SHARE_SERVICE_EVENTS(X)                                                                            \
    WYSDK_WEB_SERVICE_EVENTS(X)                                                                              \
    WYSDK_UN_BIND_SERVICE_EVENTS(X)                                                                          \
    WYSDK_ANTI_ADDICTION_SERVICE_EVENTS(X)

// Every result event (50).
#define WYSDK_RESULT_EVENTS(X) WYSDK_ON_LOGIN_EVENT(X) WYSDK_BASE_CLIENT_EVENTS(X)

// Keep their code for the routes that reach the facade, or the Android client, and drop it otherwise.
#define WYSDK_ON_FACADE_RELAYED(...) __VA_ARGS__
#define WYSDK_ON_FACADE_ENDS_AT_CLIENT(...)
#define WYSDK_ON_FACADE_NOT_ON_ANDROID(...) __VA_ARGS__
#define WYSDK_ON_ANDROID_RELAYED(...) __VA_ARGS__
#define WYSDK_ON_ANDROID_ENDS_AT_CLIENT(...) __VA_ARGS__
#define WYSDK_ON_ANDROID_NOT_ON_ANDROID(...)

// A service interface's pure accessor of one event.
#define WYSDK_PURE_EVENT_ACCESSOR(Name, Args, ...) virtual ResultEventList<Args>& Name() = 0;
