/*
 * Extends the base notification record with a brief text, a long title and a list of lines.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/record.h"
#include "sdk/api/records/wy_local_notification_params.h"

namespace WySdk::Api {

// A local notification with several text lines; note the argument order differs from the base's.
struct WyMultiLineTextParams : WyLocalNotificationParams {
    // The third argument is briefText here but slotType in the base. The first four are all
    // strings, so swapping them still compiles.
    WyMultiLineTextParams(std::string title, std::string text, std::string briefText, std::string longTitle,
                          std::vector<std::string> lines, std::int32_t slotType,
                          std::optional<WyIconParams> icon, std::optional<WyWantParams> want)
        : WyLocalNotificationParams(std::move(title), std::move(text), slotType, std::move(icon),
                                    std::move(want)),
          briefText(std::move(briefText)), longTitle(std::move(longTitle)), lines(std::move(lines)) {}

    std::string briefText;
    std::string longTitle;
    std::vector<std::string> lines;
};
// This list keeps the base's fields first, so its order is not the constructor's order either.
NIB_RECORD(WyMultiLineTextParams, title, text, slotType, icon, want, briefText, longTitle, lines)

} // namespace WySdk::Api
