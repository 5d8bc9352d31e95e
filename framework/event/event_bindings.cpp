// Script access to the life-cycle message of the event bus.

#include "framework/event/life_cycle_event.h"
#include "framework/script/binding_anchors.h"
#include "platform/script/binding.h"

NIB_SCRIPT_BINDINGS(RegisterEventBindings) {
    using namespace MirelFramework;
    script::Enum<LifeCycleEventType>("MirelFramework.LifeCycleEventType")
        .Value("ApplicationPause", LifeCycleEventType::ApplicationPause)
        .Value("ApplicationResume", LifeCycleEventType::ApplicationResume)
        .Value("ApplicationLowMem", LifeCycleEventType::ApplicationLowMem)
        .Value("ApplicationExit", LifeCycleEventType::ApplicationExit);
    script::Class<LifeCycleEvent>("MirelFramework.LifeCycleEvent")
        .Property("Type", &LifeCycleEvent::Type)
        .Method("OnRelease", &LifeCycleEvent::OnRelease);
}

namespace MirelFramework::BindingAnchors {
void Event() {}
} // namespace MirelFramework::BindingAnchors
