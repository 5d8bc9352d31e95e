#pragma once
// A deployment of known test secrets in a temporary resources folder, for the codec and file tests.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "framework/codec/compress_util.h"
#include "framework/codec/deployment_secrets.h"
#include "platform/engine/paths.h"
#include "platform/engine/process_state.h"
#include "platform/engine/resources.h"
#include "tests/support/engine/temp_dir.h"

namespace codectest {

inline constexpr const char* kLocalDataKey = "TestLocalDataKey-24chars";
inline constexpr const char* kAesSalt = "Salt1234";
inline constexpr const char* kNibSalt = "NibSaltForTests12345";

// The deployment JSON of the test secrets.
inline std::string TestDeploymentJson() {
    return std::string(R"({"localDataKey": ")") + kLocalDataKey + R"(", "aesSalt": ")" + kAesSalt +
           R"(", "nibSalt": ")" + kNibSalt + R"(", "nibEncByte": 17, "nibDecByte": 201})";
}

// Points the engine resources at a temporary folder holding "deployment" (the test secrets unless
// told otherwise) and resets the process state around each test and whenever the deployment
// changes (the secrets are read once per process).
class DeploymentTest : public ::testing::Test {
protected:
    DeploymentTest() : oldResources_(engine::Paths::ResourcesPath()) { UseDeployment(TestDeploymentJson()); }
    ~DeploymentTest() override {
        engine::Paths::SetResourcesPath(oldResources_);
        engine::Resources::Rescan();
        engine::ResetProcessState();
    }

    // Replaces the deployment resource with json.
    void UseDeployment(const std::string& json) {
        resources_.Write("deployment.json", json);
        Activate();
    }
    // Leaves the resources folder without a deployment.
    void RemoveDeployment() {
        std::filesystem::remove(resources_ / "deployment.json");
        Activate();
    }

    nibtest::TempDir resources_;

private:
    void Activate() {
        engine::Paths::SetResourcesPath(resources_.Path());
        engine::Resources::Rescan();
        engine::ResetProcessState();
    }

    std::filesystem::path oldResources_;
};

} // namespace codectest
