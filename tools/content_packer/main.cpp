// nib_pack: packs a content folder's Assets tree into a built-in package.
//
//   nib_pack [--version V] [--package NAME] [--pack-time SECONDS] [--tag PREFIX=TAG]... ASSETS_DIR OUT_DIR

#include <charconv>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/pack_content.h"

namespace {

// Returns 2 so that main can return the call directly; a bad command line thus differs from a
// failed pack, which exits with 1.
int Usage() {
    std::fputs("usage: nib_pack [--version V] [--package NAME] [--pack-time SECONDS] [--tag PREFIX=TAG]... "
               "ASSETS_DIR OUT_DIR\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string version = "1.0.0";
    assets::PackOptions options;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option given last has no value, so it matches none of the value branches and falls
        // through to the "--" check, which prints the usage.
        const bool hasValue = i + 1 < argc;
        if (arg == "--version" && hasValue) {
            version = argv[++i];
        } else if (arg == "--package" && hasValue) {
            options.packageName = argv[++i];
        } else if (arg == "--pack-time" && hasValue) {
            const std::string_view value = argv[++i];
            std::int64_t seconds = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
            // The whole text must be a number: "12x" parses as 12 but stops before the x, and an
            // out-of-range value sets ec, so both are refused.
            if (ec != std::errc() || end != value.data() + value.size()) {
                return Usage();
            }
            options.packTime = seconds;
        } else if (arg == "--tag" && hasValue) {
            const std::string_view value = argv[++i];
            // Splits at the first '=', so "ui=a=b" gives prefix "ui" and tag "a=b". Repeated
            // options add up in the order given.
            const auto eq = value.find('=');
            if (eq == std::string_view::npos) {
                return Usage();
            }
            options.tags.emplace_back(std::string(value.substr(0, eq)), std::string(value.substr(eq + 1)));
        } else if (arg.starts_with("--")) {
            return Usage();
        } else {
            positional.emplace_back(arg);
        }
    }
    // Options and folders may be mixed, but the first folder is the source and the second the
    // output.
    if (positional.size() != 2) {
        return Usage();
    }
    try {
        const auto manifest = assets::PackContent(positional[0], positional[1], version, options);
        std::printf("nib_pack: %zu assets in %zu bundles, version %s\n", manifest.assets.size(),
                    manifest.bundles.size(), manifest.version.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "nib_pack: %s\n", e.what());
        return 1;
    }
    return 0;
}
