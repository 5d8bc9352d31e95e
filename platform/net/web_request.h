#pragma once
// A web request: one HTTP(S) GET, POST or PUT, or a read of a local file:// URL, run in the
// background by libcurl while the main thread reads its state.
//
//   auto request = std::make_shared<net::WebRequest>(url, net::Method::POST);
//   request->SetRequestHeader("Content-Type", "application/json");
//   request->SetUploadData(bytes);
//   request->SetTimeout(8);
//   auto buffer = std::make_shared<net::DownloadHandlerBuffer>();
//   request->SetDownloadHandler(buffer);
//   co_await engine::WaitFor(request->Send());
//   if (request->Result() == net::WebRequestResult::Success) { ... buffer->Text() ... }
//
// Threads: one worker thread, shared by all requests, runs every transfer on a curl multi handle;
// only it touches curl handles. What it receives is handed over under a lock and delivered on the
// main thread by a task posted to the player, so the download handler, the state read here and
// the completion callbacks all run on the main thread, at the start of a later frame.
// Certificates and host names of HTTPS answers are always verified.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/async_operation.h"
#include "platform/engine/enum_names.h"
#include "platform/engine/object.h"
#include "platform/net/download_handler.h"
#include "platform/net/transfer_worker.h"
#include "platform/net/web_request_result.h"

namespace net {

// The verbs a web request can send.
enum class Method { GET, POST, PUT };
NIB_ENUM_NAMES(Method, GET, POST, PUT)

// The verb's text ("GET", "POST", "PUT").
std::string_view MethodName(Method method);

// One transfer; see the top of this file. Must be owned by a std::shared_ptr to be sent.
class WebRequest : public engine::Object, public engine::AsyncOperation {
public:
    // Redirects followed unless SetRedirectLimit says otherwise.
    static constexpr int kDefaultRedirectLimit = 32;

    explicit WebRequest(std::string url, Method method = Method::GET);
    // Destroying a request that is still running stops its transfer; no callback runs then.
    ~WebRequest() override;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& Url() const { return url_; }
    Method GetMethod() const { return method_; }

    // Adds a request header, or replaces the value of one of the same name (case-insensitive).
    // Throws engine::ArgumentError for an invalid name or a value with CR or LF, and
    // engine::InvalidOperationError once the request was sent.
    void SetRequestHeader(std::string_view name, std::string_view value);
    // The request headers in the order they were first set.
    const std::vector<std::pair<std::string, std::string>>& RequestHeaders() const { return headers_; }

    // The raw bytes sent as the body of a POST or PUT (a GET sends none).
    // Throws engine::InvalidOperationError once sent.
    void SetUploadData(std::vector<std::uint8_t> bytes);
    const std::vector<std::uint8_t>& UploadData() const { return upload_; }

    // Seconds the whole transfer may take before it fails as a connection error; 0 = no limit.
    // Throws engine::ArgumentError when negative, engine::InvalidOperationError once sent.
    void SetTimeout(int seconds);
    int Timeout() const { return timeout_; }

    // How many redirects are followed; 0 hands back the redirect answer itself.
    // Throws engine::ArgumentError when negative, engine::InvalidOperationError once sent.
    void SetRedirectLimit(int limit);
    int RedirectLimit() const { return redirectLimit_; }

    // Where the body goes; without a handler it is dropped. Throws engine::InvalidOperationError
    // once sent.
    void SetDownloadHandler(std::shared_ptr<DownloadHandler> handler);
    DownloadHandler* GetDownloadHandler() const { return handler_.get(); }

    // Starts the transfer now and returns this request as the operation to wait for.
    // Throws engine::InvalidOperationError when sent before or not owned by a std::shared_ptr.
    std::shared_ptr<engine::AsyncOperation> Send();
    bool IsSent() const { return transfer_ != nullptr; }

    // Stops a running transfer: it completes at the start of the next frame as a connection
    // error "Request aborted". Does nothing before Send or once done.
    void Abort();

    WebRequestResult Result() const { return result_; }
    // The answer's HTTP status (200 for a local file read); 0 while no answer has come.
    long ResponseCode() const { return status_; }
    // What went wrong, empty on success.
    const std::string& Error() const { return error_; }
    // Body bytes received so far.
    std::uint64_t DownloadedBytes() const { return downloaded_; }
    // The announced body length, or -1 when unknown.
    std::int64_t ContentLength() const { return contentLength_; }
    // From 0 to 1: the handler's own progress when it has one, else bytes over the announced
    // length (0 while unknown); 1 once done.
    float DownloadProgress() const;

protected:
    void OnDestroyNow() override;

private:
    // Main thread: takes what the worker published and delivers it.
    void Pump();
    void Finish(WebRequestResult result, std::string error);
    void StopTransfer();
    void RequireNotSent() const;

    std::string url_;
    Method method_;
    std::vector<std::pair<std::string, std::string>> headers_;
    std::vector<std::uint8_t> upload_;
    int timeout_ = 0;
    int redirectLimit_ = kDefaultRedirectLimit;
    std::shared_ptr<DownloadHandler> handler_;

    std::shared_ptr<detail::Transfer> transfer_;
    detail::TransferUpdate update_; // reused between deliveries
    bool aborted_ = false;
    bool lengthDelivered_ = false;
    WebRequestResult result_ = WebRequestResult::InProgress;
    long status_ = 0;
    std::string error_;
    std::uint64_t downloaded_ = 0;
    std::int64_t contentLength_ = -1;
};

} // namespace net
