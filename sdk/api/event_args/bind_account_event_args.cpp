/*
 * Reads the user record of an account binding through the same WyUserInfo reader call that
 * AccountEventArgs uses.
 */
#include "sdk/api/event_args/bind_account_event_args.h"

#include "sdk/api/records/record_text.h"

namespace WySdk::Api {

std::optional<WyUserInfo> BindAccountEventArgs::GetWyUserInfo(std::string_view text) {
    return ReadRecordText<WyUserInfo>(text, "WyUserInfo");
}

} // namespace WySdk::Api
