/*
 * Adds one text line to the base notification record: the constructor moves the shared values into
 * the base part and keeps the extra one itself.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/record.h"
#include "sdk/api/records/wy_local_notification_params.h"

namespace WySdk::Api {

// A local notification with one additional text line.
struct WyBasicTextParams : WyLocalNotificationParams {
    WyBasicTextParams(std::string title, std::string text, std::int32_t slotType,
                      std::optional<WyIconParams> icon, std::optional<WyWantParams> want,
                      std::string additional)
        : WyLocalNotificationParams(std::move(title), std::move(text), slotType, std::move(icon),
                                    std::move(want)),
          additionalText(std::move(additional)) {}

    std::string additionalText;
};
// The inherited fields are listed again, in the base's order, ahead of the added one.
NIB_RECORD(WyBasicTextParams, title, text, slotType, icon, want, additionalText)

} // namespace WySdk::Api
