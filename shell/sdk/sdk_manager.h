#pragma once
// The game's bridge between the SDK facade and the scripts: start-up of the SDK, one script handler
// for the forwarded SDK events, and the analytics calls of the load states. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/pool/iref.h"
#include "sdk/api/event_args/event_args.h"
#include "sdk/api/records/wy_auth_pop_up_info.h"
#include "sdk/api/records/wy_submit_user_info.h"
#include "sdk/api/text_map.h"

namespace WySdk::Api {
class SdkClient;
}

namespace NibGame {

// The SDK events forwarded to the script handler, by number (3 to 6 are unused).
enum class SDKEventType : std::int32_t {
    OnLogin = 0,
    OnGetVarifiedInfo = 1,
    OnLimitNotify = 2,
    OnLogout = 7,
    OnOpenWebResult = 8,
    OnBind = 9,
    OnAuthPopUpResult = 10,
    OnAuthResult = 11,
    OnABTestBatchResult = 12,
    OnRequestPermissionResult = 13,
    OnReportUserAgeResult = 14,
    OnFetchUserRegionInfoResult = 15,
    OnBatteryEntityDidChangeResult = 16,
};

// A pooled text-to-text map of analytics fields.
class DcInfo final : public MirelFramework::IRef, public std::enable_shared_from_this<DcInfo> {
public:
    // A record from its pool, with an empty map.
    static std::shared_ptr<DcInfo> create();

    // Adds one field. Throws engine::ArgumentError when key is already present. A record already
    // back in its pool keeps nothing (a warning), so no field reaches its next user.
    void Add(const std::string& key, const std::string& val);
    // Returns the record to its pool; a record already back in its pool is left alone (a warning).
    void Dispose();
    // The fields in insertion order.
    const WySdk::Api::TextMap& Data() const { return _data; }

    void OnRelease() override {
        _data.clear();
        _released = true;
    }

private:
    WySdk::Api::TextMap _data;
    bool _released = false; // back in the pool until create() hands it out again
};

// Static bridge between the facade and the scripts.
class SDKManager {
public:
    // The script handler: the event's number and its argument object (the class its row names).
    using SdkEventHandler = std::function<void(SDKEventType, const std::shared_ptr<WySdk::Api::EventArgs>&)>;

    SDKManager() = default;

    // The facade's process-wide instance.
    static WySdk::Api::SdkClient& sdkClient();

    // The handler installed by the scripts; empty until set.
    static const SdkEventHandler& sdkEventHandlerDelegate();
    static void SetSdkEventHandlerDelegate(SdkEventHandler handler);

    // Turns on warning reports, starts analytics and subscribes the event forwarders (once per process).
    static void Init();
    // Reports a start-up load step with the milliseconds since the previous one (0 for the first).
    static void DCLoadStep(std::int32_t load_step);
    // Reports "app_lifecycle" with the given step type and interval as they are.
    static void LifeCycleDc(std::int32_t type, float interval);
    // Sends one analytics event with one field through a pooled record.
    static void DC(const std::string& ac_type, const std::string& key, const std::string& value);
    // Sends one analytics event with the record's fields; the caller keeps the record.
    static void DC(const std::string& ac_type, const DcInfo& info);

    // Fresh, empty records for the scripts to fill.
    static std::shared_ptr<WySdk::Api::WySubmitUserInfo> GetEmptyWySubmitUserInfo();
    static std::shared_ptr<WySdk::Api::WyAuthPopUpInfo> GetWyAuthPopUpInfo();

private:
    static void HandleClientEvent(SDKEventType type, const std::shared_ptr<WySdk::Api::EventArgs>& msg);
};

} // namespace NibGame
