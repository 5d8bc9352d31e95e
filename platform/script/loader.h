#pragma once
// The source of script modules: the runtime asks it for every module text it loads.

#include <optional>
#include <string>

namespace script {

// Supplies module texts by path ("game.mjs", "lib/util.mjs"); implemented by the game code.
class ILoader {
public:
    virtual ~ILoader() = default;
    // Whether a module exists at path.
    virtual bool FileExists(const std::string& path) = 0;
    // The module's text, or nothing when absent; debugPath receives the name shown in stacks.
    virtual std::optional<std::string> ReadFile(const std::string& path, std::string& debugPath) = 0;
};

} // namespace script
