/*
 * Carries one request from preparation to its callback. Start leaves either a running transfer in
 * innerRequest_ or a reason in startFailure_, and the caller must follow up with Poll or
 * CompleteStartFailure accordingly. Both end in Finish, which fills the response and then
 * completes the request, so success and failure share one exit.
 */
#include "framework/http/mirel_http_runner.h"

#include <exception>

#include "framework/http/mirel_http_request.h"
#include "framework/http/mirel_http_response.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/net/web_request.h"

namespace MirelFramework {
namespace {

net::Method ToNet(MirelHttpMethod method) {
    switch (method) {
    case MirelHttpMethod::GET:
        return net::Method::GET;
    case MirelHttpMethod::POST:
        return net::Method::POST;
    case MirelHttpMethod::PUT:
        return net::Method::PUT;
    }
    return net::Method::GET;
}

} // namespace

void MirelHttpRunner::Start(std::shared_ptr<MirelHttpRequest> request) {
    request_ = std::move(request);
    isComplete_ = false;
    startFailure_.reset();
    request_->Prepare();
    if (request_->bodyFailure_) {
        const std::int32_t code = *request_->bodyFailure_;
        // The failure is only stored here, so Start does not complete the request itself;
        // CompleteStartFailure delivers the code and text later.
        startFailure_.emplace(
            code, engine::Format("[MirelHttp] request data process failed with code [{0}]", code));
        return;
    }
    const auto& response = request_->Response();
    try {
        auto inner = std::make_shared<net::WebRequest>(request_->RequestUrl(), ToNet(request_->GetMethod()));
        inner->SetTimeout(request_->Timeout);
        for (const auto& [key, value] : request_->RequestHeader()) {
            // A throw from one header is handled here instead of going straight to the outer
            // catch, which would give up the whole request.
            try {
                inner->SetRequestHeader(key, value);
            } catch (const std::exception& e) {
                engine::Assert(false, std::string("[MirelHttp] request header not sent: ") + e.what());
            }
        }
        inner->SetUploadData(std::move(request_->updateHandler_));
        inner->SetDownloadHandler(response ? response->downloadHandler : nullptr);
        inner->Send();
        // Assigned only after Send returned without throwing, so Poll does not see a transfer that
        // failed to start.
        innerRequest_ = std::move(inner);
    } catch (const std::exception& e) {
        startFailure_.emplace(0, std::string("[MirelHttp] request could not be started: ") + e.what());
    }
}

void MirelHttpRunner::Poll() {
    // Locals: a callback may cancel everything, which releases this runner mid-call.
    const std::shared_ptr<MirelHttpRequest> request = request_;
    const std::shared_ptr<net::WebRequest> inner = innerRequest_;
    if (!request || !inner) {
        return;
    }
    if (!inner->IsDone()) {
        if (const auto response = request->Response()) {
            response->Progress(inner->DownloadProgress());
        }
        return;
    }
    const bool success = inner->Result() == net::WebRequestResult::Success;
    Finish(static_cast<std::int32_t>(inner->ResponseCode()), inner->Error(), success);
}

void MirelHttpRunner::CompleteStartFailure() {
    if (!startFailure_ || isComplete_) {
        return;
    }
    auto [code, error] = std::move(*startFailure_);
    // Emptied before Finish, because the callback may start a new request on this runner and store
    // a new failure, which a later reset would erase.
    startFailure_.reset();
    Finish(code, std::move(error), false);
}

void MirelHttpRunner::Finish(std::int32_t code, std::string error, bool success) {
    // This local owner keeps the request alive for the Complete call below, even if the runner is
    // released meanwhile.
    const std::shared_ptr<MirelHttpRequest> request = request_;
    // Marked before the callback, which may hand this runner to a new request.
    isComplete_ = true;
    if (const auto response = request->Response()) {
        try {
            if (success) {
                response->Success(code);
            } else {
                response->Error(code, std::move(error));
            }
        } catch (const std::exception& e) {
            engine::Log::Exception(e.what(), "[MirelHttp] completing " + request->RequestUrl());
        }
    }
    // Stands outside the try, so the request is still completed when storing the result threw a
    // std::exception.
    request->Complete();
}

void MirelHttpRunner::OnRelease() {
    request_ = nullptr;
    innerRequest_ = nullptr;
    // isComplete_ is left as it is; Start clears it for the next request.
    startFailure_.reset();
}

} // namespace MirelFramework
