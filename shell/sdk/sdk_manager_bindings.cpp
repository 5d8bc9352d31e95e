// Script access to the SDK manager and its pooled analytics record. The script handler receives the
// event's number and its argument object as the bound class of that event's row.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/script/binding.h"
#include "sdk/api/event_args/ab_batch_test_event_args.h"
#include "sdk/api/event_args/account_event_args.h"
#include "sdk/api/event_args/age_limit_event_args.h"
#include "sdk/api/event_args/auth_event_args.h"
#include "sdk/api/event_args/auth_pop_up_event_args.h"
#include "sdk/api/event_args/bind_account_event_args.h"
#include "sdk/api/event_args/limit_notify_event_args.h"
#include "sdk/api/event_args/open_web_event_args.h"
#include "sdk/api/event_args/permission_event_args.h"
#include "sdk/api/event_args/user_region_info_event_args.h"
#include "sdk/api/event_args/verified_event_args.h"
#include "sdk/api/event_args/wy_battery_entity_event_args.h"
#include "sdk/api/sdk_client.h"
#include "shell/sdk/sdk_manager.h"

namespace NibGame {

namespace {

using ScriptHandlerFn = script::Function<void(SDKEventType)>;

// The native handler standing for a script function.
struct ScriptHandler {
    // Kept with a short signature that is never called in this struct; Call uses its handle to
    // build a function with the full argument list.
    ScriptHandlerFn fn;

    // Calls the script function with msg typed as T, so that the script sees the members bound for
    // that class and not just the EventArgs base.
    template <class T> void Call(SDKEventType type, const std::shared_ptr<WySdk::Api::EventArgs>& msg) const {
        script::Function<void(SDKEventType, std::shared_ptr<T>)> typed(fn.GetHandle());
        // The cast is not checked at run time: T must be the class the event really carries, or
        // the behaviour is undefined. A null msg stays null and still reaches the script.
        typed(type, std::static_pointer_cast<T>(msg));
    }

    // Picks the argument class from the event's number. For example, OnBind arrives as number 9
    // and its msg is passed as BindAccountEventArgs. There is no default branch, so a number
    // without a case calls nothing. A new event therefore needs a case here, besides its enum
    // value, its forwarder in SDKManager::Init and its name in the script enum below.
    void operator()(SDKEventType type, const std::shared_ptr<WySdk::Api::EventArgs>& msg) const {
        using namespace WySdk::Api;
        switch (type) {
        // Login and logout carry the same argument class; the script tells them apart by the
        // number, 0 or 7.
        case SDKEventType::OnLogin:
        case SDKEventType::OnLogout:
            return Call<AccountEventArgs>(type, msg);
        case SDKEventType::OnGetVarifiedInfo:
            return Call<VerifiedEventArgs>(type, msg);
        case SDKEventType::OnLimitNotify:
            return Call<LimitNotifyEventArgs>(type, msg);
        case SDKEventType::OnOpenWebResult:
            return Call<OpenWebEventArgs>(type, msg);
        case SDKEventType::OnBind:
            return Call<BindAccountEventArgs>(type, msg);
        case SDKEventType::OnAuthPopUpResult:
            return Call<AuthPopUpEventArgs>(type, msg);
        case SDKEventType::OnAuthResult:
            return Call<AuthEventArgs>(type, msg);
        case SDKEventType::OnABTestBatchResult:
            return Call<ABBatchTestEventArgs>(type, msg);
        case SDKEventType::OnRequestPermissionResult:
            return Call<PermissionEventArgs>(type, msg);
        case SDKEventType::OnReportUserAgeResult:
            return Call<AgeLimitEventArgs>(type, msg);
        case SDKEventType::OnFetchUserRegionInfoResult:
            return Call<UserRegionInfoEventArgs>(type, msg);
        case SDKEventType::OnBatteryEntityDidChangeResult:
            return Call<WyBatteryEntityEventArgs>(type, msg);
        }
    }
};

// Gives scripts back the function they installed, not the native wrapper around it.
ScriptHandlerFn CurrentScriptHandler() {
    // target returns null when the std::function is empty or holds some other callable, so a
    // handler set from C++ reads as an empty script function.
    const auto* handler = SDKManager::sdkEventHandlerDelegate().target<ScriptHandler>();
    return handler != nullptr ? handler->fn : ScriptHandlerFn();
}

void SetScriptHandler(const ScriptHandlerFn& fn) {
    // An empty script function must clear the handler. Wrapped in a ScriptHandler it would make a
    // std::function that counts as set, and HandleClientEvent would then call through to an empty
    // function.
    if (!fn) {
        SDKManager::SetSdkEventHandlerDelegate(nullptr);
        return;
    }
    SDKManager::SetSdkEventHandlerDelegate(ScriptHandler{fn});
}

} // namespace
} // namespace NibGame

// Exposes the event numbers, the pooled record and the manager. Scripts normally set
// sdkEventHandlerDelegate before the events they need arrive, since earlier ones are not kept.
NIB_SCRIPT_BINDINGS(RegisterSdkManagerBindings) {
    using namespace NibGame;
    using Text = const std::string&;
    script::Enum<SDKEventType>("NibGame.SDKEventType")
        .Value("OnLogin", SDKEventType::OnLogin)
        .Value("OnGetVarifiedInfo", SDKEventType::OnGetVarifiedInfo)
        .Value("OnLimitNotify", SDKEventType::OnLimitNotify)
        .Value("OnLogout", SDKEventType::OnLogout)
        .Value("OnOpenWebResult", SDKEventType::OnOpenWebResult)
        .Value("OnBind", SDKEventType::OnBind)
        .Value("OnAuthPopUpResult", SDKEventType::OnAuthPopUpResult)
        .Value("OnAuthResult", SDKEventType::OnAuthResult)
        .Value("OnABTestBatchResult", SDKEventType::OnABTestBatchResult)
        .Value("OnRequestPermissionResult", SDKEventType::OnRequestPermissionResult)
        .Value("OnReportUserAgeResult", SDKEventType::OnReportUserAgeResult)
        .Value("OnFetchUserRegionInfoResult", SDKEventType::OnFetchUserRegionInfoResult)
        .Value("OnBatteryEntityDidChangeResult", SDKEventType::OnBatteryEntityDidChangeResult);
    // Data is not bound, so through this class scripts can fill a record but not read it back. A
    // record from create is theirs to Dispose after sending it.
    script::Class<DcInfo>("NibGame.DcInfo")
        .StaticMethod("create", &DcInfo::create)
        .Method("Add", [](DcInfo& info, Text key, Text val) { info.Add(key, val); })
        .Method("Dispose", [](DcInfo& info) { info.Dispose(); });
    // sdkClient is returned as a pointer, so scripts work on the one process-wide instance. The
    // handler property reads through CurrentScriptHandler and writes through SetScriptHandler,
    // which keeps the wrapper out of sight. DC has two forms: three texts send a single field,
    // while a text and a record send all the record's fields.
    script::Class<SDKManager>("NibGame.SDKManager")
        .Constructor<>()
        .StaticProperty("sdkClient", [] { return &SDKManager::sdkClient(); })
        .StaticProperty("sdkEventHandlerDelegate", CurrentScriptHandler, SetScriptHandler)
        .StaticMethod("Init", &SDKManager::Init)
        .StaticMethod("DCLoadStep", &SDKManager::DCLoadStep)
        .StaticMethod("LifeCycleDc", &SDKManager::LifeCycleDc)
        .StaticMethod("DC", [](Text acType, Text key, Text value) { SDKManager::DC(acType, key, value); })
        .StaticMethod("DC",
                      [](Text acType, const std::shared_ptr<DcInfo>& info) {
                          // A null record sends nothing, not even an event without fields. A valid
                          // one stays with the script, since this form of DC does not release it.
                          if (info) {
                              SDKManager::DC(acType, *info);
                          }
                      })
        .StaticMethod("GetEmptyWySubmitUserInfo", &SDKManager::GetEmptyWySubmitUserInfo)
        .StaticMethod("GetWyAuthPopUpInfo", &SDKManager::GetWyAuthPopUpInfo);
}
