#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "sdk/api/event_args/ab_batch_test_event_args.h"
#include "sdk/api/event_args/ab_test_event_args.h"
#include "sdk/api/event_args/account_event_args.h"
#include "sdk/api/event_args/ad_event_args.h"
#include "sdk/api/event_args/add_favorites_event_args.h"
#include "sdk/api/event_args/age_limit_event_args.h"
#include "sdk/api/event_args/anti_addiction_event_args.h"
#include "sdk/api/event_args/anti_pop_up_event_args.h"
#include "sdk/api/event_args/audit_event_args.h"
#include "sdk/api/event_args/auth_event_args.h"
#include "sdk/api/event_args/auth_pop_up_event_args.h"
#include "sdk/api/event_args/bind_account_event_args.h"
#include "sdk/api/event_args/down_load_event_args.h"
#include "sdk/api/event_args/exit_event_args.h"
#include "sdk/api/event_args/get_channel_user_info_event_args.h"
#include "sdk/api/event_args/get_email_code_event_args.h"
#include "sdk/api/event_args/gps_info_event_args.h"
#include "sdk/api/event_args/ip_info_event_args.h"
#include "sdk/api/event_args/lifecycle_change_event_args.h"
#include "sdk/api/event_args/limit_notify_event_args.h"
#include "sdk/api/event_args/local_notification_event_args.h"
#include "sdk/api/event_args/mail_event_args.h"
#include "sdk/api/event_args/memory_usage_event_args.h"
#include "sdk/api/event_args/network_event_args.h"
#include "sdk/api/event_args/nfc_info_event_args.h"
#include "sdk/api/event_args/notify_event_args.h"
#include "sdk/api/event_args/open_web_event_args.h"
#include "sdk/api/event_args/permission_event_args.h"
#include "sdk/api/event_args/pin_event_args.h"
#include "sdk/api/event_args/qr_code_event_args.h"
#include "sdk/api/event_args/query_real_name_event_args.h"
#include "sdk/api/event_args/screen_recording_event_args.h"
#include "sdk/api/event_args/share_event_args.h"
#include "sdk/api/event_args/share_listener_event_args.h"
#include "sdk/api/event_args/un_bind_account_event_args.h"
#include "sdk/api/event_args/update_event_args.h"
#include "sdk/api/event_args/user_region_info_event_args.h"
#include "sdk/api/event_args/verified_event_args.h"
#include "sdk/api/event_args/verify_code_event_args.h"
#include "sdk/api/event_args/window_size_event_args.h"
#include "sdk/api/event_args/wy_battery_entity_event_args.h"
#include "sdk/api/event_args/wy_fetch_mobile_code_event_args.h"
#include "sdk/api/event_args/wy_headphones_event_args.h"
#include "sdk/api/event_args/wy_sdk_screenshot_event_args.h"
#include "sdk/api/events/result_event_table.h"
#include "sdk/api/events/sdk_event.h"

namespace WySdk::Api {

// The callback receiver on the scene object "WyGameSDK": turns each native JSON callback text into one
// typed event, raised at once with the receiver as sender. Native texts reach it only through the
// engine's message route "WyGameSDK"/"ForwardEvent", delivered on the main thread.
class WyGameSDK : public engine::Component {
public:
    // The scene object name and the message name of the native route.
    static constexpr const char* kObjectName = "WyGameSDK";
    static constexpr const char* kMethodName = "ForwardEvent";

    // The first receiver that woke, while it lives; nullptr otherwise.
    static WyGameSDK* Instance();

    // Parses one callback text and raises the event its "EventName" selects. Faulty texts are ignored
    // without a log line; an exception from a handler passes to the caller.
    void ForwardEvent(std::string_view eventInfo);

    // Events: the share listener, which "OnShareTimeLine" and "OnShareAppMessage" raise with the
    // callback name as ShareName, and every result event of the table.
    ResultEventList<ShareListenerEventArgs>& OnShareListener() { return OnShareListenerEvent; }
#define WYSDK_RECEIVER_EVENT_ACCESSOR(Name, Args, ...)                                                       \
    ResultEventList<Args>& Name() {                                                                          \
        return Name##Event;                                                                                  \
    }
    WYSDK_RESULT_EVENTS(WYSDK_RECEIVER_EVENT_ACCESSOR)
#undef WYSDK_RECEIVER_EVENT_ACCESSOR

protected:
    void Awake() override;

private:
    friend struct WyGameSDKDispatch;

    ResultEvent<ShareListenerEventArgs> OnShareListenerEvent;
#define WYSDK_RECEIVER_EVENT_LIST(Name, Args, ...) ResultEvent<Args> Name##Event;
    WYSDK_RESULT_EVENTS(WYSDK_RECEIVER_EVENT_LIST)
#undef WYSDK_RECEIVER_EVENT_LIST
};

} // namespace WySdk::Api
