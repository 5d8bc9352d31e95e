/*
 * Base record of the local notifications, which the text variants extend with fields of their own.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/record.h"
#include "sdk/api/records/wy_icon_params.h"
#include "sdk/api/records/wy_want_params.h"

namespace WySdk::Api {

// A local notification to send (SendLocalNotification); slotType is a WySlotType value.
struct WyLocalNotificationParams {
    // There is no default constructor, so all five values must be given, with std::nullopt for a
    // missing icon or want.
    WyLocalNotificationParams(std::string title, std::string text, std::int32_t slotType,
                              std::optional<WyIconParams> icon, std::optional<WyWantParams> want)
        : title(std::move(title)), text(std::move(text)), slotType(slotType), icon(std::move(icon)),
          want(std::move(want)) {}

    std::string title;
    std::string text;
    std::int32_t slotType = 0;
    // An empty optional differs from a WyIconParams that holds two empty texts.
    std::optional<WyIconParams> icon;
    std::optional<WyWantParams> want;
};
NIB_RECORD(WyLocalNotificationParams, title, text, slotType, icon, want)

} // namespace WySdk::Api
