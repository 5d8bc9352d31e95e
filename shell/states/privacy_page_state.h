#pragma once
// PrivacyPageState: the load state Privacy. For now it carries the consent record: whether the user
// agreed to the privacy terms, kept as the integer preference "Privacy_Agree" (1 once agreed,
// absent before), and the hand-over of that consent to the platform SDK.

#include <string_view>

#include "shell/load/base_game_load_state.h"

namespace NibGame {

class PrivacyPageState : public BaseGameLoadState {
public:
    // The preference key of the consent record.
    static constexpr std::string_view KeyIsPrivacyAgree = "Privacy_Agree";

    // True exactly when the integer preference "Privacy_Agree" (default 0) is not 0.
    static bool IsAgreePrivacy();
    // Gives the platform SDK the stored consent without showing its panel, logging before and
    // after (the device id masked).
    static void SetAgreePrivacyContent();
};

} // namespace NibGame
