/*
 * Fills a pooled request step by step, hands it to its module and later runs its callback. Body
 * passes raw bytes through the named processor and keeps the result and any failure code; Send
 * copies that result into updateHandler_ and gives the request to its owner; Complete ends it and
 * OnRelease clears it for the next user. UseProcessor has to come before the Body it is meant for.
 */
#include "framework/http/mirel_http_request.h"

#include <algorithm>
#include <exception>

#include "framework/http/idata_processor.h"
#include "framework/http/imirel_http.h"
#include "framework/http/mirel_http_response.h"
#include "framework/log/flog.h"
#include "framework/pool/mirel_ref.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"

namespace MirelFramework {
namespace {

bool HoldsLineBreak(std::string_view text) {
    // The explicit length 3 keeps the NUL in the search set; a plain literal would end before it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

} // namespace

MirelHttpRequest& MirelHttpRequest::Url(std::string_view url) {
    requestURL_ = url;
    return *this;
}

MirelHttpRequest& MirelHttpRequest::Method(MirelHttpMethod method) {
    method_ = method;
    return *this;
}

MirelHttpRequest& MirelHttpRequest::Header(std::string_view key, std::string_view value) {
    if (HoldsLineBreak(key) || HoldsLineBreak(value)) {
        engine::Assert(false,
                       "[MirelHttp] a request header name or value holds CR, LF or NUL; it is not set");
        return *this;
    }
    auto it = std::find_if(requestHeader_.begin(), requestHeader_.end(),
                           [key](const auto& header) { return header.first == key; });
    // Replaces in place, so the header keeps its position. Keys are compared exactly, including
    // case.
    if (it != requestHeader_.end()) {
        it->second = value;
        return *this;
    }
    requestHeader_.emplace_back(key, value);
    return *this;
}

MirelHttpRequest& MirelHttpRequest::UseProcessor(std::string_view name) {
    processorName_ = name;
    return *this;
}

MirelHttpRequest& MirelHttpRequest::Body(ByteArray raw) {
    std::shared_ptr<IDataProcessor> processor;
    if (auto owner = owner_.lock()) {
        processor = owner->GetDataProcessor(processorName_);
    }
    // Starts as a failure, so a missing owner or an unknown name needs no separate path below.
    ProcessResult result{kProcessorUnavailableCode, std::nullopt};
    if (!processor) {
        FLog::E("[MirelHttp] there is no data processor named [{0}]", processorName_);
    } else {
        try {
            result = processor->ProcessRequest(std::move(raw));
        } catch (const std::exception& e) {
            engine::Log::Exception(e.what(), "[MirelHttp] request data processor " + processorName_);
            result = {kProcessorUnavailableCode, std::nullopt};
        }
    }
    requestBody_ = std::move(result.data);
    // Cleared on each call, so a successful Body makes up for an earlier failed one. A processor
    // returning 7 leaves 7 here for completion.
    bodyFailure_.reset();
    if (result.code != 0) {
        bodyFailure_ = result.code;
        engine::Assert(
            false, engine::Format("[MirelHttp] request data process failed with code [{0}]", result.code));
    }
    return *this;
}

MirelHttpRequest& MirelHttpRequest::Send() {
    auto owner = owner_.lock();
    if (!owner) {
        engine::Assert(false, "[MirelHttp] the request " + requestURL_ + " has no module to send it");
        return *this;
    }
    // A copy, so RequestBody() still returns the processed body after sending; no body becomes an
    // empty array.
    updateHandler_ = requestBody_ ? *requestBody_ : ByteArray{};
    owner->Send(shared_from_this());
    return *this;
}

void MirelHttpRequest::Prepare() {
    if (response_) {
        response_->Init(this);
    }
}

void MirelHttpRequest::Complete() {
    // The callback may cancel everything, releasing this request, and even spawn it again for a
    // new user: take what completing needs first, and touch the request afterwards only when it
    // is still the one that was completed.
    ResponseCallback callback = std::move(onResp);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    onResp = nullptr;
    std::shared_ptr<MirelHttpResponse> response = response_;
    const std::uint64_t generation = generation_;
    // Tells DefaultHttp::Dispose to leave the response alone if the callback cancels; it is
    // released once, below.
    completing_ = true;
    if (callback) {
        try {
            callback(response.get());
        } catch (const std::exception& e) {
            engine::Log::Exception(e.what(), "[MirelHttp] response callback of " + requestURL_);
        } catch (...) {
            engine::Log::Exception("unknown exception", "[MirelHttp] response callback of " + requestURL_);
        }
    }
    // Each release bumps generation_: if it was 4 and the callback's cancel made it 5, the fields
    // now belong to the pool or a new user. A response the callback put in place of the old one is
    // kept for Dispose.
    if (generation_ == generation) {
        completing_ = false;
        if (response_ == response) {
            response_ = nullptr;
        }
    }
    if (response) {
        MirelRef::Release(response);
    }
}

// Only drops the pointer to the response; Complete or Dispose returns it to its pool. The
// processor name, Timeout and SupportUnTrustCA are set again by DefaultHttp::NewRequest.
void MirelHttpRequest::OnRelease() {
    requestHeader_.clear();
    requestURL_.clear();
    method_ = MirelHttpMethod::GET;
    onResp = nullptr;
    ByteArray().swap(updateHandler_);
    response_ = nullptr;
    requestBody_.reset();
    owner_.reset();
    bodyFailure_.reset();
    sent_ = false;
    completing_ = false;
    ++generation_;
}

} // namespace MirelFramework
