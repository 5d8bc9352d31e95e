#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"
#include "sdk/api/enums/ad_result_event_enum.h"
#include "sdk/api/enums/ad_type_enum.h"
#include "sdk/api/event_args/event_args.h"

namespace WySdk::Api {

// An advert event: load, show, close, reward or click.
struct AdEventArgs : EventArgs {
    AdEventArgs() = default;
    // Sets States, AdId and AdResult as given and the two enums from their member name or number;
    // a text that reads as neither gives Unknown and OnUnKnow.
    AdEventArgs(std::int32_t states, std::string_view adType, std::string adId,
                std::string_view adResultEvent, std::string adResult);

    std::int32_t States = 0;
    AdTypeEnum AdType = AdTypeEnum::RewardedVideo;
    std::string AdId;
    AdResultEventEnum AdResultEvent = AdResultEventEnum::OnLoad;
    std::string AdResult;

private:
    void SetAdType(std::string_view text);
    void SetAdResultEvent(std::string_view text);
};
NIB_RECORD(AdEventArgs, States, AdType, AdId, AdResultEvent, AdResult)

} // namespace WySdk::Api
