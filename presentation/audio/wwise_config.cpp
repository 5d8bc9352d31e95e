/*
 * Finds a bank's download tag by scanning the list for an exact, case-sensitive name, with none as
 * the fallback.
 */
#include "presentation/audio/wwise_config.h"

namespace MirelFramework::Audio::Wwise {

std::optional<std::string> WwiseConfig::GetBankTag(const std::string& bankName) const {
    for (const auto& item : items) {
        if (item.BankName == bankName) {
            return item.Tag;
        }
    }
    return std::nullopt;
}

} // namespace MirelFramework::Audio::Wwise
