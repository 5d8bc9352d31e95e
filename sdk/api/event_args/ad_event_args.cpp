/*
 * Fills an advert event from callback texts, where each enum may come as a member name or as a
 * number. Both setters go through ParseEnumText and choose their own fallback.
 */
#include "sdk/api/event_args/ad_event_args.h"

#include "sdk/api/callback/callback_text.h"

namespace WySdk::Api {
namespace {

// A member by its exact name, or a decimal number taken as the value; false when neither.
template <class E> bool ParseEnumText(std::string_view text, E& out) {
    const std::string_view trimmed = TrimBlanks(text);
    if (engine::ParseEnum(trimmed, out)) {
        return true;
    }
    std::int32_t number = 0;
    if (!ParseInt32(trimmed, number)) {
        return false;
    }
    // The number is not checked against the members: "1" gives AdTypeEnum::Interstitial, but "9"
    // is stored as 9 and does not become Unknown.
    out = static_cast<E>(number);
    return true;
}

} // namespace

AdEventArgs::AdEventArgs(std::int32_t states, std::string_view adType, std::string adId,
                         std::string_view adResultEvent, std::string adResult)
    : States(states), AdId(std::move(adId)), AdResult(std::move(adResult)) {
    SetAdType(adType);
    SetAdResultEvent(adResultEvent);
}

void AdEventArgs::SetAdType(std::string_view text) {
    if (!ParseEnumText(text, AdType)) {
        // Set explicitly because the member's default is RewardedVideo, a real advert kind.
        AdType = AdTypeEnum::Unknown;
    }
}

void AdEventArgs::SetAdResultEvent(std::string_view text) {
    if (!ParseEnumText(text, AdResultEvent)) {
        AdResultEvent = AdResultEventEnum::OnUnKnow;
    }
}

} // namespace WySdk::Api
