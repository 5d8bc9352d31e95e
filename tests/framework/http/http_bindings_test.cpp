// The HTTP bindings as scripts see them, through the real bridge.

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "framework/http/mirel_http_response_download.h"
#include "platform/engine/process_state.h"
#include "platform/script/binding.h"
#include "platform/script/runtime.h"

namespace {

using MirelFramework::MirelHttpResponse;
using MirelFramework::MirelHttpResponseDownload;

// A loader that finds nothing is enough, since the script source is passed to Eval as text.
class NoModules : public script::ILoader {
public:
    bool FileExists(const std::string&) override { return false; }
    std::optional<std::string> ReadFile(const std::string&, std::string&) override { return std::nullopt; }
};

TEST(HttpBindings, ResponseHandedOverAsTheBaseShowsTheMembersOfItsOwnClass) {
    engine::ResetProcessState();
    {
        // The inner block destroys the runtime before the process state is reset below.
        script::Runtime runtime(std::make_shared<NoModules>());
        auto response = std::make_shared<MirelHttpResponseDownload>();
        response->DownloadPath = "dl/file.bin";
        response->responseCode = 200;
        // The signature names only the base class, so the script can reach DownloadPath only if
        // the bridge looks up the object's actual class. IsHttpSuccess is read as a property,
        // without a call.
        auto read = runtime.Eval<script::Function<std::string(std::shared_ptr<MirelHttpResponse>)>>(
            "r => { r.onProgress = () => {}; return [r instanceof MirelFramework.MirelHttpResponseDownload, "
            "r.DownloadPath, r.responseCode, r.IsHttpSuccess].join(); }",
            "read.js");
        EXPECT_EQ(read(response), "true,dl/file.bin,200,true");
        // The function assigned in the script has arrived in the field of the C++ object.
        EXPECT_TRUE(response->onProgress);
    }
    engine::ResetProcessState();
}

} // namespace
