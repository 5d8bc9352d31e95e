// The script surface: what the game's scripts can reach in nibgame's link, checked against tables.
//
// Each file tests/app/script_surface/<area>.txt (one per area: framework.txt, presentation.txt, ...)
// lists the members that scripts are given, one per line:
//
//     <dotted.Class.Path> <member>        e.g.  MirelFramework.MirelRef Spawn
//
// Blank lines are ignored, and so is everything from a "#" to the end of a line. A row holds when
// the path names an object from the global (a bound class or an enum) and the member is found on it
// or on its prototype chain (statics and enum values), or on the prototype chain of the class's
// instances (methods, properties and fields, including those of bound bases). One fresh runtime
// checks every row, and the test fails once, naming every row that does not hold.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/script/loader.h"
#include "platform/script/runtime.h"

namespace {

namespace fs = std::filesystem;

class NoScripts : public script::ILoader {
public:
    bool FileExists(const std::string&) override { return false; }
    std::optional<std::string> ReadFile(const std::string&, std::string&) override { return std::nullopt; }
};

struct Row {
    std::string where; // "framework.txt:12"
    std::string path;
    std::string member;
};

// Names made of identifier characters and dots only, so rows travel into the script as they are.
bool IsName(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '_' || c == '$' || c == '.';
    });
}

// Every row of every table, in file-name order; a malformed line is recorded in errors.
std::vector<Row> ReadTables(const fs::path& folder, std::vector<std::string>& errors) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".txt") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<Row> rows;
    for (const fs::path& file : files) {
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            line = line.substr(0, line.find('#'));
            std::istringstream words(line);
            std::vector<std::string> tokens;
            for (std::string word; words >> word;) {
                tokens.push_back(word);
            }
            if (tokens.empty()) {
                continue;
            }
            const std::string where = file.filename().string() + ":" + std::to_string(number);
            if (tokens.size() != 2 || !IsName(tokens[0]) || !IsName(tokens[1])) {
                errors.push_back(where + ": expected '<dotted.Class.Path> <member>', got '" + line + "'");
                continue;
            }
            rows.push_back({where, tokens[0], tokens[1]});
        }
    }
    return rows;
}

// A script that answers, for rows given as "path member" lines, the indexes of those that do not
// hold, each with the reason, one per line.
const char* const kCheck = R"js(
(rows) => {
    const missing = [];
    rows.forEach(([path, member], index) => {
        let target = globalThis;
        for (const key of path.split('.')) {
            target = target?.[key];
        }
        if (target === null || (typeof target !== 'object' && typeof target !== 'function')) {
            missing.push(index + ' ' + path + ' is not defined');
            return;
        }
        const proto = typeof target === 'function' ? target.prototype : undefined;
        const onProto = proto !== null && typeof proto === 'object' && member in proto;
        if (!(member in target) && !onProto) {
            missing.push(index + ' no member ' + member);
        }
    });
    return missing.join('\n');
}
)js";

TEST(ScriptSurface, EveryTabledMemberIsReachableFromAScript) {
    const fs::path folder = fs::path(NIB_SOURCE_DIR) / "tests" / "app" / "script_surface";
    std::vector<std::string> errors;
    const std::vector<Row> rows = ReadTables(folder, errors);
    ASSERT_FALSE(rows.empty()) << "no rows found in " << folder;

    std::string literal = "[";
    for (const Row& row : rows) {
        literal += "['" + row.path + "','" + row.member + "'],";
    }
    literal += "]";
    script::Runtime runtime(std::make_shared<NoScripts>());
    const std::string answer =
        runtime.Eval<std::string>("(" + std::string(kCheck) + ")(" + literal + ")", "script_surface.js");

    std::istringstream lines(answer);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t space = line.find(' ');
        const Row& row = rows.at(std::stoul(line.substr(0, space)));
        errors.push_back(row.where + ": " + row.path + " " + row.member + " (" + line.substr(space + 1) +
                         ")");
    }
    std::string report;
    for (const std::string& error : errors) {
        report += "\n  " + error;
    }
    EXPECT_TRUE(errors.empty()) << errors.size() << " of " << rows.size()
                                << " rows of the script surface do not hold:" << report;
}

} // namespace
