/*
 * Turns native JSON callback texts into at most one typed event each. A text comes in through the
 * native route at DeliverToReceiver, which looks up the live receiver by object name and passes it
 * to ForwardEvent. That method parses the text, finds the table entry for its EventName and calls
 * it; the entry builds the argument object with the Read specialisation of its class and raises
 * the event before returning. The shared state is the reference to the first receiver and the
 * route registration, which Awake sets up and the process reset clears.
 */
#include "sdk/api/receiver/wy_game_sdk.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/engine/log.h"
#include "platform/engine/native_messages.h"
#include "platform/engine/player.h"
#include "platform/engine/process_state.h"
#include "platform/engine/record.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_object.h"
#include "sdk/api/callback/callback_fields.h"

namespace WySdk::Api {
namespace {

// Built on first call rather than during static initialisation, so Awake, Instance and the process
// reset can use it whatever order the program's globals are set up in.
engine::Ref<WyGameSDK>& InstanceRef() {
    static engine::Ref<WyGameSDK> instance;
    return instance;
}

// Identifies the receiver's registration of the native route.
const char kRouteOwner = 0;

// The route's receiver: the receiver component of the live scene object named "WyGameSDK".
void DeliverToReceiver(const std::string& text) {
    // The receiver is looked up again for every text instead of being held by the route, so a
    // destroyed or replaced object leaves no stale pointer here. The one found by name need not be
    // the one Instance returns.
    engine::SceneObject* object = engine::Player::Get().FindObject(WyGameSDK::kObjectName);
    WyGameSDK* receiver =
        object != nullptr && object->ActiveInHierarchy() ? object->GetComponent<WyGameSDK>() : nullptr;
    // Three cases end here: no such object or an inactive one, an object without the component,
    // and a component that is switched off. The text is not queued, so it does not arrive later
    // when a receiver becomes active.
    if (receiver == nullptr || !receiver->IsActiveAndEnabled()) {
        engine::Log::Warning("WyGameSDK.ForwardEvent: no live receiver, callback dropped");
        return;
    }
    receiver->ForwardEvent(text);
}

// A nested record from the text of key: none when absent or "", or when the parse fails.
template <class T, class Parse>
std::optional<T> RecordFrom(const CallbackFields& f, const char* key, Parse parse) {
    const std::string text = f.Text(key);
    // Parse functions called through here never see an empty text, so an absent record and a blank
    // one look the same to handlers.
    if (text.empty()) {
        return std::nullopt;
    }
    // A failed parse costs only the nested record: the catch yields none and the other fields
    // still reach the event. Without it one malformed UserInfo would suppress the whole account
    // callback. Exceptions not derived from std::exception still pass through.
    try {
        return parse(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Starting point for argument classes with a States field; the caller fills in the rest. T must be
// default constructible, and fields not assigned afterwards keep their initial values.
template <class T> std::shared_ptr<T> StatesOnly(const CallbackFields& f) {
    auto a = std::make_shared<T>();
    a->States = f.Int("States");
    return a;
}

// The wire key of the message is a parameter because it varies between callbacks while the field
// is always Message: sharing results pass "Message", PIN and mail results pass "ErrMsg".
template <class T> std::shared_ptr<T> StatesMessage(const CallbackFields& f, const char* messageKey) {
    auto a = std::make_shared<T>();
    a->States = f.Int("States");
    a->Message = f.Text(messageKey);
    return a;
}

// Takes the base class by reference so that the verified and the real-name query callbacks share
// one reading of these four fields. Adult alone passes an explicit 2 to Int; Age and Code rely on
// Int's own default, so keep the argument when editing.
void FillVerified(VerifiedEventArgs& a, const CallbackFields& f) {
    a.Varified = f.Bool("Varified");
    a.Adult = f.Int("Adult", 2);
    a.Age = f.Int("Age");
    a.Code = f.Int("Code");
}

// The argument object of a callback read from its fields: one reader per argument class, since every
// event of a class reads it the same way. Null when the callback carries too little to raise anything.
template <class Args> std::shared_ptr<Args> Read(const CallbackFields& f);

// UserInfo is the only nested record here and may be none even when States is set, so handlers
// must test it before use.
template <> std::shared_ptr<AccountEventArgs> Read(const CallbackFields& f) {
    auto a = StatesOnly<AccountEventArgs>(f);
    a->ErrMsg = f.Text("ErrMsg");
    a->ChannelUid = f.Text("ChannelUid");
    a->LoginSource = f.Text("LoginSource");
    a->ChannelName = f.Text("ChannelName");
    a->UserInfo = RecordFrom<WyUserInfo>(f, "UserInfo", AccountEventArgs::GetWyUserInfo);
    return a;
}

template <> std::shared_ptr<VerifiedEventArgs> Read(const CallbackFields& f) {
    auto a = std::make_shared<VerifiedEventArgs>();
    FillVerified(*a, f);
    return a;
}

// Works because QueryRealNameEventArgs derives from VerifiedEventArgs: the shared fields are
// filled through the base, then the pop-up record is added, or left none if its text is blank or
// malformed.
template <> std::shared_ptr<QueryRealNameEventArgs> Read(const CallbackFields& f) {
    auto a = std::make_shared<QueryRealNameEventArgs>();
    FillVerified(*a, f);
    a->PopupInfo = RecordFrom<RealNamePopupInfo>(f, "PopupInfo", QueryRealNameEventArgs::GetPopupInfo);
    return a;
}

template <> std::shared_ptr<ExitEventArgs> Read(const CallbackFields& f) {
    auto a = StatesOnly<ExitEventArgs>(f);
    a->isShow = f.Bool("isShow");
    return a;
}

template <> std::shared_ptr<PermissionEventArgs> Read(const CallbackFields& f) {
    auto a = StatesOnly<PermissionEventArgs>(f);
    a->Granted = f.Text("Granted");
    return a;
}

template <> std::shared_ptr<LocalNotificationEventArgs> Read(const CallbackFields& f) {
    auto a = StatesOnly<LocalNotificationEventArgs>(f);
    // The wire key begins with a lower-case l, unlike the field and most other keys, so it must
    // not be changed to match them.
    a->LocalNotificationId = f.Int("localNotificationId");
    return a;
}

template <> std::shared_ptr<NotifyEventArgs> Read(const CallbackFields& f) {
    auto a = std::make_shared<NotifyEventArgs>();
    a->Message = f.Text("Message");
    return a;
}

template <> std::shared_ptr<ShareEventArgs> Read(const CallbackFields& f) {
    return StatesMessage<ShareEventArgs>(f, "Message");
}

template <> std::shared_ptr<UpdateEventArgs> Read(const CallbackFields& f) {
    auto a = StatesOnly<UpdateEventArgs>(f);
    a->SoFarBytes = f.Int("SoFarBytes");
    a->TotalBytes = f.Int("TotalBytes");
    return a;
}

template <> std::shared_ptr<DownLoadEventArgs> Read(const CallbackFields& f) {
    return StatesOnly<DownLoadEventArgs>(f);
}

template <> std::shared_ptr<LimitNotifyEventArgs> Read(const CallbackFields& f) {
    auto a = std::make_shared<LimitNotifyEventArgs>();
    a->NotifyInfo = RecordFrom<WyLimitNotifyInfo>(f, "NotifyInfo", LimitNotifyEventArgs::GetNotifyInfo);
    return a;
}

template <> std::shared_ptr<BindAccountEventArgs> Read(const CallbackFields& f) {
    auto a = StatesOnly<BindAccountEventArgs>(f);
    a->ErrMsg = f.Text("ErrMsg");
    a->ChannelUid = f.Text("ChannelUid");
    a->ChannelName = f.Text("ChannelName");
    // The binding result is read with the account parse, as the native side expects.
    a->UserInfo = RecordFrom<WyUserInfo>(f, "UserInfo", AccountEventArgs::GetWyUserInfo);
    return a;
}

template <> std::shared_ptr<UnBindAccountEventArgs> Read(const CallbackFields& f) {
    auto a = StatesOnly<UnBindAccountEventArgs>(f);
    a->ErrMsg = f.Text("ErrMsg");
    return a;
}

template <> std::shared_ptr<WyFetchMobileCodeEventArgs> Read(const CallbackFields& f) {
    auto a = StatesOnly<WyFetchMobileCodeEventArgs>(f);
    a->ErrMsg = f.Text("ErrMsg");
    a->CoolDownSeconds = f.Int("CoolDownSeconds");
    a->CodeLength = f.Int("CodeLength");
    return a;
}

template <> std::shared_ptr<IpInfoEventArgs> Read(const CallbackFields& f) {
    auto a = StatesOnly<IpInfoEventArgs>(f);
    a->IpInfo = RecordFrom<WyIpInfo>(f, "IpInfo", IpInfoEventArgs::GetWyIpInfo);
    return a;
}

template <> std::shared_ptr<NfcInfoEventArgs> Read(const CallbackFields& f) {
    auto a = StatesOnly<NfcInfoEventArgs>(f);
    a->Data = f.Text("Data");
    a->Message = f.Text("Message");
    a->Varify = f.Int("Varify");
    a->NfcUid = f.Text("NfcUid");
    return a;
}

template <> std::shared_ptr<AntiPopUpEventArgs> Read(const CallbackFields& f) {
    return StatesOnly<AntiPopUpEventArgs>(f);
}

template <> std::shared_ptr<GpsInfoEventArgs> Read(const CallbackFields& f) {
    auto a = StatesMessage<GpsInfoEventArgs>(f, "Message");
    a->GpsInfo = RecordFrom<WyGpsInfo>(f, "GpsInfo", GpsInfoEventArgs::GetWyGpsInfo);
    return a;
}

template <> std::shared_ptr<AuthEventArgs> Read(const CallbackFields& f) {
    return StatesMessage<AuthEventArgs>(f, "Message");
}

template <> std::shared_ptr<AuthPopUpEventArgs> Read(const CallbackFields& f) {
    return StatesOnly<AuthPopUpEventArgs>(f);
}

template <> std::shared_ptr<OpenWebEventArgs> Read(const CallbackFields& f) {
    return StatesMessage<OpenWebEventArgs>(f, "Message");
}

template <> std::shared_ptr<NetworkEventArgs> Read(const CallbackFields& f) {
    auto a = StatesOnly<NetworkEventArgs>(f);
    a->Type = f.Text("Type");
    return a;
}

template <> std::shared_ptr<WyHeadphonesEventArgs> Read(const CallbackFields& f) {
    auto a = std::make_shared<WyHeadphonesEventArgs>();
    a->LinkStates = f.Int("LinkStates");
    a->Type = f.Text("Type");
    return a;
}

template <> std::shared_ptr<ABTestEventArgs> Read(const CallbackFields& f) {
    auto a = StatesMessage<ABTestEventArgs>(f, "Message");
    // Message serves two purposes: it is always kept as text, and is parsed as a result record
    // only when States is one. With States 0 and Message "timeout", ABTestInfo stays none and
    // handlers still see "timeout".
    if (f.IsOne("States")) {
        a->ABTestInfo = RecordFrom<WyABTestResultInfo>(f, "Message", ABTestEventArgs::GetABTestInfo);
    }
    a->requestId = f.Text("requestId");
    return a;
}

template <> std::shared_ptr<ABBatchTestEventArgs> Read(const CallbackFields& f) {
    auto a = StatesMessage<ABBatchTestEventArgs>(f, "Message");
    a->requestId = f.Text("requestId");
    // Same gate as the single test: for any other States the results keep their initial value, and
    // Message carries whatever text was sent.
    if (f.IsOne("States")) {
        a->ABBatchTestResults = ABBatchTestEventArgs::GetABBatchTestInfo(a->Message);
    }
    return a;
}

template <> std::shared_ptr<AuditEventArgs> Read(const CallbackFields& f) {
    auto a = StatesOnly<AuditEventArgs>(f);
    a->RiskLevel = f.Text("RiskLevel");
    a->Message = f.Text("Message");
    a->apiRequestId = f.Text("apiRequestId");
    return a;
}

template <> std::shared_ptr<VerifyCodeEventArgs> Read(const CallbackFields& f) {
    auto a = StatesOnly<VerifyCodeEventArgs>(f);
    a->ErrMsg = f.Text("ErrMsg");
    a->LoginSource = f.Text("LoginSource");
    a->ChannelName = f.Text("ChannelName");
    a->CoolDownSeconds = f.Int("CoolDownSeconds");
    a->CodeLength = f.Int("CodeLength");
    return a;
}

template <> std::shared_ptr<ScreenRecordingEventArgs> Read(const CallbackFields& f) {
    auto a = StatesMessage<ScreenRecordingEventArgs>(f, "Message");
    a->RecordVideoResult =
        RecordFrom<RecordVideoResult>(f, "RecordVideoResult", ScreenRecordingEventArgs::GetRecordVideoResult);
    return a;
}

template <> std::shared_ptr<WySDKScreenshotEventArgs> Read(const CallbackFields& f) {
    auto a = StatesOnly<WySDKScreenshotEventArgs>(f);
    a->ErrMsg = f.Text("ErrMsg");
    a->ImageFilePath = f.Text("ImageFilePath");
    return a;
}

// The minor-protection results carry their message under "ErrMsg".
template <> std::shared_ptr<GetEmailCodeEventArgs> Read(const CallbackFields& f) {
    auto a = StatesMessage<GetEmailCodeEventArgs>(f, "ErrMsg");
    // Both times go through the 64-bit reader, unlike the second counts of the code callbacks,
    // which use Int.
    a->ExpireTime = f.Int64("ExpireTime");
    a->CooldownTime = f.Int64("CooldownTime");
    return a;
}

template <> std::shared_ptr<PinEventArgs> Read(const CallbackFields& f) {
    auto a = StatesMessage<PinEventArgs>(f, "ErrMsg");
    a->Pin = f.Text("Pin");
    return a;
}

template <> std::shared_ptr<MailEventArgs> Read(const CallbackFields& f) {
    auto a = StatesMessage<MailEventArgs>(f, "ErrMsg");
    a->Mail = f.Text("Mail");
    return a;
}

template <> std::shared_ptr<AgeLimitEventArgs> Read(const CallbackFields& f) {
    auto a = StatesMessage<AgeLimitEventArgs>(f, "ErrMsg");
    a->ParentalControls = f.Bool("ParentalControls");
    a->RemainingMonthlyAmount = f.Text("RemainingMonthlyAmount");
    return a;
}

template <> std::shared_ptr<UserRegionInfoEventArgs> Read(const CallbackFields& f) {
    auto a = StatesMessage<UserRegionInfoEventArgs>(f, "ErrMsg");
    a->Age = f.Int("Age");
    a->LimitedAge = f.Int("LimitedAge");
    a->Country = f.Text("Country");
    a->IsReported = f.Bool("IsReported");
    return a;
}

template <> std::shared_ptr<AntiAddictionEventArgs> Read(const CallbackFields& f) {
    return StatesMessage<AntiAddictionEventArgs>(f, "ErrMsg");
}

template <> std::shared_ptr<LifecycleChangeEventArgs> Read(const CallbackFields& f) {
    auto a = std::make_shared<LifecycleChangeEventArgs>();
    a->IsForeground = f.Bool("IsForeground");
    a->ExtraParam = f.Text("ExtraParam");
    return a;
}

template <> std::shared_ptr<GetChannelUserInfoEventArgs> Read(const CallbackFields& f) {
    auto a = StatesOnly<GetChannelUserInfoEventArgs>(f);
    a->ErrMsg = f.Text("ErrMsg");
    // The key and the function name match those of the account callback, but this parse belongs to
    // another class and yields a WyChannelUserInfo, so the two are not interchangeable.
    a->UserInfo = RecordFrom<WyChannelUserInfo>(f, "UserInfo", GetChannelUserInfoEventArgs::GetWyUserInfo);
    return a;
}

template <> std::shared_ptr<QrCodeEventArgs> Read(const CallbackFields& f) {
    auto a = StatesOnly<QrCodeEventArgs>(f);
    a->CodeInfo = f.Text("CodeInfo");
    return a;
}

template <> std::shared_ptr<WindowSizeEventArgs> Read(const CallbackFields& f) {
    auto a = StatesOnly<WindowSizeEventArgs>(f);
    a->Width = f.Int("Width");
    a->Height = f.Int("Height");
    return a;
}

template <> std::shared_ptr<MemoryUsageEventArgs> Read(const CallbackFields& f) {
    auto a = std::make_shared<MemoryUsageEventArgs>();
    a->MemoryUsageInfo = f.Int64("MemoryUsageInfo");
    return a;
}

template <> std::shared_ptr<WyBatteryEntityEventArgs> Read(const CallbackFields& f) {
    auto a = StatesOnly<WyBatteryEntityEventArgs>(f);
    a->BatteryLevel = f.Text("BatteryLevel");
    a->IsBatteryLowPowerMode = f.Bool("IsBatteryLowPowerMode");
    a->BatteryState = f.Text("BatteryState");
    return a;
}

template <> std::shared_ptr<AddFavoritesEventArgs> Read(const CallbackFields& f) {
    auto a = std::make_shared<AddFavoritesEventArgs>();
    a->DisableForward = f.Bool("DisableForward");
    a->ImageUrl = f.Text("ImageUrl");
    a->Query = f.Text("Query");
    a->Title = f.Text("Title");
    return a;
}

// An advert result is raised only with all five of its keys.
template <> std::shared_ptr<AdEventArgs> Read(const CallbackFields& f) {
    // One absent key is enough to stop: with States and AdType present but no AdId, the third pass
    // returns null and Deliver raises nothing.
    for (const char* key : {"States", "AdType", "AdId", "AdResultEvent", "AdResult"}) {
        if (!f.Has(key)) {
            return nullptr;
        }
    }
    // The last four arguments are all texts, so swapping two of them would still compile; keep
    // them in the constructor's order.
    return std::make_shared<AdEventArgs>(f.Int("States"), f.Text("AdType"), f.Text("AdId"),
                                         f.Text("AdResultEvent"), f.Text("AdResult"));
}

} // namespace

// The EventName table: the wire name of every event of the table, and the two names of the share
// listener. Each entry reads its argument object and raises its event with the receiver as sender.
struct WyGameSDKDispatch {
    using Route = void (*)(WyGameSDK&, const CallbackFields&, const std::string& name);

    // The event is a template argument, a pointer to member, so each instantiation is an ordinary
    // function that fits Route and needs no captured state. The struct is a friend of WyGameSDK,
    // which lets it name the private event members. The callback name is left unnamed because only
    // ShareListener uses it.
    template <class Args, ResultEvent<Args> WyGameSDK::*Event>
    static void Deliver(WyGameSDK& r, const CallbackFields& f, const std::string&) {
        // A null argument object means the callback was incomplete, and then no handler runs.
        if (const auto args = Read<Args>(f)) {
            (r.*Event).Raise(static_cast<Sender>(&r), args);
        }
    }

    // Serves two wire names with one event, so the name is passed on to tell them apart:
    // "OnShareTimeLine" with EventId "7" raises ShareName "OnShareTimeLine" and EventId "7".
    // Without EventId nothing is raised, while a lacking EventData does not stop the event.
    static void ShareListener(WyGameSDK& r, const CallbackFields& f, const std::string& name) {
        if (!f.Has("EventId")) {
            return;
        }
        auto a = std::make_shared<ShareListenerEventArgs>();
        a->ShareName = name;
        a->EventId = f.Text("EventId");
        a->EventData = f.Text("EventData");
        r.OnShareListenerEvent.Raise(static_cast<Sender>(&r), a);
    }

    // Built once, on the first callback, and constant from then on. A new result event is added to
    // WYSDK_RESULT_EVENTS, which also declares its member and accessor; its argument class needs a
    // Read specialisation above this point.
    static const std::unordered_map<std::string, Route>& Table() {
// Expands each row of the event list to one {wire name, function} pair with its own trailing
// comma. Wire names must be unique, since the map keeps a single entry per key.
#define WYSDK_RECEIVER_ROUTE(Name, Args, Wire, ...) {Wire, &Deliver<Args, &WyGameSDK::Name##Event>},
        static const std::unordered_map<std::string, Route> table = {
            {"OnShareTimeLine", &ShareListener},
            {"OnShareAppMessage", &ShareListener},
            WYSDK_RESULT_EVENTS(WYSDK_RECEIVER_ROUTE)};
#undef WYSDK_RECEIVER_ROUTE
        return table;
    }
};

WyGameSDK* WyGameSDK::Instance() {
    return InstanceRef().Get();
}

void WyGameSDK::Awake() {
    // Only the first receiver to wake becomes the instance and has its object kept across scene
    // loads. A second one waking while the first lives changes neither.
    if (!InstanceRef()) {
        InstanceRef() = engine::Ref<WyGameSDK>(this);
        engine::Player::Get().DontDestroyOnLoad(Owner());
    }
    // Runs for every receiver that wakes, not just the first, and always with the same owner
    // address and function. A refusal is only logged: the instance stays set and direct calls to
    // ForwardEvent still raise events.
    if (!engine::NativeMessages::Register(kObjectName, kMethodName, &kRouteOwner, DeliverToReceiver)) {
        engine::Log::Warning(
            "WyGameSDK: the native route WyGameSDK.ForwardEvent is held by another receiver");
    }
}

// Four checks come before any event: the text must parse, be a JSON object, hold an EventName, and
// name a table entry. For example {"EventName":"OnShareAppMessage","EventId":"3"} passes all four
// and reaches ShareListener, while [1] stops at the object check.
void WyGameSDK::ForwardEvent(std::string_view eventInfo) {
    const auto json = engine::ParseJson(eventInfo);
    if (!json || !json->is_object()) {
        return;
    }
    const CallbackFields fields(*json);
    const auto name = fields.Raw("EventName");
    if (!name) {
        return;
    }
    const auto& table = WyGameSDKDispatch::Table();
    // The match is exact, including case, so a native name spelled differently from its table
    // entry is ignored like an unknown one.
    const auto it = table.find(*name);
    if (it == table.end()) {
        return;
    }
    // Handlers run inside this call, so slow ones hold up the thread that delivers the callbacks.
    it->second(*this, fields, *name);
}

// Undoes what Awake set up, naming the route by the same owner address it was registered with.
// Afterwards the next receiver to wake counts as the first again and registers the route anew.
NIB_PROCESS_RESET(engine::ResetStage::Hooks, [] {
    InstanceRef().Reset();
    engine::NativeMessages::Unregister(WyGameSDK::kObjectName, WyGameSDK::kMethodName, &kRouteOwner);
})

} // namespace WySdk::Api
