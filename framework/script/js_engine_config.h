#pragma once
// The developer's script-engine settings, placed on an object of the start scene: the debugger
// and the script heap's budget.

#include <cstdint>

#include "framework/singleton/singleton_behaviour.h"
#include "platform/engine/component.h"

namespace MirelFramework {

// Debugger port and wait flag that the build configuration offers the scripts; without this
// component they fall back to 5556 and no waiting. The script engine reads the heap budget when it
// creates a runtime; without this component the budget is 1024 MiB.
class JsEngineConfig : public engine::CloneableComponent<JsEngineConfig, SingletonBehaviour<JsEngineConfig>> {
public:
    // The port used when no component is present.
    static constexpr std::int32_t kDefaultPort = 5556;
    // The heap budget used when no component is present.
    static constexpr std::int32_t kDefaultHeapBudgetMB = 1024;

    JsEngineConfig() = default;
    JsEngineConfig(const JsEngineConfig&) = default;
    ~JsEngineConfig() override;

    // Port the script engine's debugger listens on.
    std::int32_t port = kDefaultPort;
    // Whether the script engine waits for a debugger before running.
    bool isWaitDebuger = false;
    // The script heap's budget in MiB: the collected heap plus the buffers its objects hold.
    std::int32_t heapBudgetMB = kDefaultHeapBudgetMB;
};

} // namespace MirelFramework
