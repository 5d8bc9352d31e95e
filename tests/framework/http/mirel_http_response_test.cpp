/*
 * Checks what a callback receives for HTTP statuses, refused connections and data processors that
 * fail. Body runs the request processor selected at that moment, whereas the answer goes through
 * the one selected last, so the order of UseProcessor and Body decides which direction a processor
 * affects. A processor failure on either side ends in the normal callback, with the processor's
 * code, an error text and no body. The tests copy the response into a Seen value, because the
 * response is valid only during the callback.
 */
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "framework/http/idata_processor.h"
#include "framework/http/mirel_http_response_common.h"
#include "tests/framework/http/http_module_fixture.h"

namespace {

using httptest::Bytes;
using MirelFramework::ByteArray;
using MirelFramework::MirelHttpMethod;
using MirelFramework::MirelHttpRequest;
using MirelFramework::MirelHttpResponseCommon;
using MirelFramework::MirelHttpRunner;
using MirelFramework::ProcessResult;

// A processor that answers with fixed codes, marks what it passes on, or throws.
class ScriptedProcessor : public MirelFramework::IDataProcessor {
public:
    // A code of 0 means success, and each direction has its own, so one direction can fail while
    // the other works.
    ScriptedProcessor(std::int32_t requestCode, std::int32_t responseCode, bool throws = false)
        : requestCode_(requestCode), responseCode_(responseCode), throws_(throws) {}
    ProcessResult ProcessRequest(ByteArray origin) override {
        // The mark makes it visible that the request was processed: "body" becomes ">body".
        origin.insert(origin.begin(), '>');
        // A failing request returns no data with its code.
        return {requestCode_, requestCode_ == 0 ? std::optional<ByteArray>(origin) : std::nullopt};
    }
    ProcessResult ProcessResponse(ByteArray origin) override {
        // Only the response side throws, so a request using this processor is still sent and the
        // failure happens on its answer.
        if (throws_) {
            throw std::runtime_error("processor broke");
        }
        // The data is returned even with a non-zero code, so it is left to the module to withhold
        // the body.
        return {responseCode_, std::move(origin)};
    }

private:
    std::int32_t requestCode_;
    std::int32_t responseCode_;
    bool throws_;
};

// What a callback saw, copied while the response was valid.
struct Seen {
    // A count and not a flag, so that a second callback would be noticed.
    int calls = 0;
    std::int32_t code = 0;
    std::optional<std::string> body;
    std::optional<std::string> error;
    bool success = false;
};

class ResponseTest : public httptest::HttpModuleTest {
protected:
    ResponseTest() {
        // The arguments are the request code, then the response code: "three" fails only on the
        // answer, "failing" only on the request, and "throwing" only by its exception.
        http.RegisterDataProcessor("three", std::make_shared<ScriptedProcessor>(0, 3));
        http.RegisterDataProcessor("failing", std::make_shared<ScriptedProcessor>(5, 0));
        http.RegisterDataProcessor("throwing", std::make_shared<ScriptedProcessor>(0, 0, true));
    }

    // Hands the response's fields to seen when it completes.
    static void Watch(MirelHttpRequest& request, Seen& seen) {
        // seen is captured by reference and has to live until the request has completed.
        request.OnResp<MirelHttpResponseCommon>([&seen](MirelHttpResponseCommon* response) {
            ++seen.calls;
            seen.code = response->responseCode;
            seen.body = response->body;
            seen.error = response->errorMsg;
            seen.success = response->IsHttpSuccess();
        });
    }
};

TEST_F(ResponseTest, IsHttpSuccessNeedsACodeFrom1To399AndNoErrorText) {
    struct Case {
        std::int32_t code;
        std::optional<std::string> error;
        bool success;
    };
    // 1 and 399 are the limits that still succeed, and 400 and 0 lie just outside. An empty error
    // text counts as no error, but does not rescue a bad code: -1 with "" fails.
    for (const Case& c : {Case{399, std::nullopt, true}, Case{399, "", true}, Case{1, std::nullopt, true},
                          Case{200, "failed", false}, Case{400, std::nullopt, false},
                          Case{0, std::nullopt, false}, Case{-1, std::nullopt, false}, Case{-1, "", false}}) {
        SCOPED_TRACE(c.code);
        MirelHttpResponseCommon response;
        response.responseCode = c.code;
        response.errorMsg = c.error;
        EXPECT_EQ(response.IsHttpSuccess(), c.success);
    }
}

TEST_F(ResponseTest, StatusesAndRefusedConnectionsReachTheCallback) {
    struct Case {
        std::string url;
        std::int32_t code;
        bool success;
        bool hasBody;
    };
    const std::string refused =
        "http://127.0.0.1:" + std::to_string(nibtest::HttpTestServer::ClosedPort()) + "/";
    // Status 399 still delivers its body, 400 gives an error and no body, and a refused connection
    // has no status at all, so its code stays 0.
    for (const Case& c :
         {Case{server.Url("/status/399"), 399, true, true},
          Case{server.Url("/status/400"), 400, false, false}, Case{refused, 0, false, false}}) {
        SCOPED_TRACE(c.url);
        Seen seen;
        auto request = http.Create(c.url, MirelHttpMethod::GET);
        Watch(*request, seen);
        request->Send();
        ASSERT_TRUE(RunUntil([&] { return seen.calls > 0; }));
        EXPECT_EQ(seen.code, c.code);
        EXPECT_EQ(seen.success, c.success);
        EXPECT_EQ(seen.body.has_value(), c.hasBody);
        // A non-empty error text is present exactly when the request failed.
        EXPECT_EQ(seen.error.has_value() && !seen.error->empty(), !c.success);
    }
}

TEST_F(ResponseTest, ANonZeroResponseCodeIsAFailureWithoutBody) {
    // UseProcessor after Body: the body goes out as given, the answer is decoded by "three".
    Seen seen;
    auto request = http.Create(server.Url("/echo"), MirelHttpMethod::POST);
    request->Body(Bytes("raw")).UseProcessor("three");
    Watch(*request, seen);
    request->Send();
    ASSERT_TRUE(RunUntil([&] { return seen.calls > 0; }));
    // The processor's code takes the place of the HTTP status.
    EXPECT_EQ(seen.code, 3);
    EXPECT_FALSE(seen.body.has_value());
    EXPECT_EQ(seen.error, "[MirelHttp] response data process failed with code [3]");
    EXPECT_FALSE(seen.success);
}

TEST_F(ResponseTest, ARequestProcessorFailureIsNotSentAndCompletesInTheNextPass) {
    Seen seen;
    auto request = http.Create(server.Url("/count"), MirelHttpMethod::POST);
    // Body runs the processor at once, which is why the failure is already logged before Send.
    request->UseProcessor("failing").Body(Bytes("body"));
    EXPECT_TRUE(
        log.Contains(engine::LogKind::Assert, "[MirelHttp] request data process failed with code [5]"));
    Watch(*request, seen);
    request->Send();
    // The runner is queued without a transfer. It exists so that the failure still reaches the
    // callback through a poll pass, not from inside Send.
    EXPECT_EQ(http.QueuedRunners()[0]->InnerRequest(), nullptr);
    // With no transfer to wait for, this one pass both adopts the runner and completes the
    // request.
    Pass();
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.code, 5);
    EXPECT_EQ(seen.error, "[MirelHttp] request data process failed with code [5]");
    EXPECT_FALSE(seen.body.has_value());
    EXPECT_FALSE(seen.success);
    // This pass returns the request and runner to their pools, and must not run the callback
    // again.
    Pass();
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(Outstanding<MirelHttpRequest>(), 0);
    EXPECT_EQ(Outstanding<MirelHttpRunner>(), 0);
    EXPECT_EQ(Outstanding<MirelHttpResponseCommon>(), 0);
    // The server counts its calls to /count, so 0 proves that nothing was sent.
    EXPECT_EQ(hits.load(), 0);
}

TEST_F(ResponseTest, AMissingOrThrowingProcessorIsAProcessorFailure) {
    const std::int32_t code = MirelFramework::kProcessorUnavailableCode;
    const std::string failed = "failed with code [" + std::to_string(code) + "]";
    struct Case {
        std::string name;
        bool onRequest; // selected before Body, else after it
        std::string logged;
    };
    // A missing processor is tried in both directions. The throwing one is tried only on the
    // answer, where it throws.
    for (const Case& c : {Case{"missing", true, "there is no data processor named [missing]"},
                          Case{"missing", false, "there is no data processor named [missing]"},
                          Case{"throwing", false, "processor broke"}}) {
        SCOPED_TRACE(c.name + (c.onRequest ? " on the request" : " on the response"));
        // The first two cases log the same text, so an old entry would hide a missing one.
        log.Clear();
        Seen seen;
        auto request = http.Create(server.Url("/echo"), MirelHttpMethod::POST);
        if (c.onRequest) {
            request->UseProcessor(c.name);
        }
        request->Body(Bytes("body"));
        request->UseProcessor(c.name);
        Watch(*request, seen);
        request->Send();
        ASSERT_TRUE(RunUntil([&] { return seen.calls > 0; }));
        EXPECT_TRUE(log.Contains(c.logged));
        // A missing processor and a throwing one report the same code; the log tells them apart.
        EXPECT_EQ(seen.code, code);
        ASSERT_TRUE(seen.error.has_value());
        // Only the end of the text is compared, because its beginning depends on the direction
        // that failed.
        EXPECT_NE(seen.error->find(failed), std::string::npos) << *seen.error;
        EXPECT_FALSE(seen.body.has_value());
        // One more pass shows that the failure is not reported a second time.
        Pass();
        EXPECT_EQ(seen.calls, 1);
    }
}

TEST_F(ResponseTest, TheRequestProcessorShapesTheBodySent) {
    http.RegisterDataProcessor("marking", std::make_shared<ScriptedProcessor>(0, 0));
    Seen seen;
    auto request = http.Create(server.Url("/echo"), MirelHttpMethod::PUT);
    // The processor has to be selected before Body. In the opposite order the bytes would go out
    // without the mark.
    request->UseProcessor("marking").Body(Bytes("body"));
    Watch(*request, seen);
    request->Send();
    ASSERT_TRUE(RunUntil([&] { return seen.calls > 0; }));
    ASSERT_TRUE(seen.body.has_value());
    // The server echoes what it received, so the mark proves that the processed bytes were sent
    // and not the original ones.
    EXPECT_EQ(nibtest::EchoReply::Parse(*seen.body).body, ">body");
    EXPECT_TRUE(seen.success);
}

} // namespace
