#pragma once
// MirelMonitor: measures elapsed real time, script-heap growth and collections between Begin and
// End. The heap figures are those of the script runtime of the most recently constructed host
// (zero without one).

#include <cstdint>
#include <string>

namespace MirelFramework {

// One measurement.
struct MonitorData {
    std::string Name;
    // Real seconds between Begin and End.
    float Elapsed = 0.0f;
    // Script-heap bytes at End minus those at Begin (negative when the heap shrank).
    std::int64_t MemoryIncrement = 0;
    // Script collections between Begin and End.
    std::int32_t GCCount = 0;

    // "[Monitor][name] [Time][s] [GCAlloc][amount unit] [GCTimes][n]", the growth in B, KB or MB.
    std::string ToString() const;
};

// Holds one measurement at a time; a second Begin replaces the first.
class MirelMonitor {
public:
    // Starts a measurement named name.
    void Begin(std::string name);
    // The measurement since Begin.
    MonitorData End() const;

private:
    std::string _monitorName;
    float _monitorBeginTime = 0.0f;
    std::int64_t _monitorBeginMemory = 0;
    std::int32_t _monitorBeginGC = 0;
};

} // namespace MirelFramework
