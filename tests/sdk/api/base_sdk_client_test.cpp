/*
 * Checks what a client answers when it supplies nothing beyond the abstract members. The calls go
 * through an ISdkClient reference, so the results are those a caller holding only the interface
 * would see. One test reads the query defaults, the other subscribes to two events, runs the
 * operations that return nothing and confirms that no handler ran.
 */
#include "sdk/api/base_sdk_client.h"

#include <gtest/gtest.h>

#include "platform/engine/record.h"
#include "tests/support/sdk/stub_sdk_client.h"

namespace {

using namespace WySdk::Api;

// Overrides nothing but the abstract members.
using MinimalClient = nibtest::StubSdkClient;

TEST(BaseSdkClient, DefaultsOfEveryQuery) {
    MinimalClient client;
    ISdkClient& sdk = client;
    // The braced list is complete before the first check, so a failure shows the unexpected text
    // but not which getter returned it.
    for (const std::string& text : {sdk.GetDeviceUdid(), sdk.GetCPUInfo(), sdk.GetDcCommonInfo(),
                                    sdk.GetCachePath(), sdk.GetCountryCodeLists(), sdk.GetNetworkType()}) {
        EXPECT_EQ(text, "");
    }
    EXPECT_EQ(sdk.GetBatteryState(), "Unknown");
    EXPECT_EQ(sdk.GetCPUThermalState(), "Unknown");
    EXPECT_EQ(sdk.GetCPUTemperature(), "0");
    EXPECT_EQ(sdk.GetBatteryTemperature(), "0");
    EXPECT_EQ(sdk.GetBatteryLevel(), "0");
    // HasPermissions appears twice because an empty request could plausibly count as granted; here
    // it is refused just like {"p"}.
    for (const bool answer :
         {sdk.HasChannelVerified(), sdk.HasPrivacyDialog(), sdk.IsHapticFeedbackEnabled(),
          sdk.InstallApk(true, "m"), sdk.IsDownload("m"), sdk.IsRewardedVideoAdLoaded("a"),
          sdk.IsInterstitialAdLoaded("a"), sdk.SwitchIcon("i"), sdk.HasPermissions({}),
          sdk.HasPermissions({"p"}), sdk.IsNotificationEnabled()}) {
        EXPECT_FALSE(answer);
    }
    EXPECT_EQ(sdk.GetDcSeqId(), 0);
    EXPECT_EQ(sdk.CurrentHeadphonesStatus(), 0);

    WyCpuFrequencyInfo first = sdk.GetCpuFrequencyInfo();
    // Comparing the JSON text covers both fields at once and also pins their names and order.
    EXPECT_EQ(engine::ToJson(first), R"({"CurrentFrequency":"","MaxFrequency":""})");
    first.CurrentFrequency = "changed";
    EXPECT_EQ(sdk.GetCpuFrequencyInfo().CurrentFrequency, "") << "a new record on every call";
}

TEST(BaseSdkClient, OperationsWithoutResultDoNothingAndInheritedEventsNeverFire) {
    MinimalClient client;
    ISdkClient& sdk = client;
    // Both handlers raise this one counter, so a single zero at the end covers both events. It
    // must outlive the calls below, as the lambdas capture it by reference.
    int calls = 0;
    sdk.OnShareResult().Subscribe([&](Sender, const std::shared_ptr<ShareEventArgs>&) { ++calls; });
    sdk.OnShareListener().Subscribe([&](const std::string&, const void*) {
        ++calls;
        return WyShareInfo{};
    });
    sdk.ShareTo(WyShareInfo{});
    sdk.RequestPermissions({});
    sdk.CreateWaveform({}, -1);
    sdk.DC("", TextMap{});
    sdk.TrackEventAnalytics(TextMap{}, TextMap{{"k", "v"}});
    sdk.ShowWebPage(WyWebPageInfo{});
    sdk.SetDefaultLanguage(WYLocaleLanguageCode::pi);
    sdk.SendLocalNotification(WyLocalNotificationParams("t", "x", 0, std::nullopt, std::nullopt));
    EXPECT_EQ(calls, 0);
    // A zero counter alone would also result from a lost subscription, so the counts prove that
    // the handlers were still attached.
    EXPECT_EQ(sdk.OnShareResult().Count(), 1u) << "the subscription stays";
    EXPECT_EQ(sdk.OnShareListener().Count(), 1u);
}

} // namespace
