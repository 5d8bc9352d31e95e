#pragma once

#include <string>

#include "sdk/api/events/sdk_event.h"
#include "sdk/api/records/wy_share_info.h"

namespace WySdk::Api {

// The contract's share listener: handlers take a share name and an event-data object and return the
// share to make; raising gives the last handler's answer.
using ShareListenerEvent = SdkEvent<WyShareInfo(const std::string& shareName, const void* eventData)>;
using ShareListenerEventList = SdkEventList<WyShareInfo(const std::string& shareName, const void* eventData)>;

} // namespace WySdk::Api
