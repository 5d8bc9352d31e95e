// Script access to the performance module and the debug panel.

#include <functional>
#include <string>

#include "framework/perf/debug_pannel.h"
#include "framework/perf/default_perf.h"
#include "platform/script/binding.h"

// Registers the script names of the module interface, its implementation, the button kind and the
// panel; scripts depend on these strings, so renaming one breaks its callers.
NIB_SCRIPT_BINDINGS(RegisterPerfBindings) {
    using MirelFramework::DebugPannel;
    using MirelFramework::DebugType;
    using MirelFramework::DefaultPerf;
    using MirelFramework::IMirelPerf;
    // A property given one accessor is read-only, one given two is also writable. Writing
    // IsShowFrameTiming has an effect only after EnableFrameTime(true) has made a sampler.
    script::Class<IMirelPerf>("MirelFramework.IMirelPerf")
        .Base<MirelFramework::IMirelModule>()
        .Property("FPSCount", &IMirelPerf::FPSCount)
        .Property("IsShowFPS", &IMirelPerf::IsShowFPS, &IMirelPerf::SetIsShowFPS)
        .Method("EnableFrameTime", &IMirelPerf::EnableFrameTime)
        .Property("IsShowFrameTiming", &IMirelPerf::IsShowFrameTiming, &IMirelPerf::SetIsShowFrameTiming)
        .Property("IsFrameTimeReady", &IMirelPerf::IsFrameTimeReady)
        .Property("CPUFrameTime", &IMirelPerf::CPUFrameTime)
        .Property("GPUFrameTime", &IMirelPerf::GPUFrameTime)
        .Method("GCCollect", &IMirelPerf::GCCollect);
    // Adds no members of its own; what scripts can call comes from the two bases.
    script::Class<DefaultPerf>("MirelFramework.DefaultPerf")
        .Base<MirelFramework::MirelBaseModule>()
        .Base<IMirelPerf>();
    script::Enum<DebugType>("MirelFramework.DebugType")
        .Value("Button", DebugType::Button)
        .Value("Toggle", DebugType::Toggle);
    // The lambdas fix the argument list each script method takes and return nothing to the script.
    // Register takes its callback by value and moves it on to the panel.
    script::Class<DebugPannel>("MirelFramework.DebugPannel")
        .Method("Register", [](DebugPannel& p, const std::string& title, std::function<void(bool)> onClick,
                               DebugType type) { p.Register(title, std::move(onClick), type); })
        .Method("Init", [](DebugPannel& p, float width, float height) { p.Init(width, height); })
        .Method("OnMenuClick", [](DebugPannel& p) { p.OnMenuClick(); })
        .Method("CloseMenu", [](DebugPannel& p) { p.CloseMenu(); });
}
