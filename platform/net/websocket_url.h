#pragma once
// The parts of a ws:// or wss:// URL that a WebSocket connection needs.

#include <optional>
#include <string>
#include <string_view>

namespace net {

// A parsed WebSocket URL.
struct WebSocketUrl {
    bool secure = false;    // wss://
    std::string host;       // name or address, without the brackets of an IPv6 literal
    std::string port;       // decimal; 80 or 443 when the URL names none
    std::string target;     // path and query, "/" when empty
    std::string hostHeader; // the Host header: host, plus ":port" when it is not the default
};

// Parses url; scheme and host are case-insensitive. Refuses other schemes, user information,
// fragments, a missing host and ports outside 1..65535; on refusal returns nothing and, when
// error is given, sets it to the reason.
std::optional<WebSocketUrl> ParseWebSocketUrl(std::string_view url, std::string* error = nullptr);

} // namespace net
