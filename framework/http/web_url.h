#pragma once
// Scripts may reach the network, never the machine's files: the URLs they hand to the HTTP module
// and to the ping are checked here. The shell's own requests (its local version file) are not.

#include <string_view>

namespace MirelFramework {

// True when url begins with "http://" or "https://" (the scheme in any case).
bool IsWebUrl(std::string_view url);
// Throws engine::ArgumentError, naming caller and the URL's scheme, when url is not a web URL.
void RequireWebUrl(std::string_view url, std::string_view caller);

} // namespace MirelFramework
