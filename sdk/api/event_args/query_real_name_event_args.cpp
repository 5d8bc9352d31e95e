/*
 * Turns pop-up JSON text into an optional record through ReadRecordText, passing the record's name
 * along as text.
 */
#include "sdk/api/event_args/query_real_name_event_args.h"

#include "sdk/api/records/record_text.h"

namespace WySdk::Api {

std::optional<RealNamePopupInfo> QueryRealNameEventArgs::GetPopupInfo(std::string_view text) {
    return ReadRecordText<RealNamePopupInfo>(text, "RealNamePopupInfo");
}

} // namespace WySdk::Api
