#pragma once
// Made-up deployment secrets in a temporary resources folder, for benchmarks and fuzz targets
// (header-only: neither links the test support library). Removed again at process exit.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/codec/deployment_secrets.h"
#include "platform/engine/paths.h"

namespace nibtest {

// Points the engine's resources at a fresh folder holding only a made-up "deployment" and
// loads it, once per process. prefix names the folder ("codec-bench" -> codec-bench-XXXXXX).
inline void UseScratchDeployment(const char* prefix) {
    static std::filesystem::path folder;
    if (!folder.empty()) {
        return;
    }
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    folder = pattern;
    std::ofstream(folder / "deployment.json")
        << R"({"localDataKey": "ScratchLocalDataKey-24ch", "aesSalt": "ScrSalt8",)"
        << R"( "nibSalt": "ScratchNibSaltTwenty", "nibEncByte": 90, "nibDecByte": 165})";
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    });
    engine::Paths::SetResourcesPath(folder);
    MirelFramework::DeploymentSecrets::Current(); // a bad set-up stops here
}

} // namespace nibtest
