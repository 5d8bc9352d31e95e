#pragma once
// A fresh temporary folder per test, removed afterwards, and a scoped environment variable.

#include <filesystem>
#include <optional>
#include <string>

namespace nibtest {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Path of a file or folder inside the temporary folder.
    std::filesystem::path operator/(const std::string& relative) const { return path_ / relative; }
    // Writes a file (creating parent folders) and returns its path.
    std::filesystem::path Write(const std::string& relative, const std::string& bytes) const;

private:
    std::filesystem::path path_;
};

// Sets (or unsets, with nullopt or a null pointer) an environment variable for the scope's life.
class ScopedEnv {
public:
    ScopedEnv(std::string name, std::optional<std::string> value);
    ScopedEnv(std::string name, const char* value)
        : ScopedEnv(std::move(name), value ? std::optional<std::string>(value) : std::nullopt) {}
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

} // namespace nibtest
