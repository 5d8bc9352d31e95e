// Script access to the load settings.

#include <memory>

#include "platform/script/binding.h"
#include "shell/load/game_load_settings.h"

// Exposes the settings to scripts under the same names as the C++ fields; these strings are what
// scripts use, so renaming one breaks the scripts that read it. A field added to GameLoadSettings
// stays invisible to scripts until it is listed here as well.
NIB_SCRIPT_BINDINGS(RegisterLoadBindings) {
    using NibGame::GameLoadSettings;
    // The Instance property calls GameLoadSettings::Instance() on each read, so the first read may
    // load the asset synchronously, and a failed load gives scripts an object with default values
    // instead of null. Fields must stay read-only: the object is shared with the C++ callers, and
    // the default one is created const, so writing to it would be undefined behaviour.
    script::Class<GameLoadSettings>("NibGame.GameLoadSettings")
        // Scripts only read the settings, so handing out the kept object without const is safe.
        .StaticProperty(
            "Instance",
            [] { return std::const_pointer_cast<GameLoadSettings>(GameLoadSettings::Instance()); })
        .ReadOnlyField("privacy_confirm_key", &GameLoadSettings::privacy_confirm_key)
        .ReadOnlyField("privacy_title_key", &GameLoadSettings::privacy_title_key)
        .ReadOnlyField("privacyContentFormat", &GameLoadSettings::privacyContentFormat)
        .ReadOnlyField("privacyUrl", &GameLoadSettings::privacyUrl)
        .ReadOnlyField("agreementUrl", &GameLoadSettings::agreementUrl)
        .ReadOnlyField("agreementButtonTextKey", &GameLoadSettings::agreementButtonTextKey)
        .ReadOnlyField("privacyButtonTextKey", &GameLoadSettings::privacyButtonTextKey)
        .ReadOnlyField("largeDownloadThreshold", &GameLoadSettings::largeDownloadThreshold)
        .ReadOnlyField("breakpointResumeFileSize", &GameLoadSettings::breakpointResumeFileSize)
        .ReadOnlyField("progress_in_app", &GameLoadSettings::progress_in_app)
        .ReadOnlyField("patch_buildin_tags", &GameLoadSettings::patch_buildin_tags)
        .ReadOnlyField("term_and_service", &GameLoadSettings::term_and_service)
        .ReadOnlyField("privacy_policy", &GameLoadSettings::privacy_policy)
        .ReadOnlyField("dc_loading_page_opened", &GameLoadSettings::dc_loading_page_opened)
        .ReadOnlyField("dc_privacy_agree", &GameLoadSettings::dc_privacy_agree)
        .ReadOnlyField("dc_check_patch_version", &GameLoadSettings::dc_check_patch_version)
        .ReadOnlyField("dc_need_download", &GameLoadSettings::dc_need_download)
        .ReadOnlyField("dc_patch_manifest_download", &GameLoadSettings::dc_patch_manifest_download)
        .ReadOnlyField("dc_bundle_downloaded", &GameLoadSettings::dc_bundle_downloaded)
        .ReadOnlyField("dc_no_need_download", &GameLoadSettings::dc_no_need_download)
        .ReadOnlyField("dc_start_js", &GameLoadSettings::dc_start_js);
}
