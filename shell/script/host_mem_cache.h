#pragma once
// The process-wide text map shared by native code and scripts ("loadingType",
// "checkUpdateResponse", ...).

#include <string>
#include <unordered_map>

namespace NibGame {

class HostMemCache {
public:
    // Adds or replaces the value of key.
    static void Set(const std::string& key, const std::string& value);
    // The value of key, or dft when it was never set.
    static std::string Get(const std::string& key, const std::string& dft);
    // Empties the map; for tests.
    static void ResetForTests();

private:
    static std::unordered_map<std::string, std::string>& Map();
};

} // namespace NibGame
