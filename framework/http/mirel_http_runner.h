#pragma once
// MirelHttpRunner: the pooled transfer of one sent request, polled by the HTTP module.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "framework/pool/iref.h"

namespace net {
class WebRequest;
}

namespace MirelFramework {

class MirelHttpRequest;

class MirelHttpRunner : public IRef {
public:
    // Keeps the request, points its response at it and starts the engine transfer, or, for a
    // request that cannot go out (failed body processor, refused settings), remembers the failure.
    void Start(std::shared_ptr<MirelHttpRequest> request);
    // One poll: progress while the transfer runs; once done, Success or Error on the response,
    // then the request's callback.
    void Poll();
    // True when Start found the request could not go out.
    bool HasStartFailure() const { return startFailure_.has_value(); }
    // Completes a request that could not go out: Error with the failure's code and text, then the
    // callback.
    void CompleteStartFailure();

    const std::shared_ptr<MirelHttpRequest>& Request() const { return request_; }
    // The engine transfer; null when none was started.
    const std::shared_ptr<net::WebRequest>& InnerRequest() const { return innerRequest_; }
    // Set once the request was completed; the next poll pass disposes the runner.
    bool IsComplete() const { return isComplete_; }

    // Pool reset: forgets the request and drops the transfer (a running one stops).
    void OnRelease() override;

private:
    void Finish(std::int32_t code, std::string error, bool success);

    std::shared_ptr<MirelHttpRequest> request_;
    std::shared_ptr<net::WebRequest> innerRequest_;
    std::optional<std::pair<std::int32_t, std::string>> startFailure_;
    bool isComplete_ = false;
};

} // namespace MirelFramework
