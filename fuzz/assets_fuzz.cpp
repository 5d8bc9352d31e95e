// Fuzzes the package manifest reader and the bundle archive reader: damaged input must end in
// engine::FormatError, never in a crash or an unbounded allocation.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/assets/bundle_format.h"
#include "platform/assets/package_manifest.h"
#include "platform/engine/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    try {
        const auto manifest = assets::PackageManifest::Parse(input);
        for (const auto& asset : manifest.assets) {
            (void)manifest.FindBundle(asset.bundle);
        }
        (void)assets::PackageManifest::Parse(manifest.ToText());
    } catch (const engine::FormatError&) {
    }
    try {
        (void)assets::ReadBundleArchive(input);
    } catch (const engine::FormatError&) {
    }
    if (size >= assets::kBundleHeaderSize) {
        try {
            (void)assets::ReadBundleArchive(input.substr(assets::kBundleHeaderSize));
        } catch (const engine::FormatError&) {
        }
    }
    return 0;
}
