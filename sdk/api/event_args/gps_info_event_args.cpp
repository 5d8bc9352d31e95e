/*
 * Reads the location record from JSON text by passing it to ReadRecordText with the record's type
 * name.
 */
#include "sdk/api/event_args/gps_info_event_args.h"

#include "sdk/api/records/record_text.h"

namespace WySdk::Api {

std::optional<WyGpsInfo> GpsInfoEventArgs::GetWyGpsInfo(std::string_view text) {
    return ReadRecordText<WyGpsInfo>(text, "WyGpsInfo");
}

} // namespace WySdk::Api
