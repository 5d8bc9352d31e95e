#include "platform/android/desktop_native_sdk.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/file_io.h"
#include "platform/engine/paths.h"
#include "tests/sdk/android/android_client_fixture.h"
#include "tests/support/engine/temp_dir.h"

namespace {

using namespace WySdk::Api;
using android::DesktopNativeSdk;

// The real client over the desktop native SDK, with a fresh persistent-data folder.
class DesktopNativeSdkTest : public androidtest::AndroidClientTest {
protected:
    // The old path is saved in the initialiser list, before the body replaces it.
    DesktopNativeSdkTest() : savedData(engine::Paths::PersistentDataPath()) {
        engine::Paths::SetPersistentDataPath(data.Path());
    }
    ~DesktopNativeSdkTest() override { engine::Paths::SetPersistentDataPath(savedData); }

    // Writes the settings file, then builds the client.
    void Start(const std::string& settings = "{}") {
        // The settings path is set before the client exists, so even the first call sees the
        // wanted settings.
        DesktopNativeSdk::SetSettingsFile(data.Write("sdk.json", settings));
        client = std::make_unique<WySdk::Android::SdkClient>();
    }

    std::vector<std::string> ReportLines() const {
        std::vector<std::string> lines;
        // A report file that does not exist reads as empty text and gives no lines.
        std::istringstream text(engine::ReadFileBytes(DesktopNativeSdk::ReportFile()).value_or(""));
        for (std::string line; std::getline(text, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    nibtest::TempDir data;
    std::filesystem::path savedData;
};

TEST_F(DesktopNativeSdkTest, TheConsentAnswerArrivesInALaterFrame) {
    // The number is the expected States value. With "none" the dialog stays unanswered, so no
    // event may arrive.
    const std::vector<std::pair<std::string, std::optional<int>>> cases{
        {"agree", 1}, {"refuse", 0}, {"none", std::nullopt}};
    for (const auto& [consent, states] : cases) {
        Start(R"({"consent":")" + consent + R"("})");
        // The request is made before the subscription. That loses nothing, because the answer
        // waits for a frame.
        client->ShowAuthDialog(WyAuthPopUpInfo{"Terms", "Agree?", "OK", "", false});
        std::vector<int> answers;
        client->OnAuthPopUpResult().Subscribe([&](Sender, const std::shared_ptr<AuthPopUpEventArgs>& args) {
            answers.push_back(args->States);
        });
        EXPECT_TRUE(answers.empty()) << consent;
        // Three frames are enough for one answer, and would also expose a second answer or one
        // that "none" should not give.
        player.Step(1.0 / 60.0, 3);
        EXPECT_EQ(answers, states ? std::vector<int>{*states} : std::vector<int>{}) << consent;
        // The handler refers to the answers of this round, so the client is dropped before they go
        // out of scope.
        client.reset();
    }
}

TEST_F(DesktopNativeSdkTest, RegionAndLoginAnswerAsConfigured) {
    Start(R"({"region":{"country":"DE","age":15,"limitedAge":16,"isReported":false},
              "account":{"channelUid":"u-9","userInfo":{"sdkUid":"s-9","qovToken":"t-9"}}})");
    std::shared_ptr<UserRegionInfoEventArgs> region;
    std::shared_ptr<AccountEventArgs> login;
    client->OnFetchUserRegionInfoResult().Subscribe(
        [&](Sender, const std::shared_ptr<UserRegionInfoEventArgs>& args) { region = args; });
    client->OnLogin().Subscribe([&](Sender, const std::shared_ptr<AccountEventArgs>& args) { login = args; });
    client->FetchUserRegionInfo(true);
    client->Login("Google");
    // One frame delivers both answers under the default delay.
    player.Step();

    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->States, 1);
    EXPECT_EQ(region->Country, "DE");
    EXPECT_EQ(region->Age, 15);
    EXPECT_EQ(region->LimitedAge, 16);
    EXPECT_FALSE(region->IsReported);
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->States, 1);
    EXPECT_EQ(login->ChannelUid, "u-9");
    // The channel name comes from the Login argument, as the settings hold none for the account.
    EXPECT_EQ(login->ChannelName, "Google");
    ASSERT_TRUE(login->UserInfo.has_value());
    EXPECT_EQ(login->UserInfo->sdkUid, "s-9");
    EXPECT_EQ(login->UserInfo->qovToken, "t-9");
}

TEST_F(DesktopNativeSdkTest, TheDeviceIdIsMadeOnceAndStableAcrossRuns) {
    Start();
    const std::string first = client->GetDeviceUdid();
    // 36 characters is the length of a UUID written with hyphens.
    EXPECT_EQ(first.size(), 36u);
    // The same id is on disk by the time the call returns, which is what lets a second run find
    // it.
    EXPECT_EQ(engine::ReadFileBytes(DesktopNativeSdk::DeviceIdFile()), first);

    Restart(); // a second run over the same data folder
    Start();
    EXPECT_EQ(client->GetDeviceUdid(), first);

    nibtest::TempDir other;
    // Only the data folder changes here. Since the id is stored in that folder, the next run makes
    // a new one.
    engine::Paths::SetPersistentDataPath(other.Path());
    Restart();
    EXPECT_NE(DesktopNativeSdk::DeviceId(), first) << "another install gets its own id";

    Start();
    // The settings are swapped after the client was built and still count. A configured id is
    // preferred to the one stored in the folder.
    DesktopNativeSdk::SetSettingsFile(data.Write("fixed.json", R"({"deviceId":"device-1"})"));
    EXPECT_EQ(client->GetDeviceUdid(), "device-1");
}

TEST_F(DesktopNativeSdkTest, AnswersWaitTheConfiguredNumberOfFrames) {
    Start(R"({"answerDelayFrames":3})");
    int answers = 0;
    client->OnGetVarifiedInfo().Subscribe([&](Sender, const auto&) { ++answers; });
    client->GetVerifiedInfo();
    // Two frames are one short of the configured three, and the third brings the answer.
    player.Step(1.0 / 60.0, 2);
    EXPECT_EQ(answers, 0);
    player.Step();
    EXPECT_EQ(answers, 1);
}

TEST_F(DesktopNativeSdkTest, QueriesAnswerFromTheSettingsOrTheirDefaults) {
    Start(R"({"channel":"Store","permissionsGranted":false,"notificationsEnabled":false})");
    EXPECT_EQ(client->GetDcPlatform(), "Store");
    EXPECT_FALSE(client->HasPermissions({"cam"}));
    EXPECT_FALSE(client->IsNotificationEnabled());
    // From here on nothing is configured, so the defaults show: empty text, zero, and "0" for the
    // frequency.
    EXPECT_EQ(client->GetNetworkType(), "");
    EXPECT_EQ(client->GetDcSeqId(), 0);
    const WyCpuFrequencyInfo cpu = client->GetCpuFrequencyInfo();
    EXPECT_EQ(cpu.CurrentFrequency, "0");

    std::vector<std::string> granted;
    client->OnRequestPermissionResult().Subscribe(
        [&](Sender, const std::shared_ptr<PermissionEventArgs>& args) { granted.push_back(args->Granted); });
    client->RequestPermissions({"cam"}, "to scan");
    player.Step();
    // The event carries the answer as text, and it follows permissionsGranted just as
    // HasPermissions does.
    EXPECT_EQ(granted, std::vector<std::string>{"false"});
}

TEST_F(DesktopNativeSdkTest, ReportsGoToTheReportFileAndNeverToTheLogAsProblems) {
    Start();
    // Six calls make six lines in call order. Maps are recorded as JSON text inside the argument
    // list, and the three-argument SaveLogInfo gains the level "ERROR".
    client->DC("open", {{"a", "1"}});
    client->TrackEventAnalytics({{"e", "1"}}, {});
    client->SaveCrashInfo("boom", "at x", "cs");
    client->SaveLogInfo("oops", "at y", "cs");
    client->Print("tag", 4, "text");
    client->ForceNativeCrash(); // not allowed: recorded and ignored
    const std::vector<std::string> lines = ReportLines();
    // Stops the test here on a wrong count, as the lines are indexed below.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], R"({"report":"dc","args":["open","{\"a\":\"1\"}"]})");
    EXPECT_EQ(lines[3], R"({"report":"saveLogInfo","args":["oops","at y","cs","ERROR"]})");
    EXPECT_EQ(lines[5], R"({"report":"forceNativeCrash","args":[]})");
    EXPECT_TRUE(log.OfKind(engine::LogKind::Warning).empty());
    // The "ERROR" level of SaveLogInfo stays inside the report and raises no error in the engine
    // log.
    EXPECT_TRUE(log.OfKind(engine::LogKind::Error).empty());
}

TEST_F(DesktopNativeSdkTest, ForceNativeCrashAbortsOnlyWhenAllowed) {
    // This style starts the test program again for the child process, which avoids forking while
    // other threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Start(R"({"allowNativeCrash":true})");
    EXPECT_DEATH(client->ForceNativeCrash(), "");
}

TEST_F(DesktopNativeSdkTest, FaultySettingsWarnOnceAndFallBackToTheDefaults) {
    Start("{ not json");
    EXPECT_EQ(client->GetDcPlatform(), "Dummy");
    // Asked twice on purpose: the default is given both times, but the faulty file is reported
    // only once.
    EXPECT_EQ(client->GetDcPlatform(), "Dummy");
    EXPECT_EQ(log.Count(engine::LogKind::Warning, "is not a JSON object"), 1u);

    client.reset();
    // Setting the file again makes the new settings count. This one is valid JSON with a bad
    // value, so it gets a warning of its own and only falls back to "agree".
    Start(R"({"consent":"maybe"})");
    EXPECT_EQ(DesktopNativeSdk::Settings().consent, "agree");
    EXPECT_EQ(log.Count(engine::LogKind::Warning, "consent must be agree, refuse or none"), 1u);
}

} // namespace
