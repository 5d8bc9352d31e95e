#pragma once
// MirelHttpResponse: the pooled answer of one HTTP request, valid only inside the request's
// callback; it goes back to its pool right after the callback returns.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/pool/iref.h"

namespace net {
class DownloadHandler;
}

namespace MirelFramework {

class MirelHttpRequest;

class MirelHttpResponse : public IRef {
public:
    // Receives the bytes of the transfer.
    std::shared_ptr<net::DownloadHandler> downloadHandler;
    // The HTTP status, a processor's failure code, or -1 after a reset.
    std::int32_t responseCode = -1;
    // Download progress from 0 to 1.
    float percent = 0.0f;
    // What went wrong; nullopt when nothing did.
    std::optional<std::string> errorMsg;
    // The request being served; null outside a transfer.
    MirelHttpRequest* Request = nullptr;

    // True exactly when 1 <= responseCode <= 399 and errorMsg is absent or empty.
    bool IsHttpSuccess() const;

    // Stores the request being served.
    virtual void Init(MirelHttpRequest* request);
    // Stores the download progress.
    virtual void Progress(float value);
    // Stores the error text and the code.
    virtual void Error(std::int32_t httpCode, std::string error);
    // Stores the code of an answer that arrived.
    virtual void Success(std::int32_t httpCode);
    // Pool reset: handler, error text and request null, responseCode -1, percent 0.
    void OnRelease() override;
};

} // namespace MirelFramework
