#include <filesystem>
#include <string_view>

#include "framework/file/file_utility.h"
#include "platform/engine/errors.h"

namespace MirelFramework {
namespace {

// The scheme of a URI text ("http" of "http://host/x"); "file" for a plain path.
std::string_view SchemeOf(std::string_view text) {
    const std::size_t colon = text.find("://");
    if (colon == std::string_view::npos || colon == 0) {
        return "file";
    }
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = text[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!letter && (i == 0 || !other)) {
            return "file";
        }
    }
    return text.substr(0, colon);
}

// A plain path made absolute and normalised, keeping a trailing separator; URIs as they are.
std::string Absolute(const std::string& text) {
    const std::string_view scheme = SchemeOf(text);
    if (scheme != "file") {
        return text;
    }
    std::string_view path = text;
    if (path.starts_with("file://")) {
        path.remove_prefix(7);
    }
    return std::filesystem::absolute(std::filesystem::path(path)).lexically_normal().generic_string();
}

// The relative reference from base (whose last segment counts as a file) to target: the common
// folders are dropped, each remaining folder of base becomes "../".
std::string Difference(std::string_view base, std::string_view target) {
    std::size_t i = 0;
    std::size_t lastSlash = std::string_view::npos;
    for (; i < base.size() && i < target.size() && base[i] == target[i]; ++i) {
        if (base[i] == '/') {
            lastSlash = i;
        }
    }
    if (i == 0) {
        return std::string(target);
    }
    if (i == base.size() && i == target.size()) {
        return {};
    }
    std::string up;
    for (; i < base.size(); ++i) {
        if (base[i] == '/') {
            up += "../";
        }
    }
    const std::size_t rest = lastSlash == std::string_view::npos ? 0 : lastSlash + 1;
    if (up.empty() && target.size() == rest) {
        return "./";
    }
    return up + std::string(target.substr(rest));
}

} // namespace

std::string FileUtility::GetRelativePath(const std::string& fromPath, const std::string& toPath) {
    if (fromPath.empty()) {
        throw engine::ArgumentError("fromPath");
    }
    if (toPath.empty()) {
        throw engine::ArgumentError("toPath");
    }
    if (SchemeOf(fromPath) != SchemeOf(toPath)) {
        return toPath;
    }
    std::string relative = Difference(Absolute(fromPath), Absolute(toPath));
    constexpr char kSeparator = static_cast<char>(std::filesystem::path::preferred_separator);
    for (char& c : relative) {
        if (c == '/') {
            c = kSeparator;
        }
    }
    return relative;
}

} // namespace MirelFramework
