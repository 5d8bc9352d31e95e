// Fuzzes the decoding of locally stored data: ByteProcessor::AfterDeserialize on raw bytes and
// Base64Processor::AfterDeserialize on the input as text and on its Base64 form. Decoding must never
// crash, leak or inflate past the configured limit.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "framework/codec/base64.h"
#include "framework/codec/base64_processor.h"
#include "framework/codec/byte_processor.h"
#include "framework/codec/compress_util.h"
#include "framework/codec/deployment_secrets.h"
#include "platform/engine/errors.h"
#include "platform/engine/log.h"
#include "platform/engine/paths.h"
#include "tests/support/framework/scratch_deployment.h"

namespace {

constexpr std::size_t kInflateLimit = std::size_t{1} << 20;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrSink(false);
    nibtest::UseScratchDeployment("codec-fuzz");
    MirelFramework::CompressUtil::SetInflateLimit(kInflateLimit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const MirelFramework::ByteSpan input(data, size);
    const MirelFramework::ByteProcessor bytes;
    try {
        const MirelFramework::ByteArray decoded = bytes.AfterDeserialize(input);
        const bool encoded = size >= 2 && data[0] == 0x78 && data[1] == 0x9C;
        if (encoded && decoded.size() > kInflateLimit) {
            std::abort(); // inflated past the limit
        }
    } catch (const engine::IoError&) {
    } catch (const engine::ArgumentError&) {
    }

    const MirelFramework::Base64Processor text(bytes);
    (void)text.AfterDeserialize(MirelFramework::AsText(input));
    (void)text.AfterDeserialize(MirelFramework::ToBase64(input));
    return 0;
}
