#pragma once
// Confinement of the paths that scripts pass to the file helpers: writes stay inside the
// persistent-data folder, reads inside persistent data or streaming assets. Main thread only.

#include <filesystem>
#include <string_view>

namespace MirelFramework {

class ScriptPath {
public:
    // The normalised path inside the persistent-data folder that path names. A relative path is taken
    // from that folder; an absolute one must lie inside it. Throws engine::ArgumentError for an empty
    // path, a ".." that climbs out, or a path outside the folder.
    static std::filesystem::path ForWrite(std::string_view path);
    // As ForWrite, but an absolute path may also lie inside the streaming-assets folder.
    static std::filesystem::path ForRead(std::string_view path);
};

} // namespace MirelFramework
