/*
 * Abstract contract for updating the game and handling a downloaded package. Packages are
 * identified by an MD5 string passed in by the caller, not by a handle this interface returns.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/api/event_args/down_load_event_args.h"
#include "sdk/api/event_args/update_event_args.h"
#include "sdk/api/events/result_event_table.h"
#include "sdk/api/events/sdk_event.h"

namespace WySdk::Api {

// Game updates and package downloads.
class IDownloadService {
public:
    virtual ~IDownloadService() = default;

    WYSDK_DOWNLOAD_SERVICE_EVENTS(WYSDK_PURE_EVENT_ACCESSOR)

    virtual void GameUpdate(bool openStore, const std::string& appUrl, bool showNotify) = 0;
    virtual void PauseDownload() = 0;
    virtual bool InstallApk(bool varify, const std::string& md5) = 0;
    virtual void ClearDownload() = 0;
    virtual bool IsDownload(const std::string& md5) = 0;
    // Returns void where IsDownload returns a bool, so the answer cannot come back through the
    // call.
    virtual void IsDownloadAsync(const std::string& md5) = 0;
};

} // namespace WySdk::Api
