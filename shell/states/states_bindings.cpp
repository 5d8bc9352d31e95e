// Script access to the start-up states' static members.

#include <string>

#include "platform/script/binding.h"
#include "shell/states/privacy_page_state.h"

NIB_SCRIPT_BINDINGS(RegisterStatesBindings) {
    using NibGame::PrivacyPageState;
    // Scripts get static members only. The key goes through a lambda because the constant is a
    // string_view, and the lambda hands out a std::string made from it.
    script::Class<PrivacyPageState>("NibGame.PrivacyPageState")
        .StaticProperty("KeyIsPrivacyAgree", [] { return std::string(PrivacyPageState::KeyIsPrivacyAgree); })
        .StaticMethod("IsAgreePrivacy", &PrivacyPageState::IsAgreePrivacy)
        .StaticMethod("SetAgreePrivacyContent", &PrivacyPageState::SetAgreePrivacyContent)
        .StaticMethod("MakeHyperText", &PrivacyPageState::MakeHyperText);
}
