#pragma once
// The tiny prefixing logger: "[Mirel] " + text, unformatted, regardless of FLog's level.

#include <string_view>

namespace MirelFramework {

class MirelLog {
public:
    static void i(std::string_view text);
    static void w(std::string_view text);
    static void e(std::string_view text);
};

} // namespace MirelFramework
