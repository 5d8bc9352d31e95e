#pragma once
// The file-system roots the engine reads from and writes to. Main thread only.

#include <filesystem>

namespace engine {

// Process-wide roots: persistent data (writable), streaming assets (shipped, read-only) and the
// folder holding engine resources. Each is settable; a set value wins over the default.
class Paths {
public:
    // The writable data folder; $XDG_DATA_HOME/nibgame or $HOME/.local/share/nibgame by default.
    // The folder may not exist yet: writers create it (WriteFileAtomic does).
    static std::filesystem::path PersistentDataPath();
    // A relative path is made absolute against the current folder as it is set.
    static void SetPersistentDataPath(std::filesystem::path path);

    // The shipped read-only content folder; empty until set.
    static std::filesystem::path StreamingAssetsPath();
    static void SetStreamingAssetsPath(std::filesystem::path path);

    // The folder of engine resources (see Resources); empty until set.
    static std::filesystem::path ResourcesPath();
    static void SetResourcesPath(std::filesystem::path path);

    // The default persistent data folder as the environment gives it now; falls back to
    // "<current dir>/nibgame-data" when neither XDG_DATA_HOME nor HOME is set.
    static std::filesystem::path DefaultPersistentDataPath();
};

} // namespace engine
