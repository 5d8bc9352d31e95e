/*
 * Turns the calls made on the platform client into lines of text, so a test can compare `calls`
 * with the sequence it expects. Queries such as GetDeviceUdid answer fixed or test-set values and
 * leave no line. The log and crash reports also run the onReport hook once their line is stored.
 * FacadeTest installs a builder in the client factory that hands out its one shared fake, and
 * takes it out again at the end.
 */
#pragma once
// A platform client for facade tests: every event can be raised by the test (the stub's lists), and
// the operations the tests look at are recorded as one line of text each.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/process_state.h"
#include "sdk/api/sdk_client.h"
#include "sdk/api/sdk_client_factory.h"
#include "tests/support/engine/stepped_player.h"
#include "tests/support/sdk/stub_sdk_client.h"

namespace sdktest {

class FakeSdkClient final : public nibtest::StubSdkClient {
public:
    using Text = const std::string&;

    void InitDc(Text host) override { Record("InitDc(" + host + ")"); }
    // Only the user id reaches the line, so a test cannot see the other role fields here.
    void SubmitRoleData(const WySdk::Api::WySubmitUserInfo& info) override {
        Record("SubmitRoleData(" + info.userID + ")");
    }
    void Login(Text channel) override { Record("Login(" + channel + ")"); }
    void Logout() override { Record("Logout()"); }
    void Logout(Text channel) override { Record("Logout(" + channel + ")"); }
    void Logout(Text channel, bool clear) override { Record("Logout(" + channel + "," + Flag(clear) + ")"); }
    void GetVerifiedInfo() override { Record("GetVerifiedInfo()"); }
    std::string GetDcPlatform() override { return "fake-platform"; }

    void InitWithCallback() override { Record("InitWithCallback()"); }
    void SendTestLockOperation(const WySdk::Api::WyABOperationRequestInfo&) override {
        Record("SendTestLockOperation()");
    }
    std::string GetDcCommonInfo() override { return dcCommonInfo; }
    std::string GetDeviceUdid() override { return "fake-udid"; }
    // Appends the fields in the map's own iteration order: type "a" with k=v gives "DC(a,k=v)",
    // and an empty map gives "DC(a)".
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
    bool IsNotificationEnabled() override { return true; }
    // Looks at the count alone: two names of any kind are granted, while one or three are refused.
    bool HasPermissions(const std::vector<std::string>& permissions) override {
        return permissions.size() == 2;
    }
    void RequestPermissions(const std::vector<std::string>& permissions) override {
        Record("RequestPermissions(" + std::to_string(permissions.size()) + ")");
    }
    void OpenSettingAuthorization() override { Record("OpenSettingAuthorization()"); }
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
    static std::string Flag(bool b) { return b ? "true" : "false"; }
    void Record(std::string line) { calls.push_back(std::move(line)); }
    // The line is stored before the hook runs, so it stays in `calls` even when the hook throws
    // into the caller. A hook that reports again re-enters this method and must end that recursion
    // itself.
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
        // The builder captures this fixture, so it must not stay installed after the fixture is
        // gone; the destructor replaces it with null.
        WySdk::Api::SdkClientFactory::SetBuilderForTests([this] {
            ++builds;
            return fake;
        });
    }
    ~FacadeTest() override {
        engine::ResetProcessState();
        WySdk::Api::SdkClientFactory::SetBuilderForTests(nullptr);
    }

    // Every build returns this same object, so `calls` keeps growing across rebuilds; `builds`
    // tells how often the factory asked.
    std::shared_ptr<FakeSdkClient> fake = std::make_shared<FakeSdkClient>();
    int builds = 0;
};

} // namespace sdktest
