#pragma once
// PrivacyPageState: the load state Privacy. It makes sure the user's privacy consent is on record,
// showing the platform SDK's consent dialog when it is not and holding until the user agrees, and
// asks once for the user's region and age information when no age limit is stored yet. It also
// carries the consent record: the integer preference "Privacy_Agree" (1 once agreed, absent before)
// and the hand-over of that consent to the platform SDK.
//
// The consent-answer and region handlers are subscribed to the SDK facade once per process, before
// the first call that they answer, and stay subscribed: a later consent answer repeats the consent
// steps and a later region answer stores the region again. They hold the state weakly, so an answer
// that arrives after the machine has left Privacy, or after the machine was dropped, moves nothing.
// The node must be owned by its machine through std::shared_ptr. Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "shell/load/base_game_load_state.h"

namespace MirelFramework {
class MirelStopwatch;
}
namespace WySdk::Api {
struct AuthPopUpEventArgs;
struct UserRegionInfoEventArgs;
} // namespace WySdk::Api

namespace NibGame {

class PrivacyPageState : public BaseGameLoadState, public std::enable_shared_from_this<PrivacyPageState> {
public:
    // The preference key of the consent record.
    static constexpr std::string_view KeyIsPrivacyAgree = "Privacy_Agree";
    // The preference key of the stored age limit: written when the user's reported age reached it,
    // absent (read as -1) until then.
    static constexpr std::string_view KeyRegionInfoLegal = "FetchUserRegionInfo_Legal";
    // The preference key of the last region answer, a JSON object text by property name.
    static constexpr std::string_view KeyRegionInfoResult = "FetchUserRegionInfo_Result";
    // The localisation key of the consent text: {0} the user-agreement link, {1} the privacy link.
    static constexpr std::string_view KeyTermsTips = "k.termsofues.tips";

    // True exactly when the integer preference "Privacy_Agree" (default 0) is not 0.
    static bool IsAgreePrivacy();
    // Gives the platform SDK the stored consent without showing its panel, logging before and
    // after (the device id masked).
    static void SetAgreePrivacyContent();
    // The link "<a href='url'>text</a>".
    static std::string MakeHyperText(const std::string& url, const std::string& text);

    // Times the region request; created on first need.
    std::shared_ptr<MirelFramework::MirelStopwatch> stopwatch;

protected:
    // Editor: CheckUpdate. Consent on record: hand-over, then CheckUpdate. Otherwise the consent
    // dialog. Then, outside the editor, the region request when no age limit is stored.
    void OnEnter() override;
    void OnExit() override;

private:
    void ShowConsentDialog();
    void RequestRegionInfo();
    // The process-wide handlers of the consent and region answers.
    static void OnAuthPopUpResult(const WySdk::Api::AuthPopUpEventArgs& args);
    static void OnFetchUserRegionInfoResult(const WySdk::Api::UserRegionInfoEventArgs& args);

    // Entered and waiting for the consent answer.
    bool waiting_ = false;
};

} // namespace NibGame
