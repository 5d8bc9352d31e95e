#pragma once
// Engine resources by name from Paths::ResourcesPath(). Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object.h"

namespace engine {

// The bytes of a text resource. Its Name() is the last component of its resource name
// ("js/game.mjs" -> "game.mjs").
class TextAsset : public Object {
public:
    TextAsset(std::string name, std::string bytes) : Object(std::move(name)), bytes_(std::move(bytes)) {}

    const std::string& name() const { return Name(); }
    // The content as text (bytes as stored, no decoding).
    std::string_view text() const { return bytes_; }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// Resources are named by their path under the resources folder without the file's last extension,
// with '/' separators: "setting.json" is "setting", "js/game.mjs.txt" is "js/game.mjs". Names are
// case-sensitive. When several files share a name, the first by sorted path wins and a warning is
// logged the first time that name is asked for. The name index is built on first use and again
// when the resources folder changes or on Rescan().
class Resources {
public:
    // A new asset with the named file's content; nullptr when there is no such resource or the file
    // cannot be read.
    static std::shared_ptr<TextAsset> LoadText(std::string_view name);
    static bool Exists(std::string_view name);
    // Names of every resource under folderPrefix and its subfolders, sorted; "" lists all.
    static std::vector<std::string> List(std::string_view folderPrefix);
    // Builds the name index again from the files on disk.
    static void Rescan();
};

} // namespace engine
