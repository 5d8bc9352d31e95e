#include "platform/engine/paths.h"

#include <cstdlib>
#include <optional>
#include <system_error>

namespace engine {
namespace {

struct Roots {
    std::optional<std::filesystem::path> persistent;
    std::filesystem::path streamingAssets;
    std::filesystem::path resources;
};

Roots& State() {
    static Roots roots;
    return roots;
}

// An environment value that is set and not empty.
std::optional<std::filesystem::path> EnvPath(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

} // namespace

std::filesystem::path Paths::DefaultPersistentDataPath() {
    if (auto xdg = EnvPath("XDG_DATA_HOME")) {
        return *xdg / "nibgame";
    }
    if (auto home = EnvPath("HOME")) {
        return *home / ".local" / "share" / "nibgame";
    }
    std::error_code ec;
    auto cwd = std::filesystem::current_path(ec);
    return (ec ? std::filesystem::path(".") : cwd) / "nibgame-data";
}

std::filesystem::path Paths::PersistentDataPath() {
    auto& roots = State();
    if (!roots.persistent) {
        roots.persistent = DefaultPersistentDataPath();
    }
    return *roots.persistent;
}

void Paths::SetPersistentDataPath(std::filesystem::path path) {
    // Resolved once, now: every later reader (the script file helpers, the log file, the LAN file
    // server) must name the same folder whatever they join to it.
    std::error_code ec;
    std::filesystem::path absolute = path.empty() ? path : std::filesystem::absolute(path, ec);
    State().persistent = ec ? std::move(path) : std::move(absolute);
}

std::filesystem::path Paths::StreamingAssetsPath() {
    return State().streamingAssets;
}

void Paths::SetStreamingAssetsPath(std::filesystem::path path) {
    State().streamingAssets = std::move(path);
}

std::filesystem::path Paths::ResourcesPath() {
    return State().resources;
}

void Paths::SetResourcesPath(std::filesystem::path path) {
    State().resources = std::move(path);
}

} // namespace engine
