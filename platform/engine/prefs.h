#pragma once
// The key-value preferences store, kept in "prefs.json" in the persistent data folder.
// Not thread-safe: use it from the main thread only.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Typed preferences by key. The file is read on first use and read again after
// Paths::SetPersistentDataPath names another folder (unsaved changes are then dropped) or after
// Reload(). Changes reach the disk only on Save(), which writes the whole store atomically.
// Values are typed: a key holds an int, a float or a string, and reading it as another type gives
// the default. An entry of another shape (a boolean, a list, a number out of range) is dropped with
// a warning naming its key, and the other entries are kept. A file that is not a JSON object at all
// is renamed to "prefs.json.damaged" (replacing an older one), logged as an error and read as empty.
class Prefs {
public:
    static void SetInt(std::string_view key, std::int32_t value);
    // The int stored under key; defaultValue when missing or not an int.
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);

    static void SetFloat(std::string_view key, float value);
    // The float stored under key; defaultValue when missing or not a float (an int is not a float).
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);

    static void SetString(std::string_view key, std::string_view value);
    // The string stored under key; defaultValue when missing or not a string.
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    // True when key holds a value of any type.
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the whole store to the file; a failure is logged as an error.
    static void Save();
    // Drops the in-memory store and reads the file again.
    static void Reload();
};

} // namespace engine
