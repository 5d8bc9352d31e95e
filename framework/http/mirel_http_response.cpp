/*
 * Holds the state that the runner fills during a transfer and the request's callback reads, until
 * the release resets it for reuse.
 */
#include "framework/http/mirel_http_response.h"

#include <utility>

#include "platform/net/download_handler.h"

namespace MirelFramework {

bool MirelHttpResponse::IsHttpSuccess() const {
    // The text counts as well as the code: a download that arrived with 200 but could not be
    // written keeps 200 and still fails.
    return responseCode >= 1 && responseCode <= 399 && (!errorMsg || errorMsg->empty());
}

void MirelHttpResponse::Init(MirelHttpRequest* request) {
    Request = request;
}

void MirelHttpResponse::Progress(float value) {
    percent = value;
}

void MirelHttpResponse::Error(std::int32_t httpCode, std::string error) {
    errorMsg = std::move(error);
    responseCode = httpCode;
}

void MirelHttpResponse::Success(std::int32_t httpCode) {
    responseCode = httpCode;
}

void MirelHttpResponse::OnRelease() {
    downloadHandler = nullptr;
    errorMsg.reset();
    responseCode = -1;
    percent = 0.0f;
    Request = nullptr;
}

} // namespace MirelFramework
