// Fuzzes the "nib" response decoder: HttpNibDataProcessor::ProcessResponse on raw bytes, and on the
// input wrapped in a frame whose digest matches, so the inflate path is reached too. Decoding must
// never crash, leak or unframe past the processor's cap.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/codec/bytes.h"
#include "framework/codec/deployment_secrets.h"
#include "platform/engine/log.h"
#include "platform/engine/paths.h"
#include "shell/net/http_nib_data_processor.h"
#include "tests/support/framework/scratch_deployment.h"

namespace {

constexpr std::size_t kCap = std::size_t{1} << 20;

NibGame::HttpNibDataProcessor& Processor() {
    static NibGame::HttpNibDataProcessor processor;
    return processor;
}

void Check(const MirelFramework::ProcessResult& result) {
    if (result.code == 0 && (!result.data || result.data->size() > kCap)) {
        std::abort(); // success without bytes, or unframed past the cap
    }
    if (result.code != 0 && result.data) {
        std::abort(); // a failure with bytes
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrSink(false);
    nibtest::UseScratchDeployment("nib-fuzz");
    Processor().SetMaxInflatedSize(kCap);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& nib = Processor();
    Check(nib.ProcessResponse(MirelFramework::ByteArray(data, data + size)));

    // The input as a payload with a matching digest.
    MirelFramework::ByteArray framed{0x00, 0x64};
    const auto digest = nib.Md5WithSalt(MirelFramework::ByteSpan(data, size));
    framed.insert(framed.end(), digest.begin(), digest.end());
    framed.insert(framed.end(), data, data + size);
    Check(nib.ProcessResponse(std::move(framed)));
    return 0;
}
