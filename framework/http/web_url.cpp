#include "framework/http/web_url.h"

#include <string>

#include "platform/engine/errors.h"

namespace MirelFramework {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != prefix[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

bool IsWebUrl(std::string_view url) {
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

void RequireWebUrl(std::string_view url, std::string_view caller) {
    if (IsWebUrl(url)) {
        return;
    }
    // The scheme alone: the rest of a URL may carry a path or a token that has no place in a log.
    const std::size_t colon = url.find(':');
    const std::string scheme = colon == std::string_view::npos || colon > 16
                                   ? std::string("no scheme")
                                   : "\"" + std::string(url.substr(0, colon + 1)) + "\"";
    throw engine::ArgumentError(std::string(caller) + ": scripts may use http and https URLs only, not " +
                                scheme);
}

} // namespace MirelFramework
