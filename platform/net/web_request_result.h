#pragma once
// How a web request ended.

namespace net {

// The result kinds of a web request.
enum class WebRequestResult {
    InProgress,          // not done yet
    Success,             // an answer with a status below 400 (or a local file read)
    ConnectionError,     // no usable answer: refused, unresolved, TLS failure, time-out, abort
    ProtocolError,       // an answer with a status of 400 or more
    DataProcessingError, // the download handler refused the data
};

} // namespace net
