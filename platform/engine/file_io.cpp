/*
 * Replaces files in a way that never shows a half-written target, reads whole files, makes private
 * temporary folders and maps script-chosen paths to places below a root. A write goes through one
 * fixed order: parent folders, exclusive temporary file, all bytes, fsync, close, rename. Any
 * failure before the rename leaves the target untouched, and the temporary file is removed.
 * WriteFileAtomic reports failure through its result and an optional message, the reader and
 * ConfinePath through nullopt, and the folder maker by throwing.
 */
#include "platform/engine/file_io.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/engine/errors.h"

namespace engine {
namespace {

void SetError(std::string* error, std::string text) {
    if (error != nullptr) {
        *error = std::move(text);
    }
}

std::string ErrnoText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

// Creates a new, empty temporary file next to target; returns its descriptor or -1 with errno set.
int CreateTemporary(const std::filesystem::path& target, std::filesystem::path& temporary) {
    // Shared by all threads of the process; the process id in the name separates processes, the
    // counter separates calls and attempts.
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target;
        temporary += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter.fetch_add(1));
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // O_EXCL makes open fail when the name exists, so a leftover file is never reused. Only
        // that case is worth another name; other errors are returned at once.
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// Loops because write may accept only part of the bytes. On failure errno is left for the caller
// to read.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    if (path.empty() || !path.has_filename()) {
        SetError(error, "cannot write '" + path.string() + "': not a file path");
        return false;
    }
    std::error_code ec;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            SetError(error, "cannot create folder '" + path.parent_path().string() + "': " + ec.message());
            return false;
        }
    }
    std::filesystem::path temporary;
    int fd = CreateTemporary(path, temporary);
    if (fd < 0) {
        SetError(error, "cannot create a temporary file for '" + path.string() + "': " + ErrnoText(errno));
        return false;
    }
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved now because close and remove below may change errno.
    int err = errno;
    // close can report a late write error, but it must not replace the cause of an earlier
    // failure.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        std::filesystem::remove(temporary, ec);
        SetError(error, "cannot write '" + temporary.string() + "': " + ErrnoText(err));
        return false;
    }
    // Both names are in one folder, hence one file system, where rename replaces the target in a
    // single step.
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        // A separate code keeps the removal from overwriting the rename error reported below.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        SetError(error, "cannot replace '" + path.string() + "': " + ec.message());
        return false;
    }
    return true;
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
    std::error_code ec;
    // Checked before opening, since opening something like a FIFO could block.
    if (!std::filesystem::is_regular_file(path, ec)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

std::filesystem::path CreatePrivateTempFolder(std::string_view prefix) {
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::temp_directory_path(ec);
    if (ec) {
        throw IoError("no temporary directory: " + ec.message());
    }
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, which afterwards
    // holds the real folder name.
    std::string pattern = (parent / (std::string(prefix) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw IoError("cannot create a private folder in " + parent.string() + ": " + ErrnoText(errno));
    }
    return pattern;
}

std::optional<std::filesystem::path> ConfinePath(const std::filesystem::path& root,
                                                 std::string_view relative) {
    if (relative.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    if (!relative.empty() && (relative.front() == '/' || relative.front() == '\\')) {
        return std::nullopt;
    }
    // Components kept so far. "a/../b" leaves just "b", while "a/../../b" is refused at the second
    // "..", when the list is already empty.
    std::vector<std::string_view> parts;
    while (true) {
        std::size_t cut = relative.find_first_of("/\\");
        std::string_view part = relative.substr(0, cut);
        if (part == "..") {
            if (parts.empty()) {
                return std::nullopt;
            }
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        if (cut == std::string_view::npos) {
            break;
        }
        relative.remove_prefix(cut + 1);
    }
    std::filesystem::path result = root.lexically_normal();
    for (std::string_view part : parts) {
        // Each part is free of separators, so it is appended; an absolute right-hand side would
        // replace the root instead.
        result /= std::filesystem::path(part);
    }
    return result;
}

} // namespace engine
