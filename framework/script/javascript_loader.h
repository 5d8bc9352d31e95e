#pragma once
// The loader chain the script runtime reads every module through.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/script/iscript_loader.h"
#include "platform/script/loader.h"

namespace MirelFramework::Js {

// An ordered list of script loaders; the first that contains a path supplies it.
class JavaScriptLoader : public script::ILoader {
public:
    // Appends a loader; it is asked after the ones added before it.
    void AddLoader(std::shared_ptr<IScriptLoader> loader);
    // The loaders in the order they are asked.
    const std::vector<std::shared_ptr<IScriptLoader>>& loaders() const { return loaders_; }

    // True when any loader contains filepath (asked in order, stopping at the first yes).
    bool FileExists(const std::string& filepath) override;
    // The text and debug path from the first loader that contains filepath; both empty when none
    // does (the text is then reported as absent to the runtime).
    std::optional<std::string> ReadFile(const std::string& filepath, std::string& debugpath) override;

private:
    std::vector<std::shared_ptr<IScriptLoader>> loaders_;
};

} // namespace MirelFramework::Js
