/*
 * Runs downloads and uploads against real files in temporary folders. Relative paths resolve below
 * the persistent data root, which the fixture points at its own folder, and uploads may also read
 * from the streaming assets root. A path that is not allowed throws before a request is created,
 * while a failure during the transfer arrives in the callback with an error text. RunDownload
 * covers the way from setting the callback to copying its results.
 */
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "framework/http/mirel_http_response_common.h"
#include "framework/http/mirel_http_response_download.h"
#include "platform/engine/errors.h"
#include "platform/engine/file_io.h"
#include "tests/framework/http/http_module_fixture.h"

namespace {

using MirelFramework::MirelHttpRequest;
using MirelFramework::MirelHttpResponseCommon;
using MirelFramework::MirelHttpResponseDownload;

class DownloadUploadTest : public httptest::HttpModuleTest {
protected:
    // An unreadable file gives "<missing>", so it cannot be mistaken for an empty one.
    std::string FileText(const std::string& relative) {
        return engine::ReadFileBytes(data / relative).value_or("<missing>");
    }

    // Sends request and runs frames until its download callback ran; returns what it saw.
    struct Seen {
        bool called = false;
        bool success = false;
        std::int32_t code = 0;
        std::string path;
        std::optional<std::string> error;
    };
    Seen RunDownload(MirelHttpRequest& request) {
        Seen seen;
        request.OnResp<MirelHttpResponseDownload>([&](MirelHttpResponseDownload* response) {
            // The fields are copied here because the response is returned to its pool after the
            // callback.
            seen.called = true;
            seen.success = response->IsHttpSuccess();
            seen.code = response->responseCode;
            seen.path = response->DownloadPath;
            seen.error = response->errorMsg;
        });
        request.Send();
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(RunUntil([&] { return seen.called; }));
        return seen;
    }
};

TEST_F(DownloadUploadTest, ADownloadOverALongerFileLeavesExactlyTheNewBytes) {
    // The old file has 5000 bytes and the new one 1000. Writing over it without cutting it off
    // would leave 4000 old bytes at the end.
    data.Write("dl/file.bin", std::string(5000, 'x'));
    auto request = http.Download(server.Url("/large?bytes=1000"), "dl/file.bin");
    const Seen seen = RunDownload(*request);
    EXPECT_TRUE(seen.success);
    EXPECT_EQ(seen.code, 200);
    // The response reports the resolved path, not the relative one passed to Download.
    EXPECT_EQ(std::filesystem::path(seen.path), data / "dl/file.bin");
    EXPECT_EQ(FileText("dl/file.bin"), nibtest::HttpTestServer::LargeBody(1000));
    EXPECT_EQ(Outstanding<MirelHttpResponseDownload>(), 0);
}

TEST_F(DownloadUploadTest, AFailedDownloadLeavesTheOldFile) {
    const std::string refused =
        "http://127.0.0.1:" + std::to_string(nibtest::HttpTestServer::ClosedPort()) + "/";
    // A folder in place of the target file lets the transfer succeed and the writing fail.
    std::filesystem::create_directories(data / "dl/folder");
    struct Case {
        std::string url;
        std::string path;
    };
    // The three cases fail at different stages: by HTTP status, at the connection, and when
    // storing the file.
    for (const Case& c : {Case{server.Url("/status/404"), "dl/old.bin"}, Case{refused, "dl/old.bin"},
                          Case{server.Url("/large?bytes=10"), "dl/folder"}}) {
        SCOPED_TRACE(c.url + " to " + c.path);
        // Written again in each round, so every case starts from the same content.
        data.Write("dl/old.bin", "old bytes");
        auto request = http.Download(c.url, c.path);
        const Seen seen = RunDownload(*request);
        EXPECT_FALSE(seen.success);
        ASSERT_TRUE(seen.error.has_value());
        EXPECT_FALSE(seen.error->empty());
        EXPECT_EQ(FileText("dl/old.bin"), "old bytes");
        EXPECT_TRUE(std::filesystem::is_directory(data / "dl/folder"));
    }
}

TEST_F(DownloadUploadTest, ACommonCallbackOnADownloadGetsNull) {
    bool called = false;
    // A non-null start value that is never dereferenced. Finding null afterwards proves that the
    // callback was handed null.
    MirelHttpResponseCommon* seen = reinterpret_cast<MirelHttpResponseCommon*>(1);
    auto request = http.Download(server.Url("/large?bytes=10"), "dl/x.bin");
    request->OnResp<MirelHttpResponseCommon>([&](MirelHttpResponseCommon* response) {
        called = true;
        seen = response;
    });
    request->Send();
    ASSERT_TRUE(RunUntil([&] { return called; }));
    // A download carries a MirelHttpResponseDownload. A callback for another response class still
    // runs, but gets null and must check for it.
    EXPECT_EQ(seen, nullptr);
}

TEST_F(DownloadUploadTest, UploadSendsTheWholeFileAsAPut) {
    nibtest::TempDir streaming;
    const auto oldStreaming = engine::Paths::StreamingAssetsPath();
    engine::Paths::SetStreamingAssetsPath(streaming.Path());
    // The length is given because the constructor would otherwise stop at the zero byte and keep
    // only "up". The 7 counts that byte too.
    const std::string binary("up\0load", 7); // the echo answer carries text
    data.Write("up/data.bin", binary);
    const auto shipped = streaming.Write("shipped.txt", "shipped bytes");
    struct Case {
        std::string path;
        std::string body;
    };
    // The first path is relative to persistent data. The second is absolute and accepted because
    // it lies inside the streaming assets root.
    for (const Case& c : {Case{"up/data.bin", binary}, Case{shipped.string(), "shipped bytes"}}) {
        SCOPED_TRACE(c.path);
        std::optional<std::string> body;
        auto request = http.Upload(server.Url("/echo"), c.path);
        request->OnResp<MirelHttpResponseCommon>(
            [&](MirelHttpResponseCommon* response) { body = response->body; });
        request->Send();
        ASSERT_TRUE(RunUntil([&] { return body.has_value(); }));
        const auto echo = nibtest::EchoReply::Parse(*body);
        EXPECT_EQ(echo.method, "PUT");
        EXPECT_EQ(echo.body, c.body);
    }
    engine::Paths::SetStreamingAssetsPath(oldStreaming);
}

TEST_F(DownloadUploadTest, PathsOutsideTheRootsAreRefusedBeforeARequestExists) {
    nibtest::TempDir elsewhere;
    const auto outside = elsewhere.Write("secret.txt", "secret").string();
    // Both ways out of the root are refused: climbing with ".." and naming an absolute path
    // elsewhere.
    EXPECT_THROW(http.Download(server.Url("/echo"), "../escape.bin"), engine::ArgumentError);
    EXPECT_THROW(http.Download(server.Url("/echo"), outside), engine::ArgumentError);
    EXPECT_THROW(http.Upload(server.Url("/echo"), outside), engine::ArgumentError);
    EXPECT_THROW(http.Upload(server.Url("/echo"), "../../secret.txt"), engine::ArgumentError);
    // This path is allowed but has no file, hence an IoError and not an ArgumentError.
    EXPECT_THROW(http.Upload(server.Url("/echo"), "missing.bin"), engine::IoError);
    // The exceptions come before a request is taken from the pool, so there is nothing to give
    // back.
    EXPECT_EQ(Outstanding<MirelHttpRequest>(), 0);
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "escape.bin"));
}

} // namespace
