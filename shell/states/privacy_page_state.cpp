/*
 * Settles the user's consent before the update check and, independently, asks for the user's
 * region. Stored consent is passed to the SDK and the state moves on at once; otherwise the SDK's
 * dialog is shown and its result event moves the state. The event handlers are static and
 * subscribed once, so they reach the waiting state and the running stopwatch through one shared
 * ProcessState. The region answer is only stored and never holds up the move.
 */
#include "shell/states/privacy_page_state.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "framework/log/flog.h"
#include "framework/log/mirel_stopwatch.h"
#include "platform/engine/application.h"
#include "platform/engine/errors.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/process_state.h"
#include "platform/engine/record.h"
#include "sdk/api/event_args/auth_pop_up_event_args.h"
#include "sdk/api/event_args/user_region_info_event_args.h"
#include "sdk/api/records/wy_auth_pop_up_info.h"
#include "sdk/api/sdk_client.h"
#include "shell/i18n/i18n_manager.h"
#include "shell/load/game_load_settings.h"
#include "shell/sdk/sdk_manager.h"
#include "shell/states/device_id_mask.h"

namespace NibGame {

namespace {

using WySdk::Api::SdkClient;

// Outlives the single states. The two flags keep a later visit from subscribing again, which would
// run a handler twice for one answer. waiting is weak, so this record does not keep a dropped
// state alive.
struct ProcessState {
    bool consentSubscribed = false;
    bool regionSubscribed = false;
    // The state showing the consent dialog; the consent handler moves it on.
    std::weak_ptr<PrivacyPageState> waiting;
    // The stopwatch of the latest region request, shared with its state.
    std::shared_ptr<MirelFramework::MirelStopwatch> regionStopwatch;
};

ProcessState& S() {
    static ProcessState state;
    return state;
}

// The consent text with its two links; the unformatted text (logged) when the format is malformed.
std::string ConsentContent(const std::string& agreementLink, const std::string& privacyLink) {
    using I18n::I18nManager;
    const std::string key(PrivacyPageState::KeyTermsTips);
    try {
        return I18nManager::GetFormat(key, {agreementLink, privacyLink});
    } catch (const engine::FormatError& e) {
        FLog::E("[PrivacyState] the consent text " + key + " is not a valid format: " + e.what());
        // The dialog can still be shown this way, but with the placeholders unfilled and so
        // without the two links.
        return I18nManager::Get(key);
    }
}

} // namespace

bool PrivacyPageState::IsAgreePrivacy() {
    // A missing key reads as 0, so a fresh install counts as not agreed.
    return engine::Prefs::GetInt(KeyIsPrivacyAgree, 0) != 0;
}

void PrivacyPageState::SetAgreePrivacyContent() {
    FLog::D("[LoadState] [PrivacyState]SetContent start");
    SdkClient& sdk = SdkClient::Instance();
    // The second argument is false here, for consent already stored, and true in
    // OnAuthPopUpResult, for consent just given.
    sdk.SetConsent(true, false);
    FLog::D("[LoadState] [PrivacyState] SetContent Finish " + MaskDeviceId(sdk.GetDeviceUdid()));
}

// Neither argument is escaped, so url must not contain a single quote: it would end the attribute
// early.
std::string PrivacyPageState::MakeHyperText(const std::string& url, const std::string& text) {
    return "<a href='" + url + "'>" + text + "</a>";
}

NIB_PROCESS_RESET(engine::ResetStage::State, [] { S() = ProcessState{}; })

void PrivacyPageState::OnEnter() {
    if (engine::Application::IsEditor()) {
        Goto(GameLoadState::CheckUpdate);
        return;
    }
    if (IsAgreePrivacy()) {
        SetAgreePrivacyContent();
        Goto(GameLoadState::CheckUpdate);
    } else {
        ShowConsentDialog();
    }
    // -1 means that no age limit has been stored yet. This also runs after the Goto above, which
    // does not end the method, so the region is requested even while the state is moving on.
    if (engine::Prefs::GetInt(KeyRegionInfoLegal, -1) == -1) {
        RequestRegionInfo();
    }
}

void PrivacyPageState::OnExit() {
    // Consent given after the state was left is still saved by OnAuthPopUpResult, but it no longer
    // moves the machine.
    waiting_ = false;
}

void PrivacyPageState::ShowConsentDialog() {
    using I18n::I18nManager;
    const auto settings = GameLoadSettings::Instance();
    WySdk::Api::WyAuthPopUpInfo info;
    info.confirm = I18nManager::Get(settings->privacy_confirm_key);
    info.showCancel = false;
    info.title = I18nManager::Get(settings->privacy_title_key);

    const I18n::LangCode language = I18nManager::GetPreferredLanguage();
    const std::string agreementUrl = I18nManager::GetAgreementUrl(language);
    const std::string privacyUrl = I18nManager::GetPrivacyUrl(language);
    info.content =
        ConsentContent(MakeHyperText(agreementUrl, I18nManager::Get(settings->agreementButtonTextKey)),
                       MakeHyperText(privacyUrl, I18nManager::Get(settings->privacyButtonTextKey)));

    FLog::D("[PrivacyState] IsLanguageSwitchSupportedInNative: {0}",
            I18nManager::IsLanguageSwitchSupportedInNative);
    FLog::D("[PrivacyState] preferredLanguage: {0}", language);
    FLog::D("[PrivacyState] IsLanguageSwitchSupported: {0}", I18nManager::IsLanguageSwitchSupported());
    FLog::D("[PrivacyState] agreementUrl: " + agreementUrl);
    FLog::D("[PrivacyState] privacyUrl: " + privacyUrl);
    FLog::D("[PrivacyState] content: " + info.content);

    SDKManager::DCLoadStep(23);

    SdkClient& sdk = SdkClient::Instance();
    // Subscribed before the call: an answer delivered inside the call is not lost.
    if (!std::exchange(S().consentSubscribed, true)) {
        sdk.OnAuthPopUpResult().Subscribe(
            [](WySdk::Api::Sender, const std::shared_ptr<WySdk::Api::AuthPopUpEventArgs>& args) {
                if (args != nullptr) {
                    OnAuthPopUpResult(*args);
                }
            });
    }
    // Both marks are set before the dialog opens, since an answer given inside that call would
    // otherwise find no state to move. A newer state replaces an earlier one in the shared record.
    waiting_ = true;
    S().waiting = weak_from_this();
    engine::Assert(!S().waiting.expired(), "[PrivacyState] the state must be owned by std::shared_ptr");
    sdk.ShowAuthDialog(info);
}

void PrivacyPageState::OnAuthPopUpResult(const WySdk::Api::AuthPopUpEventArgs& args) {
    // Any other result leaves the waiting state as it is, so a later result of 1 can still move it
    // on.
    if (args.States != 1) {
        FLog::W("User not agreed the privacy");
        return;
    }
    // Saved before the SDK is told and before the move, so the next launch finds the consent even
    // if the process ends right after this.
    engine::Prefs::SetInt(KeyIsPrivacyAgree, 1);
    engine::Prefs::Save();
    SdkClient& sdk = SdkClient::Instance();
    sdk.DC("device_auth", WySdk::Api::TextMap{{"auth_step", "1"}});
    sdk.SetConsent(true, true);
    SDKManager::DCLoadStep(GameLoadSettings::Instance()->dc_privacy_agree);
    FLog::D("[LoadState] [PrivacyState] SetContent Finish " + MaskDeviceId(sdk.GetDeviceUdid()));
    // The record is cleared and waiting_ is exchanged for false, so a repeated agreement does not
    // move the machine twice. A null pointer means the state is gone; the consent has been stored
    // all the same.
    const std::shared_ptr<PrivacyPageState> state = S().waiting.lock();
    S().waiting.reset();
    if (state != nullptr && std::exchange(state->waiting_, false)) {
        state->Goto(GameLoadState::CheckUpdate);
    }
}

void PrivacyPageState::RequestRegionInfo() {
    if (stopwatch == nullptr) {
        stopwatch = std::make_shared<MirelFramework::MirelStopwatch>("FetchUserRegionInfo");
        stopwatch->Start();
    }
    // The static handler has no state to ask, so it stops the watch through this pointer, which
    // also keeps the watch alive if the state is destroyed before the answer.
    S().regionStopwatch = stopwatch;
    SdkClient& sdk = SdkClient::Instance();
    // Subscribed before the call: an answer delivered inside the call is not lost.
    if (!std::exchange(S().regionSubscribed, true)) {
        sdk.OnFetchUserRegionInfoResult().Subscribe(
            [](WySdk::Api::Sender, const std::shared_ptr<WySdk::Api::UserRegionInfoEventArgs>& args) {
                if (args != nullptr) {
                    OnFetchUserRegionInfoResult(*args);
                }
            });
    }
    sdk.FetchUserRegionInfo(true);
}

void PrivacyPageState::OnFetchUserRegionInfoResult(const WySdk::Api::UserRegionInfoEventArgs& args) {
    if (args.States != 1) {
        FLog::W("OnFetchUserRegionInfoResult States Failed");
    } else if (args.IsReported && args.Age >= args.LimitedAge) {
        // With a limit of 14 and a reported age of 20, 14 is stored and later entries skip the
        // request. With an age of 12, or none reported, nothing is stored here, and an entry that
        // finds no earlier value asks again.
        engine::Prefs::SetInt(KeyRegionInfoLegal, args.LimitedAge);
    }
    std::int64_t elapsed = 0;
    // Without a watch, as after a process reset, the logged time is 0 ms.
    if (const auto& watch = S().regionStopwatch) {
        watch->Stop();
        elapsed = watch->ElapsedMilliseconds();
    }
    FLog::D("OnFetchUserRegionInfoResult 耗时: {0} ms", elapsed);
    // The age and the country are personal: the log shows the outcome only.
    FLog::D("OnFetchUserRegionInfoResult States: {0}", args.States);
    // The answer is stored even when States is not 1. Save then writes it together with any age
    // limit set above.
    engine::Prefs::SetString(KeyRegionInfoResult, engine::ToJson(args));
    engine::Prefs::Save();
}

} // namespace NibGame
