#include "shell/states/privacy_page_state.h"

#include "framework/log/flog.h"
#include "platform/engine/prefs.h"
#include "sdk/api/sdk_client.h"
#include "shell/states/device_id_mask.h"

namespace NibGame {

bool PrivacyPageState::IsAgreePrivacy() {
    return engine::Prefs::GetInt(KeyIsPrivacyAgree, 0) != 0;
}

void PrivacyPageState::SetAgreePrivacyContent() {
    FLog::D("[LoadState] [PrivacyState]SetContent start");
    WySdk::Api::SdkClient& sdk = WySdk::Api::SdkClient::Instance();
    sdk.SetConsent(true, false);
    FLog::D("[LoadState] [PrivacyState] SetContent Finish " + MaskDeviceId(sdk.GetDeviceUdid()));
}

} // namespace NibGame
