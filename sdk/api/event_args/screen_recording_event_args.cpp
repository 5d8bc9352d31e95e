/*
 * Parses recording-result JSON text into an optional record.
 */
#include "sdk/api/event_args/screen_recording_event_args.h"

#include "sdk/api/records/record_text.h"

namespace WySdk::Api {

std::optional<::WySdk::Api::RecordVideoResult>
ScreenRecordingEventArgs::GetRecordVideoResult(std::string_view text) {
    // Unqualified, RecordVideoResult would name the data member here, not the type.
    return ReadRecordText<::WySdk::Api::RecordVideoResult>(text, "RecordVideoResult");
}

} // namespace WySdk::Api
