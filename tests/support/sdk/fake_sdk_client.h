#pragma once
// A platform client for facade tests: every relayed event can be raised by the test, and the
// operations the tests look at are recorded as one line of text each.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/process_state.h"
#include "sdk/api/base_sdk_client.h"
#include "sdk/api/sdk_client.h"
#include "sdk/api/sdk_client_factory.h"
#include "tests/support/engine/stepped_player.h"

namespace sdktest {

// (facade event, client event, argument class) for the 44 relayed result events.
#define SDKTEST_RELAYED_EVENTS(X)                                                                            \
    X(OnLogin, OnLogin, AccountEventArgs)                                                                    \
    X(OnLogout, OnLogout, AccountEventArgs)                                                                  \
    X(OnLimitNotify, OnLimitNotify, LimitNotifyEventArgs)                                                    \
    X(OnSwitchAccount, OnSwitchAccount, AccountEventArgs)                                                    \
    X(OnSwitchSDKAccount, OnSwitchSDKAccount, AccountEventArgs)                                              \
    X(OnBindAccount, OnBindAccount, BindAccountEventArgs)                                                    \
    X(OnUnBindAccount, OnUnBindAccount, UnBindAccountEventArgs)                                              \
    X(OnGetVarifiedInfo, OnGetVarifiedInfo, VerifiedEventArgs)                                               \
    X(OnLocalNotificationResult, OnLocalNotificationResult, LocalNotificationEventArgs)                      \
    X(OnQueryRealName, OnQueryRealName, QueryRealNameEventArgs)                                              \
    X(OnRealNameVerification, OnRealNameVerification, VerifiedEventArgs)                                     \
    X(OnExitGame, OnExitGame, ExitEventArgs)                                                                 \
    X(OnRequestPermissionResult, OnRequestPermissionResult, PermissionEventArgs)                             \
    X(OnNotificationResult, OnNotificationResult, NotifyEventArgs)                                           \
    X(OnShareResult, OnShareResult, ShareEventArgs)                                                          \
    X(OnUpdateResult, OnUpdateResult, UpdateEventArgs)                                                       \
    X(OnDownLoadResult, OnDownLoadResult, DownLoadEventArgs)                                                 \
    X(OnFetchMobileCodeResult, OnFetchMobileCodeResult, WyFetchMobileCodeEventArgs)                          \
    X(OnIpInfoResult, OnIpInfoResult, IpInfoEventArgs)                                                       \
    X(OnABTestResult, OnABTestResult, ABTestEventArgs)                                                       \
    X(OnABBatchTestResult, OnABBatchTestResult, ABBatchTestEventArgs)                                        \
    X(OnAuditResult, OnAuditResult, AuditEventArgs)                                                          \
    X(OnGpsInfoResult, OnGpsInfoResult, GpsInfoEventArgs)                                                    \
    X(OnNfcInfoResult, OnNfcInfoResult, NfcInfoEventArgs)                                                    \
    X(OnAntiPopUpResult, OnAntiPopUpResult, AntiPopUpEventArgs)                                              \
    X(OnAuthResult, OnAuthResult, AuthEventArgs)                                                             \
    X(OnAuthPopUpResult, OnAuthPopUpResult, AuthPopUpEventArgs)                                              \
    X(OnOpenWebResult, OnOpenWebResult, OpenWebEventArgs)                                                    \
    X(OnNetWorkResult, OnNetWorkResult, NetworkEventArgs)                                                    \
    X(OnHeadphonesLinkResult, OnHeadphonesLinkResult, WyHeadphonesEventArgs)                                 \
    X(OnGetVerifyCodeResult, OnGetVerifyCodeResult, VerifyCodeEventArgs)                                     \
    X(OnVerifyCodeResult, OnVerifyCodeResult, AccountEventArgs)                                              \
    X(OnScreenRecordingResult, OnScreenRecordingResult, ScreenRecordingEventArgs)                            \
    X(OnScreenshotResult, OnScreenshotResult, WySDKScreenshotEventArgs)                                      \
    X(OnLifecycleChange, OnLifecycleChange, LifecycleChangeEventArgs)                                        \
    X(OnGetChannelUserInfoResult, OnGetChannelUserInfoResult, GetChannelUserInfoEventArgs)                   \
    X(OnQrCodeResult, OnQrCodeResult, QrCodeEventArgs)                                                       \
    X(OnMemoryUsageResult, OnMemoryUsageResult, MemoryUsageEventArgs)                                        \
    X(OnBatteryEntityDidChangeResult, OnBatteryEntityDidChangeResult, WyBatteryEntityEventArgs)              \
    X(OnAddFavoritesResult, OnAddFavoritesResult, AddFavoritesEventArgs)                                     \
    X(OnAdResult, OnAdResult, AdEventArgs)                                                                   \
    X(OnWindowSizeChanged, OnWindowSizeChangedResult, WindowSizeEventArgs)                                   \
    X(OnReportUserAgeResult, OnReportUserAgeResult, AgeLimitEventArgs)                                       \
    X(OnFetchUserRegionInfoResult, OnFetchUserRegionInfoResult, UserRegionInfoEventArgs)

class FakeSdkClient final : public WySdk::Api::BaseSdkClient {
public:
    using Text = const std::string&;

#define SDKTEST_FAKE_EVENT(facadeEvent, clientEvent, Args)                                                   \
    WySdk::Api::ResultEvent<WySdk::Api::Args> clientEvent##Event;                                            \
    WySdk::Api::ResultEventList<WySdk::Api::Args>& clientEvent() override {                                  \
        return clientEvent##Event;                                                                           \
    }
    SDKTEST_RELAYED_EVENTS(SDKTEST_FAKE_EVENT)
#undef SDKTEST_FAKE_EVENT

    WySdk::Api::ShareListenerEvent shareListener;
    WySdk::Api::ShareListenerEventList& OnShareListener() override {
        return shareListener;
    }

    void InitDc(Text host) override {
        Record("InitDc(" + host + ")");
    }
    void SubmitRoleData(const WySdk::Api::WySubmitUserInfo& info) override {
        Record("SubmitRoleData(" + info.userID + ")");
    }
    void Login(Text channel) override {
        Record("Login(" + channel + ")");
    }
    void Logout() override {
        Record("Logout()");
    }
    void Logout(Text channel) override {
        Record("Logout(" + channel + ")");
    }
    void Logout(Text channel, bool clear) override {
        Record("Logout(" + channel + "," + Flag(clear) + ")");
    }
    void GetVerifiedInfo() override {
        Record("GetVerifiedInfo()");
    }
    std::string GetDcPlatform() override {
        return "fake-platform";
    }

    void InitWithCallback() override {
        Record("InitWithCallback()");
    }
    void SendTestLockOperation(const WySdk::Api::WyABOperationRequestInfo&) override {
        Record("SendTestLockOperation()");
    }
    std::string GetDcCommonInfo() override {
        return dcCommonInfo;
    }
    std::string GetDeviceUdid() override {
        return "fake-udid";
    }
    void DC(Text acType, const WySdk::Api::TextMap& fields) override {
        std::string line = "DC(" + acType;
        for (const auto& [key, value] : fields) {
            line += "," + key + "=" + value;
        }
        Record(line + ")");
    }
    void SetConsent(bool agree, bool showPanel) override {
        Record("SetConsent(" + Flag(agree) + "," + Flag(showPanel) + ")");
    }
    void FetchUserRegionInfo(bool isRemote) override {
        Record("FetchUserRegionInfo(" + Flag(isRemote) + ")");
    }
    bool IsNotificationEnabled() override {
        return true;
    }
    bool HasPermissions(const std::vector<std::string>& permissions) override {
        return permissions.size() == 2;
    }
    void RequestPermissions(const std::vector<std::string>& permissions) override {
        Record("RequestPermissions(" + std::to_string(permissions.size()) + ")");
    }
    void OpenSettingAuthorization() override {
        Record("OpenSettingAuthorization()");
    }
    void SaveCrashInfo(Text msg, Text stack, Text type) override {
        Report("SaveCrashInfo(" + msg + "|" + stack + "|" + type + ")");
    }
    void SaveLogInfo(Text msg, Text stack, Text type) override {
        Report("SaveLogInfo(" + msg + "|" + stack + "|" + type + ")");
    }
    void SaveLogInfo(Text msg, Text stack, Text type, Text level) override {
        Report("SaveLogInfo(" + msg + "|" + stack + "|" + type + "|" + level + ")");
    }

    std::vector<std::string> calls;
    std::string dcCommonInfo;
    // Runs inside every report call (to log from it or to throw).
    std::function<void()> onReport;

private:
    static std::string Flag(bool b) {
        return b ? "true" : "false";
    }
    void Record(std::string line) {
        calls.push_back(std::move(line));
    }
    void Report(std::string line) {
        Record(std::move(line));
        if (onReport) {
            onReport();
        }
    }
};

// A fresh process state and a fake client the facade builds through the factory.
class FacadeTest : public nibtest::PlayerTest {
protected:
    FacadeTest() {
        engine::Log::SetMainThreadToCurrent();
        WySdk::Api::SdkClientFactory::SetBuilderForTests([this] {
            ++builds;
            return fake;
        });
    }
    ~FacadeTest() override {
        engine::ResetProcessState();
        WySdk::Api::SdkClientFactory::SetBuilderForTests(nullptr);
    }

    std::shared_ptr<FakeSdkClient> fake = std::make_shared<FakeSdkClient>();
    int builds = 0;
};

} // namespace sdktest
