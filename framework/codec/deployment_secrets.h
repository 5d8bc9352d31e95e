#pragma once
// The secrets of the deployment: the local-data key, the AES salt and the game-server framing
// secrets, read from the engine text resource "deployment" (a JSON object). They are never part of
// the source and never logged; error messages name a key, never a value.

#include <cstdint>
#include <string>
#include <string_view>

namespace MirelFramework {

// The values of the "deployment" resource.
struct DeploymentSecrets {
    // Key of the local-data encoding: 24 printable ASCII characters ("localDataKey").
    std::string localDataKey;
    // Salt of the AES key derivation: 8 printable ASCII characters ("aesSalt").
    std::string aesSalt;
    // Salt of the game-server body digest: 20 printable ASCII characters ("nibSalt").
    std::string nibSalt;
    // XOR key byte of game-server request bodies ("nibEncByte", 0 to 255).
    std::uint8_t nibEncByte = 0;
    // XOR key byte of game-server response bodies ("nibDecByte", 0 to 255).
    std::uint8_t nibDecByte = 0;

    // Reads and checks the resource; throws engine::InvalidOperationError when it is missing or a key
    // is missing or malformed.
    static DeploymentSecrets Load();
    // Checks the JSON text of a deployment; throws engine::InvalidOperationError like Load.
    static DeploymentSecrets Parse(std::string_view json);

    // The secrets, loaded on first use (main thread) and kept; throws like Load while they cannot be
    // read. The start-up path calls this once so that a bad deployment stops the start.
    static const DeploymentSecrets& Current();
};

} // namespace MirelFramework
