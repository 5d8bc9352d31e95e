/*
 * Resolves a script's path text to a location under an engine data folder, or throws
 * ArgumentError. Both entry points run the text through Checked, then try Inside against a
 * normalised Root, leaving the final step to engine::ConfinePath. Roots are computed on each call,
 * so a changed data folder takes effect at once.
 */
#include "framework/file/script_path.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/engine/errors.h"
#include "platform/engine/file_io.h"
#include "platform/engine/paths.h"

namespace MirelFramework {
namespace {

namespace fs = std::filesystem;

// The root as an absolute, normalised path without a trailing separator; empty when unset.
fs::path Root(const fs::path& root) {
    if (root.empty()) {
        return {};
    }
    fs::path normal = fs::absolute(root).lexically_normal();
    // Normalising "/data/" leaves an empty last component, which parent_path removes to give
    // "/data". A bare root such as "/" stays as it is.
    if (!normal.has_filename() && normal.has_parent_path() && normal != normal.root_path()) {
        normal = normal.parent_path();
    }
    return normal;
}

// path inside root, or nullopt when it is not there.
std::optional<fs::path> Inside(const fs::path& root, const std::string& path) {
    if (root.empty()) {
        return std::nullopt;
    }
    const fs::path given(path);
    if (given.is_relative()) {
        return engine::ConfinePath(root, path);
    }
    const fs::path relative = given.lexically_normal().lexically_relative(root);
    // With root "/data", "/data/a/../b" gives "b" and passes, while "/database/x" gives
    // "../database/x" and is refused. The result is empty when no relative form exists, as between
    // two drives.
    if (relative.empty() || *relative.begin() == "..") {
        return std::nullopt;
    }
    return engine::ConfinePath(root, relative == "." ? std::string() : relative.generic_string());
}

std::string Checked(std::string_view path) {
    if (path.empty()) {
        throw engine::ArgumentError("the file helpers need a path, not an empty text");
    }
    std::string text(path);
    // Makes backslashes count as separators on platforms where they are ordinary characters, so
    // ".." steps written with them are recognised.
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

} // namespace

fs::path ScriptPath::ForWrite(std::string_view path) {
    const std::string text = Checked(path);
    if (auto inside = Inside(Root(engine::Paths::PersistentDataPath()), text)) {
        return *inside;
    }
    throw engine::ArgumentError("path '" + std::string(path) + "' is outside the persistent-data folder");
}

fs::path ScriptPath::ForRead(std::string_view path) {
    const std::string text = Checked(path);
    if (auto inside = Inside(Root(engine::Paths::PersistentDataPath()), text)) {
        return *inside;
    }
    // Relative texts belong to persistent data alone; streaming assets need an absolute path.
    if (fs::path(text).is_absolute()) {
        if (auto inside = Inside(Root(engine::Paths::StreamingAssetsPath()), text)) {
            return *inside;
        }
    }
    throw engine::ArgumentError("path '" + std::string(path) +
                                "' is outside the persistent-data and streaming-assets folders");
}

} // namespace MirelFramework
