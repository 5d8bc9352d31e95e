#pragma once
// Random GUIDs (version 4), from the system's UUID library.

#include <array>
#include <cstdint>
#include <string>

namespace engine {

// A new random GUID in its 36-character text form: lower-case hexadecimal in groups of 8, 4, 4,
// 4 and 12 joined by hyphens ("0f8fad5b-d9cb-469f-a165-70867728950e").
std::string NewGuid();

// The 16 bytes of a new random GUID, in the order its text form writes them.
std::array<std::uint8_t, 16> NewGuidBytes();

} // namespace engine
