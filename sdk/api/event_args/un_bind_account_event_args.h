#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"
#include "sdk/api/event_args/event_args.h"

namespace WySdk::Api {

// Result of unbinding the account.
struct UnBindAccountEventArgs : EventArgs {
    std::int32_t States = 0;
    std::string ErrMsg;
};
NIB_RECORD(UnBindAccountEventArgs, States, ErrMsg)

} // namespace WySdk::Api
