#pragma once
// UpdatingState: the load state Updating. When the update check's result names an urgent content
// version that is due, it fetches that version's manifest, downloads the patch's tagged files (4 at
// a time, 10 s per file, no retry) while the loading page shows the progress, and makes the version
// the installed one, then moves to ResReload. When no patch is due, and after any failure (logged
// as a warning), it moves to StartJS on the installed content. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "shell/load/base_game_load_state.h"
#include "shell/update/check_update_messages.h"

namespace assets {
class PreDownloadContentOperation;
class ResourceDownloaderOperation;
class UpdatePackageManifestOperation;
} // namespace assets

namespace NibGame {

class UpdatingState : public BaseGameLoadState {
public:
    // The step the patch is in.
    enum class State { None = 0, LoadManifest = 1, Downloading = 2, UpdateManifest = 3 };

    // Seconds the manifest fetch may take.
    static constexpr int ManifestTimeoutSeconds = 5;
    // Files downloaded at a time, and seconds per file.
    static constexpr int MaxDownloading = 4;
    static constexpr int DownloadTimeoutSeconds = 10;

    // Whether the result asks for an urgent patch over the installed version and pack time: its
    // urgent version is set, differs from the installed one ignoring letter case, and was created
    // no earlier than the installed content was packed.
    static bool IsPatchDue(const std::optional<CheckUpdateResult>& result,
                           const std::string& installedVersion, std::int64_t installedPackTime);
    // The resume threshold in bytes for a size in megabytes (the whole part, never negative).
    static std::uint64_t ResumeThresholdBytes(float megabytes);
    // The progress line: "<downloading> <done>MB/<total>MB (<files done>/<files>)", sizes with two
    // decimals.
    static std::string ProgressMessage(const std::string& downloading, std::uint64_t doneBytes,
                                       std::uint64_t totalBytes, int doneFiles, int totalFiles);

    State CurrentState() const { return _state; }

protected:
    void OnEnter() override;
    void OnUpdate(float dt) override;

private:
    void UpdateLoadManifest();
    void UpdateDownloading();
    void UpdateManifest();
    // Logs the warning of a failed step and moves to StartJS.
    void Fail(const char* step, const std::string& error);

    State _state = State::None;
    std::shared_ptr<assets::PreDownloadContentOperation> _downloadManifestOper;
    std::shared_ptr<assets::UpdatePackageManifestOperation> _updateManifestOper;
    std::shared_ptr<assets::ResourceDownloaderOperation> _downloadBundleOper;
};

} // namespace NibGame
