/*
 * Holds the exact strings that identify a native callback: the key under which the event's name is
 * found, then the names themselves. The members are compile-time views of string literals and need
 * no instance; being implicitly inline, they can be included by many source files. String views
 * compare by length and case, so a string here must match the native side character for character,
 * whatever its C++ name looks like.
 */
#pragma once

#include <string_view>

namespace WySdk::Api {

// The values of the key "EventName" of the native callbacks (onFecthMobileCode spelled so).
struct WyEventConstants {
    // This is the key itself, not one of its values. The view covers a whole literal, so data() is
    // null-terminated and fits the const char* key of CallbackFields.
    static constexpr std::string_view eventName = "EventName";
    static constexpr std::string_view onLogin = "OnLogin";
    static constexpr std::string_view onLogout = "OnLogout";
    static constexpr std::string_view onSwitchAccount = "OnSwitchAccount";
    // A separate event from OnSwitchAccount; the two strings differ only by "SDK".
    static constexpr std::string_view onSwitchSDKAccount = "OnSwitchSDKAccount";
    // The string is spelled "Varified" as well, so correcting it would change what is matched.
    static constexpr std::string_view onGetVarifiedInfo = "OnGetVarifiedInfo";
    static constexpr std::string_view onQueryRealName = "OnQueryRealName";
    static constexpr std::string_view onRealNameVerification = "OnRealNameVerification";
    static constexpr std::string_view onExitGame = "OnExitGame";
    static constexpr std::string_view onRequestPermissionResult = "OnRequestPermissionResult";
    static constexpr std::string_view onNotificationResult = "OnNotificationResult";
    static constexpr std::string_view onLocalNotificationResult = "OnLocalNotificationResult";
    static constexpr std::string_view onShareResult = "OnShareResult";
    static constexpr std::string_view onUpdateResult = "OnUpdateResult";
    // The capital L in "DownLoad" is part of the string.
    static constexpr std::string_view onDownLoadResult = "OnDownLoadResult";
    static constexpr std::string_view onLimitNotify = "OnLimitNotify";
    static constexpr std::string_view onBindAccount = "OnBindAccount";
    static constexpr std::string_view onUnBindAccount = "OnUnBindAccount";
    // Only the C++ name has the letters swapped; the string reads "Fetch".
    static constexpr std::string_view onFecthMobileCode = "OnFetchMobileCode";
    static constexpr std::string_view onIpInfoResult = "OnIpInfoResult";
    static constexpr std::string_view onGpsInfoResult = "OnGpsInfoResult";
    static constexpr std::string_view onNfcInfoResult = "OnNfcInfoResult";
    static constexpr std::string_view onAntiPopUpResult = "OnAntiPopUpResult";
    static constexpr std::string_view onAuthResult = "OnAuthResult";
    static constexpr std::string_view onAuthPopUpResult = "OnAuthPopUpResult";
    static constexpr std::string_view onOpenWebResult = "OnOpenWebResult";
    // The string has a capital W in the middle, unlike the usual spelling "Network".
    static constexpr std::string_view onNetWorkResult = "OnNetWorkResult";
    static constexpr std::string_view onHeadphonesLinkResult = "OnHeadphonesLinkResult";
    static constexpr std::string_view onABTestResult = "OnABTestResult";
    static constexpr std::string_view onABBatchTestResult = "OnABBatchTestResult";
    static constexpr std::string_view onAuditResult = "OnAuditResult";
    static constexpr std::string_view onScreenRecordingResult = "OnScreenRecordingResult";
    static constexpr std::string_view onScreenshotResult = "OnScreenshotResult";
    static constexpr std::string_view onGetVerifyCodeResult = "OnGetVerifyCodeResult";
    // Lacks the "Get" of the line above: two events, two strings.
    static constexpr std::string_view onVerifyCodeResult = "OnVerifyCodeResult";
    static constexpr std::string_view onLifecycleChange = "OnLifecycleChange";
    // From here on some C++ names start with a capital O like their strings; names are
    // case-sensitive, so onQrCodeResult would not compile.
    static constexpr std::string_view OnGetChannelUserInfoResult = "OnGetChannelUserInfoResult";
    static constexpr std::string_view OnQrCodeResult = "OnQrCodeResult";
    static constexpr std::string_view OnWindowSizeChanged = "OnWindowSizeChanged";
    static constexpr std::string_view onMemoryUsageResult = "OnMemoryUsageResult";
    static constexpr std::string_view onBatteryEntityDidChangeResult = "OnBatteryEntityDidChangeResult";
    static constexpr std::string_view onAddFavoritesResult = "OnAddFavoritesResult";
    static constexpr std::string_view onAdResult = "OnAdResult";
    // Begins with "OnShare" like OnShareResult and OnShareAppMessage, so a test for that prefix
    // cannot tell the three apart.
    static constexpr std::string_view onShareTimeLine = "OnShareTimeLine";
    static constexpr std::string_view onShareAppMessage = "OnShareAppMessage";
    static constexpr std::string_view OnGetEmailCodeResult = "OnGetEmailCodeResult";
    static constexpr std::string_view OnSavePinResult = "OnSavePinResult";
    static constexpr std::string_view OnVerifyPinResult = "OnVerifyPinResult";
    static constexpr std::string_view OnResetPinResult = "OnResetPinResult";
    static constexpr std::string_view OnGetMailResult = "OnGetMailResult";
    static constexpr std::string_view OnReportUserAgeResult = "OnReportUserAgeResult";
    static constexpr std::string_view OnQueryAgeLimitInfoResult = "OnQueryAgeLimitInfoResult";
    static constexpr std::string_view OnFetchUserRegionInfoResult = "OnFetchUserRegionInfoResult";
};

} // namespace WySdk::Api
