#include "platform/net/web_request.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <exception>

#include "platform/engine/errors.h"
#include "platform/engine/log.h"
#include "platform/engine/player.h"
#include "platform/engine/process_state.h"

namespace net {
namespace {

bool IsTokenChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace

std::string_view MethodName(Method method) {
    return engine::EnumName(method);
}

WebRequest::WebRequest(std::string url, Method method) : url_(std::move(url)), method_(method) {}

WebRequest::~WebRequest() {
    StopTransfer();
}

void WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
    RequireNotSent();
    if (name.empty() || !std::all_of(name.begin(), name.end(), IsTokenChar)) {
        throw engine::ArgumentError("invalid request header name \"" + std::string(name) + "\"");
    }
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
        throw engine::ArgumentError("the value of request header \"" + std::string(name) +
                                    "\" holds a line break or NUL");
    }
    auto it = std::find_if(headers_.begin(), headers_.end(),
                           [name](const auto& header) { return SameName(header.first, name); });
    if (it != headers_.end()) {
        it->second = value;
        return;
    }
    headers_.emplace_back(name, value);
}

void WebRequest::SetUploadData(std::vector<std::uint8_t> bytes) {
    RequireNotSent();
    upload_ = std::move(bytes);
}

void WebRequest::SetTimeout(int seconds) {
    RequireNotSent();
    if (seconds < 0) {
        throw engine::ArgumentError("a web request's time-out cannot be negative");
    }
    timeout_ = seconds;
}

void WebRequest::SetRedirectLimit(int limit) {
    RequireNotSent();
    if (limit < 0) {
        throw engine::ArgumentError("a web request's redirect limit cannot be negative");
    }
    redirectLimit_ = limit;
}

void WebRequest::SetDownloadHandler(std::shared_ptr<DownloadHandler> handler) {
    RequireNotSent();
    handler_ = std::move(handler);
}

std::shared_ptr<engine::AsyncOperation> WebRequest::Send() {
    RequireNotSent();
    auto self = std::static_pointer_cast<WebRequest>(weak_from_this().lock());
    if (!self) {
        throw engine::InvalidOperationError("a web request must be owned by a std::shared_ptr to be sent");
    }
    detail::TransferSetup setup;
    setup.url = url_;
    setup.method = MethodName(method_);
    setup.headers = headers_;
    if (method_ != Method::GET) {
        setup.body = upload_;
    }
    setup.timeoutSeconds = timeout_;
    setup.redirectLimit = redirectLimit_;
    std::weak_ptr<engine::Object> weak = self;
    transfer_ = std::make_shared<detail::Transfer>(std::move(setup), [weak] {
        engine::Player::Get().Post([weak] {
            if (auto obj = weak.lock()) {
                static_cast<WebRequest&>(*obj).Pump();
            }
        });
    });
    detail::StartTransfer(transfer_);
    return self;
}

void WebRequest::Abort() {
    if (!transfer_ || IsDone() || aborted_) {
        return;
    }
    aborted_ = true;
    transfer_->Cancel();
    std::weak_ptr<engine::Object> weak = weak_from_this();
    engine::Player::Get().Post([weak] {
        if (auto obj = weak.lock()) {
            static_cast<WebRequest&>(*obj).Finish(WebRequestResult::ConnectionError, "Request aborted");
        }
    });
}

float WebRequest::DownloadProgress() const {
    if (IsDone()) {
        return 1.0f;
    }
    if (handler_) {
        const float own = handler_->Progress();
        if (own >= 0.0f) {
            return std::min(own, 1.0f);
        }
    }
    if (contentLength_ <= 0) {
        return 0.0f;
    }
    return std::min(
        1.0f, static_cast<float>(static_cast<double>(downloaded_) / static_cast<double>(contentLength_)));
}

NIB_PROCESS_RESET(engine::ResetStage::Workers, [] { detail::StopWorker(); })

void WebRequest::OnDestroyNow() {
    StopTransfer();
}

void WebRequest::Pump() {
    if (!transfer_ || IsDone() || IsDestroyed()) {
        return;
    }
    transfer_->Take(update_);
    if (aborted_) {
        return; // completes through the task Abort posted
    }
    try {
        if (update_.contentLength >= 0 && !lengthDelivered_) {
            lengthDelivered_ = true;
            contentLength_ = update_.contentLength;
            if (handler_) {
                handler_->ReceiveContentLength(static_cast<std::uint64_t>(contentLength_));
            }
        }
        if (!update_.data.empty()) {
            downloaded_ += update_.data.size();
            if (handler_ && !handler_->ReceiveData(update_.data)) {
                transfer_->Cancel();
                Finish(WebRequestResult::DataProcessingError,
                       "Data Processing Error, see Download Handler error");
                return;
            }
        }
        if (!update_.finished) {
            SetProgress(DownloadProgress());
            return;
        }
        status_ = update_.status;
        const bool answered =
            update_.result == WebRequestResult::Success || update_.result == WebRequestResult::ProtocolError;
        if (answered && handler_) {
            handler_->CompleteContent();
        }
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what(), "WebRequest download handler");
        transfer_->Cancel();
        Finish(WebRequestResult::DataProcessingError, "Data Processing Error, see Download Handler error");
        return;
    }
    Finish(update_.result, std::move(update_.error));
}

void WebRequest::Finish(WebRequestResult result, std::string error) {
    if (IsDone() || IsDestroyed()) {
        return;
    }
    result_ = result;
    error_ = std::move(error);
    Complete();
}

void WebRequest::StopTransfer() {
    if (transfer_ && !IsDone()) {
        transfer_->Cancel();
    }
}

void WebRequest::RequireNotSent() const {
    if (transfer_) {
        throw engine::InvalidOperationError("a web request cannot be changed or sent again once sent");
    }
}

} // namespace net
