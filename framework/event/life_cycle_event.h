#pragma once
// Application life-cycle messages, delivered at once through the event bus.

#include "framework/event/imirel_msg.h"
#include "platform/engine/enum_names.h"

namespace MirelFramework {

// The application change a LifeCycleEvent reports.
enum class LifeCycleEventType {
    ApplicationPause = 0,
    ApplicationResume = 1,
    ApplicationLowMem = 2,
    ApplicationExit = 3
};
NIB_ENUM_NAMES(LifeCycleEventType, ApplicationPause, ApplicationResume, ApplicationLowMem, ApplicationExit)

// One application life-cycle change.
class LifeCycleEvent : public IMirelMsg {
public:
    explicit LifeCycleEvent(LifeCycleEventType type) : type_(type) {}
    // The change this message reports.
    LifeCycleEventType Type() const { return type_; }
    // Keeps the type: a life-cycle message is made new for each change.
    void OnRelease() override {}

private:
    LifeCycleEventType type_;
};

} // namespace MirelFramework
