/*
 * Starts the SDK, passes its events to one replaceable handler and sends analytics events. Init
 * subscribes a forwarder for each event; each forwarder calls HandleClientEvent, which looks up
 * the current handler when the event arrives. The handler, the subscription flag and the time of
 * the last load step share one process-wide state, which a process reset clears. Analytics fields
 * travel either in a map built on the spot or in a pooled DcInfo that must go back to its pool.
 */
#include "shell/sdk/sdk_manager.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "framework/pool/mirel_ref.h"
#include "platform/engine/errors.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/process_state.h"
#include "platform/engine/time.h"
#include "sdk/api/log_service.h"
#include "sdk/api/sdk_client.h"

namespace NibGame {
namespace {

struct ManagerState {
    SDKManager::SdkEventHandler handler;
    bool subscribed = false;
    // Real time of the previous load step; none before the first.
    std::optional<double> lastLoadStepTime;
};

// Never destroyed: a late SDK event during static shutdown still finds the state.
ManagerState& State() {
    static auto* state = new ManagerState;
    return *state;
}

// Turns seconds into whole milliseconds, cutting off any fraction: 1.5 gives 1500 and 0.0004 gives
// 0. The negated test sends NaN to 0 along with zero and negative spans.
std::int32_t IntervalMs(double seconds) {
    const double ms = seconds * 1000.0;
    if (!(ms > 0.0)) {
        return 0;
    }
    // The cap comes before the cast because converting a double beyond the int32 range is
    // undefined. Spans over about 24.8 days all report 2147483647.
    return static_cast<std::int32_t>(
        std::min(ms, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

} // namespace

std::shared_ptr<DcInfo> DcInfo::create() {
    auto info = MirelFramework::MirelRef::Spawn<DcInfo>();
    // A record that has been through OnRelease still carries the released mark. Without this line
    // Add would ignore every field and Dispose would refuse to return the record.
    info->_released = false;
    return info;
}

void DcInfo::Add(const std::string& key, const std::string& val) {
    if (_released) {
        engine::Log::Warning("DcInfo.Add: the record was disposed; the field \"" + key + "\" is ignored");
        return;
    }
    // A repeated key is refused and the first value stays; nothing is overwritten.
    if (_data.find(key) != _data.end()) {
        throw engine::ArgumentError("DcInfo.Add: an entry with the key \"" + key + "\" is already present");
    }
    _data.emplace(key, std::string(val));
}

void DcInfo::Dispose() {
    if (_released) {
        engine::Log::Warning("DcInfo.Dispose: the record was disposed already");
        return;
    }
    // shared_from_this needs a record owned by a shared_ptr, as those from create are.
    MirelFramework::MirelRef::Release(shared_from_this());
}

WySdk::Api::SdkClient& SDKManager::sdkClient() {
    return WySdk::Api::SdkClient::Instance();
}

const SDKManager::SdkEventHandler& SDKManager::sdkEventHandlerDelegate() {
    return State().handler;
}

void SDKManager::SetSdkEventHandlerDelegate(SdkEventHandler handler) {
    State().handler = std::move(handler);
}

void SDKManager::Init() {
    WySdk::Api::LogService::SetCollectWaring(true);
    WySdk::Api::SdkClient& client = sdkClient();
    // Comes before the subscription check, so this call and the warning switch above run on every
    // Init.
    client.InitDc("");
    // Init runs twice in a cold start; a second set of forwarders would deliver every event twice.
    if (std::exchange(State().subscribed, true)) {
        return;
    }
    // Each forwarder drops the sender and hands its row's number with the arguments to the handler.
    const auto Forward = [](auto& event, SDKEventType type) {
        // The type is captured by value because the forwarder outlives Init. The generic args
        // parameter lets one lambda serve events with different argument classes.
        event.Subscribe([type](WySdk::Api::Sender, const auto& args) { HandleClientEvent(type, args); });
    };
    Forward(client.OnLogin(), SDKEventType::OnLogin);
    Forward(client.OnGetVarifiedInfo(), SDKEventType::OnGetVarifiedInfo);
    Forward(client.OnLimitNotify(), SDKEventType::OnLimitNotify);
    Forward(client.OnLogout(), SDKEventType::OnLogout);
    Forward(client.OnOpenWebResult(), SDKEventType::OnOpenWebResult);
    Forward(client.OnBindAccount(), SDKEventType::OnBind);
    Forward(client.OnAuthPopUpResult(), SDKEventType::OnAuthPopUpResult);
    Forward(client.OnAuthResult(), SDKEventType::OnAuthResult);
    Forward(client.OnABBatchTestResult(), SDKEventType::OnABTestBatchResult);
    Forward(client.OnRequestPermissionResult(), SDKEventType::OnRequestPermissionResult);
    Forward(client.OnReportUserAgeResult(), SDKEventType::OnReportUserAgeResult);
    Forward(client.OnFetchUserRegionInfoResult(), SDKEventType::OnFetchUserRegionInfoResult);
    Forward(client.OnBatteryEntityDidChangeResult(), SDKEventType::OnBatteryEntityDidChangeResult);
}

// The first call reports 0. With calls at 2.0 and 3.5 seconds, the second reports 1500. One clock
// reading ends this interval and starts the next, so no time falls between steps.
void SDKManager::DCLoadStep(std::int32_t load_step) {
    const double now = engine::Time::RealtimeSinceStartup();
    auto& last = State().lastLoadStepTime;
    const std::int32_t interval = last ? IntervalMs(now - *last) : 0;
    last = now;
    WySdk::Api::TextMap fields;
    fields.emplace("load_step", engine::ToText(load_step));
    fields.emplace("load_interval_step", engine::ToText(interval));
    sdkClient().DC("app_lifecycle", fields);
}

// Uses the same event and field names as DCLoadStep, but neither reads nor changes the stored step
// time.
void SDKManager::LifeCycleDc(std::int32_t type, float interval) {
    WySdk::Api::TextMap fields;
    fields.emplace("load_step", engine::ToText(type));
    fields.emplace("load_interval_step", engine::ToText(interval));
    sdkClient().DC("app_lifecycle", fields);
}

void SDKManager::DC(const std::string& ac_type, const std::string& key, const std::string& value) {
    const std::shared_ptr<DcInfo> info = DcInfo::create();
    // Returns the record on every way out, including an exception from the send. It holds a
    // reference to info, which is declared earlier and so is destroyed later.
    struct ReleaseOnExit {
        const std::shared_ptr<DcInfo>& info;
        ~ReleaseOnExit() { MirelFramework::MirelRef::Release(info); }
    } release{info};
    info->Add(key, value);
    sdkClient().DC(ac_type, info->Data());
}

void SDKManager::DC(const std::string& ac_type, const DcInfo& info) {
    sdkClient().DC(ac_type, info.Data());
}

std::shared_ptr<WySdk::Api::WySubmitUserInfo> SDKManager::GetEmptyWySubmitUserInfo() {
    return std::make_shared<WySdk::Api::WySubmitUserInfo>();
}

std::shared_ptr<WySdk::Api::WyAuthPopUpInfo> SDKManager::GetWyAuthPopUpInfo() {
    return std::make_shared<WySdk::Api::WyAuthPopUpInfo>();
}

// An event that arrives while no handler is set is dropped, not queued.
void SDKManager::HandleClientEvent(SDKEventType type, const std::shared_ptr<WySdk::Api::EventArgs>& msg) {
    if (const auto& handler = State().handler) {
        handler(type, msg);
    }
}

NIB_PROCESS_RESET(engine::ResetStage::State, [] {
    ManagerState& state = State();
    state.handler = nullptr;
    // Lets the next Init subscribe the forwarders again.
    state.subscribed = false;
    state.lastLoadStepTime.reset();
})

} // namespace NibGame
