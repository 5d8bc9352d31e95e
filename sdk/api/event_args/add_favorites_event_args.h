#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/record.h"
#include "sdk/api/event_args/event_args.h"

namespace WySdk::Api {

// Result of adding the game to the user's favourites.
struct AddFavoritesEventArgs : EventArgs {
    bool DisableForward = false;
    std::string ImageUrl;
    std::string Query;
    std::string Title;
};
NIB_RECORD(AddFavoritesEventArgs, DisableForward, ImageUrl, Query, Title)

} // namespace WySdk::Api
