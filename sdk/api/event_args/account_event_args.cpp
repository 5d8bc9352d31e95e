/*
 * Reads the user record of an account event by passing its JSON text on to ReadRecordText.
 */
#include "sdk/api/event_args/account_event_args.h"

#include "sdk/api/records/record_text.h"

namespace WySdk::Api {

std::optional<WyUserInfo> AccountEventArgs::GetWyUserInfo(std::string_view text) {
    return ReadRecordText<WyUserInfo>(text, "WyUserInfo");
}

} // namespace WySdk::Api
