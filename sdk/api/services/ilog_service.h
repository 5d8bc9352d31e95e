/*
 * Abstract contract for handing crash and log text to the platform. Nothing is returned and no
 * events are declared, so a caller cannot learn whether a report was stored.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/api/events/sdk_event.h"

namespace WySdk::Api {

// Crash and log reports.
class ILogService {
public:
    virtual ~ILogService() = default;

    virtual void SaveCrashInfo(const std::string& msg, const std::string& stacktrace,
                               const std::string& type) = 0;
    virtual void SaveLogInfo(const std::string& msg, const std::string& stacktrace,
                             const std::string& type) = 0;
    // Adds a log type after the same three strings, so the argument count alone selects the
    // overload.
    virtual void SaveLogInfo(const std::string& msg, const std::string& stacktrace, const std::string& type,
                             const std::string& logType) = 0;
    virtual void Print(const std::string& tag, std::int32_t level, const std::string& content) = 0;
    virtual void ForceNativeCrash() = 0;
};

} // namespace WySdk::Api
