// Script access to the performance module and the debug panel.

#include <functional>
#include <string>

#include "framework/perf/debug_pannel.h"
#include "framework/perf/default_perf.h"
#include "platform/script/binding.h"

NIB_SCRIPT_BINDINGS(RegisterPerfBindings) {
    using MirelFramework::DebugPannel;
    using MirelFramework::DebugType;
    using MirelFramework::DefaultPerf;
    script::Class<DefaultPerf>("MirelFramework.DefaultPerf")
        .Property("ModuleName", [](DefaultPerf& p) { return p.ModuleName(); })
        .Property("FPSCount", [](DefaultPerf& p) { return p.FPSCount(); })
        .Property(
            "IsShowFPS", [](DefaultPerf& p) { return p.IsShowFPS(); },
            [](DefaultPerf& p, bool show) { p.SetIsShowFPS(show); })
        .Method("EnableFrameTime", [](DefaultPerf& p, bool isEnable) { p.EnableFrameTime(isEnable); })
        .Property(
            "IsShowFrameTiming", [](DefaultPerf& p) { return p.IsShowFrameTiming(); },
            [](DefaultPerf& p, bool show) { p.SetIsShowFrameTiming(show); })
        .Property("IsFrameTimeReady", [](DefaultPerf& p) { return p.IsFrameTimeReady(); })
        .Property("CPUFrameTime", [](DefaultPerf& p) { return p.CPUFrameTime(); })
        .Property("GPUFrameTime", [](DefaultPerf& p) { return p.GPUFrameTime(); })
        .Method("GCCollect", [](DefaultPerf& p) { p.GCCollect(); });
    script::Enum<DebugType>("MirelFramework.DebugType")
        .Value("Button", DebugType::Button)
        .Value("Toggle", DebugType::Toggle);
    script::Class<DebugPannel>("MirelFramework.DebugPannel")
        .Method("Register", [](DebugPannel& p, const std::string& title, std::function<void(bool)> onClick,
                               DebugType type) { p.Register(title, std::move(onClick), type); })
        .Method("Init", [](DebugPannel& p, float width, float height) { p.Init(width, height); })
        .Method("OnMenuClick", [](DebugPannel& p) { p.OnMenuClick(); })
        .Method("CloseMenu", [](DebugPannel& p) { p.CloseMenu(); });
}
