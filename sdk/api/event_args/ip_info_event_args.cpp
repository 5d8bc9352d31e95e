/*
 * Reads the IP location record from JSON text, leaving the parsing and its errors to
 * ReadRecordText.
 */
#include "sdk/api/event_args/ip_info_event_args.h"

#include "sdk/api/records/record_text.h"

namespace WySdk::Api {

std::optional<WyIpInfo> IpInfoEventArgs::GetWyIpInfo(std::string_view text) {
    return ReadRecordText<WyIpInfo>(text, "WyIpInfo");
}

} // namespace WySdk::Api
