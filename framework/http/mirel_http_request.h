#pragma once
// MirelHttpRequest: a pooled, fluently filled HTTP request handed out by the HTTP module.
//
//   http->Create(url, MirelHttpMethod::POST)
//       .Header("Content-Type", "application/json")
//       .UseProcessor("nib")
//       .Body(bytes)
//       .OnResp<MirelHttpResponseCommon>([](MirelHttpResponseCommon* resp) { ... })
//       .Send();
//
// Life: spawned by a factory -> filled -> sent (a runner owns it) -> completed (callback, then its
// response goes back to its pool) -> released with its runner one poll pass later. A request that
// is created and never sent is never released. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/codec/bytes.h"
#include "framework/http/mirel_http_method.h"
#include "framework/pool/iref.h"

namespace MirelFramework {

class DefaultHttp;
class IMirelHttp;
class MirelHttpResponse;
class MirelHttpRunner;

class MirelHttpRequest : public IRef, public std::enable_shared_from_this<MirelHttpRequest> {
public:
    // Callback taking the finished response (valid only during the call).
    using ResponseCallback = std::function<void(MirelHttpResponse*)>;
    // Seconds a request may take; every request from the module starts with it.
    static constexpr std::int32_t DefaultHttpTimeOut = 8;

    // Whole-transfer time-out in seconds (0 = none).
    std::int32_t Timeout = DefaultHttpTimeOut;
    // Kept for the scripts; certificates are always verified whatever it holds.
    bool SupportUnTrustCA = false;
    // The completion callback; scripts may set it directly. One per request.
    ResponseCallback onResp;

    MirelHttpRequest& Url(std::string_view url);
    MirelHttpRequest& Method(MirelHttpMethod method);
    // Sets a request header, replacing the value of the same key. A key or value holding CR, LF or
    // NUL is refused with an assertion and not set.
    MirelHttpRequest& Header(std::string_view key, std::string_view value);
    // Names the processor for the Body calls after it and for decoding the answer.
    MirelHttpRequest& UseProcessor(std::string_view name);
    // Runs the processor on raw and keeps its bytes as the body whatever the code. A non-zero code
    // (kProcessorUnavailableCode for a name that is not registered) is reported as the assertion
    // "[MirelHttp] request data process failed with code [N]"; such a request is then not sent and
    // completes in the next poll pass with that code.
    MirelHttpRequest& Body(ByteArray raw);
    // Sets onResp to hand the response to callback as a T*, or null when it is not a T.
    template <class T, class F> MirelHttpRequest& OnResp(F callback) {
        onResp = [callback = std::move(callback)](MirelHttpResponse* response) {
            callback(dynamic_cast<T*>(response));
        };
        return *this;
    }
    // Hands the request to its module, which starts the transfer now. A request can be sent once.
    MirelHttpRequest& Send();
    // Points the response at this request, as the runner does when it starts.
    void Prepare();

    const std::string& RequestUrl() const { return requestURL_; }
    MirelHttpMethod GetMethod() const { return method_; }
    // The headers in the order first set.
    const std::vector<std::pair<std::string, std::string>>& RequestHeader() const { return requestHeader_; }
    const std::string& ProcessorName() const { return processorName_; }
    // The body after the processor ran; nullopt when there is none.
    const std::optional<ByteArray>& RequestBody() const { return requestBody_; }
    // The response this request fills (UseResp in the scripts); null once completed.
    const std::shared_ptr<MirelHttpResponse>& Response() const { return response_; }
    void SetResponse(std::shared_ptr<MirelHttpResponse> response) { response_ = std::move(response); }
    // The module that created the request; null once released or when the module is gone.
    std::shared_ptr<IMirelHttp> Owner() const { return owner_.lock(); }
    // The URL.
    std::string ToString() const { return requestURL_; }

    // Pool reset: headers emptied (the map is kept), URL "", GET, no callback, body, response or
    // owner.
    void OnRelease() override;

private:
    friend class DefaultHttp;
    friend class MirelHttpRunner;

    // Calls onResp with the response, logging an exception it throws, then releases the response
    // to its pool. Safe when the callback cancels or recycles this request.
    void Complete();

    std::string requestURL_;
    MirelHttpMethod method_ = MirelHttpMethod::GET;
    std::vector<std::pair<std::string, std::string>> requestHeader_;
    std::string processorName_;
    ByteArray updateHandler_; // the upload bytes built by Send
    std::shared_ptr<MirelHttpResponse> response_;
    std::optional<ByteArray> requestBody_;
    std::weak_ptr<IMirelHttp> owner_;
    std::optional<std::int32_t> bodyFailure_; // the code of a failed request processor
    std::uint64_t generation_ = 0;            // bumped by each release
    bool sent_ = false;
    bool completing_ = false;
};

} // namespace MirelFramework
