#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"
#include "sdk/api/event_args/event_args.h"

namespace WySdk::Api {

// Result of the bound e-mail query.
struct MailEventArgs : EventArgs {
    std::int32_t States = 0;
    std::string Message;
    std::string Mail;
};
NIB_RECORD(MailEventArgs, States, Message, Mail)

} // namespace WySdk::Api
