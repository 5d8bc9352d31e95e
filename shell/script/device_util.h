#pragma once
// Device queries for scripts.

#include <cstdint>
#include <string>

namespace NibGame {

class DeviceUtil {
public:
    // Frequencies of the engine's frame-timing timers; our frame clocks count nanoseconds.
    static std::uint64_t CpuTimerFrequency() { return 1'000'000'000ULL; }
    static std::uint64_t GpuTimerFrequency() { return 1'000'000'000ULL; }
    // iOS facts: empty and false on this platform.
    static std::string iOSGeneration() { return {}; }
    static std::string iOSSystemVersion() { return {}; }
    static bool iOSLowPowerModeEnabled() { return false; }
};

// An echo probe; nothing calls it and it is not bound to scripts.
class MirelCube {
public:
    static std::string Echo(const std::string& title) { return title; }
};

} // namespace NibGame
