#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"
#include "sdk/api/event_args/event_args.h"

namespace WySdk::Api {

// A share request from the platform (time line or app message).
struct ShareListenerEventArgs : EventArgs {
    std::string ShareName;
    std::string EventId;
    std::string EventData;
};
NIB_RECORD(ShareListenerEventArgs, ShareName, EventId, EventData)

} // namespace WySdk::Api
