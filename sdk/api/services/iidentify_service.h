/*
 * Abstract contract for checking who the player is and recording consent. The bool queries answer
 * at once, while verification and real-name requests return void and leave their outcome to the
 * events. Dialog and limit data travel in records passed by const reference, so an implementation
 * that needs them after the call must keep a copy.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/api/event_args/anti_pop_up_event_args.h"
#include "sdk/api/event_args/auth_event_args.h"
#include "sdk/api/event_args/auth_pop_up_event_args.h"
#include "sdk/api/event_args/limit_notify_event_args.h"
#include "sdk/api/event_args/query_real_name_event_args.h"
#include "sdk/api/event_args/verified_event_args.h"
#include "sdk/api/events/result_event_table.h"
#include "sdk/api/events/sdk_event.h"
#include "sdk/api/records/wy_auth_pop_up_info.h"
#include "sdk/api/records/wy_limit_notify_info.h"

namespace WySdk::Api {

// Identity verification, real-name checks and the consent dialog.
class IIdentifyService {
public:
    virtual ~IIdentifyService() = default;

    WYSDK_IDENTIFY_SERVICE_EVENTS(WYSDK_PURE_EVENT_ACCESSOR)

    virtual void GetVerifiedInfo() = 0;
    virtual void QueryRealName() = 0;
    virtual void StartingRealNameVerification(const std::string& name, const std::string& idCard) = 0;
    virtual void ReportAntiAddict(const WyLimitNotifyInfo& limitNotifyInfo) = 0;
    virtual bool HasChannelVerified() = 0;
    virtual bool HasPrivacyDialog() = 0;
    // Two adjacent bools that are easy to swap: the first is the player's answer, the second
    // whether to show the panel.
    virtual void SetConsent(bool agree, bool showPanel) = 0;
    virtual void ShowAuthDialog(const WyAuthPopUpInfo& popUpInfo) = 0;
};

} // namespace WySdk::Api
