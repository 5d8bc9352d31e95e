/*
 * Declares the contract a platform client fulfils for protecting minors. The requests all return
 * void, so a caller learns nothing about success from the call itself and has to look to the
 * events declared alongside them.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/api/event_args/age_limit_event_args.h"
#include "sdk/api/event_args/anti_addiction_event_args.h"
#include "sdk/api/event_args/get_email_code_event_args.h"
#include "sdk/api/event_args/mail_event_args.h"
#include "sdk/api/event_args/pin_event_args.h"
#include "sdk/api/event_args/user_region_info_event_args.h"
#include "sdk/api/events/result_event_table.h"
#include "sdk/api/events/sdk_event.h"

namespace WySdk::Api {

// Minor protection: e-mail codes, PIN, mail, age limits and region.
class IAntiAddictionService {
public:
    virtual ~IAntiAddictionService() = default;

    WYSDK_ANTI_ADDICTION_SERVICE_EVENTS(WYSDK_PURE_EVENT_ACCESSOR)

    virtual void GetEmailCode(const std::string& email) = 0;
    // All three arguments are strings, so the compiler cannot catch a wrong order: email, then
    // code, then PIN.
    virtual void SavePin(const std::string& email, const std::string& code, const std::string& pin) = 0;
    virtual void VerifyPin(const std::string& pin) = 0;
    // Here the code comes first and the new PIN second.
    virtual void ResetPin(const std::string& code, const std::string& newPin) = 0;
    virtual void GetMail() = 0;
    virtual void QueryAgeLimitInfo() = 0;
    virtual void ReportUserAge(std::int32_t age) = 0;
    virtual void FetchUserRegionInfo(bool isRemote) = 0;
};

} // namespace WySdk::Api
