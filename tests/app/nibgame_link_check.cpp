// This program links exactly what nibgame links. Binding sources are referenced by nothing, so a
// link that drops one loses its classes without a word; these tests name what went missing.

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/script/binding.h"
#include "platform/script/loader.h"
#include "platform/script/runtime.h"

namespace {

namespace fs = std::filesystem;

class NoModules : public script::ILoader {
public:
    bool FileExists(const std::string&) override { return false; }
    std::optional<std::string> ReadFile(const std::string&, std::string&) override { return std::nullopt; }
};

const fs::path kRoot = fs::path(NIB_SOURCE_DIR).lexically_normal();

bool DefinesBindings(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with("NIB_SCRIPT_BINDINGS(")) {
            return true;
        }
    }
    return false;
}

// The sources of the tree's libraries that define bindings, relative to the root. The folders of
// other programs (the executable's own file, tests, benchmarks, fuzz targets, tools) and build
// trees are not nibgame's libraries.
std::set<std::string> BindingSourcesOfTheTree() {
    const std::set<std::string> otherPrograms = {"app", "bench", "fuzz", "tests", "tools"};
    std::set<std::string> found;
    for (const auto& top : fs::directory_iterator(kRoot)) {
        const std::string name = top.path().filename().string();
        if (!top.is_directory() || name.starts_with(".") || name.starts_with("build") ||
            otherPrograms.contains(name)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
            if (entry.is_regular_file() && entry.path().extension() == ".cpp" &&
                DefinesBindings(entry.path())) {
                found.insert(entry.path().lexically_relative(kRoot).string());
            }
        }
    }
    return found;
}

// Whether a source registered: the compiler names it absolutely or relative to where it ran
// (ccache may rewrite the path), so a registered file is matched by its trailing components.
bool Registered(const std::vector<std::string>& registered, const std::string& relative) {
    for (const std::string& file : registered) {
        const std::string normal = fs::path(file).lexically_normal().string();
        if (normal == relative || normal.ends_with("/" + relative)) {
            return true;
        }
    }
    return false;
}

TEST(NibgameLink, KeepsEveryBindingSourceOfTheTree) {
    const std::vector<std::string> registered = script::ListRegisteredBindings().sourceFiles;
    const std::set<std::string> expected = BindingSourcesOfTheTree();
    ASSERT_FALSE(expected.empty()) << "no binding source found under " << kRoot;
    for (const std::string& file : expected) {
        EXPECT_TRUE(Registered(registered, file))
            << file << " defines bindings but did not register in this link";
    }
}

TEST(NibgameLink, AFreshRuntimeDefinesEveryRegisteredClassAndEnum) {
    script::Runtime runtime(std::make_shared<NoModules>());
    // What a dotted name reaches from the global.
    const auto typeOf = [&](const std::string& name) {
        return runtime.Eval<std::string>("(() => { let v = globalThis; for (const k of '" + name +
                                             "'.split('.')) { v = v?.[k]; } return typeof v; })()",
                                         "link.js");
    };
    const script::RegisteredBindings bindings = script::ListRegisteredBindings();
    ASSERT_FALSE(bindings.classes.empty());
    for (const std::string& name : bindings.classes) {
        EXPECT_EQ(typeOf(name), "function") << "class " << name << " is registered but not defined";
    }
    for (const std::string& name : bindings.enums) {
        EXPECT_EQ(typeOf(name), "object") << "enum " << name << " is registered but not defined";
    }
}

} // namespace
