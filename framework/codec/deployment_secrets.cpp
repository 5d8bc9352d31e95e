/*
 * Reads the deployment secrets from a JSON resource, checks them and keeps them for the process.
 * Current locks the mutex and calls Load when nothing is kept; Load passes the resource's text to
 * Parse, which takes each value through Text or Byte. The process reset drops the kept values
 * under the same mutex, and the next call to Current loads them again.
 */
#include "framework/codec/deployment_secrets.h"

#include <mutex>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/engine/errors.h"
#include "platform/engine/json_reader.h"
#include "platform/engine/process_state.h"
#include "platform/engine/resources.h"

namespace MirelFramework {
namespace {

constexpr std::string_view kResource = "deployment";

[[noreturn]] void Fail(std::string_view what) {
    throw engine::InvalidOperationError("deployment: " + std::string(what));
}

// The result refers into root and is valid only as long as root is.
const nlohmann::json& Member(const nlohmann::json& root, const char* key) {
    auto it = root.find(key);
    if (it == root.end()) {
        Fail(std::string("the key \"") + key + "\" is missing");
    }
    return *it;
}

std::string Text(const nlohmann::json& root, const char* key, std::size_t length) {
    const nlohmann::json& value = Member(root, key);
    const std::string problem = std::string("\"") + key + "\" must be a text of " + std::to_string(length) +
                                " printable ASCII characters";
    // get_ref throws the JSON library's own exception on a type mismatch, so the type is tested
    // first.
    if (!value.is_string()) {
        Fail(problem);
    }
    const std::string& text = value.get_ref<const std::string&>();
    if (text.size() != length) {
        Fail(problem);
    }
    for (char c : text) {
        // Bytes from 0x80 up fail whether char is signed or not: they are either negative or above
        // 0x7E.
        if (c < 0x20 || c > 0x7E) {
            Fail(problem);
        }
    }
    return text;
}

std::uint8_t Byte(const nlohmann::json& root, const char* key) {
    const nlohmann::json& value = Member(root, key);
    // Negative and fractional numbers, even 1.0, are not stored as unsigned and are refused. The
    // comparison is made before narrowing, which would turn 256 into 0.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() <= 255) {
        return static_cast<std::uint8_t>(value.get<std::uint64_t>());
    }
    Fail(std::string("\"") + key + "\" must be a whole number from 0 to 255");
}

std::mutex& CurrentMutex() {
    static std::mutex mutex;
    return mutex;
}

std::optional<DeploymentSecrets>& Kept() {
    static std::optional<DeploymentSecrets> kept;
    return kept;
}

} // namespace

DeploymentSecrets DeploymentSecrets::Parse(std::string_view json) {
    // Parsed without exceptions: a parser message could quote part of a secret.
    const auto parsed = engine::ParseJson<nlohmann::json>(json);
    if (!parsed) {
        Fail("the resource \"deployment\" is not valid JSON");
    }
    const nlohmann::json& root = *parsed;
    if (!root.is_object()) {
        Fail("the resource \"deployment\" must be a JSON object");
    }
    DeploymentSecrets secrets;
    secrets.localDataKey = Text(root, "localDataKey", 24);
    secrets.aesSalt = Text(root, "aesSalt", 8);
    secrets.nibSalt = Text(root, "nibSalt", 20);
    secrets.nibEncByte = Byte(root, "nibEncByte");
    secrets.nibDecByte = Byte(root, "nibDecByte");
    return secrets;
}

DeploymentSecrets DeploymentSecrets::Load() {
    const auto asset = engine::Resources::LoadText(kResource);
    if (asset == nullptr) {
        Fail("the engine resource \"deployment\" is missing");
    }
    return Parse(asset->text());
}

// The reference is used after the lock is released and stays valid until the process reset, so it
// must not be held across one.
const DeploymentSecrets& DeploymentSecrets::Current() {
    std::lock_guard lock(CurrentMutex());
    auto& kept = Kept();
    if (!kept) {
        // When Load throws, nothing is kept and the next call tries again. The lock is held
        // meanwhile, so simultaneous first callers do not load twice.
        kept = Load();
    }
    return *kept;
}

NIB_PROCESS_RESET(engine::ResetStage::State, [] {
    std::lock_guard lock(CurrentMutex());
    Kept().reset();
})

} // namespace MirelFramework
