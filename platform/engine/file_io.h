#pragma once
// Whole-file reads, atomic writes, private temporary folders and confinement of script-chosen
// paths to a root folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes bytes to path so that readers see either the old file or the whole new one: the bytes go
// to a temporary file in the same folder, are flushed to disk, and the temporary file is renamed
// over the target. Missing parent folders are created. On failure returns false, leaves the target
// as it was, removes the temporary file and, when error is given, describes what went wrong.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

// The whole content of a regular file; nullopt when it is missing, not a regular file or unreadable.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// A new folder "<prefix>-XXXXXX" (six random characters) under the temporary directory, made in
// one step with mode 0700, so no other local user can have created or linked it first. The caller
// removes it. Throws engine::IoError when it cannot be made.
std::filesystem::path CreatePrivateTempFolder(std::string_view prefix);

// root joined with a script-chosen relative path, normalised; nullopt when the path would leave
// root. '/' and '\' both separate components; "." and empty components are dropped and ".." removes
// the previous component. Absolute paths, paths that climb above root and paths holding a NUL byte
// are refused; "" names root itself. The check is lexical only: it does not look at the disk, so
// a symbolic link inside root that points outside it is not detected.
std::optional<std::filesystem::path> ConfinePath(const std::filesystem::path& root,
                                                 std::string_view relative);

} // namespace engine
