// The "nib" processor on the HTTP module against the fake game server.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "framework/http/default_http.h"
#include "framework/http/mirel_http_request.h"
#include "framework/http/mirel_http_response_common.h"
#include "framework/pool/mirel_ref.h"
#include "platform/engine/process_state.h"
#include "platform/net/web_request.h"
#include "shell/net/http_nib_data_processor.h"
#include "tests/support/engine/stepped_player.h"
#include "tests/support/framework/test_deployment.h"
#include "tests/support/shell/fake_game_server.h"

namespace {

using MirelFramework::MirelHttpMethod;
using MirelFramework::MirelHttpResponseCommon;

// Each test posts through a real HTTP module to a server on this machine, so the frame is built by
// the processor and read by the independent codec, and the answer goes the other way round.
class NibExchangeTest : public codectest::DeploymentTest {
protected:
    NibExchangeTest() {
        // The reference pool is shared by the whole process; it is emptied before and after each
        // test so that pooled requests and responses do not carry over.
        MirelFramework::MirelRef::ClearAll();
        http.RegisterDataProcessor("nib", std::make_shared<NibGame::HttpNibDataProcessor>());
        server.Start();
    }
    ~NibExchangeTest() override {
        // Requests are cancelled first, while the server and the pool still exist; the server
        // stops only after the engine state is reset, and the pool is cleared last, when nothing
        // should be handing objects back.
        http.CancelAll();
        engine::ResetProcessState();
        server.Stop();
        MirelFramework::MirelRef::ClearAll();
    }

    // What the callback saw.
    struct Seen {
        bool called = false;
        std::int32_t code = 0;
        std::optional<std::string> body;
        std::optional<std::string> error;
        bool success = false;
    };
    Seen Post(const std::string& url, const std::string& text) { return Post(url, text, http); }
    Seen Post(const std::string& url, const std::string& text, MirelFramework::DefaultHttp& module) {
        Seen seen;
        module.Create(url, MirelHttpMethod::POST)
            ->UseProcessor("nib")
            .Body({text.begin(), text.end()})
            .OnResp<MirelHttpResponseCommon>([&](MirelHttpResponseCommon* response) {
                // The fields are copied out here, so the test does not depend on the response
                // object after the callback returns.
                seen.called = true;
                seen.code = response->responseCode;
                seen.body = response->body;
                seen.error = response->errorMsg;
                seen.success = response->IsHttpSuccess();
            })
            .Send();
        // The transfer takes real time while frames are stepped by hand, so the loop is bounded by
        // the wall clock. If the answer does not come within 5 seconds, the test fails on called
        // instead of hanging.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!seen.called && std::chrono::steady_clock::now() < deadline) {
            // Both steps are needed on each pass: the player moves the engine's web request along,
            // and the module's Update gives the HTTP layer its frame.
            player.Step();
            module.Update(1.0f / 60.0f);
            std::this_thread::yield();
        }
        EXPECT_TRUE(seen.called);
        return seen;
    }

    nibtest::SteppedPlayer player;
    nibtest::FakeGameServer server{{codectest::kNibSalt, 17, 201}};
    MirelFramework::DefaultHttp http;
};

TEST_F(NibExchangeTest, ARequestAndItsAnswerCrossTheFraming) {
    server.SetAnswer([](const std::string& path, const std::string& request) {
        // The answer echoes the path and the decoded request, so one comparison of the body proves
        // both directions.
        return R"([{"ts":1,"errCode":0,"st":0},[{"path":")" + path + R"(","got":)" + request + "}]]";
    });
    const Seen seen = Post(server.Url("/account"), R"([{"v":"1.0"},[{"method":"checkUpdate"}]])");
    EXPECT_EQ(server.Requests(), std::vector<std::string>{R"([{"v":"1.0"},[{"method":"checkUpdate"}]])"});
    EXPECT_EQ(seen.code, 200);
    EXPECT_EQ(
        seen.body,
        R"([{"ts":1,"errCode":0,"st":0},[{"path":"/account","got":[{"v":"1.0"},[{"method":"checkUpdate"}]]}]])");
}

TEST_F(NibExchangeTest, AnAnswerFramedWithAnotherSaltIsAFailedResponse) {
    // Only the answers change their salt. The server still reads the request, as the count of 1
    // shows, so the failure lies in the response alone.
    server.SetAnswerSecrets({"AnotherSaltOf20Chars", 17, 201});
    const Seen seen = Post(server.Url("/account"), "[]");
    EXPECT_EQ(server.Requests().size(), 1u);
    // The processor's own code replaces the HTTP status, so callers see -1000 here and not 200.
    EXPECT_EQ(seen.code, NibGame::HttpNibDataProcessor::Code_Hash_Error);
    EXPECT_FALSE(seen.body.has_value());
    EXPECT_EQ(seen.error, "[MirelHttp] response data process failed with code [-1000]");
    EXPECT_FALSE(seen.success);
}

TEST_F(NibExchangeTest, ARequestTheServerCannotReadIsAProtocolError) {
    UseDeployment(R"({"localDataKey": "TestLocalDataKey-24chars", "aesSalt": "Salt1234",)"
                  R"( "nibSalt": "AnotherSaltOf20Chars", "nibEncByte": 17, "nibDecByte": 201})");
    MirelFramework::DefaultHttp other;
    // This processor is created after the deployment has changed, so it signs with the new salt
    // while the server keeps the one it was built with. The digest then fails on the server side,
    // which counts a bad frame and answers 400.
    other.RegisterDataProcessor("nib", std::make_shared<NibGame::HttpNibDataProcessor>());
    const Seen seen = Post(server.Url("/account"), "[]", other);
    EXPECT_EQ(server.BadFrames(), 1);
    EXPECT_EQ(seen.code, 400);
    EXPECT_FALSE(seen.success);
}

} // namespace
