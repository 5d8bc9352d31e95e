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

engine::Ref<WyGameSDK>& InstanceRef() {
    static engine::Ref<WyGameSDK> instance;
    return instance;
}

// Identifies the receiver's registration of the native route.
const char kRouteOwner = 0;

// The route's receiver: the receiver component of the live scene object named "WyGameSDK".
void DeliverToReceiver(const std::string& text) {
    engine::SceneObject* object = engine::Player::Get().FindObject(WyGameSDK::kObjectName);
    WyGameSDK* receiver =
        object != nullptr && object->ActiveInHierarchy() ? object->GetComponent<WyGameSDK>() : nullptr;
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
    if (text.empty()) {
        return std::nullopt;
    }
    try {
        return parse(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::shared_ptr<AccountEventArgs> Account(const CallbackFields& f) {
    auto a = std::make_shared<AccountEventArgs>();
    a->States = f.Int("States");
    a->ErrMsg = f.Text("ErrMsg");
    a->ChannelUid = f.Text("ChannelUid");
    a->LoginSource = f.Text("LoginSource");
    a->ChannelName = f.Text("ChannelName");
    a->UserInfo = RecordFrom<WyUserInfo>(f, "UserInfo", AccountEventArgs::GetWyUserInfo);
    return a;
}

void FillVerified(VerifiedEventArgs& a, const CallbackFields& f) {
    a.Varified = f.Bool("Varified");
    a.Adult = f.Int("Adult", 2);
    a.Age = f.Int("Age");
    a.Code = f.Int("Code");
}

std::shared_ptr<VerifiedEventArgs> Verified(const CallbackFields& f) {
    auto a = std::make_shared<VerifiedEventArgs>();
    FillVerified(*a, f);
    return a;
}

template <class T> std::shared_ptr<T> StatesOnly(const CallbackFields& f) {
    auto a = std::make_shared<T>();
    a->States = f.Int("States");
    return a;
}

template <class T> std::shared_ptr<T> StatesMessage(const CallbackFields& f, const char* messageKey) {
    auto a = std::make_shared<T>();
    a->States = f.Int("States");
    a->Message = f.Text(messageKey);
    return a;
}

std::shared_ptr<PinEventArgs> Pin(const CallbackFields& f) {
    auto a = StatesMessage<PinEventArgs>(f, "ErrMsg");
    a->Pin = f.Text("Pin");
    return a;
}

std::shared_ptr<AgeLimitEventArgs> AgeLimit(const CallbackFields& f) {
    auto a = StatesMessage<AgeLimitEventArgs>(f, "ErrMsg");
    a->ParentalControls = f.Bool("ParentalControls");
    a->RemainingMonthlyAmount = f.Text("RemainingMonthlyAmount");
    return a;
}

} // namespace

// The EventName table: each entry builds its argument object and raises its event.
struct WyGameSDKDispatch {
    using Route = void (*)(WyGameSDK&, const CallbackFields&, const std::string& name);

    template <class T>
    static void Raise(WyGameSDK& r, const ResultEvent<T>& event, const std::shared_ptr<T>& args) {
        event.Raise(static_cast<Sender>(&r), args);
    }

    static const std::unordered_map<std::string, Route>& Table() {
        static const std::unordered_map<std::string, Route> table = {
            {"OnLogin", [](WyGameSDK& r, const CallbackFields& f, const std::string&) { Raise(r, r.onLogin_, Account(f)); }},
            {"OnLogout", [](WyGameSDK& r, const CallbackFields& f, const std::string&) { Raise(r, r.onLogout_, Account(f)); }},
            {"OnSwitchAccount",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) { Raise(r, r.onSwitchAccount_, Account(f)); }},
            {"OnSwitchSDKAccount",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) { Raise(r, r.onSwitchSDKAccount_, Account(f)); }},
            {"OnGetVarifiedInfo",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) { Raise(r, r.onGetVarifiedInfo_, Verified(f)); }},
            {"OnQueryRealName",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 auto a = std::make_shared<QueryRealNameEventArgs>();
                 FillVerified(*a, f);
                 a->PopupInfo = RecordFrom<RealNamePopupInfo>(f, "PopupInfo", QueryRealNameEventArgs::GetPopupInfo);
                 Raise(r, r.onQueryRealName_, a);
             }},
            {"OnRealNameVerification",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 Raise(r, r.onRealNameVerification_, Verified(f));
             }},
            {"OnExitGame",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 auto a = StatesOnly<ExitEventArgs>(f);
                 a->isShow = f.Bool("isShow");
                 Raise(r, r.onExitGame_, a);
             }},
            {"OnRequestPermissionResult",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 auto a = StatesOnly<PermissionEventArgs>(f);
                 a->Granted = f.Text("Granted");
                 Raise(r, r.onRequestPermissionResult_, a);
             }},
            {"OnLocalNotificationResult",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 auto a = StatesOnly<LocalNotificationEventArgs>(f);
                 a->LocalNotificationId = f.Int("localNotificationId");
                 Raise(r, r.onLocalNotificationResult_, a);
             }},
            {"OnNotificationResult",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 auto a = std::make_shared<NotifyEventArgs>();
                 a->Message = f.Text("Message");
                 Raise(r, r.onNotificationResult_, a);
             }},
            {"OnShareResult",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 Raise(r, r.onShareResult_, StatesMessage<ShareEventArgs>(f, "Message"));
             }},
            {"OnUpdateResult",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 auto a = StatesOnly<UpdateEventArgs>(f);
                 a->SoFarBytes = f.Int("SoFarBytes");
                 a->TotalBytes = f.Int("TotalBytes");
                 Raise(r, r.onUpdateResult_, a);
             }},
            {"OnDownLoadResult",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 Raise(r, r.onDownLoadResult_, StatesOnly<DownLoadEventArgs>(f));
             }},
            {"OnLimitNotify",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 auto a = std::make_shared<LimitNotifyEventArgs>();
                 a->NotifyInfo = RecordFrom<WyLimitNotifyInfo>(f, "NotifyInfo", LimitNotifyEventArgs::GetNotifyInfo);
                 Raise(r, r.onLimitNotify_, a);
             }},
            {"OnBindAccount",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 auto a = StatesOnly<BindAccountEventArgs>(f);
                 a->ErrMsg = f.Text("ErrMsg");
                 a->ChannelUid = f.Text("ChannelUid");
                 a->ChannelName = f.Text("ChannelName");
                 // The binding result is read with the account parse, as the native side expects.
                 a->UserInfo = RecordFrom<WyUserInfo>(f, "UserInfo", AccountEventArgs::GetWyUserInfo);
                 Raise(r, r.onBindAccount_, a);
             }},
            {"OnUnBindAccount",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 auto a = StatesOnly<UnBindAccountEventArgs>(f);
                 a->ErrMsg = f.Text("ErrMsg");
                 Raise(r, r.onUnBindAccount_, a);
             }},
            {"OnFetchMobileCode",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 auto a = StatesOnly<WyFetchMobileCodeEventArgs>(f);
                 a->ErrMsg = f.Text("ErrMsg");
                 a->CoolDownSeconds = f.Int("CoolDownSeconds");
                 a->CodeLength = f.Int("CodeLength");
                 Raise(r, r.onFetchMobileCodeResult_, a);
             }},
            {"OnIpInfoResult",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 auto a = StatesOnly<IpInfoEventArgs>(f);
                 a->IpInfo = RecordFrom<WyIpInfo>(f, "IpInfo", IpInfoEventArgs::GetWyIpInfo);
                 Raise(r, r.onIpInfoResult_, a);
             }},
            {"OnNfcInfoResult",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 auto a = StatesOnly<NfcInfoEventArgs>(f);
                 a->Data = f.Text("Data");
                 a->Message = f.Text("Message");
                 a->Varify = f.Int("Varify");
                 a->NfcUid = f.Text("NfcUid");
                 Raise(r, r.onNfcInfoResult_, a);
             }},
            {"OnAntiPopUpResult",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 Raise(r, r.onAntiPopUpResult_, StatesOnly<AntiPopUpEventArgs>(f));
             }},
            {"OnGpsInfoResult",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 auto a = StatesMessage<GpsInfoEventArgs>(f, "Message");
                 a->GpsInfo = RecordFrom<WyGpsInfo>(f, "GpsInfo", GpsInfoEventArgs::GetWyGpsInfo);
                 Raise(r, r.onGpsInfoResult_, a);
             }},
            {"OnAuthResult",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 Raise(r, r.onAuthResult_, StatesMessage<AuthEventArgs>(f, "Message"));
             }},
            {"OnAuthPopUpResult",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 Raise(r, r.onAuthPopUpResult_, StatesOnly<AuthPopUpEventArgs>(f));
             }},
            {"OnOpenWebResult",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 Raise(r, r.onOpenWebResult_, StatesMessage<OpenWebEventArgs>(f, "Message"));
             }},
            {"OnNetWorkResult",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 auto a = StatesOnly<NetworkEventArgs>(f);
                 a->Type = f.Text("Type");
                 Raise(r, r.onNetWorkResult_, a);
             }},
            {"OnHeadphonesLinkResult",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 auto a = std::make_shared<WyHeadphonesEventArgs>();
                 a->LinkStates = f.Int("LinkStates");
                 a->Type = f.Text("Type");
                 Raise(r, r.onHeadphonesLinkResult_, a);
             }},
            {"OnABTestResult",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 auto a = StatesMessage<ABTestEventArgs>(f, "Message");
                 if (f.IsOne("States")) {
                     a->ABTestInfo = RecordFrom<WyABTestResultInfo>(f, "Message", ABTestEventArgs::GetABTestInfo);
                 }
                 a->requestId = f.Text("requestId");
                 Raise(r, r.onABTestResult_, a);
             }},
            {"OnABBatchTestResult",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 auto a = StatesMessage<ABBatchTestEventArgs>(f, "Message");
                 a->requestId = f.Text("requestId");
                 if (f.IsOne("States")) {
                     a->ABBatchTestResults = ABBatchTestEventArgs::GetABBatchTestInfo(a->Message);
                 }
                 Raise(r, r.onABBatchTestResult_, a);
             }},
            {"OnAuditResult",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 auto a = StatesOnly<AuditEventArgs>(f);
                 a->RiskLevel = f.Text("RiskLevel");
                 a->Message = f.Text("Message");
                 a->apiRequestId = f.Text("apiRequestId");
                 Raise(r, r.onAuditResult_, a);
             }},
            {"OnGetVerifyCodeResult",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 auto a = StatesOnly<VerifyCodeEventArgs>(f);
                 a->ErrMsg = f.Text("ErrMsg");
                 a->LoginSource = f.Text("LoginSource");
                 a->ChannelName = f.Text("ChannelName");
                 a->CoolDownSeconds = f.Int("CoolDownSeconds");
                 a->CodeLength = f.Int("CodeLength");
                 Raise(r, r.onGetVerifyCodeResult_, a);
             }},
            {"OnVerifyCodeResult",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) { Raise(r, r.onVerifyCodeResult_, Account(f)); }},
            {"OnScreenRecordingResult",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 auto a = StatesMessage<ScreenRecordingEventArgs>(f, "Message");
                 a->RecordVideoResult = RecordFrom<RecordVideoResult>(f, "RecordVideoResult",
                                                                      ScreenRecordingEventArgs::GetRecordVideoResult);
                 Raise(r, r.onScreenRecordingResult_, a);
             }},
            {"OnScreenshotResult",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 auto a = StatesOnly<WySDKScreenshotEventArgs>(f);
                 a->ErrMsg = f.Text("ErrMsg");
                 a->ImageFilePath = f.Text("ImageFilePath");
                 Raise(r, r.onScreenshotResult_, a);
             }},
            {"OnGetEmailCodeResult",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 auto a = StatesMessage<GetEmailCodeEventArgs>(f, "ErrMsg");
                 a->ExpireTime = f.Int64("ExpireTime");
                 a->CooldownTime = f.Int64("CooldownTime");
                 Raise(r, r.onGetEmailCodeResult_, a);
             }},
            {"OnSavePinResult", [](WyGameSDK& r, const CallbackFields& f, const std::string&) { Raise(r, r.onSavePinResult_, Pin(f)); }},
            {"OnResetPinResult",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) { Raise(r, r.onResetPinResult_, Pin(f)); }},
            {"OnGetMailResult",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 auto a = StatesMessage<MailEventArgs>(f, "ErrMsg");
                 a->Mail = f.Text("Mail");
                 Raise(r, r.onGetMailResult_, a);
             }},
            {"OnReportUserAgeResult",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 Raise(r, r.onReportUserAgeResult_, AgeLimit(f));
             }},
            {"OnFetchUserRegionInfoResult",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 auto a = StatesMessage<UserRegionInfoEventArgs>(f, "ErrMsg");
                 a->Age = f.Int("Age");
                 a->LimitedAge = f.Int("LimitedAge");
                 a->Country = f.Text("Country");
                 a->IsReported = f.Bool("IsReported");
                 Raise(r, r.onFetchUserRegionInfoResult_, a);
             }},
            {"OnQueryAgeLimitInfoResult",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 Raise(r, r.onQueryAgeLimitInfoResult_, AgeLimit(f));
             }},
            {"OnVerifyPinResult",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 Raise(r, r.onVerifyPinResult_, StatesMessage<AntiAddictionEventArgs>(f, "ErrMsg"));
             }},
            {"OnLifecycleChange",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 auto a = std::make_shared<LifecycleChangeEventArgs>();
                 a->IsForeground = f.Bool("IsForeground");
                 a->ExtraParam = f.Text("ExtraParam");
                 Raise(r, r.onLifecycleChange_, a);
             }},
            {"OnGetChannelUserInfoResult",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 auto a = StatesOnly<GetChannelUserInfoEventArgs>(f);
                 a->ErrMsg = f.Text("ErrMsg");
                 a->UserInfo = RecordFrom<WyChannelUserInfo>(f, "UserInfo", GetChannelUserInfoEventArgs::GetWyUserInfo);
                 Raise(r, r.onGetChannelUserInfoResult_, a);
             }},
            {"OnQrCodeResult",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 auto a = StatesOnly<QrCodeEventArgs>(f);
                 a->CodeInfo = f.Text("CodeInfo");
                 Raise(r, r.onQrCodeResult_, a);
             }},
            {"OnWindowSizeChanged",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 auto a = StatesOnly<WindowSizeEventArgs>(f);
                 a->Width = f.Int("Width");
                 a->Height = f.Int("Height");
                 Raise(r, r.onWindowSizeChangedResult_, a);
             }},
            {"OnMemoryUsageResult",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 auto a = std::make_shared<MemoryUsageEventArgs>();
                 a->MemoryUsageInfo = f.Int64("MemoryUsageInfo");
                 Raise(r, r.onMemoryUsageResult_, a);
             }},
            {"OnBatteryEntityDidChangeResult",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 auto a = StatesOnly<WyBatteryEntityEventArgs>(f);
                 a->BatteryLevel = f.Text("BatteryLevel");
                 a->IsBatteryLowPowerMode = f.Bool("IsBatteryLowPowerMode");
                 a->BatteryState = f.Text("BatteryState");
                 Raise(r, r.onBatteryEntityDidChangeResult_, a);
             }},
            {"OnAddFavoritesResult",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 auto a = std::make_shared<AddFavoritesEventArgs>();
                 a->DisableForward = f.Bool("DisableForward");
                 a->ImageUrl = f.Text("ImageUrl");
                 a->Query = f.Text("Query");
                 a->Title = f.Text("Title");
                 Raise(r, r.onAddFavoritesResult_, a);
             }},
            {"OnAdResult",
             [](WyGameSDK& r, const CallbackFields& f, const std::string&) {
                 for (const char* key : {"States", "AdType", "AdId", "AdResultEvent", "AdResult"}) {
                     if (!f.Has(key)) {
                         return;
                     }
                 }
                 Raise(r, r.onAdResult_,
                       std::make_shared<AdEventArgs>(f.Int("States"), f.Text("AdType"), f.Text("AdId"),
                                                     f.Text("AdResultEvent"), f.Text("AdResult")));
             }},
            {"OnShareTimeLine", &ShareListener},
            {"OnShareAppMessage", &ShareListener},
        };
        return table;
    }

    static void ShareListener(WyGameSDK& r, const CallbackFields& f, const std::string& name) {
        if (!f.Has("EventId")) {
            return;
        }
        auto a = std::make_shared<ShareListenerEventArgs>();
        a->ShareName = name;
        a->EventId = f.Text("EventId");
        a->EventData = f.Text("EventData");
        Raise(r, r.onShareListener_, a);
    }
};

WyGameSDK* WyGameSDK::Instance() {
    return InstanceRef().Get();
}

void WyGameSDK::Awake() {
    if (!InstanceRef()) {
        InstanceRef() = engine::Ref<WyGameSDK>(this);
        engine::Player::Get().DontDestroyOnLoad(Owner());
    }
    if (!engine::NativeMessages::Register(kObjectName, kMethodName, &kRouteOwner, DeliverToReceiver)) {
        engine::Log::Warning(
            "WyGameSDK: the native route WyGameSDK.ForwardEvent is held by another receiver");
    }
}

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
    const auto it = table.find(*name);
    if (it == table.end()) {
        return;
    }
    it->second(*this, fields, *name);
}

NIB_PROCESS_RESET(engine::ResetStage::Hooks, [] {
    InstanceRef().Reset();
    engine::NativeMessages::Unregister(WyGameSDK::kObjectName, WyGameSDK::kMethodName, &kRouteOwner);
})

} // namespace WySdk::Api
