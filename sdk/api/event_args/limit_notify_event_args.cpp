/*
 * Turns limit-notice JSON text into an optional record by handing it to the ReadRecordText reader.
 */
#include "sdk/api/event_args/limit_notify_event_args.h"

#include "sdk/api/records/record_text.h"

namespace WySdk::Api {

std::optional<WyLimitNotifyInfo> LimitNotifyEventArgs::GetNotifyInfo(std::string_view text) {
    return ReadRecordText<WyLimitNotifyInfo>(text, "WyLimitNotifyInfo");
}

} // namespace WySdk::Api
