#pragma once
// MirelHttpResponseCommon: an answer kept in memory and decoded by the request's processor into
// a text.

#include <optional>
#include <string>

#include "framework/http/mirel_http_response.h"

namespace MirelFramework {

class MirelHttpResponseCommon : public MirelHttpResponse {
public:
    // The decoded answer as UTF-8 text; nullopt on failure or when the processor gave no bytes.
    std::optional<std::string> body;

    using MirelHttpResponse::Init;
    // Gives the response a fresh in-memory download buffer.
    void Init();
    // Stores the code, then runs the request's processor on the received bytes. A non-zero
    // processor code (also for a processor that is not registered, kProcessorUnavailableCode)
    // becomes responseCode, body stays null and errorMsg reads
    // "[MirelHttp] response data process failed with code [N]".
    void Success(std::int32_t httpCode) override;
    // Base reset plus body null.
    void OnRelease() override;
};

} // namespace MirelFramework
