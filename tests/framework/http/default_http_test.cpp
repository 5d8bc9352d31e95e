/*
 * Follows requests through DefaultHttp against a loopback server. Send queues a runner, a poll
 * pass adopts it, a later pass sees the finished transfer and runs the callback, and one more pass
 * returns the request and the runner to their pools. The tests control each stage by hand: Pass
 * polls without moving the player, TransfersDone moves the player without polling, and RunUntil
 * does both. The pools are static, so the Outstanding counts show whether a path through the
 * module gave back what it took.
 */
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "framework/http/mirel_http_response_common.h"
#include "framework/http/nothing_change_processor.h"
#include "tests/framework/http/http_module_fixture.h"

namespace {

using httptest::Bytes;
using MirelFramework::DefaultHttp;
using MirelFramework::MirelHttpMethod;
using MirelFramework::MirelHttpRequest;
using MirelFramework::MirelHttpResponseCommon;
using MirelFramework::MirelHttpRunner;

using DefaultHttpTest = httptest::HttpModuleTest;

TEST_F(DefaultHttpTest, CallbackRunsInALaterPassAndObjectsReturnToTheirPoolsOnePassAfter) {
    int calls = 0;
    std::int32_t code = 0;
    std::optional<std::string> body;
    http.Create(server.Url("/echo"), MirelHttpMethod::POST)
        ->Body(Bytes("hello"))
        .OnResp<MirelHttpResponseCommon>([&](MirelHttpResponseCommon* response) {
            ++calls;
            code = response->responseCode;
            body = response->body;
        })
        .Send();
    // Send only queues the runner; polling starts when an update moves it to the other list.
    EXPECT_EQ(http.QueuedRunners().size(), 1u);
    EXPECT_TRUE(http.Runners().empty());

    Pass(); // adopts the runner
    ASSERT_EQ(http.Runners().size(), 1u);
    // TransfersDone looks only at adopted runners, so the pass above has to come first: with an
    // empty list it would return true at once.
    ASSERT_TRUE(TransfersDone());
    EXPECT_EQ(calls, 0); // the transfer is done, but only a poll pass completes the request

    Pass();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(code, 200);
    // The body was copied inside the callback because the response goes back to its pool as soon
    // as the callback returns.
    ASSERT_TRUE(body.has_value());
    const auto echo = nibtest::EchoReply::Parse(*body);
    EXPECT_EQ(echo.method, "POST");
    EXPECT_EQ(echo.body, "hello");
    EXPECT_EQ(Outstanding<MirelHttpResponseCommon>(), 0); // released right after the callback
    // The request and its runner outlive the callback by one pass, so both still count as handed
    // out here.
    EXPECT_EQ(Outstanding<MirelHttpRequest>(), 1);
    EXPECT_EQ(Outstanding<MirelHttpRunner>(), 1);

    Pass();
    EXPECT_EQ(Outstanding<MirelHttpRequest>(), 0);
    EXPECT_EQ(Outstanding<MirelHttpRunner>(), 0);
    EXPECT_TRUE(http.Runners().empty());
    EXPECT_EQ(calls, 1);
}

TEST_F(DefaultHttpTest, AReusedRequestStartsWithTheDefaults) {
    auto request = http.Create(server.Url("/echo"), MirelHttpMethod::POST);
    // The bare address is kept only to recognise the same object when the pool hands it out again.
    MirelHttpRequest* first = request.get();
    request->Timeout = 2;
    request->SupportUnTrustCA = true;
    bool done = false;
    request->Header("X-Old", "1")
        .Body(Bytes("old body"))
        .OnResp<MirelHttpResponseCommon>([&](MirelHttpResponseCommon*) { done = true; })
        .Send();
    request.reset();
    Pass();
    ASSERT_EQ(http.Runners().size(), 1u);
    // The time limit set on the request has reached the transfer itself.
    EXPECT_EQ(http.Runners()[0]->InnerRequest()->Timeout(), 2);
    ASSERT_TRUE(RunUntil([&] { return done; }));
    Pass(); // releases the request

    auto again = http.Create(server.Url("/other"), MirelHttpMethod::GET);
    // Without this check the default values below would prove nothing, as a newly built object has
    // them anyway.
    ASSERT_EQ(again.get(), first);
    EXPECT_EQ(again->Timeout, 8);
    EXPECT_FALSE(again->SupportUnTrustCA);
    EXPECT_TRUE(again->RequestHeader().empty());
    EXPECT_EQ(again->ProcessorName(), DefaultHttp::DefaultProcessorName);
    EXPECT_FALSE(again->RequestBody().has_value());
    // A callback left over from the earlier use would run for the new request, with references to
    // variables of the old caller.
    EXPECT_FALSE(again->onResp);
    EXPECT_EQ(again->RequestUrl(), server.Url("/other"));
    // A request has its response object from Create on, before a callback is chosen.
    EXPECT_NE(again->Response(), nullptr);
}

TEST_F(DefaultHttpTest, CancelAllMeansNoCallbackEver) {
    int calls = 0;
    auto send = [&](const std::string& path) {
        http.Create(server.Url(path), MirelHttpMethod::GET)
            ->OnResp<MirelHttpResponseCommon>([&](MirelHttpResponseCommon*) { ++calls; })
            .Send();
    };
    send("/echo");
    Pass(); // the first is polled, the second only queued
    send("/echo");
    // This waits for the first request only. Its transfer is finished but not yet reported, so the
    // cancel has to suppress a callback that the next pass would run.
    ASSERT_TRUE(TransfersDone());

    http.CancelAll();
    EXPECT_TRUE(http.Runners().empty());
    EXPECT_TRUE(http.QueuedRunners().empty());
    // Twenty full frames give a request that survived the cancel the chance to report itself.
    for (int i = 0; i < 20; ++i) {
        player.Step();
        Pass();
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Outstanding<MirelHttpRequest>(), 0);
    EXPECT_EQ(Outstanding<MirelHttpResponseCommon>(), 0);
    EXPECT_EQ(Outstanding<MirelHttpRunner>(), 0);
}

TEST_F(DefaultHttpTest, CancelAllFromACallbackDropsTheOthersAndKeepsThePoolsBalanced) {
    std::vector<std::string> called;
    auto send = [&](const std::string& path, bool cancel) {
        // The path and the flag are captured by value because the callback runs after send has
        // returned, when its parameters are gone.
        http.Create(server.Url(path), MirelHttpMethod::GET)
            ->OnResp<MirelHttpResponseCommon>([&, path, cancel](MirelHttpResponseCommon*) {
                called.push_back(path);
                if (cancel) {
                    // The cancel runs while the module is in the middle of a poll pass, so that
                    // pass must cope with its runners being removed and a new one being queued.
                    http.CancelAll();
                    // A request made inside the callback reuses what was just released.
                    http.Create(server.Url("/echo"), MirelHttpMethod::GET)
                        ->OnResp<MirelHttpResponseCommon>(
                            [&](MirelHttpResponseCommon*) { called.push_back("late"); })
                        .Send();
                }
            })
            .Send();
    };
    // Still in flight when the /echo callback cancels, so its path must not show up in the list.
    send("/slow?ms=3000", false);
    send("/echo", true);
    Pass();
    ASSERT_TRUE(RunUntil([&] { return called.size() == 2; }));
    EXPECT_EQ(called, (std::vector<std::string>{"/echo", "late"}));
    // The "late" callback has run, but its request and runner need one more pass to return to
    // their pools.
    Pass();
    EXPECT_EQ(Outstanding<MirelHttpRequest>(), 0);
    EXPECT_EQ(Outstanding<MirelHttpResponseCommon>(), 0);
    EXPECT_EQ(Outstanding<MirelHttpRunner>(), 0);
}

TEST_F(DefaultHttpTest, HeadersWithLineBreaksAreRefused) {
    std::optional<std::string> body;
    auto request = http.Create(server.Url("/echo"), MirelHttpMethod::GET);
    // Setting a name twice keeps the last value. A line break in either the value or the name
    // makes the module drop that header and log an assertion, while the chain goes on and the
    // request is still sent.
    request->Header("X-Good", "first")
        .Header("X-Good", "yes")
        .Header("X-Bad", "a\r\nInjected: 1")
        .Header("X-Bad\n", "v")
        .OnResp<MirelHttpResponseCommon>([&](MirelHttpResponseCommon* response) { body = response->body; })
        .Send();
    EXPECT_EQ(log.Count(engine::LogKind::Assert, "CR, LF"), 2u);
    // Of four calls only X-Good remains: two share that name and two were refused.
    EXPECT_EQ(request->RequestHeader().size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return body.has_value(); }));
    const auto echo = nibtest::EchoReply::Parse(*body);
    EXPECT_EQ(echo.Header("X-Good"), "yes");
    EXPECT_FALSE(echo.HasHeader("X-Bad"));
    // Had the line break been sent, the server would have read the rest of the value as a header
    // of its own.
    EXPECT_FALSE(echo.HasHeader("Injected"));
}

TEST_F(DefaultHttpTest, TheFirstRegistrationOfANameWins) {
    auto first = std::make_shared<MirelFramework::NothingChangeProcessor>();
    EXPECT_TRUE(http.RegisterDataProcessor("nib", first));
    EXPECT_FALSE(
        http.RegisterDataProcessor("nib", std::make_shared<MirelFramework::NothingChangeProcessor>()));
    EXPECT_EQ(http.GetDataProcessor("nib"), first);
    // The module has registered its default processor itself, so that name is already taken.
    EXPECT_FALSE(http.RegisterDataProcessor(DefaultHttp::DefaultProcessorName, first));
    EXPECT_EQ(http.GetDataProcessor("missing"), nullptr);
}

TEST_F(DefaultHttpTest, AThrowingCallbackIsLoggedAndTheRequestCompletesOnce) {
    int calls = 0;
    http.Create(server.Url("/echo"), MirelHttpMethod::GET)
        ->OnResp<MirelHttpResponseCommon>([&](MirelHttpResponseCommon*) {
            ++calls;
            // The exception must not leave the module's update. It is caught there and logged with
            // its text.
            throw std::runtime_error("callback broke");
        })
        .Send();
    Pass();
    ASSERT_TRUE(RunUntil([&] { return calls > 0; }));
    EXPECT_TRUE(log.Contains(engine::LogKind::Exception, "callback broke"));
    // The response is returned even though the callback did not end normally.
    EXPECT_EQ(Outstanding<MirelHttpResponseCommon>(), 0);
    // A runner left in the list after the throw would call the callback again in one of these
    // passes.
    for (int i = 0; i < 5; ++i) {
        Pass();
    }
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(http.Runners().empty());
    EXPECT_EQ(Outstanding<MirelHttpRequest>(), 0);
    EXPECT_EQ(Outstanding<MirelHttpRunner>(), 0);
}

TEST_F(DefaultHttpTest, ShutdownCancelsEverythingAndForgetsTheProcessors) {
    int calls = 0;
    http.Create(server.Url("/echo"), MirelHttpMethod::GET)
        ->OnResp<MirelHttpResponseCommon>([&](MirelHttpResponseCommon*) { ++calls; })
        .Send();
    // No pass has run, so the request is still in the queue and Shutdown has to empty that as
    // well.
    http.Shutdown();
    EXPECT_TRUE(http.QueuedRunners().empty());
    // Even the built-in default processor is gone after Shutdown.
    EXPECT_EQ(http.GetDataProcessor(DefaultHttp::DefaultProcessorName), nullptr);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Outstanding<MirelHttpRequest>(), 0);
}

} // namespace
