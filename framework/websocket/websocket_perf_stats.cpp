/*
 * Measures a span by stamping wall time and frame number at both ends, then formats the
 * differences as text. Create gives both ends the same stamp, so a record printed before Done
 * shows 0.00ms and 0 frames.
 */
#include "framework/websocket/websocket_perf_stats.h"

#include "platform/engine/format.h"
#include "platform/engine/time.h"

namespace MirelFramework {
namespace {

int CurrentFrame() {
    return static_cast<int>(engine::Time::FrameCount());
}

} // namespace

WebSocketPerfStats WebSocketPerfStats::Create(std::string name) {
    WebSocketPerfStats stats;
    stats.name = std::move(name);
    stats.beginAt = stats.doneAt = engine::Clocks::WallNow();
    stats.beginAtFrame = stats.doneAtFrame = CurrentFrame();
    return stats;
}

WebSocketPerfStats& WebSocketPerfStats::Done() {
    // Only the end moves, so a repeated call extends the span measured from Create.
    doneAt = engine::Clocks::WallNow();
    doneAtFrame = CurrentFrame();
    return *this;
}

std::string WebSocketPerfStats::ToString() const {
    const double ms = std::chrono::duration<double, std::milli>(doneAt - beginAt).count();
    return engine::Format("[WSPerfStats] {0}, useTime: {1:F2}ms, useFrame: {2}", name, ms,
                          doneAtFrame - beginAtFrame);
}

} // namespace MirelFramework
