#pragma once
// WebSocketPerfStats: how long a named piece of WebSocket work took, in wall time and frames.

#include <chrono>
#include <string>

namespace MirelFramework {

// A value record; Create stamps both ends, Done the end.
struct WebSocketPerfStats {
    std::chrono::system_clock::time_point beginAt;
    std::chrono::system_clock::time_point doneAt;
    int beginAtFrame = 0;
    int doneAtFrame = 0;
    std::string name;

    // A record named name, both ends at the current wall time and frame.
    static WebSocketPerfStats Create(std::string name);
    // Stamps the end with the current wall time and frame; returns this record.
    WebSocketPerfStats& Done();
    // "[WSPerfStats] <name>, useTime: <ms, two decimals>ms, useFrame: <frames>".
    std::string ToString() const;
};

} // namespace MirelFramework
