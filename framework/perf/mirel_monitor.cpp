/*
 * Takes a snapshot of clock and script heap in Begin and subtracts it from a second one in End.
 * End leaves the snapshot in place, so it can be called again for a later reading from the same
 * start. ToString turns the result into one log line.
 */
#include "framework/perf/mirel_monitor.h"

#include <utility>

#include "framework/host/mirel_env.h"
#include "framework/script/ijs_engine.h"
#include "platform/engine/format.h"
#include "platform/engine/time.h"

namespace MirelFramework {
namespace {

// Each link from host to runtime may be null; a default HeapStats then stands in, so callers need
// no checks.
script::HeapStats ScriptHeap() {
    MirelEnv* env = MirelEnv::Instance;
    IJsEngine* js = env != nullptr ? env->GetModule<IJsEngine>() : nullptr;
    script::Runtime* runtime = js != nullptr ? js->JsEnv() : nullptr;
    return runtime != nullptr ? runtime->GetHeapStats() : script::HeapStats{};
}

} // namespace

std::string MonitorData::ToString() const {
    std::int64_t amount = 0;
    const char* unit = "B";
    // Growth of zero or less prints as 0B. Above that, 1000 prints as 1000B, 1001 as 1KB, 1000999
    // as 1000KB and 1001000 as 1MB, since the divisions drop the remainder.
    if (MemoryIncrement <= 0) {
        amount = 0;
    } else if (MemoryIncrement <= 1000) {
        amount = MemoryIncrement;
    } else if (MemoryIncrement < 1001000) {
        amount = MemoryIncrement / 1000;
        unit = "KB";
    } else {
        amount = MemoryIncrement / 1000000;
        unit = "MB";
    }
    return engine::Format("[Monitor][{0}] [Time][{1}] [GCAlloc][{2}{3}] [GCTimes][{4}]", Name, Elapsed,
                          amount, unit, GCCount);
}

void MirelMonitor::Begin(std::string name) {
    _monitorName = std::move(name);
    _monitorBeginTime = static_cast<float>(engine::Time::RealtimeSinceStartup());
    const script::HeapStats heap = ScriptHeap();
    _monitorBeginMemory = static_cast<std::int64_t>(heap.bytes);
    _monitorBeginGC = static_cast<std::int32_t>(heap.gcCount);
}

MonitorData MirelMonitor::End() const {
    const script::HeapStats heap = ScriptHeap();
    MonitorData data;
    data.Name = _monitorName;
    data.Elapsed = static_cast<float>(engine::Time::RealtimeSinceStartup()) - _monitorBeginTime;
    // The subtraction is signed: a heap going from 5000 to 3000 bytes gives -2000.
    data.MemoryIncrement = static_cast<std::int64_t>(heap.bytes) - _monitorBeginMemory;
    data.GCCount = static_cast<std::int32_t>(heap.gcCount) - _monitorBeginGC;
    return data;
}

} // namespace MirelFramework
