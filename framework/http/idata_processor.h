#pragma once
// A named body transformation of the HTTP module, applied to request and response bodies.

#include <cstdint>

#include "framework/codec/bytes.h"
#include "framework/http/process_result.h"

namespace MirelFramework {

// Result code the module uses when a request names a processor that is not registered, or when a
// processor throws instead of returning a code.
inline constexpr std::int32_t kProcessorUnavailableCode = -1002;

class IDataProcessor {
public:
    virtual ~IDataProcessor() = default;
    // Turns the caller's raw body into the bytes sent.
    virtual ProcessResult ProcessRequest(ByteArray origin) = 0;
    // Turns the received bytes into the bytes handed to the caller.
    virtual ProcessResult ProcessResponse(ByteArray origin) = 0;
};

} // namespace MirelFramework
