// The update check against the fake game server: the request it sends and where each answer leads.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/resources.h"
#include "shell/load/base_game_load_state.h"
#include "shell/script/host_mem_cache.h"
#include "shell/states/check_update_state.h"
#include "tests/support/net/http_test_server.h"
#include "tests/support/shell/fake_game_server.h"
#include "tests/support/shell/load_host.h"

namespace {

using engine::LogKind;
using NibGame::CheckUpdateState;
using NibGame::GameLoadConext;
using NibGame::GameLoadState;

// Raw JSON pieces that the tests join by hand: "[" + kHeader + ",[" + kAccepted + "]]" is an array
// holding a header and then a list whose first element is the result of the check. An errCode of 0
// in the header and a retCode of 200 in the element belong to an accepted answer, and the failure
// cases change one of them or break the shape.
const std::string kHeader = R"({"ts":1,"errCode":0,"st":0})";
const std::string kAccepted =
    R"({"retCode":200,"gv":{"pname":"com.nib.test","minVersion":"1.0","maxVersion":"2.0","forceUpdateURL":""},)"
    R"("gUpdate":{"id":3,"pname":"com.nib.test","version":"9.8.7","resVersion":"1.0.1","patchCreateTime":7,)"
    R"("urgentResVersion":"1.0.2","urgentPatchCreateTime":8},"urgentLevel":1})";

// Stands in for the states after the check: records that it was entered.
class StandIn : public NibGame::BaseGameLoadState {
public:
    explicit StandIn(std::vector<GameLoadState>& entered, GameLoadState self)
        : entered_(entered), self_(self) {}

protected:
    void OnEnter() override { entered_.push_back(self_); }

private:
    std::vector<GameLoadState>& entered_;
    GameLoadState self_;
};

// Public members: the failure cases arrange the fixture from outside.
class CheckUpdateTest : public loadtest::LoadHostTest {
public:
    // The server is started before any test body, since the tests put its address into their
    // settings.
    CheckUpdateTest() { server.Start(); }
    ~CheckUpdateTest() override {
        fsm.reset();
        if (env) {
            env->GetModule<MirelFramework::IMirelHttp>()->CancelAll();
        }
        server.Stop();
    }

    // Build settings naming the fake server as the game-server host.
    void UseServer(bool noPatch = false) {
        const std::string url = server.Url("");
        UseSettings(noPatch, url.substr(std::string("http://").size()));
    }
    void Answer(const std::string& text) {
        // The text is captured by value, so the handler keeps its own copy after the caller's
        // temporary is gone. It gives this answer to every request, whatever was sent.
        server.SetAnswer([text](const std::string&, const std::string&) { return text; });
    }

    // Starts the machine in CheckUpdate with stand-ins for Updating and StartJS.
    void StartMachine() {
        fsm = std::make_unique<NibGame::GameLoadFSM>(env.get(), context);
        fsm->Add(GameLoadState::CheckUpdate, std::make_shared<CheckUpdateState>());
        fsm->Add(GameLoadState::Updating, std::make_shared<StandIn>(entered, GameLoadState::Updating));
        fsm->Add(GameLoadState::StartJS, std::make_shared<StandIn>(entered, GameLoadState::StartJS));
        fsm->Start(GameLoadState::CheckUpdate);
    }
    void RunToNextState() {
        // The wait is bounded and can end without a recorded state, hence the assertion. A failed
        // ASSERT here leaves only this helper, and the calling test goes on with its own checks.
        RunUntil([this] { return !entered.empty(); });
        ASSERT_FALSE(entered.empty()) << "the check never ended";
        // A few more frames show that nothing is reported twice.
        for (int i = 0; i < 3; ++i) {
            Frame();
        }
    }

    nibtest::FakeGameServer server{{codectest::kNibSalt, 17, 201}};
    // Shared by the static CheckUpdateState calls and the machine. This is how a check sent before
    // StartMachine is found by the state later.
    std::shared_ptr<GameLoadConext> context = std::make_shared<GameLoadConext>();
    std::unique_ptr<NibGame::GameLoadFSM> fsm;
    std::vector<GameLoadState> entered;
};

TEST_F(CheckUpdateTest, SendsTheExactRequestWithTheSandboxVersionVerbatimAndLogsTheDeviceIdMasked) {
    UseServer();
    StartHost();
    // The trailing newline is deliberate: the expected body below has it inside resVersion, so
    // trimming the version would fail the test.
    dir.Write("data/DefaultPackage/PackageManifest_DefaultPackage.version", "1.2.3\n");
    Answer("[" + kHeader + ",[" + kAccepted + "]]");
    StartMachine();
    RunToNextState();

    ASSERT_EQ(server.Requests().size(), 1u);
    // The whole body is compared as text, so field order and spacing count too. In the raw literal
    // the \n is two characters, the JSON escape of the newline in the version file.
    EXPECT_EQ(server.Requests()[0],
              R"([{"v":"9.8.7","mv":"i_am_meta_version","ct":0,"sk":"device-id-0001","st":-999,)"
              R"("aid":"com.nib.test","lang":"en_US","pf":"gp_global","uk":"","notify":false},)"
              R"([{"method":"checkUpdate","dcDeq":0,"pname":"com.nib.test","resVersion":"1.2.3\n",)"
              R"("sk":"device-id-0001","clientUid":0}]])");
    // The mask replaces all but the last four characters with four stars, so "device-id-0001"
    // becomes "****0001". The last check searches the whole log, so the logged request body must
    // be masked as well.
    EXPECT_TRUE(log.Contains("[PrivacyState] [LoadState] getDeviceUdid ****0001"));
    EXPECT_TRUE(log.Contains(R"("sk":"****0001")"));
    EXPECT_FALSE(log.Contains("device-id-0001"));
}

TEST_F(CheckUpdateTest, TheRequestCarriesTheApplicationTheContentNames) {
    const std::string host = server.Url("").substr(std::string("http://").size());
    // The host stands in the same file as the application block, so UseServer is not called here.
    // Rescan has to come before Config::Init, which would otherwise not see the new file.
    resources_.Write("setting.json",
                     R"({"host": ")" + host +
                         R"(", "application": {"version": "4.5.6", "identifier": "com.example.puzzle"}})");
    engine::Resources::Rescan();
    NibGame::Config::Init();
    StartHost();
    CheckUpdateState::Do(context);
    RunUntil([this] { return context->CheckUpdateResponse.received; });
    ASSERT_EQ(server.Requests().size(), 1u);
    for (const char* field :
         {R"("v":"4.5.6")", R"("aid":"com.example.puzzle")", R"("pname":"com.example.puzzle")"}) {
        EXPECT_NE(server.Requests()[0].find(field), std::string::npos) << field;
    }
}

TEST_F(CheckUpdateTest, TheStoredLanguageAndUserIdGoIntoTheRequest) {
    UseServer();
    StartHost();
    engine::Prefs::SetInt("NibUidCache", 4242);
    // The stored number 9 is sent as "ja_JP", while 40 further down has no language name and is
    // sent as the text "40".
    engine::Prefs::SetInt("Key_PreferLanguageProvider_preferredLanguage", 9);
    // Request is handed the version, so this test needs no version file.
    CheckUpdateState::Request(context, "1.0.0");
    RunUntil([this] { return context->CheckUpdateResponse.received; });
    engine::Prefs::SetInt("Key_PreferLanguageProvider_preferredLanguage", 40);
    CheckUpdateState::Request(context, "1.0.0");
    // Counts requests instead of waiting for the received flag, which the first answer has already
    // set.
    RunUntil([this] { return server.Requests().size() == 2; });

    ASSERT_EQ(server.Requests().size(), 2u);
    EXPECT_NE(server.Requests()[0].find(R"("lang":"ja_JP")"), std::string::npos);
    EXPECT_NE(server.Requests()[0].find(R"("clientUid":4242)"), std::string::npos);
    EXPECT_NE(server.Requests()[1].find(R"("lang":"40")"), std::string::npos);
}

TEST_F(CheckUpdateTest, WithoutASandboxVersionTheShippedOneIsRead) {
    UseServer();
    StartHost();
    Answer("[" + kHeader + ",[" + kAccepted + "]]");
    CheckUpdateState::Do(context);
    // Checked before any frame has run: the flag tells that the check was sent, not that it was
    // answered.
    EXPECT_TRUE(CheckUpdateState::SendCheckUpdated());
    RunUntil([this] { return context->CheckUpdateResponse.received; });
    ASSERT_EQ(server.Requests().size(), 1u);
    // No version file was written under data/, so 1.0.0 can only come from the shipped package.
    EXPECT_NE(server.Requests()[0].find(R"("resVersion":"1.0.0")"), std::string::npos);
}

TEST_F(CheckUpdateTest, AnAcceptedAnswerAfterAnEarlyCheckLeadsToUpdatingWithTheResultStored) {
    UseServer();
    StartHost();
    engine::Prefs::SetInt("Privacy_Agree", 1);
    // Spaced as no writer of ours would space it: the stored element is the server's own text.
    const std::string element = "{ " + kAccepted.substr(1);
    // The spaces and the newline around the element belong to the whole answer but not to the
    // element. The checks below expect the element alone in HostMemCache and the full text in
    // UpdateResultJson, so parsing and writing the JSON anew would fail both.
    const std::string answer = "[" + kHeader + ",\n [ " + element + " ]]";
    Answer(answer);
    ASSERT_TRUE(CheckUpdateState::CanDoEarly(*context));
    CheckUpdateState::PrepareDo(*context);
    CheckUpdateState::Do(context);
    StartMachine(); // the answer is still in flight: the state waits and sends nothing more
    EXPECT_TRUE(entered.empty());
    RunToNextState();

    EXPECT_EQ(entered, std::vector<GameLoadState>{GameLoadState::Updating});
    // One request in total shows that the state took over the early check instead of sending its
    // own.
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(NibGame::HostMemCache::Get("checkUpdateResponse", ""), element);
    ASSERT_TRUE(context->UpdateResult.has_value());
    EXPECT_EQ(context->UpdateResult->gUpdate.urgentResVersion, "1.0.2");
    EXPECT_EQ(context->UpdateResultJson, answer);
    EXPECT_EQ(Sdk().LoadSteps(), std::vector<std::string>{"12"});
}

// One row of the failure table. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores. arrange receives the fixture as an argument because the
// table is built before any fixture exists; it runs after StartHost and before the machine starts.
struct FailureCase {
    const char* name;
    std::function<void(CheckUpdateTest&)> arrange;
    const char* warning;
};

class CheckUpdateFailureTest : public CheckUpdateTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CheckUpdateFailureTest, LeadsToStartJSWithItsWarningAndTheLoadStepsOnce) {
    UseServer();
    StartHost();
    GetParam().arrange(*this);
    StartMachine();
    RunToNextState();
    EXPECT_EQ(entered, std::vector<GameLoadState>{GameLoadState::StartJS});
    EXPECT_EQ(log.Count(LogKind::Warning, GetParam().warning), 1u);
    // A failed check adds step 16 after 12, where the accepted answer stops at 12. Comparing the
    // whole list also catches a step reported twice in the extra frames.
    EXPECT_EQ(Sdk().LoadSteps(), (std::vector<std::string>{"12", "16"}));
    EXPECT_FALSE(context->UpdateResult.has_value());
    // Getting the fallback "none" back proves that nothing was stored under the key.
    EXPECT_EQ(NibGame::HostMemCache::Get("checkUpdateResponse", "none"), "none");
}

// The errCode5 answer also has an empty result list, yet its warning names the error code, so the
// header is judged before the results. The NoResult answer has a good header and no list at all,
// which counts as a wrong shape.
INSTANTIATE_TEST_SUITE_P(
    Answers, CheckUpdateFailureTest,
    ::testing::Values(
        FailureCase{
            "retCode201",
            [](CheckUpdateTest& fixture) { fixture.Answer("[" + kHeader + R"(,[{"retCode":201}]])"); },
            "CheckUpdate returned retcode 201"},
        FailureCase{"errCode5",
                    [](CheckUpdateTest& fixture) { fixture.Answer(R"([{"ts":1,"errCode":5,"st":0},[]])"); },
                    "CheckUpdate returned errcode 5"},
        FailureCase{"NotAnArray", [](CheckUpdateTest& fixture) { fixture.Answer(R"({"retCode":200})"); },
                    "CheckUpdate returned an answer of the wrong shape"},
        FailureCase{"NoResult", [](CheckUpdateTest& fixture) { fixture.Answer("[" + kHeader + "]"); },
                    "CheckUpdate returned an answer of the wrong shape"},
        FailureCase{"TamperedDigest",
                    [](CheckUpdateTest& fixture) {
                        // Only the salt differs from the secrets the fixture was built with. The
                        // answer is turned down as a failed request, before any retCode is looked
                        // at.
                        fixture.server.SetAnswerSecrets({"AnotherSaltOf20Chars", 17, 201});
                    },
                    "CheckUpdate request failed: code -1000"},
        FailureCase{"RefusedConnection",
                    [](CheckUpdateTest& fixture) {
                        // Replaces the address that UseServer set with a local port on which
                        // nothing listens.
                        fixture.UseSettings(false, "127.0.0.1:" +
                                                       std::to_string(nibtest::HttpTestServer::ClosedPort()));
                    },
                    "CheckUpdate request failed"}),
    [](const ::testing::TestParamInfo<FailureCase>& param) { return std::string(param.param.name); });

// The HTTP module's time-out runs on real time, so this test waits about 2 s.
TEST_F(CheckUpdateTest, AStallLongerThanTheTimeOutLeadsToStartJS) {
    UseServer();
    StartHost();
    // The server answers after 3 s, or as soon as the test is done with it.
    auto released = std::make_shared<std::atomic<bool>>(false);
    // The handler holds its own share of the flag, because it may still be running on a server
    // thread after the test body has returned.
    server.SetAnswer([released](const std::string&, const std::string&) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        // Looks at the flag every 10 ms, so stopping the server does not have to wait for the rest
        // of the 3 s. That limit lies about a second past the time-out, so the answer cannot win
        // the race.
        while (!*released && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::string("[]");
    });
    StartMachine();
    RunToNextState();
    *released = true;
    EXPECT_EQ(entered, std::vector<GameLoadState>{GameLoadState::StartJS});
    EXPECT_EQ(log.Count(LogKind::Warning, "CheckUpdate request failed"), 1u);
}

TEST_F(CheckUpdateTest, AnAnswerThatArrivedBeforeEntryIsEvaluatedOnce) {
    UseServer();
    StartHost();
    Answer("[" + kHeader + R"(,[{"retCode":500}]])");
    CheckUpdateState::Do(context);
    // The answer is complete before the machine exists, so the state meets it on entry instead of
    // waiting for it.
    RunUntil([this] { return context->CheckUpdateResponse.received; });
    StartMachine();
    // Three frames give the state time to repeat itself; the exact counts below would show a
    // second evaluation.
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    EXPECT_EQ(entered, std::vector<GameLoadState>{GameLoadState::StartJS});
    EXPECT_EQ(Sdk().LoadSteps(), (std::vector<std::string>{"12", "16"}));
    EXPECT_EQ(log.Count(LogKind::Warning, "CheckUpdate returned retcode 500"), 1u);
}

TEST_F(CheckUpdateTest, ANoPatchBuildStillSendsTheCheckButGoesToStartJSAtOnce) {
    UseServer(true);
    StartHost();
    Answer("[" + kHeader + ",[" + kAccepted + "]]");
    StartMachine();
    // Checked without running a frame: the change to StartJS happens inside Start, before the
    // answer can matter.
    EXPECT_EQ(entered, std::vector<GameLoadState>{GameLoadState::StartJS});
    EXPECT_EQ(log.Count(LogKind::Info, "[CheckUpdateState] NoPatch Enabled"), 1u);
    RunUntil([this] { return context->CheckUpdateResponse.received; });
    EXPECT_EQ(server.Requests().size(), 1u);
    // Neither 12 nor 16 is reported on this path, although the request is sent and answered.
    EXPECT_TRUE(Sdk().LoadSteps().empty());
}

TEST_F(CheckUpdateTest, AFailedReadOfTheShippedVersionFileIsAFailedCheck) {
    UseServer();
    StartHost();
    // No version file was written under data/ either, so removing the shipped one leaves no
    // version to send. The check then ends without a request but with the same load steps as a
    // refused answer.
    std::filesystem::remove(dir / "streaming/DefaultPackage/PackageManifest_DefaultPackage.version");
    StartMachine();
    RunToNextState();
    EXPECT_EQ(entered, std::vector<GameLoadState>{GameLoadState::StartJS});
    EXPECT_TRUE(log.Contains(LogKind::Error, "[CheckUpdateState] reading the shipped version file failed"));
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(Sdk().LoadSteps(), (std::vector<std::string>{"12", "16"}));
}

} // namespace
