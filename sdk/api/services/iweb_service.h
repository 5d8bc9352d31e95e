/*
 * Declares the abstract contract for showing a web page, with three overloads that take a short
 * argument list, a full one or a single record.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/api/event_args/open_web_event_args.h"
#include "sdk/api/events/result_event_table.h"
#include "sdk/api/events/sdk_event.h"
#include "sdk/api/records/wy_web_page_info.h"

namespace WySdk::Api {

// In-game web pages.
class IWebService {
public:
    virtual ~IWebService() = default;

    WYSDK_WEB_SERVICE_EVENTS(WYSDK_PURE_EVENT_ACCESSOR)

    virtual void ShowWebPage(const std::string& url, const std::string& orientation) = 0;
    // The margins are four adjacent integers in the order left, right, top, bottom, so a swapped
    // pair compiles unnoticed.
    virtual void ShowWebPage(const std::string& url, const std::string& orientation, std::int32_t marginLeft,
                             std::int32_t marginRight, std::int32_t marginTop, std::int32_t marginBottom,
                             const std::string& closePath, const std::string& backPath) = 0;
    virtual void ShowWebPage(const WyWebPageInfo& webConfig) = 0;
};

} // namespace WySdk::Api
