/*
 * Splits a WebSocket URL by hand into the pieces a connection needs, working left to right on
 * views into the caller's text: scheme, then authority, then target. Each check that fails leaves
 * at once through one helper that fills in the reason, so a result is returned only when every
 * part has passed. The port is settled before the Host header, which depends on whether it is the
 * scheme's default.
 */
#include "platform/net/websocket_url.h"

#include <algorithm>
#include <cctype>

namespace net {
namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::optional<WebSocketUrl> Refuse(std::string* error, std::string reason) {
    if (error != nullptr) {
        *error = std::move(reason);
    }
    return std::nullopt;
}

bool ValidHostChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '.' || c == '_';
}

} // namespace

std::optional<WebSocketUrl> ParseWebSocketUrl(std::string_view url, std::string* error) {
    WebSocketUrl out;
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) {
        return Refuse(error, "not an absolute URL");
    }
    const std::string scheme = Lower(url.substr(0, schemeEnd));
    if (scheme == "wss") {
        out.secure = true;
    } else if (scheme != "ws") {
        return Refuse(error, "unsupported scheme \"" + scheme + "\" (ws or wss expected)");
    }
    std::string_view rest = url.substr(schemeEnd + 3);
    if (rest.find('#') != std::string_view::npos) {
        return Refuse(error, "a WebSocket URL cannot carry a fragment");
    }
    // A query may follow the host with no slash: "h?x=1" gives authority "h" and target "?x=1".
    const auto authorityEnd = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view target =
        authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);
    if (authority.find('@') != std::string_view::npos) {
        return Refuse(error, "user information is not supported");
    }

    std::string_view host;
    std::string_view port;
    bool ipv6 = false;
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) {
            return Refuse(error, "unterminated IPv6 address");
        }
        host = authority.substr(1, close - 1);
        ipv6 = true;
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') {
                return Refuse(error, "unexpected text after the IPv6 address");
            }
            port = after.substr(1);
        }
        if (host.empty() || !std::all_of(host.begin(), host.end(), [](char c) {
                return std::isxdigit(static_cast<unsigned char>(c)) != 0 || c == ':' || c == '.';
            })) {
            return Refuse(error, "invalid IPv6 address");
        }
    } else {
        // The first colon splits host from port, so an IPv6 address without brackets fails: "::1"
        // leaves an empty host.
        const auto colon = authority.find(':');
        host = authority.substr(0, colon);
        if (colon != std::string_view::npos) {
            port = authority.substr(colon + 1);
        }
        if (!std::all_of(host.begin(), host.end(), ValidHostChar)) {
            return Refuse(error, "invalid host name");
        }
    }
    // Needed for the unbracketed branch, since all_of accepts an empty host.
    if (host.empty()) {
        return Refuse(error, "missing host");
    }

    const std::string defaultPort = out.secure ? "443" : "80";
    // A bare trailing colon, as in "h:", also lands here and gets the default.
    if (port.empty()) {
        out.port = defaultPort;
    } else {
        // Five digits at most keep std::stoi within int, and digits only keep it from throwing.
        if (port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c));
            })) {
            return Refuse(error, "invalid port");
        }
        const int number = std::stoi(std::string(port));
        if (number < 1 || number > 65535) {
            return Refuse(error, "port out of range");
        }
        // Writing the number back drops leading zeros, so "0443" becomes "443" and compares equal
        // to the wss default below.
        out.port = std::to_string(number);
    }

    out.host = Lower(host);
    out.target = target.empty() ? "/" : std::string(target);
    // The request target must start with a slash: "?x=1" becomes "/?x=1".
    if (out.target.front() == '?') {
        out.target.insert(out.target.begin(), '/');
    }
    out.hostHeader = ipv6 ? "[" + out.host + "]" : out.host;
    if (out.port != defaultPort) {
        out.hostHeader += ":" + out.port;
    }
    return out;
}

} // namespace net
