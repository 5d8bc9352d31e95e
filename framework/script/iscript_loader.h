#pragma once
// One source of script modules in the host's loader chain.

#include <string>

namespace MirelFramework::Js {

// Answers for the module paths it holds; the chain asks its loaders in order.
class IScriptLoader {
public:
    virtual ~IScriptLoader() = default;
    // Whether this loader holds the module at filepath.
    virtual bool Contains(const std::string& filepath) = 0;
    // The path a debugger shows for the file.
    virtual std::string GetDebugPath(const std::string& filepath) = 0;
    // The module's source; asked only after Contains said yes.
    virtual std::string ReadFile(const std::string& filepath) = 0;
};

} // namespace MirelFramework::Js
