#pragma once
// GameLoadSettings: the content-authored settings of start-up: localisation keys of the consent
// dialog, the analytics load-step numbers of the later load states, the share of the progress bar
// filled before the scripts, the urgent patch's tags and the resume size of downloads.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/record.h"

namespace NibGame {

struct GameLoadSettings {
    // The data asset the settings are read from.
    static constexpr const char* AssetPath = "Assets/GameRes/Config/gameload_setting.asset";

    // Localisation key of the consent dialog's confirm button.
    std::string privacy_confirm_key;
    // Localisation key of the consent dialog's title.
    std::string privacy_title_key;
    // For the scripts.
    std::string privacyContentFormat;
    // Not read.
    std::string privacyUrl;
    // Not read.
    std::string agreementUrl;
    // Localisation key of the user agreement's link text.
    std::string agreementButtonTextKey;
    // Localisation key of the privacy policy's link text.
    std::string privacyButtonTextKey;
    // For the scripts.
    std::int32_t largeDownloadThreshold = 0;
    // Megabytes from which downloads resume after an interruption.
    float breakpointResumeFileSize = 0.0f;
    // Share (0..1) of the loading page's progress bar that start-up fills before the scripts.
    float progress_in_app = 0.0f;
    // Comma-separated asset tags fetched by the urgent patch.
    std::string patch_buildin_tags;
    // For the scripts.
    std::string term_and_service;
    // For the scripts.
    std::string privacy_policy;
    // Analytics load steps of the later load states.
    std::int32_t dc_loading_page_opened = 0;
    std::int32_t dc_privacy_agree = 0;
    std::int32_t dc_check_patch_version = 0;
    std::int32_t dc_need_download = 0;
    std::int32_t dc_patch_manifest_download = 0;
    std::int32_t dc_bundle_downloaded = 0;
    std::int32_t dc_no_need_download = 0;
    std::int32_t dc_start_js = 0;

    // The settings of the asset, loaded through the application context's resource module (the
    // default host's when there is no context) on the first read and kept while the loaded asset
    // lives. When the asset cannot be loaded or read, logs an error and answers default settings
    // without keeping them, so a later read tries again. Never null.
    static std::shared_ptr<const GameLoadSettings> Instance();
};
NIB_RECORD(GameLoadSettings, privacy_confirm_key, privacy_title_key, privacyContentFormat, privacyUrl,
           agreementUrl, agreementButtonTextKey, privacyButtonTextKey, largeDownloadThreshold,
           breakpointResumeFileSize, progress_in_app, patch_buildin_tags, term_and_service, privacy_policy,
           dc_loading_page_opened, dc_privacy_agree, dc_check_patch_version, dc_need_download,
           dc_patch_manifest_download, dc_bundle_downloaded, dc_no_need_download, dc_start_js)

} // namespace NibGame
