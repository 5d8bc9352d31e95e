// Script access to the script helpers.

#include "framework/script/vector_values.h"
#include "platform/engine/scene_object.h"
#include "platform/script/binding.h"
#include "shell/script/default_scroller_delegate.h"
#include "shell/script/device_util.h"
#include "shell/script/engine_object_extension.h"
#include "shell/script/fextension.h"
#include "shell/script/host_mem_cache.h"
#include "shell/script/perf_extension.h"
#include "shell/script/profiler_util.h"
#include "shell/script/scene_vibrate_unit.h"
#include "shell/script/string_cache.h"
#include "shell/script/vector4_list.h"

// Registers the helper classes under the names scripts use. A member whose C++ signature already
// suits scripts is bound by its pointer. A lambda stands in where an overload must be picked, a
// null must be caught or a return type must change.
NIB_SCRIPT_BINDINGS(RegisterScriptHelperBindings) {
    using namespace NibGame;
    // Get goes through a lambda that returns the text by value. Scripts thus receive their own
    // copy, not a reference into the cache's vector, which a later Register may move.
    script::Class<StringCache>("NibGame.StringCache")
        .StaticMethod("Register", &StringCache::Register)
        .StaticMethod("Get", [](std::int32_t i) { return StringCache::Get(i); });
    script::Class<HostMemCache>("NibGame.HostMemCache")
        .StaticMethod("Set", &HostMemCache::Set)
        .StaticMethod("Get", &HostMemCache::Get);
    // UseProfiler has only a getter because it is a compile-time constant. SampleEnable has both a
    // getter and a setter, and the setter writes the static that a process reset puts back to
    // true.
    script::Class<ProfilerUtil>("NibGame.ProfilerUtil")
        .StaticProperty("UseProfiler", [] { return ProfilerUtil::UseProfiler; })
        .StaticProperty(
            "SampleEnable", [] { return ProfilerUtil::SampleEnable; },
            [](bool on) { ProfilerUtil::SampleEnable = on; })
        .StaticMethod("Start", &ProfilerUtil::Start)
        .StaticMethod("StepEnd", &ProfilerUtil::StepEnd)
        .StaticMethod("End",
                      [](const std::string& name) {
                          // The native call gives a pointer to a class that is not bound here, so
                          // its result is dropped and scripts get a default-made script object
                          // instead. The lambda must keep returning a script value for calls such
                          // as End("load") to have a result.
                          ProfilerUtil::End(name);
                          return script::Object();
                      })
        .StaticMethod("Remove", &ProfilerUtil::Remove)
        .StaticMethod("Dump", &ProfilerUtil::Dump)
        .StaticMethod("Clear", &ProfilerUtil::Clear)
        .StaticMethod("BeginSample", &ProfilerUtil::BeginSample)
        .StaticMethod("EndSample", &ProfilerUtil::EndSample);
    script::Class<DeviceUtil>("NibGame.DeviceUtil")
        .StaticProperty("CpuTimerFrequency", &DeviceUtil::CpuTimerFrequency)
        .StaticProperty("GpuTimerFrequency", &DeviceUtil::GpuTimerFrequency)
        .StaticProperty("iOSGeneration", &DeviceUtil::iOSGeneration)
        .StaticProperty("iOSSystemVersion", &DeviceUtil::iOSSystemVersion)
        .StaticProperty("iOSLowPowerModeEnabled", &DeviceUtil::iOSLowPowerModeEnabled);
    // IsDone tells a real answer from the start value: Result reads -1 both before completion and
    // after a ping that ended with -1, so scripts that poll must check IsDone first.
    script::Class<PingTask>("NibGame.PingTask")
        .Property("IsDone", [](PingTask& t) { return t.IsDone(); })
        .Property("Result", &PingTask::Result)
        // A thenable: `await PerfExtension.Ping(url, secs)` gives the result.
        .Method("then", [](PingTask& t, script::Function<void(std::int32_t)> resolve) {
            // The script function is captured by value, so it is still held when the answer
            // arrives after this call has returned. On a task that is already done, resolve runs
            // inside this call.
            t.Then([resolve](std::int32_t result) { resolve(result); });
        });
    // BeginSample is registered twice under one name, once for a text and once for an integer id.
    // The lambdas pick the C++ overload, which a bare &PerfExtension::BeginSample could not do.
    // EndSample takes no name and serves both.
    script::Class<PerfExtension>("NibGame.PerfExtension")
        .StaticMethod("SetPhysicsFixedTimestep", &PerfExtension::SetPhysicsFixedTimestep)
        .StaticMethod("SetPhysicsMaxTimestep", &PerfExtension::SetPhysicsMaxTimestep)
        .StaticMethod("SetParticleMaxTimestep", &PerfExtension::SetParticleMaxTimestep)
        .StaticMethod("SetPhysicsAutoSimulation", &PerfExtension::SetPhysicsAutoSimulation)
        .StaticMethod("SetMainlightShadowmapResolution", &PerfExtension::SetMainlightShadowmapResolution)
        .StaticMethod("SetAdditionallightShadowmapResolution",
                      &PerfExtension::SetAdditionallightShadowmapResolution)
        .StaticMethod("GetMainlightShadowmapResolution", &PerfExtension::GetMainlightShadowmapResolution)
        .StaticMethod("GetAdditionallightShadowmapResolution",
                      &PerfExtension::GetAdditionallightShadowmapResolution)
        .StaticMethod("SetSpineMultiThreadEnable", &PerfExtension::SetSpineMultiThreadEnable)
        .StaticMethod("SetSpineGPUClipEnable", &PerfExtension::SetSpineGPUClipEnable)
        .StaticMethod("BeginSample", [](const std::string& name) { PerfExtension::BeginSample(name); })
        .StaticMethod("BeginSample", [](std::int32_t id) { PerfExtension::BeginSample(id); })
        .StaticMethod("EndSample", &PerfExtension::EndSample)
        .StaticMethod("Ping", &PerfExtension::Ping);
    // Data's lambda has a plain return type, so each read copies the whole vector: after three Add
    // calls a script gets a separate vector of three, and changes to it do not reach the list.
    // Scripts grow the list through Add. After Dispose the object belongs to the pool and may be
    // handed to another user by Create.
    script::Class<Vector4List>("NibGame.Vector4List")
        .StaticMethod("Create", &Vector4List::Create)
        .Method("Add", &Vector4List::Add)
        .Property("Count", &Vector4List::Count)
        .Property("Data", [](Vector4List& l) { return l.Data(); })
        .Method("Dispose", &Vector4List::Dispose);
    script::Class<EngineObjectExtension>("EngineObjectExtension")
        // Any engine object; one whose wrapper was released reads as no object.
        .StaticMethod("IsNull", [](engine::Ref<engine::Object> o) {
            // Unchecked passes on what the reference holds without insisting on a live object,
            // because finding out whether the object is gone is the purpose of this call.
            return EngineObjectExtension::IsNull(o.Unchecked());
        });
    script::Class<FExtension>("FExtension")
        .StaticMethod("SetLayer", [](engine::SceneObject* target, int layer) {
            // SetLayer takes a reference, so a null target must be stopped before it is
            // dereferenced. Such a call does nothing and raises no error.
            if (target != nullptr) {
                FExtension::SetLayer(*target, layer);
            }
        });
    script::Class<SceneVibrateUnit>("NibGame.SceneVibrateUnit")
        .Field("AHAPFile", &SceneVibrateUnit::AHAPFile)
        .Field("waveFormAsset", &SceneVibrateUnit::waveFormAsset);
    // The three fields are bound directly, so scripts read and write the C++ members themselves.
    script::Class<DefaultScrollerDelegateData>("DefaultScrollerDelegateData")
        .Field("scroller", &DefaultScrollerDelegateData::scroller)
        .Field("dataIndex", &DefaultScrollerDelegateData::dataIndex)
        .Field("cellIndex", &DefaultScrollerDelegateData::cellIndex);
    // The WhenGet methods and the get and on members are bound side by side under separate names.
    // The first are calls into C++, the others are fields of the delegate object that scripts may
    // read or replace.
    script::Class<DefaultScrollerDelegate>("DefaultScrollerDelegate")
        .Method("WhenGetNumberOfCells", &DefaultScrollerDelegate::WhenGetNumberOfCells)
        .Method("WhenGetCellViewSize", &DefaultScrollerDelegate::WhenGetCellViewSize)
        .Method("WhenGetCellView", &DefaultScrollerDelegate::WhenGetCellView)
        .Field("getNumberOfCells", &DefaultScrollerDelegate::getNumberOfCells)
        .Field("getCellViewSize", &DefaultScrollerDelegate::getCellViewSize)
        .Field("getCellView", &DefaultScrollerDelegate::getCellView)
        .Field("onCreateCellView", &DefaultScrollerDelegate::onCreateCellView)
        .Field("onRefreshCellView", &DefaultScrollerDelegate::onRefreshCellView)
        .Field("numberOfCells", &DefaultScrollerDelegate::numberOfCells)
        .Field("cellViewSize", &DefaultScrollerDelegate::cellViewSize)
        .Field("enhancedScrollerCellView", &DefaultScrollerDelegate::enhancedScrollerCellView);
    // Bound by name alone, with no members listed here, while the cell view below also exposes its
    // two indexes.
    script::Class<ui::RecyclingScroller>("ui.RecyclingScroller");
    script::Class<ui::RecyclingScrollerCellView>("ui.RecyclingScrollerCellView")
        .Field("dataIndex", &ui::RecyclingScrollerCellView::dataIndex)
        .Field("cellIndex", &ui::RecyclingScrollerCellView::cellIndex);
}
