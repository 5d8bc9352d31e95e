/*
 * Builds the one facade on demand and passes its operations through Target() to the client it
 * holds. Instance() creates it under a lock; Connect() sets up the receiver object, then the
 * client, the log hook and last the event relays. Calls go down to the client, and results come
 * back through the relays, which raise the facade's own events. If another receiver holds the
 * place or the factory yields nothing, a DefaultSdkClient steps in and no relays are attached.
 * After a process reset the next Instance() call builds a new facade.
 */
#include "sdk/api/sdk_client.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/process_state.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_object.h"
#include "sdk/api/log_service.h"
#include "sdk/api/receiver/wy_game_sdk.h"
#include "sdk/api/sdk_client_default.h"
#include "sdk/api/sdk_client_factory.h"

namespace WySdk::Api {
namespace {

// Process-wide state of the facade; never destroyed, so late callers during static shutdown still find it.
struct FacadeState {
    // Recursive, so a thread already inside a build or a reset can lock it again without blocking
    // itself. The quick path of Instance() reads the atomic without it.
    std::recursive_mutex mutex;
    // Set only after Connect() has returned, so a non-null value means a finished facade, detached
    // or not. Null before the first build and after a reset.
    std::atomic<SdkClient*> instance{nullptr};
    // The receiver object this facade created, and how to take the relays off the client again.
    engine::Ref<engine::SceneObject> receiverObject;
    // One undo step per Attach() call. Each refers to an event of the client, so they must run
    // while that client is alive.
    std::vector<std::function<void()>> detachRelays;
    std::atomic<bool> detachedWarned{false};
};

// The first caller creates the state; the language makes the initialisation of a local static
// thread-safe.
FacadeState& State() {
    static auto* state = new FacadeState;
    return *state;
}

// The facade being connected on this thread: the client it builds may already ask for Instance().
thread_local SdkClient* t_building = nullptr;

// Subscribes the relay and stores the matching undo step. The event is captured by reference and
// the key by value, so the event must stay where it is until the undo has run.
template <class Event, class Relay> void Attach(Event& clientEvent, Relay relay) {
    const engine::DelegateKey key = clientEvent.Subscribe(std::move(relay));
    State().detachRelays.push_back([&clientEvent, key] { clientEvent.Unsubscribe(key); });
}

} // namespace

// Leaves client_ empty. Connect() fills it in a separate step, so t_building can point to the
// facade before any client code runs.
SdkClient::SdkClient() = default;

// Checks the atomic, then this thread's half-built facade, then takes the lock and checks again.
// If threads A and B both find null, A locks and builds while B waits, and B's second check
// returns A's facade. A reference from here is valid only until a process reset.
SdkClient& SdkClient::Instance() {
    // A process-state reset drops the facade, its receiver object and its relays; the log service
    // and the receiver's route are unhooked in an earlier stage, so nothing reports into the facade
    // as it goes. Registered here because only members may delete the facade.
    static const bool resetRegistered = engine::RegisterProcessReset(engine::ResetStage::State, [] {
        FacadeState& state = State();
        std::lock_guard lock(state.mutex);
        // Detaching comes first because the undo steps touch events of the client, and the facade
        // deleted below may be its last owner.
        for (auto& detach : state.detachRelays) {
            detach();
        }
        state.detachRelays.clear();
        if (engine::SceneObject* object = state.receiverObject.Get()) {
            engine::DestroyImmediate(object);
        }
        state.receiverObject.Reset();
        // Lets a detached facade built after the reset log its warning again.
        state.detachedWarned.store(false);
        // The pointer is nulled before the delete runs, so Instance() no longer hands out the
        // dying facade. If none was built, this deletes null, which does nothing.
        delete state.instance.exchange(nullptr);
    });
    (void)resetRegistered;
    FacadeState& state = State();
    // Pairs with the release store below: a thread that sees the pointer also sees what Connect()
    // wrote.
    if (SdkClient* ready = state.instance.load(std::memory_order_acquire)) {
        return *ready;
    }
    // Must come before the lock. The mutex is recursive, so a nested call on the building thread
    // would get through, find instance still null and start a second build.
    if (t_building != nullptr) {
        return *t_building;
    }
    std::lock_guard lock(state.mutex);
    // Another thread may have finished the build while this one waited.
    if (SdkClient* ready = state.instance.load(std::memory_order_acquire)) {
        return *ready;
    }
    auto* facade = new SdkClient();
    // Set before Connect() so that code called from there gets this same facade; other threads
    // wait at the lock.
    t_building = facade;
    try {
        facade->Connect();
    } catch (...) {
        // A failed build is not published. With the marker cleared and instance still null, the
        // next call starts over, while this caller gets the exception.
        t_building = nullptr;
        throw;
    }
    t_building = nullptr;
    state.instance.store(facade, std::memory_order_release);
    return *facade;
}

// Runs under the lock of Instance(). On each normal return client_ is non-null, which Target()
// relies on.
void SdkClient::Connect() {
    auto object = engine::SceneObject::Create(WyGameSDK::kObjectName);
    // Stored before the early returns, so that a reset destroys the object of a detached facade
    // too.
    State().receiverObject = engine::Ref<engine::SceneObject>(object);
    WyGameSDK* receiver = object->AddComponent<WyGameSDK>();
    // The component just added has to be the one WyGameSDK::Instance() reports. If it is not, the
    // platform client is not built at all.
    if (WyGameSDK::Instance() != receiver) {
        engine::Log::Warning("Please remove WyGameSDK from your scene.");
        detached_ = true;
        client_ = std::make_shared<DefaultSdkClient>();
        return;
    }
    // Code called by the factory may already fetch the facade, but client_ is empty until the
    // factory returns, so operations have to wait.
    client_ = SdkClientFactory::BuildSdkClient();
    // A null client is replaced here because Target() dereferences client_ without a check.
    if (!client_) {
        engine::Log::Warning("SdkClient: the factory built no platform client; operations use defaults");
        detached_ = true;
        client_ = std::make_shared<DefaultSdkClient>();
        return;
    }
    // Gets the pointer directly, since instance is not set yet. Both detached exits lie above, so
    // a detached facade is not passed to the log service here.
    LogService::CrashReport(this);
    AttachRelays();
}

// Links the client's events to the facade's. The lambdas capture this, so they must be detached
// before the facade is deleted, as the reset does. A detached facade skips this step and gets no
// events from its default client.
void SdkClient::AttachRelays() {
    ISdkClient& c = *client_;
// Expanded for the rows of the event table; the Route token selects the macro that decides whether
// the Attach call is kept. The client's sender is dropped in favour of this, and the args pointer
// is passed on as it is. For a made-up row with Name OnA and Facade OnB, c.OnA() would feed
// OnBEvent.
#define WYSDK_FACADE_RELAY(Name, Args, Wire, Route, Facade)                                                  \
    WYSDK_ON_FACADE_##Route(Attach(c.Name(), [this](Sender, const std::shared_ptr<Args>& args) {             \
                                Facade##Event.Raise(this, args);                                             \
                            });)
    WYSDK_RESULT_EVENTS(WYSDK_FACADE_RELAY)
#undef WYSDK_FACADE_RELAY
    Attach(c.OnShareListener(), [this](const std::string& shareName, const void* eventData) {
        // This relay has to return a value, unlike those of the table. Without an answer from a
        // listener the client gets a default WyShareInfo, with empty texts and both flags false.
        return OnShareListenerEvent.Raise(shareName, eventData).value_or(WyShareInfo{});
    });
}

// The operations below all fetch their client here. exchange(true) returns the previous value, so
// on a detached facade the first call gets false and logs, and later ones get true and stay
// silent. A connected facade stops at detached_ and leaves the flag alone.
ISdkClient& SdkClient::Target() {
    if (detached_ && !State().detachedWarned.exchange(true)) {
        engine::Log::Warning("SdkClient is detached: operations answer with the base defaults");
    }
    return *client_;
}

// Fetches and parses the text on each call; nothing is cached, so a later call sees the client's
// current text.
std::optional<WySDKDcCommonEntity> SdkClient::GetDcCommonEntity() {
    return WySDKDcCommonEntity::Deserialization(Target().GetDcCommonInfo());
}

// From here on the bodies add no checks, defaults or caching: arguments go down as given and
// results come back as they are. The client spells this method InitWithCallback.
void SdkClient::InitWithCallBack() {
    Target().InitWithCallback();
}
void SdkClient::SubmitRoleData(const WySubmitUserInfo& userInfo) {
    Target().SubmitRoleData(userInfo);
}
void SdkClient::Login(const std::string& channelName) {
    Target().Login(channelName);
}
void SdkClient::Logout() {
    Target().Logout();
}
// Passes no isClearHistory, so the choice is left to the client's own one-argument overload.
void SdkClient::Logout(const std::string& channelName) {
    Target().Logout(channelName);
}
void SdkClient::Logout(const std::string& channelName, bool isClearHistory) {
    Target().Logout(channelName, isClearHistory);
}
void SdkClient::SwitchAccount(const std::string& channelName) {
    Target().SwitchAccount(channelName);
}
void SdkClient::SwitchSDKAccount(const std::string& channelName) {
    Target().SwitchSDKAccount(channelName);
}
void SdkClient::BindAccount(const std::string& bindLoginChannelName) {
    Target().BindAccount(bindLoginChannelName);
}
void SdkClient::BindEmailAccount(const std::string& email) {
    Target().BindEmailAccount(email);
}
std::string SdkClient::GetCountryCodeLists() {
    return Target().GetCountryCodeLists();
}
// Country code and number stay two separate texts; they are not joined, trimmed or checked here.
void SdkClient::FetchMobileCode(const std::string& countryCode, const std::string& phoneNumber) {
    Target().FetchMobileCode(countryCode, phoneNumber);
}
void SdkClient::BindMobile(const std::string& countryCode, const std::string& phoneNumber,
                           const std::string& mobileCode) {
    Target().BindMobile(countryCode, phoneNumber, mobileCode);
}
void SdkClient::FetchMobileCodeByChannelUid(const std::string& channelUid) {
    Target().FetchMobileCodeByChannelUid(channelUid);
}
void SdkClient::BindMobileByChannelUid(const std::string& channelUid, const std::string& mobileCode) {
    Target().BindMobileByChannelUid(channelUid, mobileCode);
}
// All four parameters are strings, so a swapped pair still compiles. Keep the order the client
// uses: loginSource, channelName, countryCode, number.
void SdkClient::GetCodeByUser(const std::string& loginSource, const std::string& channelName,
                              const std::string& countryCode, const std::string& number) {
    Target().GetCodeByUser(loginSource, channelName, countryCode, number);
}
void SdkClient::VerifyCodeByUser(const std::string& loginSource, const std::string& channelName,
                                 const std::string& countryCode, const std::string& number,
                                 const std::string& code) {
    Target().VerifyCodeByUser(loginSource, channelName, countryCode, number, code);
}
void SdkClient::GetCodeByChannelUid(const std::string& loginSource, const std::string& channelName,
                                    const std::string& channelUid) {
    Target().GetCodeByChannelUid(loginSource, channelName, channelUid);
}
void SdkClient::VerifyCodeByChannelUid(const std::string& loginSource, const std::string& channelName,
                                       const std::string& channelUid, const std::string& code) {
    Target().VerifyCodeByChannelUid(loginSource, channelName, channelUid, code);
}
void SdkClient::SetEmailRegistSwitch(bool isHide) {
    Target().SetEmailRegistSwitch(isHide);
}
void SdkClient::GetChannelUserInfo(const std::string& channelName) {
    Target().GetChannelUserInfo(channelName);
}
void SdkClient::GetVerifiedInfo() {
    Target().GetVerifiedInfo();
}
void SdkClient::QueryRealName() {
    Target().QueryRealName();
}
void SdkClient::StartingRealNameVerification(const std::string& name, const std::string& idCard) {
    Target().StartingRealNameVerification(name, idCard);
}
void SdkClient::ReportAntiAddict(const WyLimitNotifyInfo& limitNotifyInfo) {
    Target().ReportAntiAddict(limitNotifyInfo);
}
bool SdkClient::HasChannelVerified() {
    return Target().HasChannelVerified();
}
bool SdkClient::HasPrivacyDialog() {
    return Target().HasPrivacyDialog();
}
void SdkClient::SetConsent(bool agree, bool showPanel) {
    Target().SetConsent(agree, showPanel);
}
void SdkClient::ShowAuthDialog(const WyAuthPopUpInfo& popUpInfo) {
    Target().ShowAuthDialog(popUpInfo);
}
void SdkClient::KillProcess() {
    Target().KillProcess();
}
// Returns nothing despite its name, so the caller gets no figure from the call itself.
void SdkClient::GetMemoryUsage() {
    Target().GetMemoryUsage();
}
void SdkClient::ShowCommunity(const WyCommunityInfo& userInfo) {
    Target().ShowCommunity(userInfo);
}
void SdkClient::OpenStoreReview() {
    Target().OpenStoreReview();
}
void SdkClient::SetDefaultLanguage(WYLocaleLanguageCode languageCode) {
    Target().SetDefaultLanguage(languageCode);
}
std::string SdkClient::GetCachePath() {
    return Target().GetCachePath();
}
void SdkClient::OpenSettingWIFI() {
    Target().OpenSettingWIFI();
}
void SdkClient::OpenStorageSetting() {
    Target().OpenStorageSetting();
}
void SdkClient::InitDc(const std::string& dcHost) {
    Target().InitDc(dcHost);
}
void SdkClient::DC(const std::string& ac_type, const TextMap& dicExtract) {
    Target().DC(ac_type, dicExtract);
}
std::string SdkClient::GetDcPlatform() {
    return Target().GetDcPlatform();
}
std::string SdkClient::GetDcCommonInfo() {
    return Target().GetDcCommonInfo();
}
// Both maps have the same type, so swapping events and eventParameters compiles. They are only
// lent for the call; a client that needs them later has to copy them.
void SdkClient::TrackEventAnalytics(const TextMap& events, const TextMap& eventParameters) {
    Target().TrackEventAnalytics(events, eventParameters);
}
std::int32_t SdkClient::GetDcSeqId() {
    return Target().GetDcSeqId();
}
void SdkClient::ClearDeepLinkData() {
    Target().ClearDeepLinkData();
}
std::string SdkClient::GetDeviceUdid() {
    return Target().GetDeviceUdid();
}
std::string SdkClient::GetCPUInfo() {
    return Target().GetCPUInfo();
}
void SdkClient::GDPRSetting() {
    Target().GDPRSetting();
}
void SdkClient::GetNfcInfo(const std::string& title, const std::string& message) {
    Target().GetNfcInfo(title, message);
}
void SdkClient::GetGpsInfo() {
    Target().GetGpsInfo();
}
std::string SdkClient::GetNetworkType() {
    return Target().GetNetworkType();
}
std::int32_t SdkClient::CurrentHeadphonesStatus() {
    return Target().CurrentHeadphonesStatus();
}
// Reaches the client's own one-argument overload; no duration is filled in here.
void SdkClient::CreateOneShot(std::int32_t amplitude) {
    Target().CreateOneShot(amplitude);
}
void SdkClient::CreateOneShot(std::int32_t amplitude, std::int32_t milliseconds) {
    Target().CreateOneShot(amplitude, milliseconds);
}
// Neither argument is checked, so an empty timings list or a negative repeat reaches the client.
void SdkClient::CreateWaveform(const std::vector<std::int64_t>& timings, std::int32_t repeat) {
    Target().CreateWaveform(timings, repeat);
}
void SdkClient::VibrateCancel() {
    Target().VibrateCancel();
}
void SdkClient::UpdateGestureExclusion() {
    Target().UpdateGestureExclusion();
}
void SdkClient::RemoveGestureExclusion() {
    Target().RemoveGestureExclusion();
}
// The duration is a float here, so 12.5 arrives as 12.5; the whole-number parameter of
// CreateOneShot() would cut it to 12.
void SdkClient::CreateHapticEvent(float intensity, float sharpness, float milliseconds) {
    Target().CreateHapticEvent(intensity, sharpness, milliseconds);
}
void SdkClient::ScreenRecording(const std::string& channelName, const std::string& feature) {
    Target().ScreenRecording(channelName, feature);
}
void SdkClient::StartUserScreenshotMonitor() {
    Target().StartUserScreenshotMonitor();
}
bool SdkClient::IsHapticFeedbackEnabled() {
    return Target().IsHapticFeedbackEnabled();
}
std::string SdkClient::GetBatteryState() {
    return Target().GetBatteryState();
}
// The facade keeps no count of observers, so the effect of adding twice and removing once is up to
// the client.
void SdkClient::AddBatteryObserver() {
    Target().AddBatteryObserver();
}
void SdkClient::RemoveBatteryObserver() {
    Target().RemoveBatteryObserver();
}
std::string SdkClient::GetCPUThermalState() {
    return Target().GetCPUThermalState();
}
std::string SdkClient::GetCPUTemperature() {
    return Target().GetCPUTemperature();
}
std::string SdkClient::GetBatteryTemperature() {
    return Target().GetBatteryTemperature();
}
std::string SdkClient::GetBatteryLevel() {
    return Target().GetBatteryLevel();
}
WyCpuFrequencyInfo SdkClient::GetCpuFrequencyInfo() {
    return Target().GetCpuFrequencyInfo();
}
void SdkClient::GetIpInfo() {
    Target().GetIpInfo();
}
void SdkClient::SetPasteboardText(const std::string& textContent) {
    Target().SetPasteboardText(textContent);
}
void SdkClient::SetWindowKeepScreenOn(bool isKeepScreenOn) {
    Target().SetWindowKeepScreenOn(isKeepScreenOn);
}
void SdkClient::GameUpdate(bool openStore, const std::string& appUrl, bool showNotify) {
    Target().GameUpdate(openStore, appUrl, showNotify);
}
void SdkClient::PauseDownload() {
    Target().PauseDownload();
}
bool SdkClient::InstallApk(bool varify, const std::string& md5) {
    return Target().InstallApk(varify, md5);
}
void SdkClient::ClearDownload() {
    Target().ClearDownload();
}
// Hands the client's answer straight back, whereas IsDownloadAsync() returns nothing to its
// caller.
bool SdkClient::IsDownload(const std::string& md5) {
    return Target().IsDownload(md5);
}
void SdkClient::IsDownloadAsync(const std::string& md5) {
    Target().IsDownloadAsync(md5);
}
void SdkClient::OpenLeaderboards() {
    Target().OpenLeaderboards();
}
void SdkClient::OpenAssignLeaderboards(const std::string& lbId) {
    Target().OpenAssignLeaderboards(lbId);
}
// The score is 64 bits wide, so 3000000000, which is past the 32-bit limit of 2147483647, goes
// through whole.
void SdkClient::UpdateLbScore(const std::string& lbId, std::int64_t score) {
    Target().UpdateLbScore(lbId, score);
}
void SdkClient::OpenAchievements() {
    Target().OpenAchievements();
}
void SdkClient::AchievementsUnlock(const std::string& achId, double step) {
    Target().AchievementsUnlock(achId, step);
}
void SdkClient::GetABTestInfo(const WyABTestRequestInfo& Info) {
    Target().GetABTestInfo(Info);
}
void SdkClient::GetABBatchTestInfo(const WyABBatchTestRequest& request) {
    Target().GetABBatchTestInfo(request);
}
// The client's method is named SendTestLockOperation, without the AB, so a search for this name
// does not lead to it.
void SdkClient::SendABTestLockOperation(const WyABOperationRequestInfo& info) {
    Target().SendTestLockOperation(info);
}
void SdkClient::GetAuditInfo(const std::string& eventid, const WyAuditDataInfo& dataInfo,
                             const WyAuditExtraInfo& extraInfo) {
    Target().GetAuditInfo(eventid, dataInfo, extraInfo);
}
void SdkClient::RestartGame() {
    Target().RestartGame();
}
void SdkClient::LoadRewardedVideoAd(const std::string& adId) {
    Target().LoadRewardedVideoAd(adId);
}
bool SdkClient::IsRewardedVideoAdLoaded(const std::string& adId) {
    return Target().IsRewardedVideoAdLoaded(adId);
}
// Neither loads the ad nor asks IsRewardedVideoAdLoaded() first; the caller has to keep that
// order. The interstitial calls work the same way.
void SdkClient::ShowRewardedVideoAd(const std::string& adId) {
    Target().ShowRewardedVideoAd(adId);
}
void SdkClient::LoadInterstitialAd(const std::string& adId) {
    Target().LoadInterstitialAd(adId);
}
bool SdkClient::IsInterstitialAdLoaded(const std::string& adId) {
    return Target().IsInterstitialAdLoaded(adId);
}
void SdkClient::ShowInterstitialAd(const std::string& adId) {
    Target().ShowInterstitialAd(adId);
}
void SdkClient::SetHotFixedVersion(const std::string& hotVersion) {
    Target().SetHotFixedVersion(hotVersion);
}
bool SdkClient::SwitchIcon(const std::string& iconName) {
    return Target().SwitchIcon(iconName);
}
void SdkClient::GetQrCode() {
    Target().GetQrCode();
}
void SdkClient::ExitGame() {
    Target().ExitGame();
}
void SdkClient::SaveCrashInfo(const std::string& msg, const std::string& stacktrace,
                              const std::string& type) {
    Target().SaveCrashInfo(msg, stacktrace, type);
}
void SdkClient::SaveLogInfo(const std::string& msg, const std::string& stacktrace, const std::string& type) {
    Target().SaveLogInfo(msg, stacktrace, type);
}
// Has its own counterpart in the client; the shorter overload does not come through here with a
// default logType.
void SdkClient::SaveLogInfo(const std::string& msg, const std::string& stacktrace, const std::string& type,
                            const std::string& logType) {
    Target().SaveLogInfo(msg, stacktrace, type, logType);
}
void SdkClient::Print(const std::string& tag, std::int32_t level, const std::string& content) {
    Target().Print(tag, level, content);
}
void SdkClient::ForceNativeCrash() {
    Target().ForceNativeCrash();
}
// Taken by base reference, so a WyBasicTextParams or WyMultiLineTextParams arrives with its extra
// fields; a by-value parameter would slice them off.
void SdkClient::SendLocalNotification(const WyLocalNotificationParams& notificationParams) {
    Target().SendLocalNotification(notificationParams);
}
// SendLocalNotification() returns no id, so the caller must know the id from elsewhere.
void SdkClient::CancelLocalNotification(std::int32_t id) {
    Target().CancelLocalNotification(id);
}
void SdkClient::CancelAllLocalNotification() {
    Target().CancelAllLocalNotification();
}
void SdkClient::RequestPermissions(const std::vector<std::string>& permissions) {
    Target().RequestPermissions(permissions);
}
void SdkClient::RequestPermissions(const std::vector<std::string>& permissions, const std::string& content) {
    Target().RequestPermissions(permissions, content);
}
// One bool stands for the whole list and does not tell which entry decided it; ask for a single
// permission to find out.
bool SdkClient::HasPermissions(const std::vector<std::string>& permissions) {
    return Target().HasPermissions(permissions);
}
void SdkClient::OpenSettingAuthorization() {
    Target().OpenSettingAuthorization();
}
void SdkClient::SetPushTopics(const std::vector<std::string>& topics) {
    Target().SetPushTopics(topics);
}
bool SdkClient::IsNotificationEnabled() {
    return Target().IsNotificationEnabled();
}
void SdkClient::GotoNotificationSet() {
    Target().GotoNotificationSet();
}
void SdkClient::ShareTo(const WyShareInfo& shareInfo) {
    Target().ShareTo(shareInfo);
}
void SdkClient::ShowWebPage(const std::string& url, const std::string& orientation) {
    Target().ShowWebPage(url, orientation);
}
// The margins run left, right, top, bottom, and the close image comes before the back image.
// Swapped neighbours have the same type and still compile.
void SdkClient::ShowWebPage(const std::string& url, const std::string& orientation, std::int32_t marginLeft,
                            std::int32_t marginRight, std::int32_t marginTop, std::int32_t marginBottom,
                            const std::string& closePath, const std::string& backPath) {
    Target().ShowWebPage(url, orientation, marginLeft, marginRight, marginTop, marginBottom, closePath,
                         backPath);
}
void SdkClient::ShowWebPage(const WyWebPageInfo& webConfig) {
    Target().ShowWebPage(webConfig);
}
void SdkClient::UnBindAccount() {
    Target().UnBindAccount();
}
// There is no range check, so zero or a negative age is passed on as given.
void SdkClient::ReportUserAge(std::int32_t age) {
    Target().ReportUserAge(age);
}
void SdkClient::FetchUserRegionInfo(bool isRemote) {
    Target().FetchUserRegionInfo(isRemote);
}

} // namespace WySdk::Api
