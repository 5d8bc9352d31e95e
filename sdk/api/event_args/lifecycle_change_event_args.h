#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"
#include "sdk/api/event_args/event_args.h"

namespace WySdk::Api {

// The application moved to the foreground or the background.
struct LifecycleChangeEventArgs : EventArgs {
    bool IsForeground = false;
    std::string ExtraParam;
};
NIB_RECORD(LifecycleChangeEventArgs, IsForeground, ExtraParam)

} // namespace WySdk::Api
