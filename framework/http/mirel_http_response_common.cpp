/*
 * Turns the bytes buffered during a transfer into text when the transfer succeeds. Init must have
 * supplied the buffer before the transfer starts; Success then copies its bytes, passes them
 * through the processor named by the request, and leaves either the decoded body or a failure code
 * with its text.
 */
#include "framework/http/mirel_http_response_common.h"

#include <exception>
#include <memory>

#include "framework/http/idata_processor.h"
#include "framework/http/imirel_http.h"
#include "framework/http/mirel_http_request.h"
#include "framework/log/flog.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/net/download_handler.h"

namespace MirelFramework {
namespace {

// The request's processor run on bytes; a missing or throwing processor is a failure code.
ProcessResult Decode(const MirelHttpRequest* request, ByteArray bytes) {
    std::shared_ptr<IDataProcessor> processor;
    if (request != nullptr) {
        if (auto owner = request->Owner()) {
            processor = owner->GetDataProcessor(request->ProcessorName());
        }
    }
    if (!processor) {
        FLog::E("[MirelHttp] there is no data processor named [{0}]",
                request != nullptr ? request->ProcessorName() : std::string());
        return {kProcessorUnavailableCode, std::nullopt};
    }
    try {
        return processor->ProcessResponse(std::move(bytes));
    } catch (const std::exception& e) {
        // The request is not null here, since a processor is found only through a request.
        engine::Log::Exception(e.what(), "[MirelHttp] response data processor " + request->ProcessorName());
        return {kProcessorUnavailableCode, std::nullopt};
    }
}

} // namespace

void MirelHttpResponseCommon::Init() {
    downloadHandler = std::make_shared<net::DownloadHandlerBuffer>();
}

void MirelHttpResponseCommon::Success(std::int32_t httpCode) {
    responseCode = httpCode;
    ByteArray received;
    if (downloadHandler) {
        const auto data = downloadHandler->Data();
        received.assign(data.begin(), data.end());
    }
    ProcessResult result = Decode(Request, std::move(received));
    if (result.code != 0) {
        // The processor's code replaces the HTTP one. With 200 from the server and 7 from the
        // processor, responseCode becomes 7; that lies within 1 to 399, so the error text below is
        // what makes IsHttpSuccess false.
        responseCode = result.code;
        body.reset();
        errorMsg = engine::Format("[MirelHttp] response data process failed with code [{0}]", result.code);
        return;
    }
    if (result.data) {
        body = std::string(AsText(*result.data));
    }
}

void MirelHttpResponseCommon::OnRelease() {
    MirelHttpResponse::OnRelease();
    body.reset();
}

} // namespace MirelFramework
