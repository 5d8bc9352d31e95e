/*
 * Checks the rule that keeps scripts to http and https URLs, first on the bare predicate and its
 * throwing form, then through a script runtime. The runtime tests pass a DefaultHttp pointer into
 * a JavaScript function, so the calls go through the script binding, while the last check calls
 * the same object from C++.
 */
#include "framework/http/web_url.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/errors.h"
#include "platform/script/runtime.h"
#include "tests/framework/http/http_module_fixture.h"

namespace {

using MirelFramework::DefaultHttp;
using MirelFramework::IsWebUrl;

TEST(WebUrl, OnlyHttpAndHttpsAreWebUrls) {
    const std::pair<const char*, bool> cases[] = {
        {"http://example.test/a", true}, {"HTTPS://example.test", true}, {"https://", true},
        {"file:///etc/passwd", false},   {"FILE:///tmp/x", false},       {" http://example.test", false},
        {"httpx://example.test", false}, {"ftp.example.test", false},    {"", false},
    };
    for (const auto& [url, web] : cases) {
        EXPECT_EQ(IsWebUrl(url), web) << url;
    }
    try {
        MirelFramework::RequireWebUrl("file:///home/user/secret?token=1", "Caller");
        FAIL() << "a file URL was accepted";
    } catch (const engine::ArgumentError& e) {
        // The message quotes the scheme alone, so the path and the token in the query stay out of
        // it.
        EXPECT_STREQ(e.what(), "Caller: scripts may use http and https URLs only, not \"file:\"");
    }
}

class NoModules : public script::ILoader {
public:
    bool FileExists(const std::string&) override { return false; }
    std::optional<std::string> ReadFile(const std::string&, std::string&) override { return std::nullopt; }
};

class ScriptWebUrlTest : public httptest::HttpModuleTest {};

TEST_F(ScriptWebUrlTest, ScriptsGetAClearErrorForAFileUrlWhileNativeCallersKeepThem) {
    script::Runtime runtime(std::make_shared<NoModules>());
    // The snippet catches the error and returns its message, so one string comparison covers both
    // outcomes: "accepted" would mean that nothing was thrown.
    const auto attempt = runtime.Eval<script::Function<std::string(DefaultHttp*, std::string)>>(
        "(h, call) => { const url = 'file:///etc/passwd';"
        " try { if (call === 'Create') h.Create(url, MirelFramework.MirelHttpMethod.GET);"
        " else if (call === 'Download') h.Download(url, 'out.bin'); else h.Upload(url, 'in.bin');"
        " return 'accepted'; } catch (e) { return e.message; } }",
        "file.js");
    for (const std::string call : {"Create", "Download", "Upload"}) {
        EXPECT_EQ(attempt(&http, call),
                  "MirelHttp." + call + ": scripts may use http and https URLs only, not \"file:\"");
    }
    const auto web = runtime.Eval<script::Function<bool(DefaultHttp*, std::string)>>(
        "(h, url) => h.Create(url, MirelFramework.MirelHttpMethod.GET) !== null", "web.js");
    EXPECT_TRUE(web(&http, server.Url("/count")));
    // A native call still gets a request for a file URL, so the check must not move into Create
    // itself.
    EXPECT_NE(http.Create("file:///etc/hostname", MirelFramework::MirelHttpMethod::GET), nullptr);
}

} // namespace
