#pragma once
// What a data processor makes of a body.

#include <cstdint>
#include <optional>

#include "framework/codec/bytes.h"

namespace MirelFramework {

// The outcome of one processor step: code 0 and the bytes, or the processor's failure code.
struct ProcessResult {
    // 0 = success; any other value is a failure code chosen by the processor.
    std::int32_t code = 0;
    // The processed bytes; nullopt when there are none.
    std::optional<ByteArray> data;
};

} // namespace MirelFramework
