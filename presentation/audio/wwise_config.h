#pragma once
// WwiseConfig: the authored table that maps sound banks to download tags.

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/record.h"

namespace MirelFramework::Audio::Wwise {

// One bank and the download tag it belongs to.
struct WwiseConfigItem {
    std::string BankName;
    std::string Tag;
};
NIB_RECORD(WwiseConfigItem, BankName, Tag)

// Banks and their download tags, with the download folders.
struct WwiseConfig {
    // The asset path of the authored table.
    static constexpr const char* AssetPath = "Assets/GameRes/Wwise/WWiseDLCConfig.asset";

    std::vector<WwiseConfigItem> items;
    std::string DLCPath = "GameRes/Audio";
    std::string DLCSubPath = "GameRes";

    // The tag of the first item naming bankName, or none.
    std::optional<std::string> GetBankTag(const std::string& bankName) const;
};
NIB_RECORD(WwiseConfig, items, DLCPath, DLCSubPath)

} // namespace MirelFramework::Audio::Wwise
