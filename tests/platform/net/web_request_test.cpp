/*
 * Runs WebRequest against a local test server and local files, checking verbs, headers, results,
 * limits, custom handlers, cancelling and use from routines. A request is configured, sent once,
 * and then finishes only as frames are stepped, which is why the fixture waits by stepping the
 * player in a loop. Outcomes are read back through Result, ResponseCode and Error, and the
 * received bytes through the download handler. After Send the request no longer accepts changes.
 */
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/errors.h"
#include "platform/engine/in_flight.h"
#include "platform/engine/process_state.h"
#include "platform/engine/scene_object.h"
#include "platform/net/web_request.h"
#include "tests/support/engine/stepped_player.h"
#include "tests/support/engine/temp_dir.h"
#include "tests/support/net/http_test_server.h"

namespace {

using net::Method;
using net::WebRequest;
using net::WebRequestResult;

// Copies by length, so zero bytes inside the text are kept.
std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Each test gets its own running server and an empty buffer, on top of the stepped player of the
// base fixture.
class WebRequestTest : public nibtest::PlayerTest {
protected:
    WebRequestTest() { server.Start(); }
    // This body runs before the members and the base are destroyed, so the reset happens while the
    // server, the buffer and the player still exist.
    ~WebRequestTest() override {
        engine::ResetProcessState();
        server.Stop();
    }

    // A request with an in-memory buffer, not sent yet.
    std::shared_ptr<WebRequest> Make(const std::string& url, Method method = Method::GET) {
        // Shared ownership is required, not just convenient: Send throws for a request that no
        // shared pointer owns.
        auto request = std::make_shared<WebRequest>(url, method);
        // Uses whatever buffer holds at this moment. Loops that send several requests put in a new
        // one first, so one answer can't mix with the next.
        request->SetDownloadHandler(buffer);
        return request;
    }

    // Steps frames until done() or 5 s of real time have passed; returns done().
    template <class Done> bool StepUntil(Done done) {
        // A steady clock is unaffected by changes to the system time, and the limit keeps a
        // request that never ends from hanging the run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            // Frames deliver the end of a request, so just sleeping here would never make IsDone
            // true.
            player.Step();
            // Gives other threads a chance to run between frames instead of spinning without
            // pause.
            std::this_thread::yield();
        }
        // Asks once more, so a condition met by the last step still counts. A done() with side
        // effects therefore runs once more than the loop needs.
        return done();
    }
    // False means the time ran out, not that the request failed; callers assert on it and then
    // look at Result.
    bool SendAndWait(WebRequest& request) {
        request.Send();
        return StepUntil([&] { return request.IsDone(); });
    }

    nibtest::HttpTestServer server;
    std::shared_ptr<net::DownloadHandlerBuffer> buffer = std::make_shared<net::DownloadHandlerBuffer>();
};

TEST_F(WebRequestTest, EachVerbSendsItsBodyAndHeaders) {
    struct Case {
        Method method;
        std::string body;
        std::string expectedBody; // a GET sends none
    };
    for (const Case& c : {Case{Method::GET, "ignored", ""}, Case{Method::POST, "post body", "post body"},
                          Case{Method::PUT, std::string("put\0body", 8), std::string("put\0body", 8)},
                          Case{Method::POST, "", ""}}) {
        SCOPED_TRACE(std::string(net::MethodName(c.method)) + " " + c.body);
        buffer = std::make_shared<net::DownloadHandlerBuffer>();
        auto request = Make(server.Url("/echo"), c.method);
        request->SetRequestHeader("X-Token", "first");
        // Header names are compared without regard to case, so this replaces the first value
        // instead of adding another header.
        request->SetRequestHeader("x-token", "second");
        request->SetUploadData(Bytes(c.body));
        int callbacks = 0;
        std::thread::id callbackThread;
        request->OnCompleted([&](engine::AsyncOperation&) {
            ++callbacks;
            callbackThread = std::this_thread::get_id();
        });

        ASSERT_TRUE(SendAndWait(*request));
        EXPECT_EQ(request->Result(), WebRequestResult::Success);
        EXPECT_EQ(request->ResponseCode(), 200);
        EXPECT_EQ(request->Error(), "");
        EXPECT_EQ(callbacks, 1);
        // The callback must run on the thread that steps the frames, so callers need no locking
        // for it.
        EXPECT_EQ(callbackThread, std::this_thread::get_id());
        const auto echo = nibtest::EchoReply::Parse(buffer->Text());
        EXPECT_EQ(echo.method, net::MethodName(c.method));
        EXPECT_EQ(echo.body, c.expectedBody);
        EXPECT_EQ(echo.Header("X-Token"), "second");
        // Such a header would ask the server for a go-ahead before the body is sent.
        EXPECT_FALSE(echo.HasHeader("Expect"));
        // Bodies get a default type when the caller sets none, and that includes the empty POST.
        if (c.method != Method::GET) {
            EXPECT_EQ(echo.Header("Content-Type"), "application/octet-stream");
        }
    }
}

TEST_F(WebRequestTest, ACallersContentTypeIsKept) {
    auto request = Make(server.Url("/echo"), Method::POST);
    // Written in lower case on purpose: the default type must give way however the caller spells
    // the name.
    request->SetRequestHeader("content-type", "application/json");
    request->SetUploadData(Bytes("{}"));
    ASSERT_TRUE(SendAndWait(*request));
    const auto echo = nibtest::EchoReply::Parse(buffer->Text());
    EXPECT_EQ(echo.Header("Content-Type"), "application/json");
}

TEST_F(WebRequestTest, StatusesOf400AndUpAreProtocolErrorsWithTheirBody) {
    struct Case {
        int status;
        WebRequestResult result;
        std::string error;
    };
    // 399 and 404 lie on either side of the limit: codes below 400 are a success with no error
    // text, and from 400 on the error is the status line.
    for (const Case& c : {Case{204, WebRequestResult::Success, ""}, Case{399, WebRequestResult::Success, ""},
                          Case{404, WebRequestResult::ProtocolError, "HTTP/1.1 404 Not Found"},
                          Case{503, WebRequestResult::ProtocolError, "HTTP/1.1 503 Service Unavailable"}}) {
        SCOPED_TRACE(c.status);
        buffer = std::make_shared<net::DownloadHandlerBuffer>();
        auto request = Make(server.Url("/status/" + std::to_string(c.status)));
        ASSERT_TRUE(SendAndWait(*request));
        EXPECT_EQ(request->Result(), c.result);
        EXPECT_EQ(request->ResponseCode(), c.status);
        EXPECT_EQ(request->Error(), c.error);
        // A 204 answer has no body by definition. For the others, errors included, the body must
        // still reach the buffer.
        if (c.status != 204) {
            EXPECT_EQ(buffer->Text(), "status " + std::to_string(c.status));
        }
    }
}

TEST_F(WebRequestTest, ASlowAnswerHitsTheTimeOutAsAConnectionError) {
    auto request = Make(server.Url("/slow?ms=4000"));
    // In seconds, against a server delay of 4000 ms: the time-out comes first, well inside the 5 s
    // that StepUntil allows.
    request->SetTimeout(1);
    request->Send();
    player.Step();
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(request->Result(), WebRequestResult::InProgress);

    ASSERT_TRUE(StepUntil([&] { return request->IsDone(); }));
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->Error(), "Request timeout");
    // No answer arrived, so there is no HTTP code to report and it stays 0.
    EXPECT_EQ(request->ResponseCode(), 0);
}

TEST_F(WebRequestTest, ARefusedConnectionIsAConnectionErrorWithoutCode) {
    // Nothing listens on this port, so the connection itself fails and no HTTP exchange takes
    // place.
    auto request =
        Make("http://127.0.0.1:" + std::to_string(nibtest::HttpTestServer::ClosedPort()) + "/echo");
    ASSERT_TRUE(SendAndWait(*request));
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->ResponseCode(), 0);
    // Only the presence of a message is checked, not its wording.
    EXPECT_NE(request->Error(), "");
    EXPECT_TRUE(buffer->Data().empty());
}

// Records what a custom handler is told, in order.
class RecordingHandler : public net::DownloadHandler {
public:
    void ReceiveContentLength(std::uint64_t length) override {
        events.push_back("length " + std::to_string(length));
    }
    bool ReceiveData(std::span<const std::uint8_t> chunk) override {
        // How the body is cut into chunks isn't predictable, so a run of chunks is recorded as one
        // "data". An event between two chunks would still show up as a second entry.
        if (events.empty() || events.back() != "data") {
            events.push_back("data");
        }
        received.append(chunk.begin(), chunk.end());
        ++chunks;
        // The chunk is stored and counted before the answer is given. With refuseAfter = 1 the
        // first chunk that holds any bytes is already refused.
        return refuseAfter == 0 || received.size() < refuseAfter;
    }
    void CompleteContent() override { events.push_back("complete"); }

    std::vector<std::string> events;
    std::string received;
    int chunks = 0;
    std::size_t refuseAfter = 0; // 0 = never refuse
};

TEST_F(WebRequestTest, ACustomHandlerSeesTheLengthThenTheChunksInOrderThenCompletion) {
    // 3145745 bytes: large enough to arrive in pieces, and the odd 17 leaves an uneven tail.
    constexpr std::size_t kSize = 3 * 1024 * 1024 + 17;
    auto handler = std::make_shared<RecordingHandler>();
    auto request = std::make_shared<WebRequest>(server.Url("/large?bytes=" + std::to_string(kSize)));
    request->SetDownloadHandler(handler);
    std::vector<float> progress;
    request->Send();
    ASSERT_TRUE(StepUntil([&] {
        // Samples the progress before every check, so the list covers the whole transfer and ends
        // with a value read when the request was done.
        progress.push_back(request->DownloadProgress());
        return request->IsDone();
    }));

    EXPECT_EQ(request->Result(), WebRequestResult::Success);
    EXPECT_EQ(handler->events,
              (std::vector<std::string>{"length " + std::to_string(kSize), "data", "complete"}));
    // A plain comparison inside EXPECT_TRUE keeps a failure from printing megabytes of body.
    EXPECT_TRUE(handler->received == nibtest::HttpTestServer::LargeBody(kSize))
        << "bytes differ or out of order";
    EXPECT_EQ(request->DownloadedBytes(), kSize);
    EXPECT_EQ(request->ContentLength(), static_cast<std::int64_t>(kSize));
    // Progress may stand still between frames but must never go back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(request->DownloadProgress(), 1.0f);
}

TEST_F(WebRequestTest, AHandlerThatRefusesDataEndsTheRequestAsADataProcessingError) {
    auto handler = std::make_shared<RecordingHandler>();
    handler->refuseAfter = 1;
    auto request = std::make_shared<WebRequest>(server.Url("/large?bytes=4000000"));
    request->SetDownloadHandler(handler);
    ASSERT_TRUE(SendAndWait(*request));
    EXPECT_EQ(request->Result(), WebRequestResult::DataProcessingError);
    EXPECT_NE(request->Error(), "");
    // After the refusal no further chunk may be offered, although most of the 4000000 bytes are
    // still to come.
    EXPECT_EQ(handler->chunks, 1);
    EXPECT_EQ(handler->events.back(), "data") << "no completion after a refusal";
}

TEST_F(WebRequestTest, AbortCompletesInTheNextFrameAsAConnectionError) {
    auto request = Make(server.Url("/slow?ms=4000"));
    int callbacks = 0;
    request->OnCompleted([&](engine::AsyncOperation&) { ++callbacks; });
    request->Send();
    player.Step();
    request->Abort();
    // A second Abort must change nothing: no exception and, as checked below, no second callback.
    request->Abort();
    // Abort only asks for the end; the state changes and the callback runs in the next frame, as
    // with an ordinary finish.
    EXPECT_FALSE(request->IsDone());
    player.Step();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->Error(), "Request aborted");
    // Extra frames would reveal a callback that is delivered twice.
    player.Step(1.0 / 60.0, 3);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(WebRequestTest, ARequestIsInFlightUntilItsEndIsHandedToTheNextFrame) {
    ASSERT_EQ(engine::InFlight::Count(), 0);
    auto slow = Make(server.Url("/slow?ms=4000"));
    slow->Send();
    EXPECT_EQ(engine::InFlight::Count(), 1);
    slow->Abort();
    // The count drops at once, before any frame, so waiting for idle never has to sit out a
    // cancelled transfer.
    EXPECT_EQ(engine::InFlight::Count(), 0) << "an aborted transfer waits for nothing";

    auto quick = Make(server.Url("/echo"));
    quick->Send();
    // Waits without stepping frames, so the transfer has to make progress on its own; its result
    // is then ready but not yet delivered.
    engine::InFlight::WaitUntilIdle(5.0);
    EXPECT_EQ(engine::InFlight::Count(), 0);
    player.Step();
    EXPECT_TRUE(quick->IsDone()) << "once nothing is in flight, one frame delivers the answer";
    EXPECT_EQ(quick->Result(), WebRequestResult::Success);
}

TEST_F(WebRequestTest, FileUrlsReadLocalFiles) {
    nibtest::TempDir dir;
    // 5 + 1 + 5 = 11 characters, with a zero byte in the middle to show that files are read as raw
    // bytes.
    const std::string content("local\0bytes", 11);
    const auto path = dir.Write("data/file.bin", content);

    auto request = Make("file://" + path.string());
    ASSERT_TRUE(SendAndWait(*request));
    EXPECT_EQ(request->Result(), WebRequestResult::Success);
    // A file has no HTTP status, but a successful read reports 200, so callers can treat both
    // kinds of URL alike.
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(buffer->Text(), content);

    auto missing = Make("file://" + (dir / "missing.bin").string());
    ASSERT_TRUE(SendAndWait(*missing));
    // A missing file is reported like a failed connection, not like a 404 protocol error.
    EXPECT_EQ(missing->Result(), WebRequestResult::ConnectionError);
    EXPECT_NE(missing->Error(), "");
}

TEST_F(WebRequestTest, RedirectsAreFollowedUpToTheLimit) {
    struct Case {
        int limit;
        WebRequestResult result;
        long status;
    };
    // The address redirects three times, so a limit of 3 just suffices. With 2 the request fails
    // and keeps the code 302 of the last answer. With 0 nothing is followed and the 302 itself
    // counts as a success.
    for (const Case& c :
         {Case{WebRequest::kDefaultRedirectLimit, WebRequestResult::Success, 200},
          Case{3, WebRequestResult::Success, 200}, Case{2, WebRequestResult::ConnectionError, 302},
          Case{0, WebRequestResult::Success, 302}}) {
        SCOPED_TRACE(c.limit);
        buffer = std::make_shared<net::DownloadHandlerBuffer>();
        auto request = Make(server.Url("/redirect/3"));
        request->SetRedirectLimit(c.limit);
        ASSERT_TRUE(SendAndWait(*request));
        EXPECT_EQ(request->Result(), c.result);
        EXPECT_EQ(request->ResponseCode(), c.status);
        if (c.status == 200) {
            EXPECT_EQ(buffer->Text(), "redirected");
        }
    }
}

TEST_F(WebRequestTest, ARedirectToAFileUrlIsRefused) {
    nibtest::TempDir dir;
    const auto path = dir.Write("secret.txt", "secret");
    // File URLs work when asked for directly, but a server's answer must not lead a request to a
    // local file.
    auto request = Make(server.Url("/redirect?to=file://" + path.string()));
    ASSERT_TRUE(SendAndWait(*request));
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    // Checks the contents as well as the result, because an error alone wouldn't show that nothing
    // was read.
    EXPECT_EQ(buffer->Text().find("secret"), std::string::npos);
}

TEST_F(WebRequestTest, RejectsBadHeadersAndChangesAfterSend) {
    auto request = Make(server.Url("/echo"));
    // In turn: empty, a space, a colon and a line break, none of which may occur in a header name.
    for (const char* name : {"", "Bad Name", "Bad:Name", "Bad\r\nName"}) {
        EXPECT_THROW(request->SetRequestHeader(name, "v"), engine::ArgumentError) << name;
    }
    // A line break in a value would end the header and turn the rest into a header of its own.
    EXPECT_THROW(request->SetRequestHeader("X-Split", "a\r\nX-Injected: 1"), engine::ArgumentError);
    EXPECT_THROW(request->SetRequestHeader("X-Split", "a\nb"), engine::ArgumentError);
    EXPECT_THROW(request->SetTimeout(-1), engine::ArgumentError);
    // Rejected calls must leave no partial entry behind.
    EXPECT_TRUE(request->RequestHeaders().empty());

    request->Send();
    // A request can be sent only once, and from then on its settings are fixed as well.
    EXPECT_THROW(request->Send(), engine::InvalidOperationError);
    EXPECT_THROW(request->SetRequestHeader("X-Late", "1"), engine::InvalidOperationError);
    EXPECT_THROW(request->SetTimeout(3), engine::InvalidOperationError);

    // Lives on the stack with no shared pointer owning it, so Send has to refuse.
    WebRequest unowned(server.Url("/echo"));
    EXPECT_THROW(unowned.Send(), engine::InvalidOperationError);
}

TEST_F(WebRequestTest, DestroyingARunningRequestStopsItWithoutCallbacks) {
    auto request = Make(server.Url("/slow?ms=4000"));
    bool called = false;
    request->OnCompleted([&](engine::AsyncOperation&) { called = true; });
    request->Send();
    player.Step();
    // The local shared pointer still holds the memory, so the state can be read after the destroy.
    engine::DestroyImmediate(request.get());
    player.Step(1.0 / 60.0, 3);
    EXPECT_TRUE(request->IsDestroyed());
    // Destroying isn't finishing: the request never becomes done, unlike after Abort, which
    // completes it and calls back.
    EXPECT_FALSE(request->IsDone());
    EXPECT_FALSE(called);
}

class Host : public engine::Component {};

// The request is held by value so that it stays alive while the routine is suspended; trace must
// outlive the routine.
engine::Routine Fetch(std::shared_ptr<WebRequest> request, std::vector<std::string>& trace) {
    trace.push_back("sent");
    // Send returns something that WaitFor accepts, so sending and waiting fit in one expression.
    co_await engine::WaitFor(request->Send());
    trace.push_back(request->Result() == WebRequestResult::Success ? "success" : "failure");
}

TEST_F(WebRequestTest, ARoutineCanAwaitARequest) {
    auto request = Make(server.Url("/echo"), Method::POST);
    request->SetUploadData(Bytes("from a routine"));
    std::vector<std::string> trace;
    auto obj = engine::SceneObject::Create("fetcher");
    obj->AddComponent<Host>()->StartRoutine(Fetch(request, trace));
    // The first part ran inside StartRoutine and stopped at the wait, so one entry is there before
    // any frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"sent"}));

    // Waits for the routine's second entry, not for IsDone, because the routine must also be
    // resumed after the request ends.
    ASSERT_TRUE(StepUntil([&] { return trace.size() == 2; }));
    EXPECT_EQ(trace.back(), "success");
    EXPECT_EQ(nibtest::EchoReply::Parse(buffer->Text()).body, "from a routine");
}

} // namespace
