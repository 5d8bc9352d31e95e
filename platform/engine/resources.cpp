/*
 * Finds resource files by name through an index that maps each name to the files carrying it.
 * Lookups go through Current(), which builds the index when there is none yet or when the
 * resources folder has changed, and otherwise reuses it. Only paths are kept, so content is read
 * from disk on every load, while added or removed files show up only after a rebuild.
 */
#include "platform/engine/resources.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

#include "platform/engine/file_io.h"
#include "platform/engine/log.h"
#include "platform/engine/paths.h"

namespace engine {
namespace {

// The files that carry one name, in sorted order; the first is the one loaded.
struct Entry {
    std::vector<std::filesystem::path> files;
    // Cleared with the entry on a rebuild, so the warning can be logged again after Rescan().
    bool warned = false;
};

struct Index {
    // Needed beside root: an unset resources folder is an empty path and would compare equal to a
    // root never filled in.
    bool built = false;
    std::filesystem::path root;
    // Ordered, so names that share a prefix are adjacent for List(); the transparent comparison
    // allows lookup by string_view.
    std::map<std::string, Entry, std::less<>> names;
};

Index& State() {
    static Index index;
    return index;
}

std::string NameOf(const std::filesystem::path& relative) {
    std::filesystem::path name = relative;
    name.replace_extension();
    return name.generic_string();
}

void Build(Index& index) {
    // Set before anything can fail, so a missing folder is reported once and not on every lookup.
    index.built = true;
    index.root = Paths::ResourcesPath();
    index.names.clear();
    if (index.root.empty()) {
        return;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(index.root, ec)) {
        Log::Warning("Resources: the resources folder '" + index.root.string() + "' is not a folder");
        return;
    }
    std::vector<std::filesystem::path> files;
    auto options = std::filesystem::directory_options::skip_permission_denied;
    for (std::filesystem::recursive_directory_iterator it(index.root, options, ec), end; !ec && it != end;
         it.increment(ec)) {
        // Separate from ec, so an entry whose type cannot be read is skipped without ending the
        // walk.
        std::error_code typeError;
        if (it->is_regular_file(typeError)) {
            files.push_back(it->path().lexically_relative(index.root));
        }
    }
    if (ec) {
        Log::Warning("Resources: cannot list all of '" + index.root.string() + "': " + ec.message());
    }
    // Directory order is unspecified; sorting makes setting.json win over setting.txt every time.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.generic_string() < b.generic_string(); });
    for (auto& file : files) {
        index.names[NameOf(file)].files.push_back(std::move(file));
    }
}

Index& Current() {
    auto& index = State();
    if (!index.built || index.root != Paths::ResourcesPath()) {
        Build(index);
    }
    return index;
}

} // namespace

std::shared_ptr<TextAsset> Resources::LoadText(std::string_view name) {
    auto& index = Current();
    auto it = index.names.find(name);
    if (it == index.names.end()) {
        return nullptr;
    }
    Entry& entry = it->second;
    if (entry.files.size() > 1 && !entry.warned) {
        entry.warned = true;
        std::string others;
        for (std::size_t i = 1; i < entry.files.size(); ++i) {
            others += (i > 1 ? ", '" : "'") + entry.files[i].generic_string() + "'";
        }
        Log::Warning("Resources: several files are named '" + it->first + "'; using '" +
                     entry.files.front().generic_string() + "', not " + others);
    }
    // Only the first file is tried; when it cannot be read, the others do not stand in for it.
    auto bytes = ReadFileBytes(index.root / entry.files.front());
    if (!bytes) {
        Log::Error("Resources: cannot read '" + entry.files.front().generic_string() + "'");
        return nullptr;
    }
    auto slash = it->first.rfind('/');
    std::string assetName = slash == std::string::npos ? it->first : it->first.substr(slash + 1);
    return std::make_shared<TextAsset>(std::move(assetName), std::move(*bytes));
}

bool Resources::Exists(std::string_view name) {
    auto& names = Current().names;
    return names.find(name) != names.end();
}

std::vector<std::string> Resources::List(std::string_view folderPrefix) {
    while (!folderPrefix.empty() && folderPrefix.back() == '/') {
        folderPrefix.remove_suffix(1);
    }
    // The added '/' keeps folder "js" from matching "json/a". "js//" also ends up as "js/", while
    // "" and "/" stay empty and match every name.
    std::string prefix(folderPrefix);
    if (!prefix.empty()) {
        prefix += '/';
    }
    std::vector<std::string> result;
    auto& names = Current().names;
    for (auto it = names.lower_bound(prefix); it != names.end() && it->first.starts_with(prefix); ++it) {
        result.push_back(it->first);
    }
    return result;
}

void Resources::Rescan() {
    Build(State());
}

} // namespace engine
