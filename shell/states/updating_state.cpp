/*
 * Drives a content patch as a chain of asynchronous operations, one per State value. OnEnter
 * decides whether a patch is due and starts the manifest fetch; each OnUpdate then polls the
 * operation of the current step, and the step that sees its operation finish starts the next one
 * before it advances _state. That order lets the step methods use their operation pointer without
 * a null check. A failure at any step goes through Fail, which returns _state to None and leaves
 * for StartJS.
 */
#include "shell/states/updating_state.h"

#include <cctype>
#include <cmath>
#include <exception>
#include <limits>
#include <string_view>

#include "framework/log/flog.h"
#include "platform/assets/asset_system.h"
#include "platform/assets/patch_operations.h"
#include "platform/assets/resource_downloader.h"
#include "platform/engine/format.h"
#include "shell/i18n/i18n_manager.h"
#include "shell/load/game_load_settings.h"
#include "shell/loading/loading_page.h"
#include "shell/res/nib_package_manager.h"
#include "shell/sdk/sdk_manager.h"
#include "shell/text_util.h"

namespace NibGame {

namespace {

constexpr const char* kDownloadingKey = "k.downloading";

// Counts 1024 * 1024 bytes to the megabyte: 1572864 bytes give "1.50".
std::string Megabytes(std::uint64_t bytes) {
    return engine::Format("{0:F2}", static_cast<double>(bytes) / 1024.0 / 1024.0);
}

} // namespace

bool UpdatingState::IsPatchDue(const std::optional<CheckUpdateResult>& result,
                               const std::string& installedVersion, std::int64_t installedPackTime) {
    if (!result) {
        return false;
    }
    const RefGameUpdate& update = result->gUpdate;
    // The cheap emptiness test comes first; an update without an urgent version is never due.
    // Equal times pass the last test, so a patch created at 1000 is due over content packed at
    // 1000 but not over content packed at 1001.
    return !update.urgentResVersion.empty() &&
           !EqualsIgnoringCase(update.urgentResVersion, installedVersion) &&
           update.urgentPatchCreateTime >= installedPackTime;
}

std::uint64_t UpdatingState::ResumeThresholdBytes(float megabytes) {
    // Whole megabytes; 2^44 of them already overflow 64 bits of bytes.
    constexpr float kLimit = 17592186044416.0f; // 2^44
    // Written as a negated comparison so that NaN, which compares false with everything, also
    // gives 0.
    if (!(megabytes > 0.0f)) {
        return 0;
    }
    // Saturates instead of shifting bits out: 2^44 megabytes times 2^20 is 2^64, one more than the
    // type holds.
    if (megabytes >= kLimit) {
        return std::numeric_limits<std::uint64_t>::max();
    }
    // The cast drops the fraction before the shift, so 2.9 gives 2 << 20 = 2097152 bytes and 0.5
    // gives 0.
    return static_cast<std::uint64_t>(megabytes) << 20;
}

std::string UpdatingState::ProgressMessage(const std::string& downloading, std::uint64_t doneBytes,
                                           std::uint64_t totalBytes, int doneFiles, int totalFiles) {
    return engine::Format("{0} {1}MB/{2}MB ({3}/{4})", downloading, Megabytes(doneBytes),
                          Megabytes(totalBytes), doneFiles, totalFiles);
}

void UpdatingState::OnEnter() {
    const auto settings = GameLoadSettings::Instance();
    // Set ahead of the due check, so the threshold applies even when this state downloads nothing.
    assets::AssetSystem::SetDownloadResumeThreshold(ResumeThresholdBytes(settings->breakpointResumeFileSize));

    bool due = false;
    try {
        Res::ActivePackage& active = Res::NibPackageManager::GetActivePackage();
        due = IsPatchDue(context().UpdateResult, active.Version(), active.PackTime());
    } catch (const std::exception& e) {
        // An exception leaves due false, so content whose version cannot be read is treated as
        // needing no patch.
        FLog::W(std::string("[Updating] ") + e.what() + " ");
    }
    if (!due) {
        SDKManager::DCLoadStep(settings->dc_no_need_download);
        Goto(GameLoadState::StartJS);
        return;
    }
    SDKManager::DCLoadStep(settings->dc_need_download);
    try {
        // Reading UpdateResult needs no check here, because IsPatchDue returns true only when a
        // result is present.
        _downloadManifestOper = Res::NibPackageManager::GetPreloadPackage().LoadManifest(
            context().UpdateResult->gUpdate.urgentResVersion, ManifestTimeoutSeconds);
    } catch (const std::exception& e) {
        Fail("LoadManifest", e.what());
        return;
    }
    _state = State::LoadManifest;
}

void UpdatingState::OnUpdate(float dt) {
    (void)dt;
    switch (_state) {
    case State::LoadManifest:
        UpdateLoadManifest();
        break;
    case State::Downloading:
        UpdateDownloading();
        break;
    case State::UpdateManifest:
        UpdateManifest();
        break;
    case State::None:
        break;
    }
}

void UpdatingState::UpdateLoadManifest() {
    if (!_downloadManifestOper->IsDone()) {
        return;
    }
    if (!_downloadManifestOper->Succeeded()) {
        Fail("LoadManifest", _downloadManifestOper->Error());
        return;
    }
    Res::PreloadPackage& preload = Res::NibPackageManager::GetPreloadPackage();
    FLog::D("[_StartDownloadPatch] " + preload.Version());
    const auto settings = GameLoadSettings::Instance();
    SDKManager::DCLoadStep(settings->dc_patch_manifest_download);
    try {
        _downloadBundleOper = preload.CreateResourceDownloader(settings->patch_buildin_tags, MaxDownloading,
                                                               DownloadTimeoutSeconds);
        _downloadBundleOper->BeginDownload();
    } catch (const std::exception& e) {
        Fail("Downloading", e.what());
        return;
    }
    _state = State::Downloading;
}

void UpdatingState::UpdateDownloading() {
    LoadingPage* page = context().LoadingPage();
    // showArea implies a page, which is why the SetMsg calls below do not test the pointer again.
    const bool showArea = page != nullptr && page->IsShowArea();
    if (!_downloadBundleOper->IsDone()) {
        const std::uint64_t total = _downloadBundleOper->TotalDownloadBytes();
        const std::uint64_t done = _downloadBundleOper->CurrentDownloadBytes();
        if (page != nullptr) {
            // A total of 0 would divide by zero, so it counts as no progress. The share is then
            // scaled to the download's part of the bar: half the bytes with a progress_in_app of
            // 0.8 would show 0.4.
            const double share = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 0.0;
            page->SetProgress(static_cast<float>(share * GameLoadSettings::Instance()->progress_in_app));
        }
        if (showArea) {
            page->SetMsg(ProgressMessage(I18n::I18nManager::Get(kDownloadingKey), done, total,
                                         _downloadBundleOper->CurrentDownloadCount(),
                                         _downloadBundleOper->TotalDownloadCount()));
        }
        return;
    }
    if (showArea) {
        // Replaces the last line of figures with the plain text once the download has ended,
        // whether it succeeded or not.
        page->SetMsg(I18n::I18nManager::Get(kDownloadingKey));
    }
    if (!_downloadBundleOper->Succeeded()) {
        Fail("Downloading", _downloadBundleOper->Error());
        return;
    }
    SDKManager::DCLoadStep(GameLoadSettings::Instance()->dc_bundle_downloaded);
    Res::PreloadPackage& preload = Res::NibPackageManager::GetPreloadPackage();
    try {
        // The version is switched only after the download has succeeded; switching sooner could
        // leave the installed version pointing at files that are not there.
        _updateManifestOper = preload.FlushVersionFile();
    } catch (const std::exception& e) {
        Fail("UpdateManifest", e.what());
        return;
    }
    FLog::D("[_UpdateManifestVersion] " + preload.Version());
    _state = State::UpdateManifest;
}

void UpdatingState::UpdateManifest() {
    if (!_updateManifestOper->IsDone()) {
        return;
    }
    if (!_updateManifestOper->Succeeded()) {
        Fail("UpdateManifest", _updateManifestOper->Error());
        return;
    }
    // With None set, a further OnUpdate does nothing instead of handling the finished operation
    // again.
    _state = State::None;
    Goto(GameLoadState::ResReload);
}

void UpdatingState::Fail(const char* step, const std::string& error) {
    FLog::W(std::string("[Updating] [State.") + step + "] " + error + " ");
    _state = State::None;
    Goto(GameLoadState::StartJS);
}

} // namespace NibGame
