/*
 * Reads a single A/B test record by handing the JSON text and the record's type name to
 * ReadRecordText.
 */
#include "sdk/api/event_args/ab_test_event_args.h"

#include "sdk/api/records/record_text.h"

namespace WySdk::Api {

std::optional<WyABTestResultInfo> ABTestEventArgs::GetABTestInfo(std::string_view text) {
    return ReadRecordText<WyABTestResultInfo>(text, "WyABTestResultInfo");
}

} // namespace WySdk::Api
