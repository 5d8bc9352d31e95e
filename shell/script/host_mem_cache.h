#pragma once
// The process-wide text map shared by native code and scripts ("loadingType",
// "checkUpdateResponse", ...).

#include <string>

namespace NibGame {

class HostMemCache {
public:
    // Adds or replaces the value of key.
    static void Set(const std::string& key, const std::string& value);
    // The value of key, or dft when it was never set.
    static std::string Get(const std::string& key, const std::string& dft);
};

} // namespace NibGame
