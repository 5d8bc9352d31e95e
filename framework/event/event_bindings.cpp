// Script access to the event bus module and its life-cycle message.

#include "framework/event/default_event.h"
#include "framework/event/life_cycle_event.h"
#include "framework/pool/iref.h"
#include "platform/script/binding.h"

NIB_SCRIPT_BINDINGS(RegisterEventBindings) {
    using namespace MirelFramework;
    script::Enum<LifeCycleEventType>("MirelFramework.LifeCycleEventType")
        .Value("ApplicationPause", LifeCycleEventType::ApplicationPause)
        .Value("ApplicationResume", LifeCycleEventType::ApplicationResume)
        .Value("ApplicationLowMem", LifeCycleEventType::ApplicationLowMem)
        .Value("ApplicationExit", LifeCycleEventType::ApplicationExit);
    script::Class<LifeCycleEvent>("MirelFramework.LifeCycleEvent")
        .Base<IRef>()
        .Property("Type", &LifeCycleEvent::Type)
        .Method("OnRelease", &LifeCycleEvent::OnRelease);
    // Listeners are typed by native message classes, so scripts hear the bus through the
    // application context's life-cycle callback instead.
    script::Class<IMirelEvent>("MirelFramework.IMirelEvent").Base<IMirelModule>();
    script::Class<DefaultEvent>("MirelFramework.DefaultEvent").Base<MirelBaseModule>().Base<IMirelEvent>();
}
